// runComparison against the engine's own figures, and the validity of a final board.
#include <atomic>
#include <chrono>
#include <climits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "comparison.h"
#include "sample_boards.h"
#include "solutioncheck.h"
#include "strategyregistry.h"
#include "text.h"

namespace {

// One search and how it must end: status is the expected status text, and valid tells whether the
// final board must solve the puzzle.
struct RunCase {
    const char* strategy;
    const char* puzzle;
    unsigned int limit;
    const char* status;
    bool valid;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RunCase.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.strategy << " limit " << c.limit << " on " << c.puzzle;
}

class RunComparison : public ::testing::TestWithParam<RunCase> {};

// Counts cycles and remembers whether the last one found a solution.
class CycleCounter : public SearchMonitor {
public:
    void cycle(const SearchCycle& c) override {
        ++cycles;
        // Overwritten at each cycle, so after the run it speaks of the last cycle alone.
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
    // A copy of the values from before the two searches, to compare with at the end.
    const std::vector<unsigned int> before = support::valuesOf(puzzle);

    // The same search run by hand, echo to a string, for the reference figures.
    std::unique_ptr<Solver> reference = info->create();
    std::ostringstream echo;
    // The solver writes its closing status to the echo stream as one line. The test later compares
    // that line with row.status plus a newline.
    reference->setEcho(&echo);
    reference->setMaxIterations(c.limit);
    // The reference solver is kept after the search because its counters are read below as the
    // expected figures.
    const Sudoku expectedBoard = reference->solve(puzzle);

    std::ostringstream silent;
    // Redirects std::cout for the length of the run, so that anything the solver prints there is
    // caught in silent.
    std::streambuf* old = std::cout.rdbuf(silent.rdbuf());
    std::unique_ptr<Sudoku> finalBoard;
    // Started just before the call and read just after it, so wall covers the whole run and the
    // search's own time must fit inside it.
    const auto started = std::chrono::steady_clock::now();
    const ComparisonRow row =
        runComparison(*info, puzzle, c.limit, "set.txt:7", nullptr, nullptr, &finalBoard);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Must happen before silent goes out of scope, or std::cout would keep a pointer to a
    // destroyed buffer.
    std::cout.rdbuf(old);

    EXPECT_EQ(silent.str(), "") << "the solver's echo must be off";
    EXPECT_EQ(row.origin, "set.txt:7");
    EXPECT_EQ(row.side, puzzle.getDimension());
    // Compared with the registry's name and not with the name in the case, because a case may use
    // an alias: "restricao" gives a row named "constraint".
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
    // runComparison leaves the solution text and the solution count empty; in the batch runner
    // they come from its callbacks.
    EXPECT_FALSE(row.solution.has_value());
    EXPECT_FALSE(row.solutions.has_value());
    // The final board comes back through the unique_ptr passed by address, so the caller owns it.
    // It must match the reference board cell by cell, also when the search did not solve the
    // puzzle.
    ASSERT_NE(finalBoard, nullptr);
    EXPECT_EQ(support::valuesOf(*finalBoard), support::valuesOf(expectedBoard));
    EXPECT_EQ(support::valuesOf(puzzle), before) << "the puzzle must be left unchanged";
}

// The first three cases finish within their limits, the next two are cut off by them, and the last
// runs out of boards to try. Only the solved ones expect a valid board.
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
    // Expects 8 although the solved 4 x 4 board has 16 numbers, so the count must come from the
    // puzzle and not from the final board.
    EXPECT_EQ(runComparison(*info, boardFromText(kPuzzle4), 600, "a:1").givens, 8u);
    EXPECT_EQ(runComparison(*info, boardFromText(kPuzzle9), 600, "a:2").givens, 30u);
    // A board made from its side alone has no numbers yet, which gives the lower end of the count.
    EXPECT_EQ(runComparison(*info, Sudoku(4), 600, "a:3").givens, 0u);
}

TEST(RunComparisonRow, PassesTheStopFlagAndTheMonitorToTheSolver) {
    const StrategyInfo* info = findStrategy("blind");
    ASSERT_NE(info, nullptr);
    const Sudoku puzzle = boardFromText(kPuzzle9);

    // Raised before the search starts. The solver still goes through one cycle before it obeys,
    // hence one iteration and one call of the monitor below.
    std::atomic<bool> stop{true};
    CycleCounter stopped;
    const ComparisonRow interrupted =
        runComparison(*info, puzzle, 100000, "a:1", &stop, &stopped, nullptr);
    EXPECT_EQ(interrupted.status, kStatusInterrupted);
    EXPECT_EQ(interrupted.iterations, 1u);
    EXPECT_EQ(stopped.cycles, 1u);
    EXPECT_FALSE(interrupted.valid);

    // The same flag, now lowered, is passed again: a flag that is present but not raised must not
    // disturb the search.
    stop = false;
    CycleCounter solved;
    const ComparisonRow row = runComparison(*findStrategy("most-restricted"), puzzle, 1000, "a:1",
                                            &stop, &solved, nullptr);
    EXPECT_EQ(row.status, kStatusSolved);
    // The cycle that finds the solution is shown to the monitor but not counted as an iteration,
    // so a search with 12 iterations makes 13 calls. An interrupted search has no such extra
    // cycle.
    EXPECT_EQ(solved.cycles, row.iterations + 1) << "every expansion, then the solution";
    EXPECT_TRUE(solved.lastWasSolution);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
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
    // The puzzle comes first and the board second. The order counts: a cell empty in the puzzle is
    // free, while a cell empty in the board makes it no solution.
    EXPECT_EQ(solvesPuzzle(boardFromText(c.puzzle), boardFromText(c.board)), c.valid);
}

// Besides the single rules, OtherSide pairs a valid 9 x 9 grid with a 4 x 4 puzzle, so the sides
// must agree before cells are compared.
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
        // Lines and columns hold every number, but the blocks repeat them.
        ValidityCase{"RepeatedInABlockOnly", "..../..../..../....", "1234/2341/3412/4123", false},
        ValidityCase{"RepeatedInColumnsOnly", "..../..../..../....", "1234/3412/2143/3421", false},
        ValidityCase{"Solution9",
                     "5......../........./........./........./........./........./"
                     "........./........./.........",
                     "534678912/672195348/198342567/859761423/426853791/713924856/"
                     "961537284/287419635/345286179",
                     true},
        // The last two cells of the solution swapped: both columns repeat.
        ValidityCase{"RepeatedInColumns9",
                     "........./........./........./........./........./........./"
                     "........./........./.........",
                     "534678912/672195348/198342567/859761423/426853791/713924856/"
                     "961537284/287419635/345286197",
                     false},
        ValidityCase{"OtherSide", kPuzzle4,
                     "123456789/456789123/789123456/234567891/567891234/891234567/"
                     "345678912/678912345/912345678",
                     false}),
    [](const ::testing::TestParamInfo<ValidityCase>& info) {
        return std::string(info.param.name);
    });

