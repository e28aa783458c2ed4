// The test table every strategy is held to, its rows and the checks of one search.
#include "selftest.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "solver.h"
#include "strategyplugin.h"
#include "sudoku.h"

namespace {

using Cells = std::vector<unsigned int>;

// Lines separated by '/', values by blanks, '.' an empty cell.
Cells parseCells(const std::string& text) {
    // The '/' is only for the reader and carries no shape; sideOf works the side out from the
    // number of cells. It must stand between blanks, as only a word that is exactly "/" is
    // skipped.
    Cells cells;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        if (word == "/") {
            continue;
        }
        // A word that does not start with a number makes stoul throw, so a slip of that kind in
        // the table ends its making.
        cells.push_back(word == "." ? 0u : static_cast<unsigned int>(std::stoul(word)));
    }
    return cells;
}

// Finds the largest side whose square fits, then asks that it fits exactly: 16 cells give 4, while
// 17 also stop at 4 and throw, as 4 * 4 is not 17.
unsigned int sideOf(const Cells& cells) {
    unsigned int side = 0;
    while (static_cast<std::size_t>(side + 1) * (side + 1) <= cells.size()) {
        ++side;
    }
    if (static_cast<std::size_t>(side) * side != cells.size()) {
        throw std::logic_error("a test board is not square");
    }
    return side;
}

// Block side: the largest b with b * b <= side.
unsigned int blockSide(unsigned int side) {
    // Rounds the root down for sides that are no square: 9 gives 3, 8 and 5 give 2, and 1 gives 1.
    unsigned int b = 1;
    while ((b + 1) * (b + 1) <= side) {
        ++b;
    }
    return b;
}

// A valid completion of any side: bands of shifted lines for perfect
// squares, a shift of 3 per line otherwise.
Cells patternCompletion(unsigned int side) {
    const unsigned int b = blockSide(side);
    Cells cells(static_cast<std::size_t>(side) * side);
    for (unsigned int i = 0; i < side; ++i) {
        for (unsigned int j = 0; j < side; ++j) {
            const unsigned int v =
                b * b == side ? (b * (i % b) + i / b + j) % side : (3 * i + j) % side;
            // The pattern counts from 0; adding 1 keeps 0 free as the mark of an empty cell.
            cells[i * side + j] = v + 1;
        }
    }
    return cells;
}

// Takes the side from the board itself, so the two cannot disagree, and a board that is not square
// throws while the table is made.
SelfTestPuzzle row(const char* name, const Cells& board, SelfTestSolvable solvable,
                   const Cells& solution, unsigned int limitCap = 0) {
    return {name, sideOf(board), board, solvable, solution, limitCap};
}

// Low enough that a blind search of a large board ends quickly; above the
// default limits of the constraint strategies, which it leaves unchanged.
const unsigned int kShortLimit = 1000;
// Side 81: every blind expansion copies 81 boards of 6561 cells.
const unsigned int kWideLimit = 50;

