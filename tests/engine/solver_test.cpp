// The search framework: the stack of open boards, the solver's life cycle,
// the iteration limit, the status line and the busy wait.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <new>
#include <stdexcept>

#include "blindsolver.h"
#include "boards.h"
#include "capture.h"
#include "grid.h"
#include "restrictionsatisfactionsolver.h"
#include "restrictionsatisfactionsolverplus.h"
#include "strategies.h"

using namespace support;

namespace {

// ---- Solver::Tree ----

class TreeTest : public ::testing::Test {
protected:
    Sudoku a{4};
    Sudoku b{4};
    Sudoku c{4};
    Sudoku d{4};
};

std::vector<Sudoku*> contents(const Solver::Tree& tree) {
    std::vector<Sudoku*> pointers;
    for (unsigned int k = 0; k < tree.size(); ++k) {
        pointers.push_back(tree.at(k));
    }
    return pointers;
}

TEST_F(TreeTest, StackOrderAndIndexFromTheBottom) {
    Solver::Tree tree;
    EXPECT_EQ(tree.size(), 0u);
    EXPECT_THROW(tree.at(0), std::out_of_range);
    tree.insert(&a);
    tree.insert(&b);
    tree.insert(&c);
    EXPECT_EQ(contents(tree), (std::vector<Sudoku*>{&a, &b, &c}));
    EXPECT_THROW(tree.at(3), std::out_of_range);
    EXPECT_THROW(tree.at(UINT_MAX), std::out_of_range);

    EXPECT_EQ(tree.next(), &c);
    EXPECT_EQ(tree.next(), &b);
    tree.insert(&d);
    EXPECT_EQ(tree.next(), &d);
    EXPECT_EQ(tree.next(), &a);
    EXPECT_EQ(tree.size(), 0u);
}

TEST_F(TreeTest, AppendPutsTheTopOfTheOtherTreeOnTop) {
    Solver::Tree tree;
    tree.insert(&a);
    Solver::Tree other;
    other.insert(&b);
    other.insert(&c);
    tree += other;
    EXPECT_EQ(contents(tree), (std::vector<Sudoku*>{&a, &b, &c}));
    EXPECT_EQ(contents(other), (std::vector<Sudoku*>{&b, &c}));
    EXPECT_EQ(tree.next(), &c);

    Solver::Tree empty;
    tree += empty;
    EXPECT_EQ(contents(tree), (std::vector<Sudoku*>{&a, &b}));
}

TEST_F(TreeTest, AppendToItselfAppendsOnce) {
    Solver::Tree tree;
    tree.insert(&a);
    tree.insert(&b);
    tree += tree;
    EXPECT_EQ(contents(tree), (std::vector<Sudoku*>{&a, &b, &a, &b}));
}

TEST_F(TreeTest, CopyAndCleanTouchPointersOnly) {
    Solver::Tree tree;
    tree.insert(&a);
    tree.insert(&b);
    Solver::Tree copy(tree);
    copy.next();
    copy.insert(&c);
    EXPECT_EQ(contents(tree), (std::vector<Sudoku*>{&a, &b}));
    EXPECT_EQ(contents(copy), (std::vector<Sudoku*>{&a, &c}));
    tree.clean();
    EXPECT_EQ(tree.size(), 0u);
    EXPECT_EQ(copy.size(), 2u);
    // The boards are stack objects: a tree that released one would crash here.
}

// ---- Solver life cycle ----

// Built over storage filled with a pattern, so that any field the
// constructor leaves unset shows up instead of reading as a lucky zero.
template <class Strategy> void expectFreshState(const char* name) {
    SCOPED_TRACE(name);
    alignas(Strategy) unsigned char storage[sizeof(Strategy)];
    std::memset(storage, 0xA5, sizeof storage);
    Solver* solver = new (storage) Strategy();
    EXPECT_EQ(solver->timeUsedToSolve(), 0.0L);
    EXPECT_EQ(solver->numberOfNodesOfSolutionTree(), 0u);
    EXPECT_EQ(solver->usedMemoryToFindSolution(), 0.0);
    EXPECT_EQ(solver->numberOfIterations(), 0u);
    EXPECT_FALSE(solver->haveSolution());
    EXPECT_EQ(solver->getSolvedSudoku(), nullptr);
    EXPECT_EQ(solver->getStatus(), "");
    solver->~Solver();
}

TEST(SolverLifeCycle, ConstructorClearsStatisticsAndState) {
    expectFreshState<BlindSolver>("blind");
    expectFreshState<RestrictionSatisfactionSolver>("constraint");
    expectFreshState<RestrictionSatisfactionSolverPlus>("most-restricted");
}

std::unique_ptr<Sudoku> quietSolve(Solver& solver, const Sudoku& board) {
    CoutCapture capture;
    return std::make_unique<Sudoku>(solver.solve(board));
}

// With limit L the blind search runs L + 2 cycles straight down the child
// holding 9 (51 empty cells leave room): the peak after cycle k is 1 + 8k and
// the last board popped has its first L + 1 empty cells set to 9.
TEST(SolverLifeCycle, IterationLimitRunsTwoMoreCycles) {
    for (unsigned int limit : {0u, 1u, 5u, 40u}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        BlindSolver solver;
        solver.setMaxIterations(limit);
        const Sudoku input = toSudoku(builtin9());
        const std::unique_ptr<Sudoku> result = quietSolve(solver, input);

        Grid expected = builtin9();
        unsigned int filled = 0;
        for (unsigned int& value : expected.cells) {
            if (value == 0 && filled < limit + 1) {
                value = 9;
                ++filled;
            }
        }
        EXPECT_EQ(solver.getStatus(), "Atingiu o numero maximo de iteracoes");
        EXPECT_EQ(solver.numberOfIterations(), limit + 2);
        EXPECT_EQ(solver.numberOfNodesOfSolutionTree(), 1 + (limit + 2) * 8);
        EXPECT_DOUBLE_EQ(solver.usedMemoryToFindSolution(), 16.0 * (1 + (limit + 2) * 8));
        EXPECT_FALSE(solver.haveSolution());
        EXPECT_EQ(toGrid(*result), expected);
    }
}

// A second solve starts from cleared statistics, replaces the status and the
// result board (the first one is released: the leak check would see it).
TEST(SolverLifeCycle, SecondSolveResets) {
    for (const StrategyInfo* strategy : strategies()) {
        SCOPED_TRACE(strategy->name);
        const std::unique_ptr<Solver> solver = strategy->create();
        CoutCapture capture;

        solver->solve(toSudoku(builtin4()));
        EXPECT_GT(solver->numberOfIterations(), 0u);
        EXPECT_TRUE(solver->haveSolution());

        solver->solve(toSudoku(completion9()));
        EXPECT_EQ(solver->numberOfIterations(), 0u);
        EXPECT_EQ(solver->numberOfNodesOfSolutionTree(), 0u);
        EXPECT_EQ(solver->usedMemoryToFindSolution(), 0.0);
        EXPECT_TRUE(solver->haveSolution());
        EXPECT_EQ(toGrid(*solver->getSolvedSudoku()), completion9());

        const Grid broken = withCell(completion4(), 0, 0, 2);
        solver->solve(toSudoku(broken));
        EXPECT_EQ(solver->getStatus(), "FALHA, nada na pilha.");
        EXPECT_FALSE(solver->haveSolution());
        EXPECT_EQ(solver->numberOfIterations(), 1u);
        EXPECT_EQ(toGrid(*solver->getSolvedSudoku()), broken);

        EXPECT_EQ(capture.text(),
                  "Solucao encontrada!\nSolucao encontrada!\nFALHA, nada na pilha.\n");
    }
}

// The most-restricted strategy rebuilds its records for each board's side:
// the memory term follows the side of the board being solved.
TEST(SolverLifeCycle, MostRestrictedRecordsFollowTheSide) {
    RestrictionSatisfactionSolverPlus solver;
    CoutCapture capture;
    solver.solve(toSudoku(builtin9()));
    EXPECT_DOUBLE_EQ(solver.usedMemoryToFindSolution(), 16.0 * 11 + 80);
    solver.solve(toSudoku(emptyGrid(4)));
    EXPECT_EQ(solver.numberOfIterations(), 16u);
    EXPECT_DOUBLE_EQ(solver.usedMemoryToFindSolution(), 16.0 * 11 + 40);
    EXPECT_EQ(toGrid(*solver.getSolvedSudoku()),
              parseGrid("4 3 2 1 / 2 1 4 3 / 3 4 1 2 / 1 2 3 4"));
}

// The argument may be the solver's own result board, which solve releases.
TEST(SolverLifeCycle, SolvingItsOwnResult) {
    for (const StrategyInfo* strategy : strategies()) {
        SCOPED_TRACE(strategy->name);
        const std::unique_ptr<Solver> solver = strategy->create();
        CoutCapture capture;
        solver->solve(toSudoku(builtin4()));
        const Sudoku again = solver->solve(*solver->getSolvedSudoku());
        EXPECT_EQ(toGrid(again), completion4());
        EXPECT_EQ(toGrid(*solver->getSolvedSudoku()), completion4());
        EXPECT_EQ(solver->numberOfIterations(), 0u);
        EXPECT_TRUE(solver->haveSolution());
    }
}

// A startup that pushes no root: the loop finds the stack empty at once and
// returns no board, so the copy of the input stands as the result.
class RootlessSolver : public BlindSolver {
protected:
    void startup() override {
        Solver::startup();
        cleanTree();
    }
};

TEST(SolverLifeCycle, StartupWithoutRootKeepsTheInputAsResult) {
    RootlessSolver solver;
    CoutCapture capture;
    const Sudoku result = solver.solve(toSudoku(builtin4()));
    EXPECT_EQ(capture.text(), "FALHA, nada na pilha.\n");
    EXPECT_EQ(toGrid(result), builtin4());
    ASSERT_NE(solver.getSolvedSudoku(), nullptr);
    EXPECT_EQ(toGrid(*solver.getSolvedSudoku()), builtin4());
    EXPECT_EQ(solver.numberOfIterations(), 0u);
}

TEST(SolverLifeCycle, FirstBlockEmptyInReadingOrder) {
    struct Case {
        const char* name;
        Grid grid;
        bool found;
        int line;
        int column;
    };
    const Case cases[] = {
        {"built-in 9", builtin9(), true, 0, 0},
        {"later in line 0", withCell(builtin4(), 0, 0, 1), true, 0, 2},
        {"only the last cell", withCell(completion9(), 8, 8, 0), true, 8, 8},
        {"first cell of line 1", withCell(withCell(completion4(), 1, 0, 0), 2, 0, 0), true, 1, 0},
        {"full board", completion4(), false, -1, -2},
    };
    BlindSolver solver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sudoku board = toSudoku(c.grid);
        int i = -1;
        int j = -2;
        EXPECT_EQ(solver.getFirstBlockEmpty(&board, &i, &j), c.found);
        EXPECT_EQ(i, c.line);
        EXPECT_EQ(j, c.column);
    }
}

