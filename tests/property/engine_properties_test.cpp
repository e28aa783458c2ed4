// Properties of the board tests and of every search strategy over generated
// boards of sides 1, 4, 8, 9 and 16. Each property runs as one Google Test;
// RC_PARAMS (set by CTest) gives the number of cases.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <string>

#include "generators.h"
#include "oracle.h"

using oracle::Grid;
using oracle::Outcome;
using oracle::Strategy;

namespace {

// Iteration limits stay small: a blind search of a large board never ends
// by itself, and every case runs all three strategies.
unsigned int pickLimit() {
    return *rc::gen::inRange(0u, 40u);
}

Outcome solveWith(Strategy strategy, const Grid& board, unsigned int limit) {
    auto solver = oracle::makeSolver(strategy);
    solver->setMaxIterations(limit);
    return oracle::runSolve(*solver, oracle::toSudoku(board));
}

bool isStatus(const std::string& s) {
    return s == oracle::kFound || s == oracle::kEmptyStack || s == oracle::kLimit;
}

const char* outcomeTag(const Outcome& out) {
    if (out.status == oracle::kFound) {
        return "found";
    }
    return out.status == oracle::kEmptyStack ? "empty stack" : "limit";
}

} // namespace

RC_GTEST_PROP(SolveProperty, LeavesInputAloneAndReportsAConsistentOutcome, ()) {
    const Grid board = boards::anyBoard();
    const unsigned int limit = pickLimit();
    for (Strategy strategy : oracle::kStrategies) {
        const Sudoku input = oracle::toSudoku(board);
        auto solver = oracle::makeSolver(strategy);
        solver->setMaxIterations(limit);
        const Outcome out = oracle::runSolve(*solver, input);
        RC_TAG(oracle::strategyName(strategy), outcomeTag(out));

        RC_ASSERT(oracle::toGrid(input) == board);
        RC_ASSERT(out.result.side == board.side);
        RC_ASSERT(isStatus(out.status));
        RC_ASSERT(out.echoed == out.status + "\n");
        const bool found = out.status == oracle::kFound;
        RC_ASSERT(found == out.haveSolution);
        RC_ASSERT(found == oracle::valid(out.result));
        // The copy handed back and the board the solver keeps are the same.
        RC_ASSERT(out.kept == out.result);
    }
}

RC_GTEST_PROP(SolveProperty, StaysWithinTheLimitAndKeepsTheGivens, ()) {
    const Grid board = boards::anyBoard();
    const unsigned int limit = pickLimit();
    for (Strategy strategy : oracle::kStrategies) {
        const Outcome out = solveWith(strategy, board, limit);
        RC_TAG(oracle::strategyName(strategy), outcomeTag(out));

        RC_ASSERT(out.iterations <= limit + 2);
        if (out.status == oracle::kLimit) {
            RC_ASSERT(out.iterations == limit + 2);
        } else {
            // A solution or an empty stack ends a cycle that still ran.
            RC_ASSERT(out.iterations <= limit + 1);
        }
        // Only a board that is already solved ends before any expansion.
        RC_ASSERT((out.iterations == 0) == oracle::valid(board));
        if (out.status == oracle::kFound) {
            for (std::size_t k = 0; k < board.cells.size(); ++k) {
                if (board.cells[k] != 0) {
                    RC_ASSERT(out.result.cells[k] == board.cells[k]);
                }
            }
        }
    }
}

RC_GTEST_PROP(SolveProperty, MemoryEstimateFollowsThePeakOfOpenNodes, ()) {
    const Grid board = boards::anyBoard();
    const unsigned int limit = pickLimit();
    for (Strategy strategy : oracle::kStrategies) {
        const Outcome out = solveWith(strategy, board, limit);
        RC_TAG(oracle::strategyName(strategy), out.peak > 0 ? "peak above 0" : "peak 0");
        RC_ASSERT(out.memory == oracle::expectedMemory(strategy, out.peak, board.side));
    }
}

RC_GTEST_PROP(SolveProperty, ConstraintStrategiesNeverReturnARepeat, ()) {
    const Grid board = boards::repeatFreeBoard();
    const unsigned int limit = pickLimit();
    for (Strategy strategy : {Strategy::Restriction, Strategy::RestrictionPlus}) {
        const Outcome out = solveWith(strategy, board, limit);
        RC_TAG(oracle::strategyName(strategy), outcomeTag(out));
        RC_ASSERT(oracle::repeatFree(out.result));
    }
}

