// The one propagate-and-branch search over candidate masks, its policies' usual steps, and the
// choice of grid by board.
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

// The candidates in ascending order; inlined, as a search asks it on every
// node.
template <class Mask>
[[gnu::always_inline]] inline void ascending(const Mask& options, std::vector<unsigned int>& out) {
    out.clear();
    options.forEach([&](unsigned int v) { out.push_back(v); });
}

// What BranchSearch asks of its policy, and the usual answers, for a policy
// to inherit and replace where it differs:
// - `enter()`, on every node the search enters: false ends the search;
// - `solved(grid)`, on every complete grid: true ends the search;
// - `order(options, out)`, once a node: the values to try at its chosen
//   cell, from the cell's candidates;
// - `proceed()`, before every way of a node but the first: false ends the
//   search;
// - `settle(grid)`, on the root and on every child after its placement:
//   takes the grid to its fixed point, false on a contradiction; it may
//   only take away candidates that no completion uses;
// - `kLastInPlace`: whether the last way of a node is taken in the node's
//   own grid, so that a chain of last ways copies nothing. A caller that
//   reads a node's grid after its ways says false.
// Each is resolved when compiled: no call in the loop is virtual.
struct Steps {
    bool enter() { return true; }
    bool proceed() { return true; }
    template <class Mask> void order(const Mask& options, std::vector<unsigned int>& out) {
        ascending(options, out);
    }
    template <class Grid> static bool settle(Grid& grid) { return grid.propagate(); }
    static constexpr bool kLastInPlace = true;
};

// The one depth-first search over settled grids: settle, pick the empty cell
// with the fewest candidates (the first in reading order among equals),
// branch on its candidates in the policy's order, each child settled in the
// grid of the next level, and undo by going back to the parent's level. A
// level's grid is reused by every later node at that depth, so a search
// allocates only while it goes deeper than before.
template <class Grid> class BranchSearch {
public:
    using Mask = typename Grid::Mask;

    // How a node's ways ended: the search stopped (by the policy or by a
    // visited child), every way was tried, or every way but the last was
    // and the last is settled, without contradiction, in the node's own grid.
    enum class Ways { kStopped, kTried, kLastInPlace };

    // Loads the root, not yet settled: false when a number repeats in a unit.
    bool load(const Sudoku& board) { return root().load(board); }

    // The root: loaded, for a caller that narrows it before run().
    Grid& root() {
        if (levels.empty()) {
            levels.emplace_back();
        }
        return levels[0].grid;
    }

    // Starts from a grid settled before, without a contradiction.
    void startFrom(const Grid& grid) { root() = grid; }

    const Grid& at(std::size_t depth) const { return levels[depth].grid; }

    // Settles the loaded root and searches the whole tree below it.
    template <class Policy> void run(Policy& policy) {
        if (Policy::settle(root())) {
            descend(0, policy);
        }
    }

    // The ways of one node, levels[depth], settled and not complete. Each
    // child that settles without contradiction goes to `visit(grid)`, which
    // returns true to stop the search; with the policy's kLastInPlace the
    // last way is not visited but left settled in levels[depth]. Inlined,
    // so that the search's recursion is one function, as a loop written by
    // hand would be.
    template <class Policy, class Visit>
    [[gnu::always_inline]] inline Ways branch(std::size_t depth, Policy& policy, Visit visit) {
        if (levels.size() == depth + 1) {
            levels.emplace_back();
        }
        // A child's search may grow `levels` and so move its entries: they
        // are reached by index after every child.
        unsigned int cell = 0;
        {
            Mask options = Mask::none(levels[depth].grid.side());
            levels[depth].grid.fewestCandidates(&cell, &options);
            policy.order(options, levels[depth].values);
        }
        const std::size_t ways = levels[depth].values.size();
        if (ways == 0) {
            return Ways::kTried; // settling leaves none such; kept safe all the same
        }
        const std::size_t copied = Policy::kLastInPlace ? ways - 1 : ways;
        for (std::size_t t = 0; t < copied; ++t) {
            if (t != 0 && !policy.proceed()) {
                return Ways::kStopped;
            }
            // Copying into the reused grid of the next level allocates nothing.
            Grid& next = levels[depth + 1].grid;
            next = levels[depth].grid;
            next.place(cell, levels[depth].values[t]);
            if (Policy::settle(next) && visit(next)) {
                return Ways::kStopped;
            }
        }
        if (copied == ways) {
            return Ways::kTried;
        }
        if (ways > 1 && !policy.proceed()) {
            return Ways::kStopped;
        }
        Level& here = levels[depth];
        here.grid.place(cell, here.values[ways - 1]);
        return Policy::settle(here.grid) ? Ways::kLastInPlace : Ways::kTried;
    }

private:
    // The tree below levels[depth], settled; true when the search ends.
    template <class Policy> bool descend(std::size_t depth, Policy& policy) {
        // Each turn is one node at this depth: the first, then the last way
        // of the node before, settled in place.
        for (;;) {
            if (!policy.enter()) {
                return true;
            }
            if (levels[depth].grid.complete()) {
                return policy.solved(levels[depth].grid);
            }
            switch (
                branch(depth, policy, [&](const Grid&) { return descend(depth + 1, policy); })) {
            case Ways::kStopped:
                return true;
            case Ways::kTried:
                return false;
            case Ways::kLastInPlace:
                break;
            }
        }
    }

    struct Level {
        Grid grid;
        std::vector<unsigned int> values; // the values branch tries here
    };
    std::vector<Level> levels;
};

} // namespace candidates

#endif
