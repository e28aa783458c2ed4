// The first expansion of each strategy: which cell, which children, in which
// insertion order (the last child is explored first).
#include <gtest/gtest.h>

#include "reference_search.h"
#include "test_boards.h"

namespace {

std::vector<unsigned int> range(unsigned int from, unsigned int to) {
    std::vector<unsigned int> values;
    for (unsigned int v = from; v <= to; ++v) {
        values.push_back(v);
    }
    return values;
}

struct ExpansionCase {
    const char* name;
    Strategy strategy;
    Grid board;
    unsigned int line;
    unsigned int column;
    // Values written into (line, column), in insertion order; none for a dead end.
    std::vector<unsigned int> values;
};

std::vector<ExpansionCase> expansionCases() {
    const Grid fullBlockFirst = withCell(
        withCell(withCell(withCell(withCell(emptyGrid(4), 0, 0, 1), 0, 1, 2), 1, 0, 3), 1, 1, 4), 0,
        2, 3);
    Grid topRightEmptied = completion4();
    for (unsigned int i = 0; i < 2; ++i) {
        for (unsigned int j = 2; j < 4; ++j) {
            topRightEmptied[i][j] = 0;
        }
    }
    return {
        {"BlindBuiltin4", Strategy::Blind, builtin4(), 0, 0, range(1, 4)},
        {"BlindBuiltin9", Strategy::Blind, builtin9(), 0, 0, range(1, 9)},
        {"BlindFirstEmptyLaterInLine", Strategy::Blind, withCell(builtin4(), 0, 0, 1), 0, 2,
         range(1, 4)},
        {"BlindEmpty16", Strategy::Blind, emptyGrid(16), 0, 0, range(1, 16)},
        {"BlindFull", Strategy::Blind, completion4(), 0, 0, {}},
        {"BlindFullBreakingRule", Strategy::Blind, withCell(completion4(), 0, 0, 2), 0, 0, {}},
        {"BlindSide1", Strategy::Blind, emptyGrid(1), 0, 0, {1}},
        {"BlindSide5", Strategy::Blind, withCell(latin5(), 4, 4, 0), 4, 4, range(1, 5)},
        {"ConstraintBuiltin4", Strategy::Constraint, builtin4(), 0, 0, {1}},
        {"ConstraintBuiltin9", Strategy::Constraint, builtin9(), 0, 0, {5, 6, 7}},
        {"ConstraintLineAlreadyRepeats",
         Strategy::Constraint,
         withCell(builtin4(), 0, 2, 2),
         0,
         0,
         {}},
        {"ConstraintRepeatElsewhereIgnored",
         Strategy::Constraint,
         withCell(builtin4(), 3, 3, 1),
         0,
         0,
         {1}},
        {"ConstraintEmpty16", Strategy::Constraint, emptyGrid(16), 0, 0, range(1, 16)},
        {"ConstraintFull", Strategy::Constraint, completion9(), 0, 0, {}},
        {"ConstraintSide1", Strategy::Constraint, emptyGrid(1), 0, 0, {1}},
        {"PlusBuiltin9", Strategy::MostRestricted, builtin9(), 6, 8, {8, 2}},
        {"PlusBuiltin4", Strategy::MostRestricted, builtin4(), 0, 0, {1}},
        {"PlusEmpty4", Strategy::MostRestricted, emptyGrid(4), 0, 0, range(1, 4)},
        {"PlusTopRightEmptied", Strategy::MostRestricted, topRightEmptied, 0, 2, {3}},
        {"PlusFullBlockPassedOver4", Strategy::MostRestricted, fullBlockFirst, 0, 3, {4}},
        {"PlusFullBlockPassedOver8", Strategy::MostRestricted, side8Board(), 0, 3, {4, 5, 6, 7, 8}},
        {"PlusFull", Strategy::MostRestricted, completion4(), 0, 0, {}},
        {"PlusSide1", Strategy::MostRestricted, emptyGrid(1), 0, 0, {1}},
        {"PlusSide5ClippedCorner",
         Strategy::MostRestricted,
         withCell(latin5(), 4, 4, 0),
         4,
         4,
         {3}},
        // Seventeen records of equal count: only a stable sort keeps 1..16.
        {"PlusEmpty16", Strategy::MostRestricted, emptyGrid(16), 0, 0, range(1, 16)},
        // 9 and 16 once each lead, ascending; the rest (count 0) follow in order.
        {"PlusSide16Ties",
         Strategy::MostRestricted,
         withCell(withCell(emptyGrid(16), 15, 15, 16), 15, 14, 9),
         12,
         12,
         {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15}},
    };
}

void PrintTo(const ExpansionCase& c, std::ostream* out) {
    *out << c.name;
}

class FirstExpansion : public ::testing::TestWithParam<ExpansionCase> {};

TEST_P(FirstExpansion, ChildrenAndOrder) {
    const ExpansionCase& c = GetParam();
    Sudoku board = toSudoku(c.board);
    const std::vector<Grid> children = expandOnce(c.strategy, board);

    EXPECT_EQ(toGrid(board), c.board) << "expandNode changed the board it expanded";
    ASSERT_EQ(children.size(), c.values.size());
    for (std::size_t k = 0; k < children.size(); ++k) {
        SCOPED_TRACE("child " + std::to_string(k));
        EXPECT_EQ(children[k], withCell(c.board, c.line, c.column, c.values[k]));
    }
    // The model that derives the whole-search figures expands the same way.
    EXPECT_EQ(reference::children(c.board, c.strategy), children);
}

INSTANTIATE_TEST_SUITE_P(Strategies, FirstExpansion, ::testing::ValuesIn(expansionCases()),
                         [](const ::testing::TestParamInfo<ExpansionCase>& info) {
                             return std::string(info.param.name);
                         });

// A most-restricted expansion of a board holding a value above its side:
// that value has no record and must not be counted (nor written through).
TEST(MostRestrictedExpansion, ValueAboveSideIsNotCounted) {
    const Grid grid = withCell(builtin4(), 3, 3, 5);
    Sudoku board = toSudoku(grid);
    // Bottom-right block holds 2, 1, 5: the most filled, so (3, 2) is filled.
    // Counts 1:3, 2:2, 3:2, 4:1; line 3 and the block rule out 1, 2 and 5.
    const std::vector<Grid> children = expandOnce(Strategy::MostRestricted, board);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], withCell(grid, 3, 2, 3));
    EXPECT_EQ(children[1], withCell(grid, 3, 2, 4));
    EXPECT_EQ(toGrid(board), grid);
}

TEST(ConstraintHook, JudgesLineColumnAndBlockOfTheCell) {
    struct Case {
        const char* name;
        Grid board;
        unsigned int line;
        unsigned int column;
        bool expected;
    };
    const Case cases[] = {
        {"builtin puzzle", builtin9(), 0, 0, true},
        {"9 at (0, 0) repeats line 0", withCell(builtin9(), 0, 0, 9), 0, 0, false},
        {"3 at (0, 0) repeats column 0", withCell(builtin9(), 0, 0, 3), 0, 0, false},
        {"2 at (0, 0) repeats the block", withCell(builtin9(), 0, 0, 2), 0, 0, false},
        {"repeat only in line 4", withCell(builtin9(), 4, 0, 6), 0, 2, true},
        {"repeat already in column 0", withCell(builtin9(), 2, 0, 8), 0, 0, false},
    };
    ConstraintProbe probe;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sudoku board = toSudoku(c.board);
        EXPECT_EQ(probe.checkRestritions(&board, c.line, c.column), c.expected);
    }
}

} // namespace
