// The minimum-remaining-values strategy on candidate bit masks.
#include "minimumremainingvaluessolver.h"

#include "cellsurvey.h"
#include "expansion.h"

// Expands a board by branching on a single cell: a survey loads the board, picks a cell by fewest
// candidates, and one child is added per candidate of that cell. Both ways of expanding go through
// expandOnto, which reuses the surveys held here, so two expansions on one solver must not
// overlap.
struct MinimumRemainingValuesSolver::Work {
    candidates::GeneralSurvey general;
    candidates::CandidateGrid<candidates::WideMask> wide;
};

namespace {

template <class Survey>
void expand(Survey& survey, const Sudoku& game, expansion::Children& children) {
    using Mask = typename Survey::Mask;
    unsigned int cell = 0;
    Mask options = Mask::none(game.getDimension());
    // The load must come first, as the choice reads what it stored; if either fails, the board
    // gets no children.
    if (!survey.load(game) || !survey.fewestCandidates(&cell, &options)) {
        return;
    }
    const int line = static_cast<int>(cell / survey.side());
    const int column = static_cast<int>(cell % survey.side());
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
    // The generic lambda compiles expand once per survey type, each with its own Mask.
    candidates::withSurveyFor(*game, work->general, work->wide,
                              [&](auto& survey) { expand(survey, *game, children); });
}
