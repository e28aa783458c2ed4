// The blind strategy: every number in the first empty cell, no test.
#include "blindsolver.h"

#include <typeinfo>

#include "expansion.h"

namespace {

// The n children of a board whose cell (i, j) is to be filled; `first` when
// that cell is the board's first empty one. Out of line, so that a dead end
// (most cycles of a blind search) costs only the search for its empty cell.
[[gnu::noinline]] void fillCell(Solver::Tree& out, const Sudoku& game, int i, int j, bool first) {
    expansion::Children children(out);
    for (unsigned int expansionNumber = 1; expansionNumber <= game.getMaxNumberToFill();
         ++expansionNumber) {
        if (first) {
            children.addAtFirstEmpty(game, i, j, expansionNumber);
        } else {
            children.add(game, i, j, expansionNumber);
        }
    }
}

} // namespace

BlindSolver::BlindSolver() {
    expansion::expandDirectly<BlindSolver, &BlindSolver::expandOnto>(*this);
}

BlindSolver::~BlindSolver() = default;

Solver::Tree* BlindSolver::expandNode(Sudoku* game) {
    return expansion::inNewTree<BlindSolver, &BlindSolver::expandOnto>(*this, game);
}

void BlindSolver::expandOnto(Sudoku* game, Tree& out) {
    int i = 0;
    int j = 0;
    if (getFirstBlockEmpty(game, &i, &j)) {
        // This class's cell is the first empty one; a subclass may choose
        // another.
        fillCell(out, *game, i, j, typeid(*this) == typeid(BlindSolver));
    }
}
