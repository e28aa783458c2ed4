// The project's sample files, read as the programs read them, for tests that run over all of them.
#ifndef QUADREL_TESTS_SUPPORT_DATAFILES_H
#define QUADREL_TESTS_SUPPORT_DATAFILES_H

#include <memory>
#include <string>
#include <vector>

#include "sudoku.h"

namespace support {

// The names of the puzzle files (".txt") of `folder`, sorted, so that a
// test walks them in the same order on every machine.
std::vector<std::string> puzzleFileNames(const std::string& folder);

// The puzzles of one file, in order; each entry that does not read adds its
// message to `faults` (or throws std::runtime_error when `faults` is null).
// A file that cannot be opened throws std::runtime_error.
std::vector<std::unique_ptr<Sudoku>> readPuzzleFile(const std::string& path,
                                                    std::vector<std::string>* faults = nullptr);

// Every puzzle of every puzzle file of `folder`, the files in name order.
std::vector<std::unique_ptr<Sudoku>> everyPuzzleIn(const std::string& folder);

} // namespace support

#endif
