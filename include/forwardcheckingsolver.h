// The forward-checking strategy: MRV, less the children that leave a peer without candidates.
#ifndef QUADREL_FORWARDCHECKINGSOLVER_H
#define QUADREL_FORWARDCHECKINGSOLVER_H

#include <memory>

#include "solver.h"

// Forward checking. Chooses the cell as MinimumRemainingValuesSolver does
// (the empty cell with the fewest candidates, the first in reading order
// among equals) and has its dead ends. Of that cell's candidates it keeps
// those that leave every empty cell of the cell's line, column and block
// with a candidate: a number v is dropped when some such peer has v as its
// only candidate. The kept children are inserted in ascending order, so the
// largest is explored first.
//
// Iteration limit 100000. Keeps no records: the memory estimate is 16 bytes
// per board of the peak stack; the reused work buffers are not counted.
class ForwardCheckingSolver : public Solver {
public:
    ForwardCheckingSolver();
    virtual ~ForwardCheckingSolver();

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
