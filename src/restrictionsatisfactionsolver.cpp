// The constraint-checking strategy: the first empty cell, children that repeat no number.
#include "restrictionsatisfactionsolver.h"

#include <typeinfo>

#include "expansion.h"

RestrictionSatisfactionSolver::RestrictionSatisfactionSolver() {
    setMaxIterations(600);
    expansion::expandDirectly<RestrictionSatisfactionSolver,
                              &RestrictionSatisfactionSolver::expandOnto>(*this);
}

RestrictionSatisfactionSolver::~RestrictionSatisfactionSolver() = default;

Solver::Tree* RestrictionSatisfactionSolver::expandNode(Sudoku* game) {
    return expansion::inNewTree<RestrictionSatisfactionSolver,
                                &RestrictionSatisfactionSolver::expandOnto>(*this, game);
}

void RestrictionSatisfactionSolver::expandOnto(Sudoku* game, Tree& out, SpareBoards* spares) {
    int i = 0;
    int j = 0;
    if (!getFirstBlockEmpty(game, &i, &j)) {
        return;
    }
    expansion::Children children(out, spares);
    // This class's own test reads only the line, column and block of the
    // cell, so it can be answered from the parent once; a subclass may test
    // otherwise and gets every candidate board, as ever.
    expansion::addAccepted(
        children, *game, i, j, game->getMaxNumberToFill(), [](unsigned int t) { return t + 1; },
        typeid(*this) == typeid(RestrictionSatisfactionSolver), true,
        [this, i, j](Sudoku* candidate) { return checkRestritions(candidate, i, j); });
}

bool RestrictionSatisfactionSolver::checkRestritions(Sudoku* game, unsigned int line,
                                                     unsigned int column) {
    return game->checkNumbersLine(line) && game->checkNumbersColumn(column) &&
           game->checkNumbersCell(line, column);
}
