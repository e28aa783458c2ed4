// The blind strategy: generate and test, no rule checked until a board is full.
#ifndef QUADREL_BLINDSOLVER_H
#define QUADREL_BLINDSOLVER_H

#include "solver.h"

// Generate-and-test: fills the first empty cell in reading order with every
// number 1..n and tests no rule. The child holding n is explored first.
// Iteration limit 100000.
class BlindSolver : public Solver {
public:
    BlindSolver();
    virtual ~BlindSolver();

protected:
    virtual Tree* expandNode(Sudoku* game);

private:
    // What expandNode does, the children appended to `out`; the search of a
    // solver of exactly this class calls it with its stack.
    void expandOnto(Sudoku* game, Tree& out);
};

#endif
