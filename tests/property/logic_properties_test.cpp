// Soundness of the solving techniques over generated boards: no step places a number the completion
// does not hold, and none eliminates the number it holds.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generators.h"
#include "grader.h"
#include "grid.h"
#include "logicboard.h"
#include "model.h"
#include "strategyregistry.h"
#include "techniques.h"

using support::Grid;
using namespace logic;

namespace {

// The step keeps `solution`; a failure names the step.
void requireSound(const Step& step, const Grid& solution) {
    for (const CellNumber& p : step.placements) {
        RC_ASSERT_FALSE(solution.cells[p.cell] != p.number);
    }
    for (const CellNumber& e : step.eliminations) {
        if (solution.cells[e.cell] == e.number) {
            RC_FAIL(explain(step, solution.side) + " removes the solution's number");
        }
    }
}

// Every value of the board is the solution's, and every empty cell keeps
// the solution's number among its candidates.
void requireKeeps(const LogicBoard& board, const Grid& solution) {
    RC_ASSERT_FALSE(board.contradiction());
    for (unsigned int cell = 0; cell < board.cellCount(); ++cell) {
        if (board.value(cell) != 0) {
            RC_ASSERT(board.value(cell) == solution.cells[cell]);
        } else {
            RC_ASSERT((board.candidates(cell) & bitOf(solution.cells[cell])) != 0);
        }
    }
}

// Steps of the simplest technique to make, by side, so that a case ends soon.
unsigned int roundsFor(unsigned int side) {
    return side <= 9 ? side * side : side == 16 ? 40 : 12;
}

} // namespace

// A completion with any cells cleared: the completion is one of its
// solutions, and a sound step keeps every solution. At every stage of the
// solving path every technique is asked for every step it sees.
RC_GTEST_PROP(LogicProperty, EveryStepOfEveryTechniqueKeepsTheCompletion, ()) {
    const unsigned int side = *rc::gen::element(4u, 9u, 9u, 16u, 25u);
    const Grid full = boards::completion(side);
    const Grid puzzle = boards::partlySolved(full, side <= 16 ? side * side : 4 * side);
    LogicBoard board;
    RC_ASSERT(board.load(support::toSudoku(puzzle)));
    std::vector<Step> steps;
    for (unsigned int round = 0; round < roundsFor(side) && !board.solved(); ++round) {
        requireKeeps(board, full);
        for (Technique t : allTechniques()) {
            steps.clear();
            findSteps(board, t, steps, 0);
            for (const Step& s : steps) {
                RC_ASSERT(s.technique == t);
                RC_ASSERT_FALSE(s.placements.empty() && s.eliminations.empty());
                requireSound(s, full);
            }
        }
        Step step;
        if (!findSimplestStep(board, step)) {
            break;
        }
        applyStep(board, step);
    }
    LogicBoard fixed;
    RC_ASSERT(fixed.load(support::toSudoku(puzzle)));
    RC_ASSERT(toFixedPoint(fixed));
    requireKeeps(fixed, full);
}

// Puzzles of one solution, told by plain backtracking: the grader's whole
// path keeps it, a puzzle it rates 1..4 ends at it, and the logic strategy
// then solves it in one iteration.
RC_GTEST_PROP(LogicProperty, OnUniquePuzzlesThePathEndsAtTheSolution, ()) {
    const unsigned int side = *rc::gen::element(4u, 9u);
    const Grid full = boards::completion(side);
    Grid puzzle = full;
    const unsigned int blanks =
        side == 4 ? *rc::gen::inRange(4u, 13u) : *rc::gen::inRange(30u, 52u);
    const std::vector<unsigned int> order = boards::permutation(side * side);
    for (unsigned int k = 0; k < blanks; ++k) {
        puzzle.cells[order[k]] = 0;
    }
    const support::model::Completions count = support::model::countCompletions(puzzle, 2);
    RC_PRE(count.exhausted && count.count == 1u);

    RatingOptions options;
    options.keepPath = true;
    const Rating rating = ratePuzzle(support::toSudoku(puzzle), options);
    RC_ASSERT(rating.verdict == Verdict::Rated);
    LogicBoard board;
    RC_ASSERT(board.load(support::toSudoku(puzzle)));
    for (const Step& step : rating.path) {
        requireSound(step, full);
        applyStep(board, step);
    }
    requireKeeps(board, full);
    RC_ASSERT(board.solved() == (rating.level < kLevelSearch));
    if (rating.level < kLevelSearch) {
        std::unique_ptr<Solver> solver = findStrategy("logic")->create();
        solver->setEcho(nullptr);
        const Sudoku result = solver->solve(support::toSudoku(puzzle));
        RC_ASSERT(solver->numberOfIterations() == 1u);
        RC_ASSERT(support::toGrid(result) == full);
    }
}
