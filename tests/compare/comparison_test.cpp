// runComparison against the engine's own figures, and the validity of a final board.
#include <atomic>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "comparison.h"
#include "sample_boards.h"
#include "solutioncheck.h"
#include "strategyregistry.h"

namespace {

std::string cellsOf(const Sudoku& board) {
    std::string text;
    for (unsigned int i = 0; i < board.getDimension(); ++i) {
        for (unsigned int j = 0; j < board.getDimension(); ++j) {
            text += std::to_string(board.getTable().at(i, j)) + ' ';
        }
    }
    return text;
}

struct RunCase {
    const char* strategy;
    const char* puzzle;
    unsigned int limit;
    const char* status;
    bool valid;
};

void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.strategy << " limit " << c.limit << " on " << c.puzzle;
}

class RunComparison : public ::testing::TestWithParam<RunCase> {};

// Counts cycles and remembers whether the last one found a solution.
class CycleCounter : public SearchMonitor {
public:
    void cycle(const SearchCycle& c) override {
        ++cycles;
        lastWasSolution = c.solution;
    }
    unsigned int cycles = 0;
    bool lastWasSolution = false;
};

} // namespace

TEST_P(RunComparison, FillsTheRowWithTheFiguresOfTheSameSearch) {
    const RunCase& c = GetParam();
    const StrategyInfo* info = findStrategy(c.strategy);
    ASSERT_NE(info, nullptr);
    const Sudoku puzzle = boardFromText(c.puzzle);
    const std::string before = cellsOf(puzzle);

    // The same search run by hand, echo to a string, for the reference figures.
    std::unique_ptr<Solver> reference = info->create();
    std::ostringstream echo;
    reference->setEcho(&echo);
    reference->setMaxIterations(c.limit);
    const Sudoku expectedBoard = reference->solve(puzzle);

    std::ostringstream silent;
    std::streambuf* old = std::cout.rdbuf(silent.rdbuf());
    std::unique_ptr<Sudoku> finalBoard;
    const auto started = std::chrono::steady_clock::now();
    const ComparisonRow row =
        runComparison(*info, puzzle, c.limit, "set.txt:7", nullptr, nullptr, &finalBoard);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout.rdbuf(old);

    EXPECT_EQ(silent.str(), "") << "the solver's echo must be off";
    EXPECT_EQ(row.origin, "set.txt:7");
    EXPECT_EQ(row.side, puzzle.getDimension());
    EXPECT_EQ(row.strategy, info->name);
    EXPECT_EQ(row.limit, c.limit);
    EXPECT_EQ(row.status, c.status);
    EXPECT_EQ(row.status + "\n", echo.str());
    EXPECT_EQ(row.iterations, reference->numberOfIterations());
    EXPECT_EQ(row.peakNodes, reference->numberOfNodesOfSolutionTree());
    EXPECT_EQ(row.memoryBytes, reference->usedMemoryToFindSolution());
    // Within the wall clock around the run; the search's clock reads whole
    // microseconds.
    EXPECT_GE(row.seconds, 0.0);
    EXPECT_LE(row.seconds, wall + 1e-6);
    EXPECT_EQ(row.valid, c.valid);
    EXPECT_FALSE(row.solution.has_value());
    EXPECT_FALSE(row.solutions.has_value());
    ASSERT_NE(finalBoard, nullptr);
    EXPECT_EQ(cellsOf(*finalBoard), cellsOf(expectedBoard));
    EXPECT_EQ(cellsOf(puzzle), before) << "the puzzle must be left unchanged";
}

INSTANTIATE_TEST_SUITE_P(
    StrategiesAndLimits, RunComparison,
    ::testing::Values(RunCase{"blind", kPuzzle4, 100000, kStatusSolved, true},
                      RunCase{"restricao", kPuzzle4, 600, kStatusSolved, true},
                      RunCase{"most-restricted", kPuzzle9, 1000, kStatusSolved, true},
                      // A limit below what the search needs stops it there.
                      RunCase{"blind", kPuzzle9, 50, kStatusLimit, false},
                      RunCase{"constraint", kPuzzle9, 3, kStatusLimit, false},
                      // Repeated 1s in line 0: no child passes, the stack runs empty.
                      RunCase{"constraint", "11../..../..../....", 600, kStatusEmptyStack, false}));

TEST(RunComparisonRow, CountsTheGivensOfThePuzzle) {
    const StrategyInfo* info = findStrategy("constraint");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(runComparison(*info, boardFromText(kPuzzle4), 600, "a:1").givens, 8u);
    EXPECT_EQ(runComparison(*info, boardFromText(kPuzzle9), 600, "a:2").givens, 30u);
    EXPECT_EQ(runComparison(*info, Sudoku(4), 600, "a:3").givens, 0u);
}

TEST(RunComparisonRow, PassesTheStopFlagAndTheMonitorToTheSolver) {
    const StrategyInfo* info = findStrategy("blind");
    ASSERT_NE(info, nullptr);
    const Sudoku puzzle = boardFromText(kPuzzle9);

    std::atomic<bool> stop{true};
    CycleCounter stopped;
    const ComparisonRow interrupted =
        runComparison(*info, puzzle, 100000, "a:1", &stop, &stopped, nullptr);
    EXPECT_EQ(interrupted.status, kStatusInterrupted);
    EXPECT_EQ(interrupted.iterations, 1u);
    EXPECT_EQ(stopped.cycles, 1u);
    EXPECT_FALSE(interrupted.valid);

    stop = false;
    CycleCounter solved;
    const ComparisonRow row = runComparison(*findStrategy("most-restricted"), puzzle, 1000, "a:1",
                                            &stop, &solved, nullptr);
    EXPECT_EQ(row.status, kStatusSolved);
    EXPECT_EQ(solved.cycles, row.iterations + 1) << "every expansion, then the solution";
    EXPECT_TRUE(solved.lastWasSolution);
}

struct ValidityCase {
    const char* name;
    const char* puzzle;
    const char* board;
    bool valid;
};

void PrintTo(const ValidityCase& c, std::ostream* out) {
    *out << c.name;
}

class SolvesPuzzle : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(SolvesPuzzle, NeedsACompleteValidGridInRangeThatKeepsTheGivens) {
    const ValidityCase& c = GetParam();
    EXPECT_EQ(solvesPuzzle(boardFromText(c.puzzle), boardFromText(c.board)), c.valid);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, SolvesPuzzle,
    ::testing::Values(
        ValidityCase{"Solution", kPuzzle4, kSolution4, true},
        ValidityCase{"SolutionOfAnEmptyBoard", "..../..../..../....", kSolution4, true},
        // A valid grid (1 and 2 swapped) that loses the given 2 of line 0.
        ValidityCase{"ChangesAGiven", kPuzzle4, "2134/3421/4312/1243", false},
        ValidityCase{"EmptyCell", kPuzzle4, "1234/3412/4321/214.", false},
        ValidityCase{"RepeatedNumber", kPuzzle4, "1234/3412/4321/2144", false},
        // Every 1 became 5: nothing repeats, but 5 is beyond side 4.
        ValidityCase{"ValueAboveTheSide", "..../..../..../....", "5234/3452/4325/2543", false},
        ValidityCase{"OtherSide", kPuzzle4,
                     "123456789/456789123/789123456/234567891/567891234/891234567/"
                     "345678912/678912345/912345678",
                     false}),
    [](const ::testing::TestParamInfo<ValidityCase>& info) {
        return std::string(info.param.name);
    });
