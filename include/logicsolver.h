// The logic strategy: propagation on boards taken to a fixed point by every solving technique.
#ifndef QUADREL_LOGICSOLVER_H
#define QUADREL_LOGICSOLVER_H

#include <memory>

#include "solver.h"

// Works as PropagationSolver, but a board is propagated by every technique
// of levels 1 to 4 (techniques.h) to a fixed point, not by singles alone.
//
// One expansion of the popped board P:
// 1. P is taken to the fixed point; a contradiction makes it a dead end.
// 2. When that leaves no empty cell, the result is the one child if it
//    differs from P, and P is a dead end otherwise.
// 3. Otherwise the cell of fewest candidates is chosen (the first in reading
//    order among equals). For each candidate, in ascending order, the fixed
//    point with that number in the cell becomes a child unless it fails, so
//    the largest number is explored first.
// The children carry their candidates at the fixed point, so that a popped
// child is not taken there again; any other board (the root, a copy) is
// loaded and taken to its fixed point first.
//
// A side without square blocks of at most 64, or a board holding a value
// above its side, is expanded as PropagationSolver expands it.
//
// Iteration limit 100000. Memory estimate: 16 bytes per board of the peak
// stack, plus the candidate data that every board of the peak carries and
// that its two work boards (the popped board's and a child's) hold: a mask
// of 8 bytes and a value of 4 bytes per cell each.
class LogicSolver : public Solver {
public:
    LogicSolver();
    virtual ~LogicSolver();

protected:
    virtual Tree* expandNode(Sudoku* game);
    virtual void calculateUsedMemory();

private:
    void expandOnto(Sudoku* game, Tree& out);

    struct Work;
    std::unique_ptr<Work> work;
};

#endif
