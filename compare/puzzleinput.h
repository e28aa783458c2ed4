// The puzzles of quadrel-compare: every file of the command line, in order.
#ifndef QUADREL_COMPARE_PUZZLEINPUT_H
#define QUADREL_COMPARE_PUZZLEINPUT_H

#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "sudoku.h"

struct InputPuzzle {
    std::string origin; // "FILE:LINE"
    std::unique_ptr<Sudoku> board;
};

struct PuzzleInput {
    std::vector<InputPuzzle> puzzles;
    // "FILE:LINE: reason", in input order; "FILE: no puzzle found" for an
    // input that holds neither a puzzle nor an error.
    std::vector<std::string> rejected;
};

// A file that cannot be opened or read; what() names it and says why.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The name standard input goes by in origins and messages.
inline constexpr const char* kStandardInputName = "<stdin>";

// Reads every puzzle of `files` ("-" is `standardInput`), files in order.
// Every file is checked before any is read, so that a wrong name is told
// before a long read. Throws InputError for a file that cannot be opened or read.
PuzzleInput readPuzzles(const std::vector<std::string>& files, std::istream& standardInput);

#endif
