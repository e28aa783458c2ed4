#include "restrictionsatisfactionsolver.h"

RestrictionSatisfactionSolver::RestrictionSatisfactionSolver() {
    setMaxIterations(600);
}

RestrictionSatisfactionSolver::~RestrictionSatisfactionSolver() = default;

Solver::Tree* RestrictionSatisfactionSolver::expandNode(Sudoku* game) {
    Tree* list = new Tree();
    int i = 0;
    int j = 0;
    if (!getFirstBlockEmpty(game, &i, &j)) {
        return list;
    }
    for (unsigned int expansionNumber = 1; expansionNumber <= game->getMaxNumberToFill();
         ++expansionNumber) {
        Sudoku* sudoku = new Sudoku(*game);
        (*sudoku)(i, j) = expansionNumber;
        // A rejected candidate is released before the next one is made.
        if (checkRestritions(sudoku, i, j)) {
            list->insert(sudoku);
        } else {
            delete sudoku;
        }
    }
    return list;
}

bool RestrictionSatisfactionSolver::checkRestritions(Sudoku* game, unsigned int line,
                                                     unsigned int column) {
    return game->checkNumbersLine(line) && game->checkNumbersColumn(column) &&
           game->checkNumbersCell(line, column);
}