// The solution check of sides 4, 9 and 16 against the rule read unit by
// unit on boards one change away from a solution: a cell emptied, out of
// range or changed, two cells swapped, a given that the board does not keep.
TEST(SolvesPuzzle, AgreesWithTheUnitByUnitRuleNearASolution) {
    // A fixed start value makes the trials the same in every run, so a reported trial number can
    // be reproduced. The state carries on from one side to the next.
    std::uint64_t state = 12345;
    const auto next = [&state](unsigned int bound) {
        // A linear congruential step; the unsigned product wraps modulo 2^64 by definition, and
        // that wrap is part of the generator.
        state = state * 6364136223846793005u + 1442695040888963407u;
        // Takes the high bits, because the low bits of a generator modulo a power of two repeat
        // after short periods.
        return static_cast<unsigned int>((state >> 33) % bound);
    };
    for (unsigned int b : {2u, 3u, 4u}) {
        const unsigned int n = b * b;
        Sudoku solution(n);
        for (unsigned int i = 0; i < n; ++i) {
            for (unsigned int j = 0; j < n; ++j) {
                // Each line is 1 to n shifted: by b for the next line in a band and by one more
                // for the next band. With b = 2 this gives 1234, 3412, 2341, 4123, where no line,
                // column or block repeats a number.
                solution(i, j) = (b * (i % b) + i / b + j) % n + 1;
            }
        }
        // Everything below assumes a correct starting board, so a slip in the formula has to end
        // the test here.
        ASSERT_TRUE(solution.check());
        unsigned int valid = 0;
        for (int trial = 0; trial < 3000; ++trial) {
            // An empty puzzle sets no condition on the board, so unless case 2 adds a given, the
            // board alone decides the result.
            Sudoku puzzle(n);
            Sudoku board(solution);
            // All four are drawn in each trial, whichever case uses them. The declarators are
            // evaluated from left to right, so the sequence of numbers is fixed.
            const unsigned int i = next(n), j = next(n), k = next(n), l = next(n);
            switch (trial % 4) {
            case 0:
                // The draw runs from 0 to n + 1. On side 4 that is six values, one of which is the
                // number already there, so some of these boards remain solutions.
                board(i, j) = next(n + 2); // 0 and n + 1 out of range
                break;
            case 1:
                // The two positions may be the same or hold equal numbers; the board is then
                // unchanged and still a solution.
                std::swap(board(i, j), board(k, l));
                break;
            case 2:
                // Changes the puzzle and not the board: the given matches the solution for one
                // value in n, and otherwise a valid grid must be refused.
                puzzle(i, j) = next(n) + 1;
                break;
            default:
                break;
            }
            // The expected answer is built without solvesPuzzle: first range and givens cell by
            // cell, then the three unit checks of the board.
            bool want = true;
            for (unsigned int x = 0; x < n; ++x) {
                for (unsigned int y = 0; y < n; ++y) {
                    const unsigned int v = board(x, y);
                    want = want && v >= 1 && v <= n && (puzzle(x, y) == 0 || puzzle(x, y) == v);
                }
            }
            // No line, column or block repeats a number, each tested on its own.
            want =
                want && board.checkAllLines() && board.checkAllColumns() && board.checkAllCells();
            valid += want ? 1 : 0;
            ASSERT_EQ(solvesPuzzle(puzzle, board), want) << "side " << n << ", trial " << trial;
        }
        // A quarter of the 3000 trials, 750, change nothing and are valid. Asking for more than
        // that requires some changed boards to stay valid too, such as a cell swapped with itself.
        EXPECT_GT(valid, 750u) << "the unchanged boards at least";
        EXPECT_LT(valid, 2500u) << "some changes must break the solution";
    }
}

