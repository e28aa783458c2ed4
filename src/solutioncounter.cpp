// Solution counting: the propagate-and-branch search counting its complete grids.
#include "solutioncounter.h"

#include <cstdint>
#include <type_traits>
#include <vector>

#include "boardunits.h"
#include "branchsearch.h"
#include "lockedcandidates.h"
#include "othersolution.h"

namespace {

// Whether a unit holds a number twice; every value is 0..64.
bool anyRepeats(const BoardUnits& units, const unsigned int* cells) {
    for (unsigned int u = 0; u < units.unitCount(); ++u) {
        const unsigned int* members = units.cellsOf(u);
        std::uint64_t seen = 0;
        for (unsigned int t = 0, size = units.sizeOf(u); t < size; ++t) {
            const unsigned int value = cells[members[t]];
            const std::uint64_t bit = value == 0 ? 0 : std::uint64_t(1) << (value - 1);
            if ((seen & bit) != 0) {
                return true;
            }
            seen |= bit;
        }
    }
    return false;
}

// The search of the counts on this thread for grids of kind Grid: its
// levels, once made, serve every later count.
template <class Grid> candidates::BranchSearch<Grid>& reusedSearch() {
    thread_local candidates::BranchSearch<Grid> search;
    return search;
}

// The first given above n, in reading order, or the first number twice in
// a line, then a column, then a block; empty when there is none.
std::string givensFault(const Sudoku& board) {
    const unsigned int n = board.getDimension();
    const BoardUnits& units = BoardUnits::of(n);
    const unsigned int* cells = board.cells();
    for (unsigned int cell = 0; cell < n * n; ++cell) {
        if (cells[cell] > n) {
            return std::to_string(cells[cell]) + " is out of range 1.." + std::to_string(n) +
                   " at line " + std::to_string(cell / n + 1) + ", column " +
                   std::to_string(cell % n + 1);
        }
    }
    // Every value is now at most n. Up to 64 numbers, one word per unit
    // tells whether any repeats; the message is made only when one does.
    if (n <= 64 && !anyRepeats(units, cells)) {
        return std::string();
    }
    // Units in their order: lines, columns, blocks.
    std::vector<bool> seen(n + 1);
    const char* kinds[] = {"line", "column", "block"};
    for (unsigned int u = 0; u < units.unitCount(); ++u) {
        seen.assign(n + 1, false);
        const unsigned int* members = units.cellsOf(u);
        for (unsigned int t = 0, size = units.sizeOf(u); t < size; ++t) {
            const unsigned int value = cells[members[t]];
            if (value == 0) {
                continue;
            }
            if (seen[value]) {
                const BoardUnits::Kind kind = units.kindOf(u);
                const unsigned int number = kind == BoardUnits::kLine     ? u
                                            : kind == BoardUnits::kColumn ? u - n
                                                                          : u - 2 * n;
                return std::to_string(value) + " repeats in " + kinds[kind] + " " +
                       std::to_string(number + 1);
            }
            seen[value] = true;
        }
    }
    return std::string();
}

// Whether a grid holds exactly the cells of a board of its side.
template <class Grid> bool sameCells(const Grid& grid, const Sudoku& board) {
    const unsigned int* cells = board.cells();
    const unsigned int n = grid.side();
    for (unsigned int cell = 0; cell < n * n; ++cell) {
        if (grid.value(cell) != cells[cell]) {
            return false;
        }
    }
    return true;
}

// The count as a policy of the one search: every node counts, complete
// grids are solutions, and it ends at the bound, the stop flag or the node
// budget. Nodes settle by singles alone: a budget is counted in the nodes
// of that search, the reference count.
class Counting : public candidates::Steps {
public:
    Counting(unsigned int bound, const std::atomic<bool>* stop, std::uint64_t maxNodes,
             SolutionCount& result)
        : bound(bound), stop(stop), maxNodes(maxNodes), result(result) {}

    bool gaveUp() const { return nodes > maxNodes; }

    bool enter() {
        ++nodes;
        return proceed();
    }
    // With a known completion, a complete grid that is another makes two
    // at once: the count ends there at the bound 2.
    template <class Grid> bool solved(const Grid& grid) {
        ++result.solutions;
        if (known != nullptr && !sameCells(grid, *known)) {
            result.solutions = bound;
        }
        return result.solutions >= bound;
    }
    bool proceed() {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
            result.stopped = true;
        }
        return !(result.stopped || result.solutions >= bound || nodes > maxNodes);
    }

    // A completion the board is known to have, or null.
    const Sudoku* known = nullptr;

private:
    const unsigned int bound;
    const std::atomic<bool>* const stop;
    const std::uint64_t maxNodes;
    std::uint64_t nodes = 0;
    SolutionCount& result;
};

// The count without a budget, whose search is free: nodes settle by
// locked candidates too, on side 16, so its trees are smaller.
class FreeCounting : public Counting {
public:
    using Counting::Counting;
    template <class Grid> static bool settle(Grid& grid) { return candidates::settleLocked(grid); }
};

