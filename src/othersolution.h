// Whether a board has a completion other than a known one: the generator's test of uniqueness.
#ifndef QUADREL_SRC_OTHERSOLUTION_H
#define QUADREL_SRC_OTHERSOLUTION_H

#include <atomic>

#include "sudoku.h"

// Whether `board` has a completion that differs from `solution` in one of
// the `count` cells `cells`, which `board` leaves empty. `solution` is a
// completion of `board`; when `board` with those cells filled from
// `solution` has no other completion, every other completion of `board`
// differs there, so this tells whether `board` has more than one. The
// search is the counter's own, looking for one completion with the first
// cell other than in `solution`, then with the first as in `solution` and
// the second other, and so on. `stop` is read once per node; *stopped is
// set when it ended the search, and the answer is then false.
bool hasOtherCompletion(const Sudoku& board, const Sudoku& solution, const unsigned int* cells,
                        unsigned int count, const std::atomic<bool>* stop, bool* stopped);

#endif
