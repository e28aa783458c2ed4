// The propagation strategy: naked and hidden singles on candidate bit masks.
#include "propagationsolver.h"

#include "branchsearch.h"
#include "expansion.h"

struct PropagationSolver::Work : candidates::ByGrid<candidates::BranchSearch> {};

namespace {

template <class Grid> std::unique_ptr<Sudoku> boardOf(const Sudoku& game, const Grid& grid) {
    std::unique_ptr<Sudoku> child(new Sudoku(game));
    grid.store(*child);
    return child;
}

// One level of the shared search: the popped board is its root, and the
// children of the root are the children of the expansion.
template <class Grid>
void expand(candidates::BranchSearch<Grid>& search, const Sudoku& game,
            expansion::Children& children) {
    if (!search.start(game, true)) {
        return;
    }
    const Grid& base = search.at(0);
    if (base.complete()) {
        // Propagation filled the cells that were empty; a board that was
        // full already failed check.
        const unsigned int* cells = game.cells();
        bool filledSome = false;
        for (unsigned int cell = 0; cell < base.cellCount() && !filledSome; ++cell) {
            filledSome = cells[cell] == 0;
        }
        if (filledSome) {
            children.keep(boardOf(game, base));
        }
        return;
    }
    search.branch(
        0, candidates::ascending<typename Grid::Mask>, [] { return true; },
        [&](const Grid& child) {
            children.keep(boardOf(game, child));
            return false;
        });
}

} // namespace

PropagationSolver::PropagationSolver() : work(std::make_unique<Work>()) {
    setMaxIterations(100000);
    expansion::expandDirectly<PropagationSolver, &PropagationSolver::expandOnto>(*this);
}

PropagationSolver::~PropagationSolver() = default;

Solver::Tree* PropagationSolver::expandNode(Sudoku* game) {
    return expansion::inNewTree<PropagationSolver, &PropagationSolver::expandOnto>(*this, game);
}

void PropagationSolver::expandOnto(Sudoku* game, Tree& out) {
    expansion::Children children(out);
    work->with(*game, [&](auto& search) { expand(search, *game, children); });
}
