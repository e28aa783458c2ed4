// The minimum-remaining-values strategy on candidate bit masks.
#include "minimumremainingvaluessolver.h"

#include "branchsearch.h"
#include "expansion.h"

struct MinimumRemainingValuesSolver::Work : candidates::ByGrid<candidates::Itself> {};

namespace {

template <class Grid> void expand(Grid& grid, const Sudoku& game, expansion::Children& children) {
    using Mask = typename Grid::Mask;
    unsigned int cell = 0;
    Mask options = Mask::none(game.getDimension());
    if (!grid.load(game) || !grid.fewestCandidates(&cell, &options)) {
        return;
    }
    const int line = static_cast<int>(cell / grid.side());
    const int column = static_cast<int>(cell % grid.side());
    options.forEach([&](unsigned int v) { children.add(game, line, column, v); });
}

} // namespace

MinimumRemainingValuesSolver::MinimumRemainingValuesSolver() : work(std::make_unique<Work>()) {
    setMaxIterations(100000);
    expansion::expandDirectly<MinimumRemainingValuesSolver,
                              &MinimumRemainingValuesSolver::expandOnto>(*this);
}

MinimumRemainingValuesSolver::~MinimumRemainingValuesSolver() = default;

Solver::Tree* MinimumRemainingValuesSolver::expandNode(Sudoku* game) {
    return expansion::inNewTree<MinimumRemainingValuesSolver,
                                &MinimumRemainingValuesSolver::expandOnto>(*this, game);
}

void MinimumRemainingValuesSolver::expandOnto(Sudoku* game, Tree& out, SpareBoards* spares) {
    expansion::Children children(out, spares);
    work->with(*game, [&](auto& grid) { expand(grid, *game, children); });
}
