// The forward-checking strategy on candidate bit masks.
#include "forwardcheckingsolver.h"

#include "branchsearch.h"
#include "expansion.h"

struct ForwardCheckingSolver::Work : candidates::ByGrid<candidates::Itself> {};

namespace {

// The numbers that are the only candidate of an empty peer of `cell`.
template <class Grid>
typename Grid::Mask soleCandidatesOfPeers(const Grid& grid, unsigned int cell) {
    using Mask = typename Grid::Mask;
    Mask sole = Mask::none(grid.side());
    grid.forEachPeer(cell, [&](unsigned int peer) {
        if (grid.value(peer) == 0) {
            const Mask peerOptions = grid.candidates(peer);
            if (peerOptions.single()) {
                sole |= peerOptions;
            }
        }
    });
    return sole;
}

// Side 9's grid answers for all peers at once, from its sets of numbers.
candidates::NarrowMask soleCandidatesOfPeers(const candidates::DigitGrid<9>& grid,
                                             unsigned int cell) {
    return grid.soleCandidatesOfPeers(cell);
}

template <class Grid> void expand(Grid& grid, const Sudoku& game, expansion::Children& children) {
    using Mask = typename Grid::Mask;
    const unsigned int n = game.getDimension();
    unsigned int cell = 0;
    Mask options = Mask::none(n);
    if (!grid.load(game) || !grid.fewestCandidates(&cell, &options)) {
        return;
    }
    // A peer whose only candidate is v would be left with none by v. Every
    // peer has a candidate: the chosen cell has the fewest, and it has one.
    const Mask ruledOut = soleCandidatesOfPeers(grid, cell);
    const int line = static_cast<int>(cell / n);
    const int column = static_cast<int>(cell % n);
    options.without(ruledOut).forEach([&](unsigned int v) { children.add(game, line, column, v); });
}

} // namespace

ForwardCheckingSolver::ForwardCheckingSolver() : work(std::make_unique<Work>()) {
    setMaxIterations(100000);
    expansion::expandDirectly<ForwardCheckingSolver, &ForwardCheckingSolver::expandOnto>(*this);
}

ForwardCheckingSolver::~ForwardCheckingSolver() = default;

Solver::Tree* ForwardCheckingSolver::expandNode(Sudoku* game) {
    return expansion::inNewTree<ForwardCheckingSolver, &ForwardCheckingSolver::expandOnto>(*this,
                                                                                           game);
}

void ForwardCheckingSolver::expandOnto(Sudoku* game, Tree& out, SpareBoards* spares) {
    expansion::Children children(out, spares);
    work->with(*game, [&](auto& grid) { expand(grid, *game, children); });
}