std::vector<SelfTestPuzzle> makeTable() {
    const SelfTestSolvable yes = SelfTestSolvable::Yes, no = SelfTestSolvable::No,
                           open = SelfTestSolvable::Unknown;
    const Cells builtin4 = parseCells(". 2 . 4 / 3 . 1 . / . 3 2 1 / . 1 . .");
    const Cells completion4 = parseCells("1 2 3 4 / 3 4 1 2 / 4 3 2 1 / 2 1 4 3");
    const char* builtin9Text = ". 9 . 8 1 . . 4 . / 8 . . 4 . 5 . . 6 / . 2 . . . . 1 8 . / "
                               ". 8 . . . 3 . . 9 / . . . . 6 . . 2 . / 3 . 7 . 5 2 . 1 . / "
                               ". . 9 . . . 4 3 . / . . . . 3 . . 7 1 / 4 . 1 . . . 5 . .";
    const Cells builtin9 = parseCells(builtin9Text);
    const Cells completion9 = parseCells(
        "5 9 6 8 1 7 2 4 3 / 8 1 3 4 2 5 7 9 6 / 7 2 4 3 9 6 1 8 5 / 1 8 2 7 4 3 6 5 9 / "
        "9 4 5 1 6 8 3 2 7 / 3 6 7 9 5 2 8 1 4 / 6 7 9 5 8 1 4 3 2 / 2 5 8 6 3 4 9 7 1 / "
        "4 3 1 2 7 9 5 6 8");
    // The first cell gets the 5 that completion9 has there, so the same completion still solves
    // the board.
    Cells bench = builtin9;
    bench[0] = 5;
    Cells broken = completion9;
    broken[0] = 9;
    broken[1] = 5;
    Cells side8(64, 0u);
    for (const auto& cell : {std::make_pair(0, 1u), std::make_pair(1, 2u), std::make_pair(2, 3u),
                             std::make_pair(8, 3u), std::make_pair(9, 4u)}) {
        side8[cell.first] = cell.second;
    }
    Cells wide81 = patternCompletion(81);
    const Cells wide81Solution = wide81;
    // Pairs of line and column: (3, 5) is cell 3 * 81 + 5 = 248. Keep the columns different: each
    // emptied cell is then the only hole in its column, its value is forced, and wide81Solution
    // stays the only solution.
    for (const auto& cell :
         {std::make_pair(0u, 70u), std::make_pair(3u, 5u), std::make_pair(40u, 40u),
          std::make_pair(80u, 0u), std::make_pair(80u, 80u)}) {
        wide81[cell.first * 81 + cell.second] = 0;
    }
    Cells huge = builtin4;
    // The last cell, empty in builtin4, gets the largest 32-bit value.
    huge[15] = 0xffffffffu;
    // Rows are searched and printed in this order. An empty solution leaves out only the
    // comparison with it; a board reported as solved must still be complete and keep its givens.
    // With `open` neither solving the board nor running out of boards counts as a fault.
    return {
        row("Builtin4", builtin4, yes, completion4),
        row("Builtin9", builtin9, yes, completion9),
        row("Bench", bench, yes, completion9, kShortLimit),
        row("Empty4", Cells(16, 0u), yes, {}, kShortLimit),
        row("Empty9", Cells(81, 0u), yes, {}, kShortLimit),
        row("Empty16", Cells(256, 0u), yes, {}),
        row("Completion4", completion4, yes, completion4),
        row("Completion9", completion9, yes, completion9),
        row("FullBreakingRule", broken, no, {}),
        row("OneCellEmptied4", parseCells(". 2 3 4 / 3 4 1 2 / 4 3 2 1 / 2 1 4 3"), yes,
            completion4),
        row("TopRightEmptied4", parseCells("1 2 . . / 3 4 . . / 4 3 2 1 / 2 1 4 3"), yes,
            completion4),
        row("Side8", side8, yes, {}, kShortLimit),
        row("Side1", Cells{0u}, yes, Cells{1u}),
        row("Side5Holes", parseCells(". 2 3 4 5 / 3 4 5 1 2 / 5 1 2 . 4 / 2 3 4 5 1 / 4 5 1 2 ."),
            yes, parseCells("1 2 3 4 5 / 3 4 5 1 2 / 5 1 2 3 4 / 2 3 4 5 1 / 4 5 1 2 3")),
        // Line 0 holds 2 twice among the givens.
        row("GivensRepeat4", parseCells(". 2 2 4 / 3 . 1 . / . 3 2 1 / . 1 . ."), no, {},
            kShortLimit),
        // A given repeats far from the only empty cell.
        row("RepeatElsewhere", parseCells("1 1 3 4 / 3 4 1 2 / 4 3 2 1 / 2 1 4 ."), no, {}),
        // (0, 2) and (0, 3) can only take 4.
        row("LastTwoTakeFour", parseCells("1 2 . . / . . 3 . / . . . . / . . . ."), no, {},
            kShortLimit),
        // Numbers beyond 64 bits; the blind search gets far less room.
        row("Wide81", wide81, yes, wide81Solution, kWideLimit),
        // Values the board stores but no rule knows.
        row("ForeignValueStays", parseCells("7 2 3 4 / 3 4 1 2 / 4 3 2 1 / 2 1 4 ."), open, {}),
        row("HugeValue4", huge, open, {}, kShortLimit),
        // Full, 9 twice in the top-left block: check fails, nothing to fill.
        row("FullForeignRepeat", parseCells("9 2 3 4 / 3 9 1 2 / 4 3 2 1 / 2 1 4 3"), no, {}),
    };
}

// Expects side * side cells, line after line. cellsOf reads back in the same order, so boards can
// be compared as plain vectors.
Sudoku toSudoku(unsigned int side, const Cells& cells) {
    Sudoku board(side);
    for (unsigned int i = 0; i < side; ++i) {
        for (unsigned int j = 0; j < side; ++j) {
            board(static_cast<int>(i), static_cast<int>(j)) = cells[i * side + j];
        }
    }
    return board;
}

Cells cellsOf(const Sudoku& board) {
    const unsigned int side = board.getDimension();
    Cells cells(static_cast<std::size_t>(side) * side);
    for (unsigned int i = 0; i < side; ++i) {
        for (unsigned int j = 0; j < side; ++j) {
            cells[i * side + j] = board.getTable().at(static_cast<int>(i), static_cast<int>(j));
        }
    }
    return cells;
}

