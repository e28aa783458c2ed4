// The solution counter: counts against plain backtracking, the bound, the stop flag and the
// reasons.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "boards.h"
#include "grid.h"
#include "model.h"
#include "solutioncounter.h"

using namespace support;

namespace {

// Every cell whose (line * 7 + column * 3) mod `every` is 0 emptied.
Grid thinned(Grid grid, unsigned int every) {
    for (unsigned int i = 0; i < grid.side; ++i) {
        for (unsigned int j = 0; j < grid.side; ++j) {
            if ((i * 7 + j * 3) % every == 0) {
                grid.at(i, j) = 0;
            }
        }
    }
    return grid;
}

TEST(SolutionCounter, AgreesWithPlainBacktracking) {
    struct Row {
        const char* name;
        Grid board;
        unsigned int bound;
    };
    const Row rows[] = {
        {"Empty4All", emptyGrid(4), 1000}, // every 4 x 4 grid
        {"Empty4Bound", emptyGrid(4), 2},  // stops at the bound
        {"Empty4One", emptyGrid(4), 1},    //
        {"Builtin4", builtin4(), 5},       //
        {"Builtin9", builtin9(), 5},       //
        {"Bench", benchBoard(), 5},        // 5 at (0, 0) is no solution's
        {"Completion9", completion9(), 5}, // nothing to fill
        {"NoneThoughNoRepeat", lastTwoTakeFour(), 5},
        {"Thinned9", thinned(completion9(), 3), 50},
        {"Thinned9Sparse", thinned(completion9(), 2), 50},
        {"Pattern9", thinned(patternCompletion(9), 2), 50},
        {"Pattern16", thinned(patternCompletion(16), 5), 50},
        // Blocks clipped at the edge need not hold every number.
        {"Side5", thinned(latin5(), 3), 50},
        {"Side8", thinned(latin8(), 3), 50},
        {"Side1", emptyGrid(1), 5},
        // The numbers of side 81 do not fit in one 64-bit mask.
        {"Wide81", thinned(patternCompletion(81), 97), 5},
    };
    for (const Row& row : rows) {
        const model::Completions expected = model::countCompletions(row.board, row.bound);
        ASSERT_TRUE(expected.exhausted) << row.name;
        const SolutionCount count = countSolutions(toSudoku(row.board), row.bound);
        EXPECT_EQ(count.solutions, expected.count) << row.name;
        EXPECT_FALSE(count.stopped) << row.name;
        EXPECT_EQ(count.reason, "") << row.name;
    }
}

TEST(SolutionCounter, BoundsAndDefaults) {
    EXPECT_EQ(countSolutions(toSudoku(emptyGrid(4))).solutions, 2u) << "default bound 2";
    EXPECT_EQ(countSolutions(toSudoku(emptyGrid(4)), 288).solutions, 288u);
    EXPECT_EQ(countSolutions(toSudoku(emptyGrid(4)), 0).solutions, 0u);
    // An empty 16 x 16 board has two completions found at once.
    EXPECT_EQ(countSolutions(toSudoku(emptyGrid(16))).solutions, 2u);
    EXPECT_EQ(countSolutions(toSudoku(builtin9()), 1).solutions, 1u);
}

TEST(SolutionCounter, NodeBudget) {
    bool gaveUp = false;
    const SolutionCount cut =
        countSolutionsWithin(toSudoku(emptyGrid(9)), 1000, nullptr, 3, &gaveUp);
    EXPECT_TRUE(gaveUp);
    EXPECT_LT(cut.solutions, 1000u);
    const SolutionCount whole =
        countSolutionsWithin(toSudoku(builtin9()), 2, nullptr, 1000000, &gaveUp);
    EXPECT_FALSE(gaveUp);
    EXPECT_EQ(whole.solutions, 1u);
    // A fault of the givens is told before any node is searched.
    const SolutionCount fault =
        countSolutionsWithin(toSudoku(withCell(builtin9(), 0, 0, 9)), 2, nullptr, 0, &gaveUp);
    EXPECT_FALSE(gaveUp);
    EXPECT_EQ(fault.reason, "9 repeats in line 1");
}

TEST(SolutionCounter, StopFlag) {
    const std::atomic<bool> raised{true};
    const SolutionCount stopped = countSolutions(toSudoku(emptyGrid(9)), 1000, &raised);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.solutions, 0u);
    const std::atomic<bool> lowered{false};
    const SolutionCount full = countSolutions(toSudoku(builtin9()), 2, &lowered);
    EXPECT_FALSE(full.stopped);
    EXPECT_EQ(full.solutions, 1u);
}

// A thread keeps the levels of its counts for the next: a count after
// deeper and wider counts of the same side finds what it finds first.
TEST(SolutionCounter, ACountAfterOthersOnItsThreadFindsWhatItFindsFirst) {
    const Sudoku sparse = toSudoku(thinned(completion9(), 2));
    const Sudoku none = toSudoku(lastTwoTakeFour());
    auto countsOf = [&](bool othersFirst) {
        std::vector<unsigned int> found;
        std::thread([&] {
            if (othersFirst) {
                found.push_back(countSolutions(toSudoku(emptyGrid(9)), 500).solutions);
                found.push_back(countSolutions(toSudoku(emptyGrid(16)), 20).solutions);
            }
            found.push_back(countSolutions(sparse, 50).solutions);
            found.push_back(countSolutions(none, 5).solutions);
        }).join();
        return found;
    };
    const std::vector<unsigned int> first = countsOf(false);
    const std::vector<unsigned int> after = countsOf(true);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0], 500u);
    EXPECT_EQ(after[1], 20u);
    EXPECT_EQ(std::vector<unsigned int>(after.begin() + 2, after.end()), first);
    EXPECT_EQ(first[1], 0u) << "no completion, though nothing repeats";
}

TEST(SolutionCounter, GivensThatFailAreReported) {
    struct Row {
        Grid board;
        const char* reason;
    };
    // builtin9 has 9 at (0, 1), 8 at (1, 0) and (2, 7), 2 at (2, 1).
    const Row rows[] = {
        {withCell(builtin9(), 0, 0, 9), "9 repeats in line 1"},
        {withCell(builtin9(), 2, 0, 8), "8 repeats in line 3"},
        {withCell(builtin9(), 8, 1, 9), "9 repeats in column 2"},
        {withCell(builtin9(), 0, 2, 2), "2 repeats in block 1"},
        {withCell(builtin9(), 8, 8, 10), "10 is out of range 1..9 at line 9, column 9"},
        // Out of range is told first, even after a repeat in reading order.
        {withCell(withCell(builtin9(), 0, 0, 9), 5, 5, 99),
         "99 is out of range 1..9 at line 6, column 6"},
        {withCell(emptyGrid(16), 15, 0, 17), "17 is out of range 1..16 at line 16, column 1"},
        {withCell(withCell(emptyGrid(16), 12, 12, 7), 15, 15, 7), "7 repeats in block 16"},
        // Full and repeating: no search needed either.
        {withCell(completion4(), 0, 0, 2), "2 repeats in line 1"},
    };
    for (const Row& row : rows) {
        const SolutionCount count = countSolutions(toSudoku(row.board), 1000);
        EXPECT_EQ(count.reason, row.reason);
        EXPECT_EQ(count.solutions, 0u) << row.reason;
    }
}

} // namespace