namespace {

// A strategy that never solves: each board's one child is a copy of it.
class EndlessSolver : public Solver {
protected:
    Tree* expandNode(Sudoku* game) override {
        auto tree = std::make_unique<Tree>();
        auto child = std::make_unique<Sudoku>(*game);
        // The child is inserted before its unique_ptr lets go of it, so it is still freed if
        // insert throws. After release the tree alone holds it, and the tree in turn passes to the
        // caller.
        tree->insert(child.get());
        child.release();
        return tree.release();
    }
};

// Starts its count just below the largest limit, so that reaching that
// limit takes a few cycles instead of four billion.
class NearTheTopSolver : public EndlessSolver {
protected:
    void startup() override {
        // The base runs first, so that nothing it sets up can overwrite the count chosen on the
        // next line.
        Solver::startup();
        // As kMaxLimit is UINT_MAX - 2, the count starts at UINT_MAX - 7 and reaches UINT_MAX
        // after seven counted cycles.
        iterations = kMaxLimit - 5;
    }
};

// Its expansion throws, as a broken strategy would.
class ThrowingSolver : public Solver {
protected:
    Tree* expandNode(Sudoku*) override { throw std::runtime_error("broken expansion"); }
};

// Builds an entry that is not in the registry, so findStrategy does not know it and the test has
// to pass it on directly. create is a plain function pointer, so a lambda given for it must
// capture nothing.
StrategyInfo testStrategy(const char* name, std::unique_ptr<Solver> (*create)()) {
    return StrategyInfo{name, {}, name, 100000, create};
}

} // namespace

TEST(Outcome, CodesAreStableAndReadBack) {
    // The codes are written out by hand so that renaming one or changing the order of kOutcomes
    // fails here.
    const std::vector<std::pair<Outcome, std::string>> codes = {
        {Outcome::Solved, "solved"},
        {Outcome::Limit, "limit"},
        {Outcome::Exhausted, "exhausted"},
        {Outcome::TimeLimit, "time-limit"},
        {Outcome::MemoryLimit, "memory-limit"},
        {Outcome::Interrupted, "interrupted"},
        {Outcome::Failed, "failed"},
    };
    // An outcome added without a line in this list is caught by the count, and the loop can then
    // index kOutcomes without running past it.
    ASSERT_EQ(codes.size(), kOutcomeCount);
    for (std::size_t k = 0; k < codes.size(); ++k) {
        EXPECT_EQ(kOutcomes[k], codes[k].first);
        EXPECT_EQ(outcomeCode(codes[k].first), codes[k].second);
        EXPECT_EQ(outcomeFromCode(codes[k].second), codes[k].first);
    }
    // The codes are matched by case, and an unknown one gives an empty optional.
    EXPECT_EQ(outcomeFromCode("Solved"), std::nullopt);
}

