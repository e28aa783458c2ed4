// Whether a board has a completion other than a known one: the generator's tests of uniqueness.
#ifndef QUADREL_SRC_OTHERSOLUTION_H
#define QUADREL_SRC_OTHERSOLUTION_H

#include <atomic>
#include <cstdint>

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

// Whether countSolutionsWithin(board, 2, stop, maxNodes, &gaveUp) finds
// one completion without giving up, where `solution` is a completion of
// `board`: the same search, which ends at the first completion other than
// `solution`, since that makes two. *stopped as that count's `stopped`.
bool uniqueWithin(const Sudoku& board, const Sudoku& solution, const std::atomic<bool>* stop,
                  std::uint64_t maxNodes, bool* stopped);

#endif
