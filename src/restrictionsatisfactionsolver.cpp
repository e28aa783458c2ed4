// The constraint-checking strategy: the first empty cell, children that repeat no number.
#include "restrictionsatisfactionsolver.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "expansion.h"

// The class's own search finds its cell as the framework's getFirstBlockEmpty,
// which the class keeps, finds it, without the virtual call.
static_assert(std::is_same<decltype(&RestrictionSatisfactionSolver::getFirstBlockEmpty),
                           bool (Solver::*)(Sudoku*, int*, int*)>::value,
              "the class's own expansion finds the cell as the framework does");

namespace {

// The class's own test: no number repeats in the line, column and block of
// (line, column).
bool repeatsNone(Sudoku& game, unsigned int line, unsigned int column) {
    return game.checkNumbersLine(line) && game.checkNumbersColumn(column) &&
           game.checkNumbersCell(line, column);
}

// The expansion of a solver of exactly this class, straight onto the search's
// stack. Its cell is the first empty one, found as the framework's own
// getFirstBlockEmpty (which the class keeps) finds it, and every child is its
// parent with that cell filled: the children are the search's spares
// rewritten only where boards changed (SpareBoards::takeNear), and the last
// one is the parent itself when the search lends it, as in the blind search.
void expandOwn(RestrictionSatisfactionSolver&, Sudoku* game, Solver::Tree& stack,
               SpareBoards& spares) {
    const unsigned int n = game->getDimension();
    const std::size_t k = SudokuAccess::firstEmpty(*game);
    if (k == static_cast<std::size_t>(n) * n) {
        return;
    }
    const int i = static_cast<int>(k / n);
    const int j = static_cast<int>(k % n);
    // Every board of this search but its root is its parent with the cell
    // before its filled prefix written (a rejected candidate below is such a
    // board too, and is kept as one); the root is popped before any spare is
    // kept. A dead end need not be told.
    const unsigned int prefix = SudokuAccess::filledPrefix(*game);
    spares.popped(prefix > 0 ? prefix - 1 : 0);
    const unsigned int count = game->getMaxNumberToFill();
    const expansion::Around a = expansion::around(*game, i, j);
    if (!a.known) {
        // A value of 64 or more around the cell: each candidate board goes
        // to the class's own test; a rejected one serves the next candidate.
        std::unique_ptr<Sudoku> scratch;
        for (unsigned int value = 1; value <= count; ++value) {
            if (!scratch) {
                scratch.reset(spares.takeNear(*game));
            }
            SudokuAccess::fillFirstEmpty(*scratch, k, value);
            if (repeatsNone(*scratch, i, j)) {
                stack.insert(scratch.get());
                scratch.release();
            }
        }
        spares.keepPlain(scratch.release());
        return;
    }
    // The last accepted value waits, so that the parent can become its child.
    unsigned int pending = 0;
    for (unsigned int value = 1; value <= count; ++value) {
        if (!expansion::accepts(a, value)) {
            continue;
        }
        if (pending != 0) {
            expansion::pushFilledSpare(stack, spares, *game, k, pending);
        }
        pending = value;
    }
    if (pending == 0) {
        return;
    }
    // Every other child is made: the parent may now change.
    expansion::pushLastFilled(stack, spares, *game, k, pending);
}

} // namespace

RestrictionSatisfactionSolver::RestrictionSatisfactionSolver() {
    setMaxIterations(600);
    expansion::expandDirectly<RestrictionSatisfactionSolver, &expandOwn, true>(*this);
}

RestrictionSatisfactionSolver::~RestrictionSatisfactionSolver() = default;

Solver::Tree* RestrictionSatisfactionSolver::expandNode(Sudoku* game) {
    return expansion::inNewTree<RestrictionSatisfactionSolver,
                                &RestrictionSatisfactionSolver::expandOnto>(*this, game);
}

// A solver of exactly this class searches with expandOwn; this serves
// expandNode, and a subclass may choose another cell.
void RestrictionSatisfactionSolver::expandOnto(Sudoku* game, Tree& out) {
    int i = 0;
    int j = 0;
    if (!getFirstBlockEmpty(game, &i, &j)) {
        return;
    }
    const bool own = typeid(*this) == typeid(RestrictionSatisfactionSolver);
    expansion::Children children(out);
    // This class's own test reads only the line, column and block of the
    // cell, so it can be answered from the parent once; a subclass may test
    // otherwise and gets every candidate board, as ever.
    expansion::addAccepted(
        children, *game, i, j, game->getMaxNumberToFill(), [](unsigned int t) { return t + 1; },
        own, true, [this, i, j](Sudoku* candidate) { return checkRestritions(candidate, i, j); });
}

bool RestrictionSatisfactionSolver::checkRestritions(Sudoku* game, unsigned int line,
                                                     unsigned int column) {
    return repeatsNone(*game, line, column);
}
