// What the lab shows for a strategy, an outcome, a duration and a size, in
// the window's language.
#ifndef QUADREL_LAB_LABELS_H
#define QUADREL_LAB_LABELS_H

#include <QColor>
#include <QString>

#include <string>

#include "comparison.h"

// The strategy's name for people: "Forward checking" in English,
// "Verificação adiante" in Portuguese; a strategy the lab does not know by
// name keeps the registry's label, else its name.
QString strategyLabel(const std::string& name);

// The outcome of a row (comparison.h names the codes) for people: "Solved", "Limit reached", "No
// solution", "Time limit", "Memory limit", "Interrupted", "Failed".
QString outcomeLabel(Outcome outcome);
// The bar colour of each outcome: green solved, amber stopped by a budget,
// grey no solution, blue interrupted, red failed.
QColor outcomeColour(Outcome outcome);

// The grader's level (1 to 5) for people: "Easy", "Medium", "Hard", "Expert",
// "Search" in English, "Fácil" … "Busca" in Portuguese; empty for another.
QString levelLabel(unsigned int level);

// "81.2 µs", "3.40 ms", "2.50 s": three significant digits.
QString durationText(double seconds);
// "816 B", "8.02 KiB", "4.00 MiB", "1.50 GiB".
QString bytesText(double bytes);

#endif
