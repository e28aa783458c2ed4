// Small helpers of the tests over boards and text: a board's values and givens, the lines of an
// output.
#ifndef QUADREL_TESTS_SUPPORT_TEXT_H
#define QUADREL_TESTS_SUPPORT_TEXT_H

#include <string>
#include <vector>

#include "sudoku.h"

namespace support {

// The values of `board` in reading order, 0 for an empty cell.
std::vector<unsigned int> valuesOf(const Sudoku& board);
// How many cells of `board` hold a number.
unsigned int givens(const Sudoku& board);
// The lines of `text` without their '\n'; a last line without one counts too.
std::vector<std::string> splitLines(const std::string& text);

} // namespace support

#endif
