// The forward-checking strategy on candidate bit masks.
#include "forwardcheckingsolver.h"

#include "cellsurvey.h"
#include "expansion.h"

struct ForwardCheckingSolver::Work {
    candidates::GeneralSurvey general;
    candidates::CandidateGrid<candidates::WideMask> wide;
};

namespace {

// The numbers that are the only candidate of an empty peer of `cell`: the
// general grid asks each peer.
candidates::WideMask
soleCandidatesOfPeers(const candidates::CandidateGrid<candidates::WideMask>& grid,
                      unsigned int cell) {
    using Mask = candidates::WideMask;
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

// A survey answers it from its units' masks.
template <class Survey>
typename Survey::Mask soleCandidatesOfPeers(const Survey& survey, unsigned int cell) {
    return survey.soleCandidatesOfPeers(cell);
}

template <class Survey>
void expand(Survey& survey, const Sudoku& game, expansion::Children& children) {
    using Mask = typename Survey::Mask;
    const unsigned int n = game.getDimension();
    unsigned int cell = 0;
    Mask options = Mask::none(n);
    if (!survey.load(game) || !survey.fewestCandidates(&cell, &options)) {
        return;
    }
    // A peer whose only candidate is v would be left with none by v. Every
    // peer has a candidate: the chosen cell has the fewest, and it has one.
    const Mask ruledOut = soleCandidatesOfPeers(survey, cell);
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
    candidates::withSurveyFor(*game, work->general, work->wide,
                              [&](auto& survey) { expand(survey, *game, children); });
}
