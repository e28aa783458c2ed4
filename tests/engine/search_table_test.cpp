// Whole searches: one table of boards, each with its outcome per strategy.
//
// A row states the figures that are known in advance: fixed results of the
// built-in puzzles and hand-derived ones, and the blind strategy's closed
// forms (peak 1 + e(n - 1) once e cells have been filled, limit + 2
// iterations). Every search is also run through the stand-alone model in
// reference_search, which yields the figures no row states; the engine must
// agree with both.
#include <gtest/gtest.h>

#include <optional>

#include "reference_search.h"
#include "test_boards.h"

namespace {

// What a row states for one strategy; an absent field is left to the model.
struct Expect {
    std::optional<End> end;
    std::optional<unsigned int> iterations;
    std::optional<unsigned int> peak;
    std::optional<double> memory;
    Grid board; // no rows: not stated
};

Expect solved(unsigned int iterations, unsigned int peak, double memory, const Grid& board) {
    return {End::Solution, iterations, peak, memory, board};
}

// A start board that already passes check: the first cycle returns it.
Expect alreadySolved(const Grid& board) {
    return solved(0, 0, 0.0, board);
}

// Full but breaking a rule: popped, no children, then the stack is empty.
Expect deadEnd(const Grid& board) {
    return {End::EmptyStack, 1u, 0u, 0.0, board};
}

unsigned int blindPeak(const Grid& board) {
    return 1 + emptyCells(board) * (static_cast<unsigned int>(board.size()) - 1);
}

// The closed form holds for any limit that lets the search fill every cell.
Expect blindLimit(const Grid& board, unsigned int limit = defaultLimit(Strategy::Blind)) {
    const unsigned int peak = blindPeak(board);
    return {End::Limit, limit + 2, peak, 16.0 * peak, Grid()};
}

// A lower blind limit for rows whose default-limit search adds nothing the
// built-in 9 x 9 and empty 16 x 16 rows do not already cover.
const unsigned int kShortBlindLimit = 1000;

Expect derived() {
    return {std::nullopt, std::nullopt, std::nullopt, std::nullopt, Grid()};
}

struct BoardCase {
    const char* name;
    Grid board;
    Expect blind;
    Expect constraint;
    Expect mostRestricted;
    unsigned int blindLimit = 0; // 0: the strategy's own limit

    unsigned int limitFor(Strategy strategy) const {
        return strategy == Strategy::Blind && blindLimit != 0 ? blindLimit : defaultLimit(strategy);
    }

