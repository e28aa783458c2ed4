// The constraint-checking strategy: children that repeat no number in their line, column or block.
#ifndef QUADREL_RESTRICTIONSATISFACTIONSOLVER_H
#define QUADREL_RESTRICTIONSATISFACTIONSOLVER_H

#include "solver.h"

// Constraint checking: fills the first empty cell in reading order with each
// number 1..n and keeps only the children whose line, column and block of
// that cell hold no repeated number. Iteration limit 600.
class RestrictionSatisfactionSolver : public Solver {
public:
    RestrictionSatisfactionSolver();
    virtual ~RestrictionSatisfactionSolver();

protected:
    virtual Tree* expandNode(Sudoku* game);
    // checkNumbersLine(line) && checkNumbersColumn(column) &&
    // checkNumbersCell(line, column) on `game`, in that order.
    virtual bool checkRestritions(Sudoku* game, unsigned int line, unsigned int column);

private:
    // What expandNode does, the children appended to `out`.
    void expandOnto(Sudoku* game, Tree& out);
};

#endif