// No empty cell and no value twice in a line, a column or a block (clipped
// at the edge), counted here rather than by the engine's own check.
bool complete(const Cells& cells, unsigned int side) {
    const unsigned int b = blockSide(side);
    // Takes the unit by value because it sorts it. Sorting brings an empty cell to the front and
    // equal values side by side: 2 0 1 fails by its front, 3 1 3 becomes 1 3 3 and fails by its
    // neighbours. The unit must not be empty, as front() needs an element. Values above the side
    // are not looked for here, so a lone 7 on side 4 passes.
    const auto distinct = [](Cells unit) {
        std::sort(unit.begin(), unit.end());
        return unit.front() != 0 && std::adjacent_find(unit.begin(), unit.end()) == unit.end();
    };
    for (unsigned int k = 0; k < side; ++k) {
        Cells line, column;
        for (unsigned int m = 0; m < side; ++m) {
            line.push_back(cells[k * side + m]);
            column.push_back(cells[m * side + k]);
        }
        if (!distinct(line) || !distinct(column)) {
            return false;
        }
    }
    // Steps by the block side and stops at the edge: on side 5 blocks start at 0, 2 and 4, and
    // those starting at 4 are one cell wide or high.
    for (unsigned int top = 0; top < side; top += b) {
        for (unsigned int left = 0; left < side; left += b) {
            Cells block;
            for (unsigned int i = top; i < std::min(side, top + b); ++i) {
                for (unsigned int j = left; j < std::min(side, left + b); ++j) {
                    block.push_back(cells[i * side + j]);
                }
            }
            if (!distinct(block)) {
                return false;
            }
        }
    }
    return true;
}

// `result` must have at least as many cells as `start`; runSelfTestRow compares the sizes before
// it calls this. Cells empty at the start may take any value.
bool keepsGivens(const Cells& start, const Cells& result) {
    for (std::size_t k = 0; k < start.size(); ++k) {
        if (start[k] != 0 && result[k] != start[k]) {
            return false;
        }
    }
    return true;
}

// The stream's default format drops trailing zeros, so 48.0 prints as "48" where std::to_string
// gives "48.000000".
std::string number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

// A cap only ever lowers: with a cap of 1000, a default of 5000 becomes 1000 and one of 200 stays
// 200.
unsigned int SelfTestPuzzle::limitFor(unsigned int defaultLimit) const {
    return limitCap == 0 ? defaultLimit : std::min(limitCap, defaultLimit);
}

// Made once, on the first call, and shared by all strategies, so every one of them meets the same
// boards.
const std::vector<SelfTestPuzzle>& selfTestPuzzles() {
    static const std::vector<SelfTestPuzzle> table = makeTable();
    return table;
}

