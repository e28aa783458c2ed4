// The one propagate-and-branch search over candidate masks, and the choice of mask by side.
#ifndef QUADREL_SRC_BRANCHSEARCH_H
#define QUADREL_SRC_BRANCHSEARCH_H

#include <cstddef>
#include <vector>

#include "candidategrid.h"
#include "digitgrid.h"
#include "sudoku.h"

namespace candidates {

// Sides up to this take one word of mask in the general grid.
constexpr unsigned int kNarrowSides = 64;

template <class G> struct GridTag { using Grid = G; };

// f(GridTag<G>()) with the grid type G that holds `board`: the digit-major
// bitsets of sides 4, 9 and 16 when no value is above the side, otherwise
// the general grid with one word of mask up to 64 numbers, several above.
// The one place where a board picks its grid.
template <class F> void withGridFor(const Sudoku& board, F&& f) {
    switch (board.getDimension()) {
    case 4:
        if (DigitGrid<4>::fits(board)) {
            return f(GridTag<DigitGrid<4>>());
        }
        break;
    case 9:
        if (DigitGrid<9>::fits(board)) {
            return f(GridTag<DigitGrid<9>>());
        }
        break;
    case 16:
        if (DigitGrid<16>::fits(board)) {
            return f(GridTag<DigitGrid<16>>());
        }
        break;
    default:
        break;
    }
    if (board.getDimension() <= kNarrowSides) {
        return f(GridTag<CandidateGrid<NarrowMask>>());
    }
    return f(GridTag<CandidateGrid<WideMask>>());
}

// A strategy's work state for every kind of grid, State<Grid>; with(board,
// f) calls f on the one of the board's grid.
template <template <class> class State> struct ByGrid {
    State<DigitGrid<4>> four;
    State<DigitGrid<9>> nine;
    State<DigitGrid<16>> sixteen;
    State<CandidateGrid<NarrowMask>> narrow;
    State<CandidateGrid<WideMask>> wide;

    template <class F> void with(const Sudoku& board, F&& f) {
        withGridFor(board, [&](auto tag) { f(of(tag)); });
    }

private:
    State<DigitGrid<4>>& of(GridTag<DigitGrid<4>>) { return four; }
    State<DigitGrid<9>>& of(GridTag<DigitGrid<9>>) { return nine; }
    State<DigitGrid<16>>& of(GridTag<DigitGrid<16>>) { return sixteen; }
    State<CandidateGrid<NarrowMask>>& of(GridTag<CandidateGrid<NarrowMask>>) { return narrow; }
    State<CandidateGrid<WideMask>>& of(GridTag<CandidateGrid<WideMask>>) { return wide; }
};

// The grid itself as a strategy's state.
template <class Grid> using Itself = Grid;

// Depth-first search over propagated grids: propagate, pick the empty cell
// with the fewest candidates (the first in reading order among equals),
// branch on its candidates, each child propagated in its own grid. A level's
// grid is reused by every later node at that depth, so a search allocates
// only while it goes deeper than before.
template <class Grid> class BranchSearch {
public:
    using Mask = typename Grid::Mask;

    // Loads and propagates the root: false when the board already repeats a
    // number (`needConsistent`) or propagation finds a contradiction.
    bool start(const Sudoku& board, bool needConsistent = false) {
        if (levels.empty()) {
            levels.emplace_back();
        }
        const bool consistent = levels[0].grid.load(board);
        return (consistent || !needConsistent) && levels[0].grid.propagate();
    }

    // Starts from a grid propagated before, without a contradiction.
    void startFrom(const Grid& grid) {
        if (levels.empty()) {
            levels.emplace_back();
        }
        levels[0].grid = grid;
    }

    const Grid& at(std::size_t depth) const { return levels[depth].grid; }

    // Branches on levels[depth], which is propagated and not complete:
    // `order(options, values)` gives the values to try, in order, from the
    // chosen cell's candidates; before each one `proceed()` is asked, and
    // each child that propagates without contradiction goes to
    // `child(grid)`, which may return true to stop. Returns true when
    // stopped, by `proceed` or by `child`.
    template <class Order, class Proceed, class Child>
    bool branch(std::size_t depth, Order order, Proceed proceed, Child child) {
        if (levels.size() == depth + 1) {
            levels.emplace_back();
        }
        // A child's branching may grow `levels` and so move its entries:
        // they are reached by index after every child.
        unsigned int cell = 0;
        Mask options = Mask::none(levels[depth].grid.side());
        levels[depth].grid.fewestCandidates(&cell, &options);
        order(options, levels[depth].values);
        for (std::size_t t = 0; t < levels[depth].values.size(); ++t) {
            if (!proceed()) {
                return true;
            }
            // Copying into the reused grid of the next level allocates nothing.
            Grid& next = levels[depth + 1].grid;
            next = levels[depth].grid;
            next.place(cell, levels[depth].values[t]);
            if (next.propagate() && child(levels[depth + 1].grid)) {
                return true;
            }
        }
        return false;
    }

    // The whole search from the propagated root. `policy.enter()` is asked on
    // every node and ends the search when false; `policy.solved(grid)` is
    // told of every complete grid and ends the search when true;
    // `policy.order` and `policy.proceed` are branch's.
    template <class Policy> void run(Policy& policy) { descend(0, policy); }

private:
    template <class Policy> bool descend(std::size_t depth, Policy& policy) {
        if (!policy.enter()) {
            return true;
        }
        if (levels[depth].grid.complete()) {
            return policy.solved(levels[depth].grid);
        }
        return branch(
            depth,
            [&](const Mask& options, std::vector<unsigned int>& out) {
                policy.order(options, out);
            },
            [&] { return policy.proceed(); },
            [&](const Grid&) { return descend(depth + 1, policy); });
    }

    struct Level {
        Grid grid;
        std::vector<unsigned int> values; // the values branch tries here
    };
    std::vector<Level> levels;
};

// The candidates in ascending order.
template <class Mask> void ascending(const Mask& options, std::vector<unsigned int>& out) {
    out.clear();
    options.forEach([&](unsigned int v) { out.push_back(v); });
}

} // namespace candidates

#endif
