// The one search and the solution counter's policy on it: the last way in place against a grid
// of its own, locked candidates against the rule read cell by cell, the counts against the
// reference search and plain backtracking.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "boards.h"
#include "boardunits.h"
#include "branchsearch.h"
#include "datafiles.h"
#include "grid.h"
#include "lockedcandidates.h"
#include "masks.h"
#include "model.h"
#include "othersolution.h"
#include "solutioncounter.h"

using namespace support;
using candidates::DigitGrid;
using candidates::NarrowMask;

namespace {

// The candidates of every cell of a grid, by cell, as number sets.
template <unsigned int N> std::vector<std::uint64_t> candidateSets(const DigitGrid<N>& grid) {
    std::vector<std::uint64_t> sets(N * N, 0);
    for (unsigned int cell = 0; cell < N * N; ++cell) {
        grid.candidates(cell).forEach(
            [&](unsigned int v) { sets[cell] |= std::uint64_t(1) << (v - 1); });
    }
    return sets;
}

// Locked candidates read cell by cell from the unit lists: for each
// number, a block whose places all lie in one line or column takes it from
// the rest of that line or column, and a line or column whose places all
// lie in one block takes it from the rest of that block; every look reads
// the sets as they were before any was taken.
std::vector<std::uint64_t> lockedByCells(unsigned int n, const std::vector<std::uint64_t>& sets) {
    const BoardUnits& units = BoardUnits::of(n);
    std::vector<std::uint64_t> after = sets;
    auto inUnit = [&](unsigned int u, unsigned int cell) {
        const unsigned int* members = units.cellsOf(u);
        for (unsigned int t = 0; t < units.sizeOf(u); ++t) {
            if (members[t] == cell) {
                return true;
            }
        }
        return false;
    };
    for (unsigned int d = 0; d < n; ++d) {
        const std::uint64_t bit = std::uint64_t(1) << d;
        for (unsigned int a = 0; a < units.unitCount(); ++a) {
            for (unsigned int b = 0; b < units.unitCount(); ++b) {
                // a's places of d all in b, a and b of different kinds, one
                // of them a block: d leaves the rest of b.
                const bool crossing =
                    units.kindOf(a) != units.kindOf(b) && (units.kindOf(a) == BoardUnits::kBlock ||
                                                           units.kindOf(b) == BoardUnits::kBlock);
                if (!crossing) {
                    continue;
                }
                unsigned int places = 0;
                bool allInB = true;
                const unsigned int* members = units.cellsOf(a);
                for (unsigned int t = 0; t < units.sizeOf(a); ++t) {
                    if ((sets[members[t]] & bit) != 0) {
                        ++places;
                        allInB = allInB && inUnit(b, members[t]);
                    }
                }
                if (places == 0 || !allInB) {
                    continue;
                }
                const unsigned int* others = units.cellsOf(b);
                for (unsigned int t = 0; t < units.sizeOf(b); ++t) {
                    if (!inUnit(a, others[t])) {
                        after[others[t]] &= ~bit;
                    }
                }
            }
        }
    }
    return after;
}

// A propagated grid of side 16 from random givens, each a candidate of its
// cell when written; false when propagation finds a contradiction.
bool randomPropagated(unsigned int givens, std::mt19937& random, DigitGrid<16>& grid) {
    grid.load(Sudoku(16));
    for (unsigned int k = 0; k < givens; ++k) {
        const unsigned int cell = random() % 256;
        const NarrowMask options = grid.candidates(cell);
        if (grid.value(cell) != 0 || options.empty()) {
            continue;
        }
        grid.place(cell, support::randomMember(options, random));
    }
    return grid.propagate();
}

TEST(LockedCandidates, TakeWhatTheRuleReadCellByCellTakes) {
    std::mt19937 random(20261226);
    unsigned int took = 0;
    unsigned int tried = 0;
    for (unsigned int round = 0; round < 400; ++round) {
        DigitGrid<16> grid;
        if (!randomPropagated(20 + round % 120, random, grid) || grid.complete()) {
            continue;
        }
        ++tried;
        const std::vector<std::uint64_t> before = candidateSets(grid);
        const std::vector<std::uint64_t> expected = lockedByCells(16, before);
        const bool any = candidates::strengthen(grid);
        ASSERT_EQ(candidateSets(grid), expected) << "round " << round;
        EXPECT_EQ(any, expected != before) << "round " << round;
        took += any ? 1 : 0;
        // Placed cells stay as they were.
        for (unsigned int cell = 0; cell < 256; ++cell) {
            if (before[cell] == 0) {
                EXPECT_EQ(grid.candidates(cell).empty(), true);
            }
        }
    }
    // The table holds grids the rule changes and grids it leaves.
    EXPECT_GT(tried, 200u);
    EXPECT_GT(took, 20u);
    EXPECT_LT(took, tried);
}

// Budgets are counted in the reference search's nodes, so a count with a
// budget too large to reach is that search's count.
SolutionCount referenceCount(const Sudoku& board, unsigned int bound) {
    bool gaveUp = false;
    const SolutionCount count =
        countSolutionsWithin(board, bound, nullptr, UINT64_MAX - 1, &gaveUp);
    EXPECT_FALSE(gaveUp);
    return count;
}

std::vector<Sudoku> samples() {
    std::vector<Sudoku> boards;
    for (const std::unique_ptr<Sudoku>& board : support::everyPuzzleIn(QUADREL_DATA_DIR)) {
        boards.push_back(*board);
    }
    return boards;
}

// Every sample, the sample with a fifth of its cells emptied (most have
// many solutions), and the sample with its first given changed to the next
// number (none, or a repeat), at bounds 1, 2 and 10.
TEST(CountSearch, AgreesWithTheReferenceSearchOnTheSamplesAndTheirVariants) {
    const std::vector<Sudoku> boards = samples();
    ASSERT_GT(boards.size(), 100u);
    std::mt19937 random(7);
    unsigned int seen[3] = {0, 0, 0}; // counts 0, 1, and 2 or more
    unsigned int sides16 = 0;
    for (const Sudoku& sample : boards) {
        const unsigned int n = sample.getDimension();
        sides16 += n == 16 ? 1 : 0;
        std::vector<Sudoku> variants = {sample, sample, sample};
        for (unsigned int k = 0; k < n * n; ++k) {
            if (random() % 5 == 0) {
                variants[1](static_cast<int>(k / n), static_cast<int>(k % n)) = 0;
            }
        }
        for (unsigned int k = 0; k < n * n; ++k) {
            unsigned int& cell = variants[2](static_cast<int>(k / n), static_cast<int>(k % n));
            if (cell != 0) {
                cell = cell % n + 1;
                break;
            }
        }
        for (const Sudoku& board : variants) {
            for (unsigned int bound : {1u, 2u, 10u}) {
                const SolutionCount count = countSolutions(board, bound);
                const SolutionCount expected = referenceCount(board, bound);
                ASSERT_EQ(count.solutions, expected.solutions)
                    << toGrid(board) << " bound " << bound;
                EXPECT_EQ(count.reason, expected.reason) << toGrid(board);
                EXPECT_FALSE(count.stopped);
                ++seen[std::min(expected.solutions, 2u)];
            }
        }
    }
    EXPECT_GT(sides16, 10u);
    EXPECT_GT(seen[0], 0u);
    EXPECT_GT(seen[1], 0u);
    EXPECT_GT(seen[2], 0u);
}

// A unique sample with one or two givens emptied has another completion
// exactly when it has two, whichever cell is tried first; it is unique
// within a budget exactly when the budgeted count says so.
TEST(OtherCompletion, IsASecondCompletionOfABoardThatHadOne) {
    std::mt19937 random(5);
    unsigned int seen[2] = {0, 0};
    unsigned int seenWithin[2] = {0, 0}; // at budget 3: undecided or two, unique
    for (const Sudoku& sample : samples()) {
        if (countSolutions(sample, 2).solutions != 1) {
            continue;
        }
        const unsigned int n = sample.getDimension();
        Sudoku solved = sample;
        {
            // The completion: every empty cell filled one at a time.
            for (unsigned int k = 0; k < n * n; ++k) {
                unsigned int& cell = solved(static_cast<int>(k / n), static_cast<int>(k % n));
                for (unsigned int v = 1; cell == 0 && v <= n; ++v) {
                    cell = v;
                    if (countSolutions(solved, 1).solutions == 0) {
                        cell = 0;
                    }
                }
            }
        }
        std::vector<unsigned int> givens;
        for (unsigned int k = 0; k < n * n; ++k) {
            if (sample.cells()[k] != 0) {
                givens.push_back(k);
            }
        }
        for (unsigned int round = 0; round < 6; ++round) {
            const unsigned int size = 1 + round % 2;
            unsigned int cells[2] = {givens[random() % givens.size()],
                                     givens[random() % givens.size()]};
            if (size == 2 && cells[0] == cells[1]) {
                continue;
            }
            Sudoku board = sample;
            for (unsigned int k = 0; k < size; ++k) {
                board(static_cast<int>(cells[k] / n), static_cast<int>(cells[k] % n)) = 0;
            }
            bool stopped = true;
            const bool other = hasOtherCompletion(board, solved, cells, size, nullptr, &stopped);
            EXPECT_FALSE(stopped);
            ASSERT_EQ(other, countSolutions(board, 2).solutions == 2) << toGrid(board);
            ++seen[other ? 1 : 0];
            // The budgeted count's answer, ended early or not.
            for (std::uint64_t budget : {std::uint64_t(1), std::uint64_t(3), std::uint64_t(40),
                                         std::uint64_t(200), UINT64_MAX}) {
                bool gaveUp = false;
                const SolutionCount count =
                    countSolutionsWithin(board, 2, nullptr, budget, &gaveUp);
                const bool expected = count.solutions == 1 && !gaveUp;
                ASSERT_EQ(uniqueWithin(board, solved, nullptr, budget, &stopped), expected)
                    << toGrid(board) << " budget " << budget;
                EXPECT_FALSE(stopped);
                seenWithin[expected ? 1 : 0] += budget == 3 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(seen[0], 10u);
    EXPECT_GT(seen[1], 10u);
    EXPECT_GT(seenWithin[0], 10u);
    EXPECT_GT(seenWithin[1], 10u);
    const std::atomic<bool> raised{true};
    Sudoku empty(9);
    const unsigned int first = 0;
    bool stopped = false;
    EXPECT_FALSE(hasOtherCompletion(empty, toSudoku(completion9()), &first, 1, &raised, &stopped));
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(uniqueWithin(empty, toSudoku(completion9()), &raised, 100, &stopped));
    EXPECT_TRUE(stopped);
}

// A completion of side n with `blanks` cells emptied at random, and the
// same board with one of those cells then given a number its units do not
// hold but its solution does not have there (often no completion left).
std::vector<Grid> cutFrom(const Grid& completion, unsigned int blanks, std::mt19937& random) {
    const unsigned int n = completion.side;
    Grid cut = completion;
    std::vector<unsigned int> emptied;
    while (emptied.size() < blanks) {
        const unsigned int cell = random() % (n * n);
        if (cut.cells[cell] != 0) {
            cut.cells[cell] = 0;
            emptied.push_back(cell);
        }
    }
    std::vector<Grid> boards = {cut};
    for (unsigned int cell : emptied) {
        const std::vector<unsigned int> options = model::candidates(cut, cell / n, cell % n);
        for (unsigned int v : options) {
            if (v != completion.cells[cell]) {
                Grid wrong = cut;
                wrong.cells[cell] = v;
                boards.push_back(wrong);
                return boards;
            }
        }
    }
    return boards;
}

// Sides 4, 9 and 16 on the digit grids, 25 and 36 on the general one, with
// no, one, two and many completions, at bounds 1, 2 and 10.
TEST(CountSearch, AgreesWithPlainBacktracking) {
    std::mt19937 random(11);
    const struct {
        unsigned int side;
        unsigned int blanks;
    } cuts[] = {{4, 6},   {4, 10},   {4, 16},  {9, 30},   {9, 45},  {9, 56},  {16, 30},
                {16, 90}, {16, 110}, {25, 30}, {25, 120}, {36, 80}, {36, 150}};
    unsigned int seen[4] = {0, 0, 0, 0}; // counts 0, 1, 2, more
    for (const auto& c : cuts) {
        for (unsigned int round = 0; round < 4; ++round) {
            for (const Grid& board : cutFrom(patternCompletion(c.side), c.blanks, random)) {
                // Up to 10 completions; a bound below takes the least of both.
                const model::Completions expected = model::countCompletions(board, 10, 5000000);
                ASSERT_TRUE(expected.exhausted) << board;
                ++seen[std::min(expected.count, 3u)];
                for (unsigned int bound : {1u, 2u, 10u}) {
                    const SolutionCount count = countSolutions(toSudoku(board), bound);
                    ASSERT_EQ(count.solutions, std::min(expected.count, bound))
                        << board << " bound " << bound;
                    EXPECT_EQ(count.reason, "");
                }
            }
        }
    }
    for (unsigned int k = 0; k < 4; ++k) {
        EXPECT_GT(seen[k], 0u) << "no board with " << k << " completions (3: more)";
    }
}

// What a search showed its policy, in order: every node entered, every
// node's values to try, every complete grid and every ask to go on.
template <bool InPlace> class Tracing : public candidates::Steps {
public:
    static constexpr bool kLastInPlace = InPlace;

    Tracing(unsigned int enters, unsigned int proceeds, unsigned int solutions)
        : enters(enters), proceeds(proceeds), solutions(solutions) {}

    bool enter() {
        trace.push_back("enter");
        return enters-- != 0;
    }
    template <class Grid> bool solved(const Grid& grid) {
        std::string line = "solved";
        for (unsigned int cell = 0; cell < grid.cellCount(); ++cell) {
            line += ' ' + std::to_string(grid.value(cell));
        }
        trace.push_back(line);
        return solutions-- == 0;
    }
    // Descending, so that the last way is not always the largest number.
    template <class Mask> void order(const Mask& options, std::vector<unsigned int>& out) {
        candidates::ascending(options, out);
        std::reverse(out.begin(), out.end());
        std::string line = "order";
        for (unsigned int v : out) {
            line += ' ' + std::to_string(v);
        }
        trace.push_back(line);
    }
    bool proceed() {
        trace.push_back("proceed");
        return proceeds-- != 0;
    }

    std::vector<std::string> trace;

private:
    unsigned int enters;
    unsigned int proceeds;
    unsigned int solutions;
};

// The trace of the search of `board` on its grid, with the last way of a
// node in its own grid or in a grid of its own.
template <bool InPlace>
std::vector<std::string> traced(const Sudoku& board, unsigned int enters, unsigned int proceeds,
                                unsigned int solutions) {
    Tracing<InPlace> tracing(enters, proceeds, solutions);
    candidates::withGridFor(board, [&](auto tag) {
        candidates::BranchSearch<typename decltype(tag)::Grid> search;
        search.load(board);
        search.run(tracing);
    });
    return tracing.trace;
}

// The last way taken in the node's own grid is the same search as every
// way in a grid of its own: the same nodes, values and completions in the
// same order, and the same place to stop, whether the policy stops it on
// entering a node, when asked to go on, or at a completion. Budgets and
// the generator's draws rest on this. Boards of every kind of grid: digit
// grids of sides 4, 9 and 16, the one-word general grid (side 25, and side
// 9 with a value above the side), the wide one (side 81).
TEST(BranchSearch, TheLastWayInItsParentsGridIsTheSearchOfAGridOfItsOwn) {
    std::mt19937 random(3);
    const struct {
        unsigned int side;
        unsigned int blanks;
    } cuts[] = {{4, 12}, {4, 16}, {9, 45}, {9, 60}, {16, 100}, {16, 140}, {25, 150}, {81, 60}};
    std::vector<Sudoku> boards;
    for (const auto& c : cuts) {
        for (unsigned int round = 0; round < 3; ++round) {
            for (const Grid& board : cutFrom(patternCompletion(c.side), c.blanks, random)) {
                boards.push_back(toSudoku(board));
            }
        }
    }
    {
        Grid above = patternCompletion(9);
        for (unsigned int cell = 0; cell < 50; ++cell) {
            above.cells[cell] = 0;
        }
        above.cells[80] = 12;
        boards.push_back(toSudoku(above));
    }
    unsigned int branched = 0;
    unsigned int inPlaceStops = 0;
    for (const Sudoku& board : boards) {
        // Run to the end (at most 40 completions), then stopped at each
        // kind of ask in turn.
        const std::vector<std::string> whole = traced<false>(board, 100000, 100000, 40);
        ASSERT_EQ(traced<true>(board, 100000, 100000, 40), whole) << toGrid(board);
        const auto count = [&](const std::string& what) {
            unsigned int k = 0;
            for (const std::string& line : whole) {
                k += line.compare(0, what.size(), what) == 0 ? 1 : 0;
            }
            return k;
        };
        branched += count("proceed") > 0 ? 1 : 0;
        for (unsigned int at : {0u, 1u, 2u, 5u, 17u}) {
            if (at < count("enter")) {
                ASSERT_EQ(traced<true>(board, at, 100000, 40), traced<false>(board, at, 100000, 40))
                    << toGrid(board) << " entering " << at;
            }
            if (at < count("proceed")) {
                const std::vector<std::string> copied = traced<false>(board, 100000, at, 40);
                ASSERT_EQ(traced<true>(board, 100000, at, 40), copied)
                    << toGrid(board) << " proceeding " << at;
                inPlaceStops += copied.size() < whole.size() ? 1 : 0;
            }
            if (at < count("solved")) {
                ASSERT_EQ(traced<true>(board, 100000, 100000, at),
                          traced<false>(board, 100000, 100000, at))
                    << toGrid(board) << " solution " << at;
            }
        }
    }
    // The table holds boards that branch, and searches stopped part way.
    EXPECT_GT(branched, boards.size() / 2);
    EXPECT_GT(inPlaceStops, 20u);
}

} // namespace
