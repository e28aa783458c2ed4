// Counting the solutions of a board up to a bound, with the reason when its givens already fail.
#ifndef QUADREL_SOLUTIONCOUNTER_H
#define QUADREL_SOLUTIONCOUNTER_H

#include <atomic>
#include <cstdint>
#include <string>

#include "sudoku.h"

// How many solutions a board has, up to the bound asked for.
struct SolutionCount {
    // 0, 1, ... or the bound, which means "at least the bound".
    unsigned int solutions = 0;
    // The stop flag ended the count: `solutions` is what was found by then.
    bool stopped = false;
    // Why there is none without searching: "5 repeats in line 3",
    // "5 repeats in column 2", "5 repeats in block 4" (lines, columns and
    // blocks counted from 1, blocks in reading order) or
    // "17 is out of range 1..16 at line 3, column 4". Empty otherwise.
    std::string reason;
};

// Counts the completions of `board` that fill every empty cell with a number
// 1..n and repeat no number in a line, column or block, stopping at `bound`
// (a bound of 0 counts nothing). Searches by propagation of naked and hidden
// singles (and, on side 16, locked candidates) and the cell with the fewest
// candidates. A given above n, or a
// number twice in a unit, gives 0 at once with its reason (the first one in
// reading order, lines before columns before blocks). `stop` may be raised
// by another thread; it is read once per node of the search.
SolutionCount countSolutions(const Sudoku& board, unsigned int bound = 2,
                             const std::atomic<bool>* stop = nullptr);

// countSolutions with a budget: after `maxNodes` nodes of the search it
// gives up and sets *gaveUp; the count is then what was found by then. The
// nodes are those of the search by singles alone, each child of the cell of
// fewest candidates taken in ascending order, so that a budget gives up on
// the same boards whatever makes the unbudgeted count faster; a budget of
// UINT64_MAX is no budget.
SolutionCount countSolutionsWithin(const Sudoku& board, unsigned int bound,
                                   const std::atomic<bool>* stop, std::uint64_t maxNodes,
                                   bool* gaveUp);

#endif
