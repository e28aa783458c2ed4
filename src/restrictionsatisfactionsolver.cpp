// The constraint-checking strategy: the first empty cell, children that repeat no number.
#include "restrictionsatisfactionsolver.h"

#include <cassert>
#include <cstddef>
#include <type_traits>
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

// The search's spares come only with the search of a solver of exactly this
// class, which keeps the framework's getFirstBlockEmpty: its cell is then
// found as that finds it, without the virtual call.
static_assert(std::is_same<decltype(&RestrictionSatisfactionSolver::getFirstBlockEmpty),
                           bool (Solver::*)(Sudoku*, int*, int*)>::value,
              "the class's own expansion finds the cell as the framework does");

void RestrictionSatisfactionSolver::expandOnto(Sudoku* game, Tree& out, SpareBoards* spares) {
    int i = 0;
    int j = 0;
    bool own = false;
    if (spares != nullptr) {
        assert(typeid(*this) == typeid(RestrictionSatisfactionSolver));
        const unsigned int n = game->getDimension();
        const std::size_t k = SudokuAccess::firstEmpty(*game);
        if (k == static_cast<std::size_t>(n) * n) {
            return;
        }
        i = static_cast<int>(k / n);
        j = static_cast<int>(k % n);
        own = true;
    } else {
        if (!getFirstBlockEmpty(game, &i, &j)) {
            return;
        }
        own = typeid(*this) == typeid(RestrictionSatisfactionSolver);
    }
    expansion::Children children(out, spares);
    // This class's own test reads only the line, column and block of the
    // cell, so it can be answered from the parent once; a subclass may test
    // otherwise and gets every candidate board, as ever.
    expansion::addAccepted(
        children, *game, i, j, game->getMaxNumberToFill(), [](unsigned int t) { return t + 1; },
        own, true, [this, i, j](Sudoku* candidate) { return checkRestritions(candidate, i, j); });
}

bool RestrictionSatisfactionSolver::checkRestritions(Sudoku* game, unsigned int line,
                                                     unsigned int column) {
    return game->checkNumbersLine(line) && game->checkNumbersColumn(column) &&
           game->checkNumbersCell(line, column);
}
