// Solution counting by propagation and the fewest-candidates cell, on candidate bit masks.
#include "solutioncounter.h"

#include <cstdint>
#include <vector>

#include "boardunits.h"
#include "candidategrid.h"

using candidates::CandidateGrid;
using candidates::NarrowMask;
using candidates::WideMask;

namespace {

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
    // Every value is now at most n. Units in their order: lines, columns, blocks.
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

template <class Mask> class Counter {
public:
    Counter(unsigned int bound, const std::atomic<bool>* stop, std::uint64_t maxNodes,
            SolutionCount& result)
        : bound(bound), stop(stop), maxNodes(maxNodes), result(result) {}

    bool gaveUp() const { return nodes > maxNodes; }

    void count(const Sudoku& board) {
        levels.emplace_back();
        levels[0].load(board);
        if (levels[0].propagate()) {
            search(0);
        }
    }

private:
    bool done() {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
            result.stopped = true;
        }
        return result.stopped || result.solutions >= bound || nodes > maxNodes;
    }

    // levels[depth] is propagated and has no contradiction.
    void search(std::size_t depth) {
        ++nodes;
        if (done()) {
            return;
        }
        if (levels[depth].complete()) {
            ++result.solutions;
            return;
        }
        unsigned int cell = 0;
        Mask options = Mask::none(levels[depth].side());
        levels[depth].fewestCandidates(&cell, &options);
        if (levels.size() == depth + 1) {
            levels.emplace_back();
        }
        options.forEach([&](unsigned int v) {
            if (done()) {
                return;
            }
            // Copying into the reused grid of the next level allocates nothing.
            levels[depth + 1] = levels[depth];
            levels[depth + 1].place(cell, v);
            if (levels[depth + 1].propagate()) {
                search(depth + 1);
            }
        });
    }

    const unsigned int bound;
    const std::atomic<bool>* const stop;
    const std::uint64_t maxNodes;
    std::uint64_t nodes = 0;
    SolutionCount& result;
    std::vector<CandidateGrid<Mask>> levels;
};

} // namespace

SolutionCount countSolutionsWithin(const Sudoku& board, unsigned int bound,
                                   const std::atomic<bool>* stop, std::uint64_t maxNodes,
                                   bool* gaveUp) {
    SolutionCount result;
    *gaveUp = false;
    result.reason = givensFault(board);
    if (!result.reason.empty() || bound == 0) {
        return result;
    }
    if (board.getDimension() <= 64) {
        Counter<NarrowMask> counter(bound, stop, maxNodes, result);
        counter.count(board);
        *gaveUp = counter.gaveUp();
    } else {
        Counter<WideMask> counter(bound, stop, maxNodes, result);
        counter.count(board);
        *gaveUp = counter.gaveUp();
    }
    return result;
}

SolutionCount countSolutions(const Sudoku& board, unsigned int bound,
                             const std::atomic<bool>* stop) {
    bool gaveUp = false;
    return countSolutionsWithin(board, bound, stop, UINT64_MAX, &gaveUp);
}