RC_GTEST_PROP(SolveProperty, AllStrategiesAgreeOnAUniqueSolution, ()) {
    const unsigned int side = boards::pickSide();
    const Grid full = boards::completion(side);
    const Grid board = boards::partlySolved(full, boards::finishableBlanks(side));
    const oracle::SolutionCount solutions = oracle::countSolutions(board, 2);
    RC_PRE(solutions.exhausted);
    RC_TAG(solutions.count == 1 ? "unique" : "several");

    // Long enough for the constraint strategies on these boards; the blind
    // one finishes only the small ones.
    const unsigned int limit = 600;
    for (Strategy strategy : oracle::kStrategies) {
        const Outcome out = solveWith(strategy, board, limit);
        RC_TAG(oracle::strategyName(strategy), outcomeTag(out));
        // Every strategy searches the whole tree below the start board, so a
        // solvable board never runs out of open nodes.
        RC_ASSERT(out.status != std::string(oracle::kEmptyStack));
        if (solutions.count == 1 && out.status == oracle::kFound) {
            RC_ASSERT(out.result == solutions.first);
        }
    }
}

RC_GTEST_PROP(SolveProperty, ReusedSolverRepeatsItsSearch, ()) {
    const Grid board = boards::anyBoard();
    const unsigned int limit = pickLimit();
    RC_TAG(board.side);
    for (Strategy strategy : oracle::kStrategies) {
        auto solver = oracle::makeSolver(strategy);
        solver->setMaxIterations(limit);
        const Outcome first = oracle::runSolve(*solver, oracle::toSudoku(board));
        // Solving the solver's own result board releases it only after the
        // copy is made.
        const Outcome again = oracle::runSolve(*solver, *solver->getSolvedSudoku());
        const Outcome fresh = solveWith(strategy, first.result, limit);
        RC_ASSERT(again.result == fresh.result);
        RC_ASSERT(again.status == fresh.status);
        RC_ASSERT(again.iterations == fresh.iterations);
        RC_ASSERT(again.peak == fresh.peak);
        RC_ASSERT(again.memory == fresh.memory);
    }
}

RC_GTEST_PROP(BoardProperty, PartialAndCompleteTestsAgreeWithARecount, ()) {
    const Grid board = *rc::gen::arbitrary<bool>() ? boards::anyBoard() : boards::repeatFreeBoard();
    const Sudoku sudoku = oracle::toSudoku(board);
    const unsigned int n = board.side;
    RC_TAG(n);

    RC_ASSERT(sudoku.getCellSize() == oracle::blockSide(n));
    bool allLines = true;
    bool allColumns = true;
    for (unsigned int k = 0; k < n; ++k) {
        const auto line = oracle::lineOf(board, k);
        const auto column = oracle::columnOf(board, k);
        RC_ASSERT(sudoku.checkNumbersLine(k) == oracle::noRepeat(line));
        RC_ASSERT(sudoku.checkNumbersColumn(k) == oracle::noRepeat(column));
        // A single cell has no pair to compare, so it passes even when empty.
        RC_ASSERT(sudoku.checkLine(k) == (n == 1 || oracle::complete(line)));
        RC_ASSERT(sudoku.checkColumn(k) == (n == 1 || oracle::complete(column)));
        allLines = allLines && sudoku.checkLine(k);
        allColumns = allColumns && sudoku.checkColumn(k);
    }
    bool allBlocks = true;
    const unsigned int b = oracle::blockSide(n);
    for (const auto& corner : oracle::blockCorners(n)) {
        const auto block = oracle::blockAt(board, corner.first, corner.second);
        RC_ASSERT(sudoku.checkCell(corner.first, corner.second) == oracle::complete(block));
        allBlocks = allBlocks && oracle::complete(block);
        // The partial block test takes any cell of the block.
        for (unsigned int i = corner.first; i < corner.first + b; ++i) {
            for (unsigned int j = corner.second; j < corner.second + b; ++j) {
                RC_ASSERT(sudoku.checkNumbersCell(i, j) == oracle::noRepeat(block));
            }
        }
    }
    RC_ASSERT(sudoku.checkAllLines() == allLines);
    RC_ASSERT(sudoku.checkAllColumns() == allColumns);
    RC_ASSERT(sudoku.checkAllCells() == allBlocks);
    RC_ASSERT(sudoku.check() == oracle::valid(board));
}

RC_GTEST_PROP(BoardProperty, ErrorLocationNamesTheFirstFailingLineAndColumn, ()) {
    const Grid board = boards::anyBoard();
    const Sudoku sudoku = oracle::toSudoku(board);
    unsigned int line = 0;
    unsigned int column = 0;
    while (line < board.side && sudoku.checkLine(line)) {
        ++line;
    }
    while (column < board.side && sudoku.checkColumn(column)) {
        ++column;
    }
    RC_TAG(line < board.side ? "failing line" : "all lines pass");
    RC_ASSERT(sudoku.getErrorLine() == (line < board.side ? line : 0u));
    RC_ASSERT(sudoku.getErrorColumn() == (column < board.side ? column : 0u));
}
