// The propagation strategy: every child is propagated to a fixed point of naked and hidden singles.
#ifndef QUADREL_PROPAGATIONSOLVER_H
#define QUADREL_PROPAGATIONSOLVER_H

#include <memory>

#include "solver.h"

// Constraint propagation. To propagate a board is to repeat, until neither
// applies, two rules: an empty cell with one candidate gets it (naked
// single), and a number with one place left in a line, column or block goes
// there (hidden single). It fails on a contradiction: an empty cell without
// candidates, or a number with no place in a unit. Candidates are those of
// MinimumRemainingValuesSolver. A unit holding a value above n, or a block
// clipped at the edge of the board, need not hold every number, so the
// hidden-single rule and its contradiction skip it.
//
// One expansion of the popped board P:
// 1. P is propagated. A contradiction, or a number 1..n already twice in a
//    unit, makes P a dead end. Every child is stored propagated, so this
//    changes only the root, the board the search starts from.
// 2. When the propagated board has no empty cell it is the one child if it
//    differs from P, and P is a dead end otherwise.
// 3. Otherwise the cell is chosen on the propagated board as MRV chooses it.
//    For each of its candidates, in ascending order, the propagated board
//    with that number in the cell is propagated in turn; it becomes a child
//    unless it fails. So the largest number is explored first.
//
// The popped board is therefore always a propagated board (the root
// excepted), and an iteration is one expansion, as for every strategy: the
// work of propagation is not counted in iterations.
//
// Iteration limit 100000. Keeps no records: the memory estimate is 16 bytes
// per board of the peak stack; the reused work buffers are not counted.
class PropagationSolver : public Solver {
public:
    PropagationSolver();
    virtual ~PropagationSolver();

protected:
    virtual Tree* expandNode(Sudoku* game);

private:
    // What expandNode does, the children appended to `out`; the search of a
    // solver of exactly this class calls it with its stack.
    void expandOnto(Sudoku* game, Tree& out);

    struct Work;
    std::unique_ptr<Work> work;
};

#endif
