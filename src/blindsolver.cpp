// The blind strategy: every number in the first empty cell, no test.
#include "blindsolver.h"

#include <cstddef>
#include <type_traits>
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

// The n children of a board whose first empty cell is `cell` (reading
// order), made from the search's spares straight onto the stack: the cell's
// index is found once, and each child costs a spare rewritten where it
// differs from the parent, its cell and prefix set and one push. The last
// child is the parent itself when the search lends it.
[[gnu::noinline]] void fillFirstEmpty(Solver::Tree& stack, SpareBoards& spares, Sudoku& game,
                                      std::size_t cell) {
    const unsigned int count = game.getMaxNumberToFill();
    for (unsigned int expansionNumber = 1; expansionNumber < count; ++expansionNumber) {
        expansion::pushFilledSpare(stack, spares, game, cell, expansionNumber);
    }
    expansion::pushLastFilled(stack, spares, game, cell, count);
}

// The expansion of a solver of exactly this class, straight onto the search's
// stack. The class's cell is the first empty one, found as the framework's
// own getFirstBlockEmpty (which the class keeps) finds it; the children are
// made from the search's spare boards. Most cycles of a blind search pop a
// full board, a dead end, and cost only the test of its filled prefix here.
static_assert(std::is_same<decltype(&BlindSolver::getFirstBlockEmpty),
                           bool (Solver::*)(Sudoku*, int*, int*)>::value,
              "the class's own expansion finds the cell as the framework does");
void expandOwn(BlindSolver&, Sudoku* game, Solver::Tree& stack, SpareBoards& spares) {
    const unsigned int n = game->getDimension();
    const std::size_t k = SudokuAccess::firstEmpty(*game);
    if (k == static_cast<std::size_t>(n) * n) {
        return;
    }
    // Every board of this search but its root is its parent with the cell
    // before its filled prefix written; the root is popped before any spare
    // is kept. A dead end need not be told: the lowest cell told between two
    // boards is that of the later one or of one of its ancestors.
    const unsigned int prefix = SudokuAccess::filledPrefix(*game);
    spares.popped(prefix > 0 ? prefix - 1 : 0);
    fillFirstEmpty(stack, spares, *game, k);
}

} // namespace

BlindSolver::BlindSolver() {
    expansion::expandDirectly<BlindSolver, &expandOwn, true>(*this);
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