TEST(CountRecord, OrderingAndTally) {
    RestrictionSatisfactionSolverPlus::Count a(3);
    RestrictionSatisfactionSolverPlus::Count b(7);
    EXPECT_EQ(a.number, 3u);
    EXPECT_EQ(a.count, 0u);
    ++a;
    ++a;
    ++b;
    EXPECT_EQ(a.count, 2u);
    EXPECT_TRUE(RestrictionSatisfactionSolverPlus::Count::mySort(&a, &b));
    EXPECT_FALSE(RestrictionSatisfactionSolverPlus::Count::mySort(&b, &a));
    ++b;
    EXPECT_FALSE(RestrictionSatisfactionSolverPlus::Count::mySort(&a, &b));
    EXPECT_FALSE(RestrictionSatisfactionSolverPlus::Count::mySort(&b, &a));
    a.clean();
    EXPECT_EQ(a.count, 0u);
    EXPECT_EQ(a.number, 3u);
}

// ---- wait ----

TEST(Wait, EndIsComputedInSixtyFourBits) {
    // POSIX fixes a million ticks a second; the ends below are written out,
    // and the extreme ones overflow 32 bits.
    ASSERT_EQ(CLOCKS_PER_SEC, 1000000);
    struct Case {
        std::clock_t now;
        int seconds;
        std::int64_t end;
    };
    const Case cases[] = {
        {0, INT_MAX, 2147483647000000},
        {0, 0, 0},
        {1000, 3, 3001000},
        {5, -1, -999995},
        {0, INT_MIN, -2147483648000000},
        {4000000, 2, 6000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seconds " + std::to_string(c.seconds));
        EXPECT_EQ(waitEnd(c.now, c.seconds), c.end);
    }
}

// Processor time spent by `f`, in seconds.
template <typename F> double processorSeconds(F f) {
    const std::clock_t before = std::clock();
    f();
    return static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
}

TEST(Wait, KeepsTheProcessorBusyForItsSecondsAndNoneBelowOne) {
    EXPECT_LT(processorSeconds([] { wait(0); }), 0.1);
    EXPECT_LT(processorSeconds([] { wait(-3); }), 0.1);
    EXPECT_LT(processorSeconds([] { wait(INT_MIN); }), 0.1);
    EXPECT_GE(processorSeconds([] { wait(1); }), 1.0);
}

} // namespace