TEST(RunComparisonBudget, EveryWayASearchEndsHasItsOutcome) {
    const StrategyInfo& blind = *findStrategy("blind");
    const StrategyInfo& mrv = *findStrategy("mrv");
    std::atomic<bool> raised{true};
    struct Case {
        const char* name;
        const StrategyInfo* strategy;
        const char* puzzle;
        // Holds the iteration limit, the seconds and the bytes of open boards, in that order; 0
        // seconds or 0 bytes means no such budget.
        SearchBudget budget;
        const std::atomic<bool>* stop;
        Outcome outcome;
        // The status text is coarser than the outcome: a search ended by time, by memory or by the
        // caller has the same interrupted status, and just the outcome tells them apart.
        const char* status;
    };
    const std::vector<Case> cases = {
        {"solved", &mrv, kPuzzle9, {1000, 0, 0}, nullptr, Outcome::Solved, kStatusSolved},
        {"limit", &blind, kPuzzle9, {50, 0, 0}, nullptr, Outcome::Limit, kStatusLimit},
        {"exhausted",
         findStrategy("constraint"),
         "11../..../..../....",
         {600, 0, 0},
         nullptr,
         Outcome::Exhausted,
         kStatusEmptyStack},
        // Blind search of this puzzle runs far longer than 50 ms.
        {"time",
         &blind,
         kPuzzle9,
         {kMaxLimit, 0.05, 0},
         nullptr,
         Outcome::TimeLimit,
         kStatusInterrupted},
        {"memory",
         &blind,
         kPuzzle9,
         {kMaxLimit, 0, 20 * openBoardBytes(9)},
         nullptr,
         Outcome::MemoryLimit,
         kStatusInterrupted},
        // The caller's stop wins over the budget that watches it.
        {"stop",
         &blind,
         kPuzzle9,
         {kMaxLimit, 60, 1u << 30},
         &raised,
         Outcome::Interrupted,
         kStatusInterrupted},
        {"stop without a budget",
         &blind,
         kPuzzle9,
         {kMaxLimit, 0, 0},
         &raised,
         Outcome::Interrupted,
         kStatusInterrupted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sudoku puzzle = boardFromText(c.puzzle);
        const ComparisonRow row = runComparison(*c.strategy, puzzle, c.budget, "a:1", c.stop);
        EXPECT_EQ(row.outcome, c.outcome) << outcomeCode(row.outcome);
        EXPECT_EQ(row.status, c.status);
        EXPECT_EQ(row.limit, c.budget.limit);
        EXPECT_EQ(row.message, "");
        // The bytes are derived from the peak number of open boards, so they are the same on each
        // run of the same search.
        EXPECT_EQ(row.boardBytes, row.peakNodes * openBoardBytes(puzzle.getDimension()));
        if (c.outcome == Outcome::MemoryLimit) {
            // Stopped at the first cycle whose stack passed the budget.
            EXPECT_GT(row.boardBytes, c.budget.memoryLimit);
            // An expansion of a 9 x 9 board adds at most nine children, one per value. With a
            // budget of 20 boards the search must therefore stop with a peak of 21 to 29 boards.
            EXPECT_LE(row.boardBytes, c.budget.memoryLimit + 9 * openBoardBytes(9));
        }
        if (c.outcome == Outcome::TimeLimit) {
            EXPECT_GE(row.seconds, 0.05);
            // A loose upper bound, a hundred times the budget, so that a slow machine does not
            // fail the test while a search that ignores the clock does.
            EXPECT_LT(row.seconds, 5.0);
        }
    }
}

TEST(RunComparisonBudget, ABudgetChangesNoFigureOfASearchItDoesNotStop) {
    for (const StrategyInfo& info : strategyRegistry()) {
        SCOPED_TRACE(info.name);
        const Sudoku puzzle = boardFromText(kPuzzle9);
        const ComparisonRow plain = runComparison(info, puzzle, 3000, "a:1");
        // 600 seconds and 2^40 bytes lie far beyond what 3000 iterations need, so the budget
        // watches the search without ending it. Any difference from the plain run would come from
        // the watching itself.
        const ComparisonRow watched =
            runComparison(info, puzzle, SearchBudget{3000, 600, 1ull << 40}, "a:1");
        EXPECT_EQ(watched.status, plain.status);
        EXPECT_EQ(watched.outcome, plain.outcome);
        EXPECT_EQ(watched.iterations, plain.iterations);
        EXPECT_EQ(watched.peakNodes, plain.peakNodes);
        EXPECT_EQ(watched.memoryBytes, plain.memoryBytes);
        EXPECT_EQ(watched.boardBytes, plain.boardBytes);
        EXPECT_EQ(watched.valid, plain.valid);
    }
}

TEST(RunComparisonBudget, TheCallersMonitorStillSeesEveryCycleUnderABudget) {
    CycleCounter counter;
    // A time budget needs a watch on the search as well, and it must pass the cycles on to the
    // caller's monitor and not take its place.
    const ComparisonRow row = runComparison(*findStrategy("mrv"), boardFromText(kPuzzle9),
                                            SearchBudget{1000, 60, 0}, "a:1", nullptr, &counter);
    EXPECT_EQ(row.outcome, Outcome::Solved);
    EXPECT_EQ(counter.cycles, row.iterations + 1);
}

TEST(RunComparisonBudget, AtTheLargestLimitTheSearchStopsWithTheRightCount) {
    const StrategyInfo near = testStrategy(
        "near", [] { return std::unique_ptr<Solver>(std::make_unique<NearTheTopSolver>()); });
    // This strategy never solves a board, so the iteration limit is what has to end the search,
    // even on an empty puzzle.
    const ComparisonRow row = runComparison(near, Sudoku(4), kMaxLimit, "a:1");
    EXPECT_EQ(row.outcome, Outcome::Limit);
    EXPECT_EQ(row.status, kStatusLimit);
    // The loop runs limit + 2 cycles: the count ends at UINT_MAX, not wrapped to 0.
    EXPECT_EQ(row.iterations, UINT_MAX);
}

TEST(RunComparisonBudget, AnExceptionOfTheSearchIsAFailedRowWithItsMessage) {
    const StrategyInfo throwing = testStrategy(
        "throwing", [] { return std::unique_ptr<Solver>(std::make_unique<ThrowingSolver>()); });
    const Sudoku puzzle = boardFromText(kPuzzle4);
    std::unique_ptr<Sudoku> board;
    // Declared outside the ASSERT_NO_THROW statement because the checks below still need it.
    ComparisonRow row;
    ASSERT_NO_THROW(row = runComparison(throwing, puzzle, 600, "a:1", nullptr, nullptr, &board));
    EXPECT_EQ(row.outcome, Outcome::Failed);
    EXPECT_EQ(row.message, "broken expansion");
    // A search that threw has no closing status of its own; the outcome and the message carry the
    // result.
    EXPECT_EQ(row.status, "");
    EXPECT_EQ(row.strategy, "throwing");
    EXPECT_EQ(row.origin, "a:1");
    EXPECT_FALSE(row.valid);
    // The final board handed back is the puzzle as it was.
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(support::valuesOf(*board), support::valuesOf(puzzle));
}

TEST(OpenBoardBytes, TheBoardItsCellsAndItsPointer) {
    // A 9 x 9 board: the object, the row pointers with 81 cells, a stack slot.
    const std::uint64_t object = (sizeof(Sudoku) + 15) / 16 * 16;
    // The term (x + 15) / 16 * 16 rounds up to a multiple of 16. For side 9 the row pointers and
    // cells take 72 + 324 = 396 bytes, which become 400. The figures assume pointers of 8 bytes
    // and cells of 4.
    EXPECT_EQ(openBoardBytes(9), object + (9 * 8 + 81 * 4 + 15) / 16 * 16 + sizeof(Sudoku*));
    EXPECT_LT(openBoardBytes(4), openBoardBytes(9));
    // A 64 x 64 board holds more than 16 KiB, far beyond the 16-byte estimate.
    EXPECT_GT(openBoardBytes(64), 64u * 64u * 4u);
}