SelfTestRow runSelfTestRow(const StrategyInfo& strategy, const SelfTestPuzzle& puzzle) {
    SelfTestRow result;
    result.puzzle = puzzle.name;
    result.strategy = strategy.name;
    result.limit = puzzle.limitFor(strategy.defaultLimit);
    // Adds to the list instead of ending the row, so one run reports every rule broken, not just
    // the first.
    const auto fault = [&result](const std::string& text) { result.faults.push_back(text); };

    // Built before the search and read again after it, to show whether solve changed it.
    const Sudoku input = toSudoku(puzzle.side, puzzle.cells);
    std::ostringstream echo;
    // `kept` stays empty when the solver has no result board; it then differs from `returned`,
    // which the comparison below reports.
    Cells returned, kept;
    bool haveSolution = false;
    long double seconds = 0;
    try {
        // The solver lives only inside the try block, so all that the checks need is copied out
        // before it ends.
        const std::unique_ptr<Solver> solver = strategy.create();
        if (!solver) {
            throw std::runtime_error("the strategy made no solver");
        }
        // The constructor's own limit is part of what is tested.
        if (result.limit != strategy.defaultLimit) {
            // Reached only when the cap lowers the limit. Otherwise the solver runs on the limit
            // it was made with, and the iteration checks below hold that against the strategy's
            // declared default.
            solver->setMaxIterations(result.limit);
        }
        // Set before solve, so that what the solver prints lands in `echo` and can be compared
        // with its status.
        solver->setEcho(&echo);
        returned = cellsOf(solver->solve(input));
        if (const Sudoku* own = solver->getSolvedSudoku()) {
            kept = cellsOf(*own);
        }
        result.status = solver->getStatus();
        result.iterations = solver->numberOfIterations();
        result.peak = solver->numberOfNodesOfSolutionTree();
        result.memory = solver->usedMemoryToFindSolution();
        haveSolution = solver->haveSolution();
        seconds = solver->timeUsedToSolve();
    } catch (...) {
        // Takes exceptions of any type, and the missing solver above as well. Returning here skips
        // the checks, which would otherwise judge values never filled in, and lets the run go on
        // with the next puzzle.
        result.status = "failed";
        fault("the search threw: " + thrownText(std::current_exception()));
        return result;
    }

    const bool solved = result.status == kStatusSolved;
    // An exact comparison: a missing line end, a second line or any further output is a fault.
    if (echo.str() != result.status + "\n") {
        fault("the status line was '" + echo.str() + "', not the status and a line end");
    }
    if (!solved && result.status != kStatusEmptyStack && result.status != kStatusLimit) {
        fault("'" + result.status + "' is none of the three outcomes");
    }
    if (haveSolution != solved) {
        fault(std::string("haveSolution() is ") + (haveSolution ? "true" : "false") + " after '" +
              result.status + "'");
    }
    if (kept != returned) {
        fault("the board solve returned differs from the solver's own result board");
    }
    if (cellsOf(input) != puzzle.cells) {
        fault("solve changed its input");
    }
    if (seconds < 0) {
        fault("a negative time");
    }
    // With a limit of 1000, 1002 iterations pass and 1003 are a fault. Below, a search that
    // reports the limit must have made exactly 1002, so 1001 is a fault there though it passes
    // here.
    if (result.iterations > result.limit + 2) {
        fault(std::to_string(result.iterations) + " iterations, more than the limit " +
              std::to_string(result.limit) + " + 2");
    }
    if (result.status == kStatusLimit && result.iterations != result.limit + 2) {
        fault("ended at the limit after " + std::to_string(result.iterations) +
              " iterations, not the limit " + std::to_string(result.limit) + " + 2");
    }
    // The factor 16.0 makes the product a double, so a large peak cannot overflow unsigned
    // arithmetic. A peak of 3 boards asks for at least 48 bytes.
    if (result.memory < 16.0 * result.peak) {
        fault("a memory estimate of " + number(result.memory) + " bytes, under 16 per board of " +
              "the peak " + std::to_string(result.peak));
    }
    if (solved) {
        // The size comes first, as complete and keepsGivens index by the puzzle's size and would
        // read past the end of a shorter board. The chain reports only the first of these faults.
        if (returned.size() != puzzle.cells.size() || !complete(returned, puzzle.side)) {
            fault("the solution is not a complete valid grid");
        } else if (!keepsGivens(puzzle.cells, returned)) {
            fault("the solution does not keep the givens");
        } else if (!puzzle.solution.empty() && returned != puzzle.solution) {
            fault("the solution differs from the puzzle's only solution");
        }
    }
    // Running out of open boards claims that there is no solution, which is wrong here. Ending at
    // the limit claims nothing, so a search stopped by a low cap still passes.
    if (puzzle.solvable == SelfTestSolvable::Yes && result.status == kStatusEmptyStack) {
        fault("a solvable puzzle ran out of open boards");
    }
    // Either of the other two endings is accepted for an unsolvable puzzle.
    if (puzzle.solvable == SelfTestSolvable::No && solved) {
        fault("an unsolvable puzzle was solved");
    }
    return result;
}

// Exceptions thrown by a search are caught inside runSelfTestRow, so one failing strategy does not
// keep the others from being run.
bool runSelfTest(const std::vector<const StrategyInfo*>& strategies, std::ostream& out) {
    std::size_t failedRows = 0;
    for (const StrategyInfo* strategy : strategies) {
        std::size_t passed = 0;
        for (const SelfTestPuzzle& puzzle : selfTestPuzzles()) {
            const SelfTestRow row = runSelfTestRow(*strategy, puzzle);
            out << (row.faults.empty() ? "ok   " : "FAIL ") << row.strategy << ' ' << row.puzzle
                << ": " << row.status;
            // A search that threw left these numbers at 0, so they are not printed as if measured.
            if (row.status != "failed") {
                out << ", iterations " << row.iterations << ", peak " << row.peak << ", memory "
                    << number(row.memory);
            }
            out << '\n';
            for (const std::string& fault : row.faults) {
                out << "     " << fault << '\n';
            }
            passed += row.faults.empty() ? 1 : 0;
        }
        // Whatever did not pass counts as failed, including rows whose search threw, since those
        // carry a fault too.
        failedRows += selfTestPuzzles().size() - passed;
        out << strategy->name << ": " << passed << " of " << selfTestPuzzles().size()
            << " puzzles pass\n";
    }
    out << (failedRows == 0 ? "self-test passed" : "self-test failed") << '\n';
    out.flush();
    // An empty list of strategies leaves the count at 0, so the verdict is "passed" and the result
    // true.
    return failedRows == 0;
}
