// The logic strategy: expansion of boards taken to a fixed point of the solving techniques.
#include "logicsolver.h"

#include <typeinfo>

#include "carriedboard.h"
#include "expansion.h"
#include "logicboard.h"
#include "logicgrid.h"
#include "propagationexpansion.h"
#include "techniques.h"

using logic::LogicBoard;

template <class Grid> struct FastPair {
    Grid base;
    Grid trial;
};

struct LogicSolver::Work {
    // Sides 4, 9 and 16: the strategy's own fixed point on bitsets.
    FastPair<logicgrid::LogicGrid<4>> four;
    FastPair<logicgrid::LogicGrid<9>> nine; // with side 9's own parts
    FastPair<logicgrid::LogicGrid<16>> sixteen;
    // Other sides: the technique library.
    LogicBoard base;  // the popped board at its fixed point
    LogicBoard trial; // one child being taken to its fixed point
    // Boards the techniques do not cover: the propagation strategy's search.
    candidates::ByGrid<candidates::BranchSearch> singles;
};

namespace {

bool filledSome(const Sudoku& game, const Sudoku& result) {
    const std::size_t cells = std::size_t(game.getDimension()) * game.getDimension();
    for (std::size_t k = 0; k < cells; ++k) {
        if (game.cells()[k] != result.cells()[k]) {
            return true;
        }
    }
    return false;
}

// An open board of the logic strategy: an ordinary board to everyone else,
// and to the strategy that pops it the candidates it was taken to, so that
// its fixed point is not sought again.
class CarriedLogic final : public Sudoku {
public:
    CarriedLogic(const Sudoku& parent, const LogicBoard& board) : Sudoku(parent), board(board) {
        board.store(*this);
    }

    // The carried candidates when `game` is such a board and still holds
    // their cells (a subclass's hook may have written to it), or null.
    static const LogicBoard* carriedBy(const Sudoku& game) {
        if (typeid(game) != typeid(CarriedLogic)) {
            return nullptr;
        }
        const CarriedLogic& carried = static_cast<const CarriedLogic&>(game);
        const LogicBoard& b = carried.board;
        for (unsigned int cell = 0; cell < b.cellCount(); ++cell) {
            if (game.cells()[cell] != b.value(cell)) {
                return nullptr;
            }
        }
        return &b;
    }

private:
    LogicBoard board;
};

std::unique_ptr<Sudoku> boardOf(const Sudoku& game, const LogicBoard& board) {
    return std::unique_ptr<Sudoku>(new CarriedLogic(game, board));
}

// The expansion on the bitsets of a side 4, 9 or 16 whose values fit: the
// same children, with the same cells, as on the technique library's board.
template <class Grid>
void expandFast(FastPair<Grid>& work, const Sudoku& game, expansion::Children& children) {
    using Carried = candidates::CarriedBoard<Grid>;
    const Grid* from = &work.base;
    if (const Grid* carried = Carried::carriedBy(game)) {
        if constexpr (Grid::kReadInPlace) {
            // Side 9 reads the popped board's grid where it lies.
            from = carried;
        } else {
            work.base = *carried;
        }
    } else if (!work.base.load(game) || !work.base.toFixedPoint()) {
        return;
    }
    const Grid& base = *from;
    if (base.complete()) {
        std::unique_ptr<Sudoku> child(new Carried(game, base));
        if (filledSome(game, *child)) {
            children.keep(std::move(child));
        }
        return;
    }
    unsigned int cell = 0;
    logic::Mask options = 0;
    base.fewestCandidates(&cell, &options);
    for (; options != 0; options &= options - 1) {
        work.trial = base;
        work.trial.place(cell, logic::lowestOf(options));
        if (work.trial.toFixedPoint()) {
            children.keep(std::unique_ptr<Sudoku>(new Carried(game, work.trial)));
        }
    }
}

} // namespace

LogicSolver::LogicSolver() : work(std::make_unique<Work>()) {
    setMaxIterations(100000);
    expansion::expandDirectly<LogicSolver, &LogicSolver::expandOnto>(*this);
}

LogicSolver::~LogicSolver() = default;

Solver::Tree* LogicSolver::expandNode(Sudoku* game) {
    return expansion::inNewTree<LogicSolver, &LogicSolver::expandOnto>(*this, game);
}

void LogicSolver::calculateUsedMemory() {
    Solver::calculateUsedMemory();
    const unsigned int n = solvedPuzzle != nullptr ? solvedPuzzle->getDimension() : 0;
    const unsigned int perCell = sizeof(logic::Mask) + sizeof(unsigned int);
    // Every open board carries its candidates, and so do the two work boards.
    maxUsedMemory += static_cast<double>((maxNumberNode + 2u) * n * n * perCell);
}

void LogicSolver::expandOnto(Sudoku* game, Tree& out) {
    expansion::Children children(out);
    const unsigned int side = game->getDimension();
    if (side == 4 && logicgrid::LogicGrid<4>::fits(*game)) {
        return expandFast(work->four, *game, children);
    }
    if (side == 9 && logicgrid::LogicGrid<9>::fits(*game)) {
        return expandFast(work->nine, *game, children);
    }
    if (side == 16 && logicgrid::LogicGrid<16>::fits(*game)) {
        return expandFast(work->sixteen, *game, children);
    }
    LogicBoard& base = work->base;
    if (const LogicBoard* carried = CarriedLogic::carriedBy(*game)) {
        // Made by an expansion of this strategy: already at its fixed point.
        base = *carried;
    } else if (!LogicBoard::supports(side) || !base.load(*game)) {
        // Either a side the techniques do not cover, or a value above the
        // side or a repeat: singles decide those as propagation does.
        bool foreign = !LogicBoard::supports(side);
        for (std::size_t k = 0; k < std::size_t(side) * side && !foreign; ++k) {
            foreign = game->cells()[k] > side;
        }
        if (foreign) {
            work->singles.with(*game,
                               [&](auto& search) { propagation::expand(search, *game, children); });
        }
        return;
    } else if (!logic::toFixedPoint(base)) {
        return;
    }
    if (base.solved()) {
        std::unique_ptr<Sudoku> child = boardOf(*game, base);
        if (filledSome(*game, *child)) {
            children.keep(std::move(child));
        }
        return;
    }
    unsigned int chosen = 0;
    unsigned int fewest = ~0u;
    for (unsigned int cell = 0; cell < base.cellCount(); ++cell) {
        if (base.value(cell) == 0 && logic::countOf(base.candidates(cell)) < fewest) {
            fewest = logic::countOf(base.candidates(cell));
            chosen = cell;
        }
    }
    for (unsigned int v : logic::numbersOf(base.candidates(chosen))) {
        work->trial = base;
        work->trial.place(chosen, v);
        if (logic::toFixedPoint(work->trial)) {
            children.keep(boardOf(*game, work->trial));
        }
    }
}
