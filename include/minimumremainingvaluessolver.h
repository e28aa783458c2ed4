// The minimum-remaining-values strategy: fill the empty cell with the fewest candidates.
#ifndef QUADREL_MINIMUMREMAININGVALUESSOLVER_H
#define QUADREL_MINIMUMREMAININGVALUESSOLVER_H

#include <memory>

#include "solver.h"

// Minimum remaining values. A candidate of an empty cell is a number 1..n
// that no cell of its line, column or block holds. The cell filled is the
// empty cell with the fewest candidates, the first in reading order among
// equals; its children hold each candidate, inserted in ascending order, so
// the largest is explored first.
//
// Dead ends (an empty Tree): a board without an empty cell, a cell without
// candidates, and a board on which a number 1..n already occurs twice in a
// line, column or block (it can never pass check). A value above n is no
// candidate and excludes none; it is left where it is.
//
// Iteration limit 100000. Keeps no records: the memory estimate is 16 bytes
// per board of the peak stack. Its work buffers are reused by every
// expansion and, like the boards' cells, are not counted.
class MinimumRemainingValuesSolver : public Solver {
public:
    MinimumRemainingValuesSolver();
    virtual ~MinimumRemainingValuesSolver();

protected:
    virtual Tree* expandNode(Sudoku* game);

private:
    // What expandNode does, the children appended to `out`; the search of a
    // solver of exactly this class calls it with its stack and its spare
    // boards (`spares`, null otherwise), from which the children are made.
    void expandOnto(Sudoku* game, Tree& out, SpareBoards* spares);

    struct Work;
    std::unique_ptr<Work> work;
};

#endif
