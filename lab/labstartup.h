// What quadrel-lab does before its window opens: names, translation and the
// command line.
#ifndef QUADREL_LAB_LABSTARTUP_H
#define QUADREL_LAB_LABSTARTUP_H

#include <QLocale>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QCoreApplication;

// Sets the organisation and application names that QSettings uses.
void setLabApplicationNames(QCoreApplication& app);

// Installs the lab's translation for `locale` (and Qt's own, when found) on
// the application; returns whether the lab's was found. English needs none.
bool installLabTranslation(QCoreApplication& app, const QLocale& locale);

struct LabCommandLine {
    QString puzzleFile;  // empty when none was given
    QStringList plugins; // the files of --plugin, in their order
};

// Whether the command line asks only for text (--help, --version), which
// needs no display: such a run parses it under a QCoreApplication.
bool labCommandLineWantsTextOnly(int argc, const char* const* argv);

// The command line as QApplication is to get it. Qt takes "-plugin NAME"
// and "--plugin NAME" for its own plugins and drops them before the lab
// reads its arguments; the lab's --plugin FILE goes to Qt as
// --plugin=FILE, which Qt leaves alone. Nothing after "--" changes.
std::vector<std::string> labArgumentsForQt(int argc, const char* const* argv);

// Parses --help, --version, --plugin FILE (repeatable) and an optional
// puzzle file from `arguments`
// (the program name first); --help and --version print and exit, as an
// unknown option or a second file does with its error.
LabCommandLine parseLabCommandLine(const QStringList& arguments);

#endif
