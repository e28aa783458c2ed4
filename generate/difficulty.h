// Puzzles of a wanted rating and symmetry: the options of quadrel-generate that ask for them.
#ifndef QUADREL_GENERATE_DIFFICULTY_H
#define QUADREL_GENERATE_DIFFICULTY_H

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "puzzlegenerator.h"
#include "sudoku.h"

// A range of levels 1..5, from a level name or "medium..expert".
struct LevelRange {
    unsigned int low = 1;
    unsigned int high = 5;
    bool holds(unsigned int level) const { return level >= low && level <= high; }
    std::string text() const; // "expert" or "medium..expert"
};

// "easy", "medium", "hard", "expert", "search" (or their Portuguese names),
// or two of them joined by "..", the easier first; empty when malformed.
std::optional<LevelRange> parseLevelRange(const std::string& text);
// "none", "rotational", "diagonal", "mirror"; empty otherwise.
std::optional<Symmetry> parseSymmetry(const std::string& text);

// Draws up to `attempts` puzzles and returns the first whose rating lies in
// `levels`, with its level in *level; null when none does. Each draw is
// generateSymmetricPuzzle(random, side, minGivens, maxGivens, symmetry).
// Null too when `stop` is raised (read inside every draw and rating).
std::unique_ptr<Sudoku> generateRated(PuzzleRandom& random, unsigned int side,
                                      unsigned int minGivens, unsigned int maxGivens,
                                      Symmetry symmetry, const LevelRange& levels,
                                      unsigned int attempts, unsigned int* level,
                                      const std::atomic<bool>* stop = nullptr);

#endif