    const Expect& expectFor(Strategy strategy) const {
        switch (strategy) {
        case Strategy::Blind:
            return blind;
        case Strategy::Constraint:
            return constraint;
        case Strategy::MostRestricted:
            break;
        }
        return mostRestricted;
    }
};

Grid topRightEmptied() {
    Grid grid = completion4();
    for (unsigned int i = 0; i < 2; ++i) {
        for (unsigned int j = 2; j < 4; ++j) {
            grid[i][j] = 0;
        }
    }
    return grid;
}

const std::vector<BoardCase>& boardTable() {
    static const std::vector<BoardCase> table = [] {
        const Grid empty4Solution = parseGrid("4 3 2 1 / 2 1 4 3 / 3 4 1 2 / 1 2 3 4");
        const Grid one = parseGrid("1");
        const Grid oneEmpty = withCell(completion4(), 0, 0, 0);
        const Grid broken = withCell(withCell(completion9(), 0, 0, 9), 0, 1, 5);
        return std::vector<BoardCase>{
            {"Builtin4",
             builtin4(),
             {End::Solution, std::nullopt, 25u, 400.0, completion4()},
             solved(8, 1, 16, completion4()),
             solved(8, 1, 56, completion4())},
            {"Builtin9", builtin9(), blindLimit(builtin9()), solved(490, 10, 160, completion9()),
             solved(239, 11, 256, completion9())},
            {"Bench", benchBoard(), blindLimit(benchBoard(), kShortBlindLimit), derived(),
             solved(109, 10, 240, completion9()), kShortBlindLimit},
            {"Empty4", emptyGrid(4), blindLimit(emptyGrid(4), kShortBlindLimit),
             solved(16, 11, 176, empty4Solution), solved(16, 11, 216, empty4Solution),
             kShortBlindLimit},
            {"Empty9", emptyGrid(9), blindLimit(emptyGrid(9), kShortBlindLimit), derived(),
             derived(), kShortBlindLimit},
            {"Empty16", emptyGrid(16), blindLimit(emptyGrid(16)), derived(), derived()},
            {"Completion4", completion4(), alreadySolved(completion4()),
             alreadySolved(completion4()), alreadySolved(completion4())},
            {"Completion9", completion9(), alreadySolved(completion9()),
             alreadySolved(completion9()), alreadySolved(completion9())},
            {"FullBreakingRule", broken, deadEnd(broken), deadEnd(broken), deadEnd(broken)},
            // The cell held 1: the blind search tries 4, 3, 2 (dead ends), then 1.
            {"OneCellEmptied4", oneEmpty, solved(1 + (4 - 1), 4, 64, completion4()),
             solved(1, 1, 16, completion4()), solved(1, 1, 16 + 40, completion4())},
            {"TopRightEmptied4", topRightEmptied(), derived(), derived(),
             solved(4, 1, 56, completion4())},
            {"Side8", side8Board(), blindLimit(side8Board(), kShortBlindLimit), derived(),
             derived(), kShortBlindLimit},
            // Only 1 fits; the most-restricted estimate adds two records.
            {"Side1", emptyGrid(1), solved(1, 1, 16, one), solved(1, 1, 16, one),
             solved(1, 1, 16 + 16, one)},
        };
    }();
    return table;
}

using SearchParam = std::tuple<std::size_t, Strategy>;

class WholeSearch : public ::testing::TestWithParam<SearchParam> {};

TEST_P(WholeSearch, MatchesStatedFiguresAndModel) {
    const BoardCase& row = boardTable()[std::get<0>(GetParam())];
    const Strategy strategy = std::get<1>(GetParam());
    const Expect& stated = row.expectFor(strategy);

    const Sudoku input = toSudoku(row.board);
    const std::unique_ptr<Solver> solver = makeSolver(strategy);
    if (row.limitFor(strategy) != defaultLimit(strategy)) {
        solver->setMaxIterations(row.limitFor(strategy));
    }
    std::string output;
    std::unique_ptr<Sudoku> result;
    {
        CoutCapture capture;
        result = std::make_unique<Sudoku>(solver->solve(input));
        output = capture.text();
    }
    const Outcome model = reference::search(row.board, strategy, row.limitFor(strategy));

    const std::string status = solver->getStatus();
    const unsigned int iterations = solver->numberOfIterations();
    const unsigned int peak = solver->numberOfNodesOfSolutionTree();
    const double memory = solver->usedMemoryToFindSolution();
    const Grid board = toGrid(*result);

    if (stated.end) {
        EXPECT_EQ(status, endStatus(*stated.end)) << "stated";
    }
    if (stated.iterations) {
        EXPECT_EQ(iterations, *stated.iterations) << "stated";
    }
    if (stated.peak) {
        EXPECT_EQ(peak, *stated.peak) << "stated";
    }
    if (stated.memory) {
        EXPECT_DOUBLE_EQ(memory, *stated.memory) << "stated";
    }
    if (!stated.board.empty()) {
        EXPECT_EQ(board, stated.board) << "stated";
    }

    EXPECT_EQ(status, endStatus(model.end)) << "model";
    EXPECT_EQ(iterations, model.iterations) << "model";
    EXPECT_EQ(peak, model.peak) << "model";
    EXPECT_DOUBLE_EQ(memory, model.memory) << "model";
    EXPECT_EQ(board, model.board) << "model";

    // One status line per solve; the framework's own bookkeeping.
    EXPECT_EQ(output, status + "\n");
    EXPECT_EQ(solver->haveSolution(), status == endStatus(End::Solution));
    EXPECT_EQ(solver->haveSolution(), model.end == End::Solution && reference::complete(board));
    ASSERT_NE(solver->getSolvedSudoku(), nullptr);
    EXPECT_EQ(toGrid(*solver->getSolvedSudoku()), board);
    EXPECT_EQ(toGrid(input), row.board) << "solve changed its input";
    EXPECT_GE(solver->timeUsedToSolve(), 0.0L);
}

std::vector<std::size_t> rowIndices() {
    std::vector<std::size_t> indices;
    for (std::size_t k = 0; k < boardTable().size(); ++k) {
        indices.push_back(k);
    }
    return indices;
}

INSTANTIATE_TEST_SUITE_P(Boards, WholeSearch,
                         ::testing::Combine(::testing::ValuesIn(rowIndices()),
                                            ::testing::Values(Strategy::Blind, Strategy::Constraint,
                                                              Strategy::MostRestricted)),
                         [](const ::testing::TestParamInfo<SearchParam>& info) {
                             return std::string(boardTable()[std::get<0>(info.param)].name) + "_" +
                                    strategyName(std::get<1>(info.param));
                         });

} // namespace
