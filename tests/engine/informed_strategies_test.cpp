// The MRV, forward-checking and propagation strategies: first expansions, bad boards and whole
// searches against the model.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "boards.h"
#include "grid.h"
#include "model.h"
#include "rules.h"
#include "strategies.h"
#include "strategyregistry.h"

using namespace support;

namespace {

// The informed strategies by registry name.
const char* const kKinds[] = {"mrv", "forward-checking", "propagation"};

std::vector<Grid> engineChildren(const char* kind, const Grid& grid) {
    Sudoku board = toSudoku(grid);
    const std::vector<Grid> children = expandOnce(strategyNamed(kind), board);
    EXPECT_EQ(toGrid(board), grid) << "expandNode changed the board it expanded";
    return children;
}

std::string kindName(const char* kind) {
    return identifier(strategyNamed(kind));
}

struct ExpansionRow {
    const char* name;
    Grid board;
    // The chosen cell and the numbers of the children there, in insertion
    // order, per kind; no numbers for a dead end.
    unsigned int line;
    unsigned int column;
    std::vector<unsigned int> mrv;
    std::vector<unsigned int> forward;
    // Propagation may fill the cell elsewhere: its own cell and numbers.
    unsigned int propLine;
    unsigned int propColumn;
    std::vector<unsigned int> propagation;
};

const std::vector<ExpansionRow>& expansionRows() {
    static const std::vector<ExpansionRow> rows = [] {
        const Grid foreignFills = withCell(withCell(completion4(), 0, 0, 7), 3, 3, 0);
        const Grid foreignInLine = withCell(withCell(completion4(), 0, 0, 7), 0, 1, 0);
        return std::vector<ExpansionRow>{
            // All cells tie with four candidates: the first, every number.
            {"Empty4", emptyGrid(4), 0, 0, {1, 2, 3, 4}, {1, 2, 3, 4}, 0, 0, {1, 2, 3, 4}},
            // Line 0, column 0 and the top-left block tie with three.
            {"TieInReadingOrder",
             withCell(emptyGrid(4), 0, 0, 1),
             0,
             1,
             {2, 3, 4},
             {2, 3, 4},
             0,
             1,
             {2, 3, 4}},
            // Propagation fills line 0 first; then (1, 0) holds 3 or 4.
            {"FewestLaterInLine", fewestLaterInLine(), 0, 3, {4}, {4}, 1, 0, {3, 4}},
            {"LastTwoTakeFour", lastTwoTakeFour(), 0, 2, {4}, {}, 0, 0, {}},
            // The propagated root is complete: its one child is that board.
            {"Builtin4", builtin4(), 0, 0, {1}, {1}, 0, 0, {1}},
            {"Side1", emptyGrid(1), 0, 0, {1}, {1}, 0, 0, {1}},
            // The clipped corner block of side 5 holds one cell.
            {"Side5Corner", withCell(latin5(), 4, 4, 0), 4, 4, {3}, {3}, 4, 4, {3}},
            {"Wide81", wide81(), 0, 70, {71}, {71}, 0, 70, {71}},
            // Rules already broken: line 0 repeats 2 at the chosen cell; then a
            // repeat far from the only empty cell.
            {"RepeatAtCell", withCell(builtin4(), 0, 2, 2), 0, 0, {}, {}, 0, 0, {}},
            {"RepeatElsewhere",
             withCell(withCell(completion4(), 0, 1, 1), 3, 3, 0),
             3,
             3,
             {},
             {},
             0,
             0,
             {}},
            // A value above n is no number: it blocks nothing and stays, and its
            // line need not hold every number (or propagation finds no place for 1).
            {"ForeignValueStays", foreignFills, 3, 3, {3}, {3}, 3, 3, {3}},
            {"ForeignLineNeedNotHoldAll", foreignInLine, 0, 1, {2}, {2}, 0, 1, {2}},
            {"HugeValue", withCell(builtin4(), 3, 3, UINT_MAX), 0, 0, {1}, {1}, 0, 0, {1}},
            // Full boards that fail check: no cell to fill.
            {"FullForeignRepeat",
             withCell(withCell(completion4(), 0, 0, 9), 1, 1, 9),
             0,
             0,
             {},
             {},
             0,
             0,
             {}},
            {"Complete", completion9(), 0, 0, {}, {}, 0, 0, {}},
        };
    }();
    return rows;
}

class InformedExpansion : public ::testing::TestWithParam<std::tuple<std::size_t, const char*>> {};

TEST_P(InformedExpansion, CellAndNumbersInInsertionOrder) {
    const ExpansionRow& row = expansionRows()[std::get<0>(GetParam())];
    const std::string kind = std::get<1>(GetParam());
    const bool prop = kind == "propagation";
    const unsigned int line = prop ? row.propLine : row.line;
    const unsigned int column = prop ? row.propColumn : row.column;
    const std::vector<unsigned int>& numbers = kind == "mrv"                ? row.mrv
                                               : kind == "forward-checking" ? row.forward
                                                                            : row.propagation;

    const std::vector<Grid> children = engineChildren(kind.c_str(), row.board);
    ASSERT_EQ(children.size(), numbers.size());
    for (std::size_t k = 0; k < children.size(); ++k) {
        EXPECT_EQ(children[k].at(line, column), numbers[k]) << "child " << k;
        if (!prop) {
            EXPECT_EQ(children[k], withCell(row.board, line, column, numbers[k]));
        }
    }
    // The model agrees child by child, propagated cells included.
    EXPECT_EQ(children, model::children(row.board, strategyNamed(kind)));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, InformedExpansion,
                         ::testing::Combine(::testing::Range<std::size_t>(0,
                                                                          expansionRows().size()),
                                            ::testing::ValuesIn(kKinds)),
                         [](const auto& info) {
                             return std::string(expansionRows()[std::get<0>(info.param)].name) +
                                    "_" + kindName(std::get<1>(info.param));
                         });

TEST(InformedPropagation, ChildrenAreFixedPoints) {
    // Hand-derived: the root of FewestLaterInLine propagates to line 0 = 1 2 3 4.
    const std::vector<Grid> children = engineChildren("propagation", fewestLaterInLine());
    ASSERT_EQ(children.size(), 2u);
    for (const Grid& child : children) {
        EXPECT_EQ(lineOf(child, 0), (std::vector<unsigned int>{1, 2, 3, 4}));
        Grid again = child;
        ASSERT_TRUE(model::propagate(again));
        EXPECT_EQ(again, child) << "a stored child is not at a fixed point";
    }
    EXPECT_EQ(engineChildren("propagation", builtin4()), std::vector<Grid>{completion4()});
    // Propagating every empty cell of a grid of side 5 with its clipped
    // blocks must not demand every number of a block of one cell.
    EXPECT_EQ(engineChildren("propagation", withCell(latin5(), 4, 4, 0)),
              std::vector<Grid>{latin5()});
}

TEST(InformedOutcomes, SmallBoardsByHand) {
    // Figures that follow from the fixtures by hand, whatever the model says.
    struct Row {
        const char* name;
        Grid board;
        const char* kind;
        const char* status;
        unsigned int iterations;
        unsigned int peak;
    };
    const Row rows[] = {
        // MRV fills (0, 2) with 4; the child has (0, 3) without candidates.
        {"MrvOneStepLate", lastTwoTakeFour(), "mrv", kStatusEmptyStack, 2, 1},
        {"ForwardCheckingSeesIt", lastTwoTakeFour(), "forward-checking", kStatusEmptyStack, 1, 0},
        {"PropagationSeesIt", lastTwoTakeFour(), "propagation", kStatusEmptyStack, 1, 0},
        // One expansion yields the completion, the next cycle finds it.
        {"PropagationBuiltin4", builtin4(), "propagation", kStatusSolved, 1, 1},
        {"MrvBuiltin9", builtin9(), "mrv", kStatusSolved, 51, 2},
        {"RepeatDeadEnd", withCell(builtin4(), 0, 2, 2), "mrv", kStatusEmptyStack, 1, 0},
    };
    for (const Row& row : rows) {
        const std::unique_ptr<Solver> solver = strategyNamed(row.kind).create();
        solver->setEcho(nullptr);
        solver->solve(toSudoku(row.board));
        EXPECT_EQ(solver->getStatus(), row.status) << row.name;
        EXPECT_EQ(solver->numberOfIterations(), row.iterations) << row.name;
        EXPECT_EQ(solver->numberOfNodesOfSolutionTree(), row.peak) << row.name;
        EXPECT_DOUBLE_EQ(solver->usedMemoryToFindSolution(), 16.0 * row.peak) << row.name;
    }
}

TEST(InformedOutcomes, LimitEndsTheSearch) {
    // No completion passes check (two 9s in line 0), yet no number repeats:
    // the search runs to its limit, limit + 2 iterations as for every strategy.
    Grid board = emptyGrid(9);
    board.at(0, 0) = 10;
    board.at(0, 1) = 10;
    for (const char* kind : kKinds) {
        const StrategyInfo& strategy = strategyNamed(kind);
        const std::unique_ptr<Solver> solver = strategy.create();
        solver->setEcho(nullptr);
        solver->setMaxIterations(300);
        solver->solve(toSudoku(board));
        const model::Outcome want = model::search(board, strategy, 300);
        EXPECT_EQ(solver->getStatus(), kStatusLimit) << kind;
        EXPECT_EQ(solver->numberOfIterations(), 302u);
        EXPECT_EQ(solver->numberOfNodesOfSolutionTree(), want.peak);
        EXPECT_EQ(toGrid(*solver->getSolvedSudoku()), want.board);
    }
}

TEST(InformedRegistry, ListsTheInformedStrategies) {
    struct Row {
        const char* name;
        const char* alias;
        const char* label;
    };
    const Row rows[] = {
        {"mrv", "minimum-remaining-values", "MRV"},
        {"forward-checking", "verificacao-adiante", "Verificação adiante"},
        {"propagation", "propagacao", "Propagação"},
    };
    EXPECT_EQ(strategyRegistry().size(), 7u);
    for (const Row& row : rows) {
        const StrategyInfo* info = findStrategy(row.name);
        ASSERT_NE(info, nullptr) << row.name;
        EXPECT_EQ(findStrategy(row.alias), info);
        EXPECT_EQ(findStrategy("MRV"), findStrategy("mrv"));
        EXPECT_EQ(info->label, row.label);
        EXPECT_EQ(info->defaultLimit, 100000u);
        std::unique_ptr<Solver> fromRegistry = info->create();
        fromRegistry->setEcho(nullptr);
        fromRegistry->solve(toSudoku(emptyGrid(9)));
        const model::Outcome want = model::search(emptyGrid(9), *info, 100000);
        EXPECT_EQ(fromRegistry->numberOfIterations(), want.iterations) << row.name;
        EXPECT_EQ(toGrid(*fromRegistry->getSolvedSudoku()), want.board) << row.name;
    }
}

} // namespace
