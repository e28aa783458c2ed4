// The grader's budgets: the search effort's iteration limit and the solution count's node budget.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boards.h"
#include "grader.h"
#include "grid.h"
#include "propagationsolver.h"
#include "puzzletext.h"

namespace {

using logic::Rating;
using logic::RatingOptions;
using logic::Verdict;

// Rated search; propagation needs 143081 iterations, more than its own
// default limit of 100000.
const char* kSearch16 =
    "....F....1..2..9DG....A.....8...EA8...9....GD.F5.5.....1A6..G..C...12..47...6.DG...F9...."
    "G.14...6.2..B1..5.....8...4....C..3.2.......D..E...1.B.G4...C.F.D..3..2..B.3.62.7....E..."
    "..B....3G9..A..B.G41.3..7..6......AG..1........D...F.8..2C94....79...56.FB...E";

Sudoku search16() {
    std::istringstream in(kSearch16);
    PuzzleReader reader(in, "search16");
    PuzzleEntry entry;
    EXPECT_TRUE(reader.next(entry) && entry.ok());
    return *entry.board;
}

TEST(GraderBudgets, TheSearchEffortIsExactUnlessTheLimitStopsIt) {
    const Sudoku puzzle = search16();
    const Rating exact = logic::ratePuzzle(puzzle);
    ASSERT_EQ(exact.verdict, Verdict::Rated);
    ASSERT_EQ(exact.level, logic::kLevelSearch);
    EXPECT_FALSE(exact.searchLimitReached);
    EXPECT_EQ(exact.searchIterations, 143081u);

    // Beside an independent run of the strategy with the same limit.
    for (unsigned int limit : {1000u, 100000u}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        RatingOptions options;
        options.searchLimit = limit;
        const Rating capped = logic::ratePuzzle(puzzle, options);
        ASSERT_EQ(capped.verdict, Verdict::Rated);
        EXPECT_TRUE(capped.searchLimitReached);
        PropagationSolver solver;
        solver.setEcho(nullptr);
        solver.setMaxIterations(limit);
        solver.solve(puzzle);
        EXPECT_EQ(solver.getStatus(), kStatusLimit);
        EXPECT_EQ(capped.searchIterations, solver.numberOfIterations());
        // The techniques' part of the rating does not depend on the limit.
        EXPECT_EQ(capped.steps, exact.steps);
        EXPECT_EQ(capped.counts, exact.counts);
    }
}

TEST(GraderBudgets, ACountThatUsesUpItsBudgetLeavesThePuzzleUndecided) {
    // Half of a 36 x 36 completion cleared: 648 empty cells.
    support::Grid sparse = support::patternCompletion(36);
    for (unsigned int k = 0, cell = 0; k < 648; ++k) {
        cell = (cell + 7919) % 1296;
        sparse.cells[cell] = 0;
    }
    RatingOptions options;
    options.countBudget = 20000;
    const Rating undecided = logic::ratePuzzle(support::toSudoku(sparse), options);
    EXPECT_EQ(undecided.verdict, Verdict::Undecided);
    EXPECT_EQ(undecided.reason,
              "uniqueness undecided: the solution count gave up after 20000 nodes");
    EXPECT_EQ(undecided.level, 0u);
    EXPECT_STREQ(logic::verdictName(undecided.verdict), "undecided");

    // Within the budget the verdicts are those of an unbudgeted count.
    Sudoku empty(9);
    EXPECT_EQ(logic::ratePuzzle(empty, options).verdict, Verdict::SeveralSolutions);
    Sudoku builtin(9);
    builtin.generateGame();
    const Rating rated = logic::ratePuzzle(builtin, options);
    EXPECT_EQ(rated.verdict, Verdict::Rated);
    EXPECT_EQ(rated.level, logic::ratePuzzle(builtin).level);
}

TEST(GraderBudgets, VerdictNames) {
    const std::pair<Verdict, const char*> names[] = {
        {Verdict::Rated, "rated"},
        {Verdict::NoSolution, "no solution"},
        {Verdict::SeveralSolutions, "several solutions"},
        {Verdict::Unsupported, "unsupported"},
        {Verdict::Undecided, "undecided"},
        {Verdict::Stopped, "stopped"},
    };
    for (const auto& [verdict, name] : names) {
        EXPECT_STREQ(logic::verdictName(verdict), name);
    }
}

} // namespace
