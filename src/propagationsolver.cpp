// The propagation strategy: naked and hidden singles on candidate bit masks.
#include "propagationsolver.h"

#include "candidategrid.h"
#include "expansion.h"

using candidates::CandidateGrid;
using candidates::NarrowMask;
using candidates::WideMask;

template <class Mask> struct Pair {
    CandidateGrid<Mask> base;  // the popped board, propagated
    CandidateGrid<Mask> trial; // one child being propagated
};

struct PropagationSolver::Work {
    Pair<NarrowMask> narrow;
    Pair<WideMask> wide;
};

namespace {

template <class Mask>
std::unique_ptr<Sudoku> boardOf(const Sudoku& game, const CandidateGrid<Mask>& grid) {
    std::unique_ptr<Sudoku> child(new Sudoku(game));
    grid.store(*child);
    return child;
}

template <class Mask>
void expand(Pair<Mask>& work, const Sudoku& game, expansion::Children& children) {
    CandidateGrid<Mask>& base = work.base;
    if (!base.load(game) || !base.propagate()) {
        return;
    }
    if (base.complete()) {
        // Propagation filled the cells that were empty; a board that was
        // full already failed check.
        bool filledSome = false;
        for (unsigned int cell = 0; cell < base.cellCount() && !filledSome; ++cell) {
            filledSome = game.getTable().at(static_cast<int>(cell / base.side()),
                                            static_cast<int>(cell % base.side())) == 0;
        }
        if (filledSome) {
            children.keep(boardOf(game, base));
        }
        return;
    }
    unsigned int cell = 0;
    Mask options = Mask::none(base.side());
    base.fewestCandidates(&cell, &options);
    options.forEach([&](unsigned int v) {
        // Copying into the reused grid of the same side allocates nothing.
        work.trial = base;
        work.trial.place(cell, v);
        if (work.trial.propagate()) {
            children.keep(boardOf(game, work.trial));
        }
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
    expansion::expandBySide(*work, *game, children,
                            [](auto& pair, const Sudoku& board, expansion::Children& children) {
                                expand(pair, board, children);
                            });
}
