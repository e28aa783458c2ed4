// Whole searches: every puzzle of the shared table under every registered strategy.
//
// Each search is held to what any strategy must give: one status line, the
// iteration limit, a memory estimate of at least 16 bytes per board of the
// peak, a solvable puzzle never running out of open boards and an unsolvable
// one never solved, and a solution that is complete, valid, keeps the givens
// and is the only one where there is only one.
//
// Where the figures of a search are known in advance they are stated below:
// fixed results of the built-in puzzles and hand-derived ones, and the blind
// strategy's closed forms (peak 1 + e(n - 1) once e cells have been filled,
// limit + 2 iterations). Where the model covers the strategy, the engine must
// agree with it on every figure as well, so the model is held to the stated
// figures too.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "boards.h"
#include "grid.h"
#include "model.h"
#include "puzzle_params.h"
#include "puzzles.h"
#include "rules.h"
#include "search_run.h"
#include "strategies.h"

using namespace support;

namespace {

// What is stated for one search; an absent field is left to the model.
struct Expect {
    const char* status = nullptr;
    std::optional<unsigned int> iterations;
    std::optional<unsigned int> peak;
    std::optional<double> memory;
    Grid board; // side 0: not stated
};

Expect solved(unsigned int iterations, unsigned int peak, double memory, const Grid& board) {
    return {kStatusSolved, iterations, peak, memory, board};
}

// A start board that already passes check: the first cycle returns it.
Expect alreadySolved(const Grid& board) {
    return solved(0, 0, 0.0, board);
}

// Full but breaking a rule: popped, no children, then the stack is empty.
Expect deadEnd(const Grid& board) {
    return {kStatusEmptyStack, 1u, 0u, 0.0, board};
}

// The closed form holds for any limit that lets the search fill every cell.
Expect blindLimit(const std::string& puzzle) {
    const Puzzle& row = puzzleNamed(puzzle);
    const unsigned int peak = 1 + emptyCells(row.board) * (row.board.side - 1);
    return {kStatusLimit, row.limitFor(strategyNamed("blind")) + 2, peak, 16.0 * peak, Grid()};
}

using Key = std::pair<std::string, std::string>; // (puzzle, strategy name)

// The stated figures of the blind, constraint-checking and most-restricted
// strategies.
const std::map<Key, Expect>& statedFigures() {
    static const std::map<Key, Expect> figures = [] {
        std::map<Key, Expect> stated;
        const auto state = [&stated](const char* puzzle, const char* strategy, Expect expect) {
            stated.emplace(Key(puzzle, strategy), std::move(expect));
        };
        const Grid empty4Solution = parseGrid("4 3 2 1 / 2 1 4 3 / 3 4 1 2 / 1 2 3 4");
        const Grid one = parseGrid("1");
        const Grid broken = puzzleNamed("FullBreakingRule").board;

        state("Builtin4", "blind", {kStatusSolved, std::nullopt, 25u, 400.0, completion4()});
        state("Builtin4", "constraint", solved(8, 1, 16, completion4()));
        state("Builtin4", "most-restricted", solved(8, 1, 56, completion4()));
        state("Builtin9", "blind", blindLimit("Builtin9"));
        state("Builtin9", "constraint", solved(490, 10, 160, completion9()));
        state("Builtin9", "most-restricted", solved(239, 11, 256, completion9()));
        state("Bench", "blind", blindLimit("Bench"));
        state("Bench", "most-restricted", solved(109, 10, 240, completion9()));
        state("Empty4", "blind", blindLimit("Empty4"));
        state("Empty4", "constraint", solved(16, 11, 176, empty4Solution));
        state("Empty4", "most-restricted", solved(16, 11, 216, empty4Solution));
        state("Empty9", "blind", blindLimit("Empty9"));
        state("Empty16", "blind", blindLimit("Empty16"));
        for (const char* strategy : {"blind", "constraint", "most-restricted"}) {
            state("Completion4", strategy, alreadySolved(completion4()));
            state("Completion9", strategy, alreadySolved(completion9()));
            state("FullBreakingRule", strategy, deadEnd(broken));
        }
        // The cell held 1: the blind search tries 4, 3, 2 (dead ends), then 1.
        state("OneCellEmptied4", "blind", solved(1 + (4 - 1), 4, 64, completion4()));
        state("OneCellEmptied4", "constraint", solved(1, 1, 16, completion4()));
        state("OneCellEmptied4", "most-restricted", solved(1, 1, 16 + 40, completion4()));
        state("TopRightEmptied4", "most-restricted", solved(4, 1, 56, completion4()));
        state("Side8", "blind", blindLimit("Side8"));
        // Only 1 fits; the most-restricted estimate adds two records.
        state("Side1", "blind", solved(1, 1, 16, one));
        state("Side1", "constraint", solved(1, 1, 16, one));
        state("Side1", "most-restricted", solved(1, 1, 16 + 16, one));
        return stated;
    }();
    return figures;
}

TEST(StatedFigures, NameTablePuzzlesAndRegisteredStrategies) {
    for (const auto& entry : statedFigures()) {
        EXPECT_NO_THROW(puzzleNamed(entry.first.first)) << entry.first.first;
        EXPECT_NE(findStrategy(entry.first.second), nullptr) << entry.first.second;
    }
}

// What the table claims of a puzzle, recounted by plain backtracking.
TEST(PuzzleTable, SolvabilityClaimsHoldByCount) {
    for (const Puzzle& puzzle : puzzleTable()) {
        if (puzzle.solvable == Solvable::Unknown) {
            continue;
        }
        SCOPED_TRACE(puzzle.name);
        const model::Completions count = model::countCompletions(puzzle.board, 2);
        ASSERT_TRUE(count.exhausted) << "the count ran out of steps";
        if (puzzle.solvable == Solvable::No) {
            EXPECT_EQ(count.count, 0u);
        } else if (puzzle.solution.side != 0) {
            EXPECT_EQ(count.count, 1u);
            EXPECT_EQ(count.first, puzzle.solution);
        } else {
            EXPECT_EQ(count.count, 2u) << "stated to have several solutions";
        }
    }
}

class WholeSearch : public ::testing::TestWithParam<PuzzleAndStrategy> {};

TEST_P(WholeSearch, MatchesStatedFiguresAndModel) {
    const Puzzle& puzzle = puzzleOf(GetParam());
    const StrategyInfo& strategy = strategyOf(GetParam());
    const unsigned int limit = puzzle.limitFor(strategy);

    const Sudoku input = toSudoku(puzzle.board);
    const std::unique_ptr<Solver> solver = strategy.create();
    // The constructor's own limit is part of what is tested.
    if (limit != strategy.defaultLimit) {
        solver->setMaxIterations(limit);
    }
    const auto started = std::chrono::steady_clock::now();
    const SearchRun run = runSolve(*solver, input);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // What every strategy must give.
    EXPECT_EQ(run.echoed, run.status + "\n") << "one status line per solve";
    EXPECT_TRUE(run.status == kStatusSolved || run.status == kStatusEmptyStack ||
                run.status == kStatusLimit)
        << run.status;
    EXPECT_EQ(run.haveSolution, run.status == kStatusSolved);
    EXPECT_EQ(run.kept, run.result);
    EXPECT_EQ(toGrid(input), puzzle.board) << "solve changed its input";
    // The search's own time lies within the wall clock around solve; its
    // clock reads whole microseconds.
    EXPECT_GE(solver->timeUsedToSolve(), 0.0L);
    EXPECT_LE(solver->timeUsedToSolve(), wall + 1e-6);
    EXPECT_LE(run.iterations, limit + 2);
    if (run.status == kStatusLimit) {
        EXPECT_EQ(run.iterations, limit + 2);
    }
    EXPECT_GE(run.memory, 16.0 * run.peak);
    if (run.haveSolution) {
        EXPECT_TRUE(valid(run.result)) << run.result;
        EXPECT_TRUE(keepsGivens(puzzle.board, run.result)) << run.result;
        if (puzzle.solution.side != 0) {
            EXPECT_EQ(run.result, puzzle.solution);
        }
    }
    if (puzzle.solvable == Solvable::Yes) {
        EXPECT_NE(run.status, kStatusEmptyStack) << "a solvable puzzle ran out of open boards";
    } else if (puzzle.solvable == Solvable::No) {
        EXPECT_NE(run.status, kStatusSolved);
    }

    const auto stated = statedFigures().find(Key(puzzle.name, strategy.name));
    if (stated != statedFigures().end()) {
        const Expect& expect = stated->second;
        if (expect.status != nullptr) {
            EXPECT_EQ(run.status, expect.status) << "stated";
        }
        if (expect.iterations) {
            EXPECT_EQ(run.iterations, *expect.iterations) << "stated";
        }
        if (expect.peak) {
            EXPECT_EQ(run.peak, *expect.peak) << "stated";
        }
        if (expect.memory) {
            EXPECT_DOUBLE_EQ(run.memory, *expect.memory) << "stated";
        }
        if (expect.board.side != 0) {
            EXPECT_EQ(run.result, expect.board) << "stated";
        }
    }

    if (model::covers(strategy)) {
        const model::Outcome want = model::search(puzzle.board, strategy, limit);
        EXPECT_EQ(run.status, want.status) << "model";
        EXPECT_EQ(run.iterations, want.iterations) << "model";
        EXPECT_EQ(run.peak, want.peak) << "model";
        EXPECT_DOUBLE_EQ(run.memory, want.memory) << "model";
        EXPECT_EQ(run.result, want.board) << "model";
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, WholeSearch, everyPuzzleAndStrategy(), puzzleAndStrategyName);

} // namespace
