// The propagation strategy: naked and hidden singles on candidate bit masks.
#include "propagationsolver.h"

#include "propagationexpansion.h"

struct PropagationSolver::Work : candidates::ByGrid<candidates::BranchSearch> {};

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
    // Most popped boards are children of side 9 carrying their grid: those
    // need no look at their values to pick the grid.
    using Nine = candidates::DigitGrid<9>;
    if (const Nine* carried = candidates::CarriedBoard<Nine>::carriedBy(*game)) {
        propagation::expand(work->nine, *game, children, carried);
        return;
    }
    work->with(*game, [&](auto& search) { propagation::expand(search, *game, children); });
}