// Whether a grid of kind Grid holds every value of a board it fits: the
// digit grids of sides 4, 9 and 16 take only boards whose values are 0..n.
template <class Grid> struct TakesOnlyValuesInRange : std::false_type {};
template <unsigned int N>
struct TakesOnlyValuesInRange<candidates::DigitGrid<N>> : std::true_type {};

} // namespace

SolutionCount countSolutionsWithin(const Sudoku& board, unsigned int bound,
                                   const std::atomic<bool>* stop, std::uint64_t maxNodes,
                                   bool* gaveUp) {
    SolutionCount result;
    *gaveUp = false;
    if (bound == 0) {
        result.reason = givensFault(board);
        return result;
    }
    if (maxNodes != UINT64_MAX) {
        // A budget is counted in the nodes of the search that branches on
        // the cell of fewest candidates, its numbers in ascending order:
        // that search it is, so that a count gives up where it always did.
        result.reason = givensFault(board);
        if (!result.reason.empty()) {
            return result;
        }
        Counting counting(bound, stop, maxNodes, result);
        candidates::withGridFor(board, [&](auto tag) {
            auto& search = reusedSearch<typename decltype(tag)::Grid>();
            search.load(board);
            search.run(counting);
        });
        *gaveUp = counting.gaveUp();
        return result;
    }
    // Without a budget the order of the search is free. A digit grid holds
    // only values in range and its load tells a repeat, so the givens need
    // a look of their own only when they fail.
    FreeCounting counting(bound, stop, maxNodes, result);
    candidates::withGridFor(board, [&](auto tag) {
        using Grid = typename decltype(tag)::Grid;
        auto& search = reusedSearch<Grid>();
        if (!TakesOnlyValuesInRange<Grid>::value) {
            result.reason = givensFault(board);
            if (!result.reason.empty()) {
                return;
            }
        }
        if (!search.load(board)) {
            result.reason = givensFault(board);
            return;
        }
        search.run(counting);
    });
    return result;
}

SolutionCount countSolutions(const Sudoku& board, unsigned int bound,
                             const std::atomic<bool>* stop) {
    bool gaveUp = false;
    return countSolutionsWithin(board, bound, stop, UINT64_MAX, &gaveUp);
}

namespace {

// hasOtherCompletion on a digit grid: the root with cells[0..k) filled from
// the solution and cells[k] without its number there, for each k. Other
// grids have no such narrowing: *done stays false.
template <class Grid>
bool otherOn(candidates::GridTag<Grid>, const Sudoku&, const Sudoku&, const unsigned int*,
             unsigned int, const std::atomic<bool>*, bool*, bool* done) {
    *done = false;
    return false;
}

template <unsigned int N>
bool otherOn(candidates::GridTag<candidates::DigitGrid<N>>, const Sudoku& board,
             const Sudoku& solution, const unsigned int* cells, unsigned int count,
             const std::atomic<bool>* stop, bool* stopped, bool* done) {
    *done = true;
    auto& search = reusedSearch<candidates::DigitGrid<N>>();
    const unsigned int* known = solution.cells();
    for (unsigned int k = 0; k < count; ++k) {
        if (!search.load(board)) {
            return false; // no completion at all
        }
        candidates::DigitGrid<N>& root = search.root();
        for (unsigned int j = 0; j < k; ++j) {
            root.place(cells[j], known[cells[j]]);
        }
        candidates::CellBits<N> cell = candidates::CellBits<N>::none();
        cell.set(cells[k]);
        root.drop(known[cells[k]] - 1, cell);
        SolutionCount result;
        FreeCounting counting(1, stop, UINT64_MAX, result);
        search.run(counting);
        if (result.stopped) {
            *stopped = true;
            return false;
        }
        if (result.solutions != 0) {
            return true;
        }
    }
    return false;
}

} // namespace

bool hasOtherCompletion(const Sudoku& board, const Sudoku& solution, const unsigned int* cells,
                        unsigned int count, const std::atomic<bool>* stop, bool* stopped) {
    *stopped = false;
    bool other = false;
    bool done = false;
    candidates::withGridFor(board, [&](auto tag) {
        other = otherOn(tag, board, solution, cells, count, stop, stopped, &done);
    });
    if (done) {
        return other;
    }
    // Other sides: `solution` is one completion, so another makes two.
    const SolutionCount counted = countSolutions(board, 2, stop);
    *stopped = counted.stopped;
    return !counted.stopped && counted.solutions >= 2;
}

bool uniqueWithin(const Sudoku& board, const Sudoku& solution, const std::atomic<bool>* stop,
                  std::uint64_t maxNodes, bool* stopped) {
    SolutionCount result;
    *stopped = false;
    if (!givensFault(board).empty()) {
        return false;
    }
    Counting counting(2, stop, maxNodes, result);
    counting.known = &solution;
    candidates::withGridFor(board, [&](auto tag) {
        auto& search = reusedSearch<typename decltype(tag)::Grid>();
        search.load(board);
        search.run(counting);
    });
    *stopped = result.stopped;
    return result.solutions == 1 && !counting.gaveUp() && !result.stopped;
}
