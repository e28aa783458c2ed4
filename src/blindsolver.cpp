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
    SolverAccess::expandDirectly(*this, typeid(BlindSolver),
                                 [](Solver& solver, Sudoku* game, Tree& stack) {
                                     static_cast<BlindSolver&>(solver).expandOnto(game, stack);
                                 });
}

BlindSolver::~BlindSolver() = default;

Solver::Tree* BlindSolver::expandNode(Sudoku* game) {
    return expansion::inNewTree([this, game](Tree& out) { expandOnto(game, out); });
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
