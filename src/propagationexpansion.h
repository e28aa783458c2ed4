// The propagation strategy's expansion, one level of the shared search: also the logic
// strategy's for the boards its techniques do not cover.
#ifndef QUADREL_SRC_PROPAGATIONEXPANSION_H
#define QUADREL_SRC_PROPAGATIONEXPANSION_H

#include <memory>
#include <type_traits>

#include "branchsearch.h"
#include "carriedboard.h"
#include "expansion.h"

namespace propagation {

// The grids of fixed size travel with the boards made from them.
template <class Grid> inline constexpr bool kCarried = std::is_trivially_copyable<Grid>::value;

template <class Grid> std::unique_ptr<Sudoku> boardOf(const Sudoku& game, const Grid& grid) {
    if constexpr (kCarried<Grid>) {
        return std::unique_ptr<Sudoku>(new candidates::CarriedBoard<Grid>(game, grid));
    } else {
        std::unique_ptr<Sudoku> child(new Sudoku(game));
        grid.store(*child);
        return child;
    }
}

// The strategy's expansion as a policy of the one search: singles, the
// candidates in ascending order, and the root's last way settled in the
// root's own grid, a copy that nothing reads after its ways: one grid copy
// less per expansion.
struct Expanding : candidates::Steps {};

// The popped board propagated: taken from the board when it carries its
// grid (propagating a propagated grid changes nothing), loaded and
// propagated otherwise. False for a dead end.
template <class Grid>
bool startAt(candidates::BranchSearch<Grid>& search, const Sudoku& game, const Grid* carried) {
    if (carried != nullptr) {
        search.startFrom(*carried);
        return true;
    }
    if constexpr (kCarried<Grid>) {
        if ((carried = candidates::CarriedBoard<Grid>::carriedBy(game)) != nullptr) {
            search.startFrom(*carried);
            return true;
        }
    }
    return search.load(game) && Expanding::settle(search.root());
}

// One level of the shared search: the popped board is its root, and the
// children of the root are the children of the expansion.
template <class Grid>
void expand(candidates::BranchSearch<Grid>& search, const Sudoku& game,
            expansion::Children& children, const Grid* carried = nullptr) {
    if (!startAt(search, game, carried)) {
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
    Expanding policy;
    const auto ways = search.branch(0, policy, [&](const Grid& child) {
        children.keep(boardOf(game, child));
        return false;
    });
    if (ways == candidates::BranchSearch<Grid>::Ways::kLastInPlace) {
        children.keep(boardOf(game, search.at(0)));
    }
}

} // namespace propagation

#endif
