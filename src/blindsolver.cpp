#include "blindsolver.h"

BlindSolver::BlindSolver() = default;

BlindSolver::~BlindSolver() = default;

Solver::Tree* BlindSolver::expandNode(Sudoku* game) {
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
        list->insert(sudoku);
    }
    return list;
}
