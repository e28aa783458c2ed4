// What a subclass sees of a search: the hook calls, their order and their boards.
#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "blindsolver.h"
#include "boards.h"
#include "forwardcheckingsolver.h"
#include "grid.h"
#include "minimumremainingvaluessolver.h"
#include "propagationsolver.h"
#include "restrictionsatisfactionsolver.h"
#include "restrictionsatisfactionsolverplus.h"
#include "strategyregistry.h"

using namespace support;

namespace {

// Most-restricted cell with its expansion callable from a test.
class PlusProbe : public RestrictionSatisfactionSolverPlus {
public:
    using RestrictionSatisfactionSolverPlus::expandNode;
};

// One call of a hook: the board it was given and the cell.
struct HookCall {
    Grid board;
    unsigned int line;
    unsigned int column;
    bool accepted;
};

// Records every popped board.
class PoppedBoards : public SearchMonitor {
public:
    void cycle(const SearchCycle& c) override { boards.push_back(toGrid(*c.board)); }
    std::vector<Grid> boards;
};

// A constraint strategy whose test is its parent's, watched; when `scribble`
// is set it also writes into every candidate before testing it.
template <class Base> class TestSpy : public Base {
public:
    bool scribble = false;
    std::vector<HookCall> calls;

protected:
    bool checkRestritions(Sudoku* game, unsigned int line, unsigned int column) override {
        const Grid seen = toGrid(*game);
        if (scribble) {
            // An empty cell of the candidate, other than the one just filled.
            const unsigned int n = game->getDimension();
            for (unsigned int k = n * n; k-- > 0;) {
                if ((*game)(k / n, k % n) == 0) {
                    (*game)(k / n, k % n) = 1;
                    break;
                }
            }
        }
        const bool accepted = Base::checkRestritions(game, line, column);
        calls.push_back({seen, line, column, accepted});
        return accepted;
    }
};

// Expected calls of one expansion: each number in the given order, written
// into the popped board at the chosen cell.
void expectExpansionCalls(const std::vector<HookCall>& calls, std::size_t& next, const Grid& popped,
                          unsigned int line, unsigned int column,
                          const std::vector<unsigned int>& order) {
    for (unsigned int value : order) {
        ASSERT_LT(next, calls.size());
        const HookCall& call = calls[next++];
        EXPECT_EQ(call.line, line);
        EXPECT_EQ(call.column, column);
        EXPECT_EQ(call.board, withCell(popped, line, column, value)) << "value " << value;
    }
}

// First empty cell in reading order of a grid.
bool firstEmpty(const Grid& grid, unsigned int& line, unsigned int& column) {
    for (line = 0; line < grid.side; ++line) {
        for (column = 0; column < grid.side; ++column) {
            if (grid.at(line, column) == 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST(HookCalls, ConstraintTestSeesEveryCandidateOfEveryExpansion) {
    // Built-in 9 x 9 and a board whose first empty cell already sits in a
    // line that repeats a number (every candidate fails).
    for (const Grid& start : {builtin9(), withCell(builtin4(), 0, 2, 2)}) {
        TestSpy<RestrictionSatisfactionSolver> spy;
        spy.setEcho(nullptr);
        PoppedBoards popped;
        spy.setMonitor(&popped);
        spy.solve(toSudoku(start));

        RestrictionSatisfactionSolver plain;
        plain.setEcho(nullptr);
        plain.solve(toSudoku(start));
        EXPECT_EQ(spy.numberOfIterations(), plain.numberOfIterations());
        EXPECT_EQ(spy.numberOfNodesOfSolutionTree(), plain.numberOfNodesOfSolutionTree());
        EXPECT_EQ(toGrid(*spy.getSolvedSudoku()), toGrid(*plain.getSolvedSudoku()));

        const unsigned int n = start.side;
        std::vector<unsigned int> ascending(n);
        for (unsigned int v = 0; v < n; ++v) {
            ascending[v] = v + 1;
        }
        std::size_t next = 0;
        for (const Grid& board : popped.boards) {
            unsigned int line = 0;
            unsigned int column = 0;
            if (firstEmpty(board, line, column)) {
                expectExpansionCalls(spy.calls, next, board, line, column, ascending);
            }
        }
        EXPECT_EQ(next, spy.calls.size());
    }
}

TEST(HookCalls, MostRestrictedTestSeesTheNumbersRarestLast) {
    // The first expansion of the built-in 9 x 9 fills (6, 8) and tries the
    // numbers by falling count: 1, then 3, 4, 8, then 2, 5, 9, then 6, 7.
    TestSpy<RestrictionSatisfactionSolverPlus> spy;
    spy.setEcho(nullptr);
    spy.setMaxIterations(0);
    PoppedBoards popped;
    spy.setMonitor(&popped);
    spy.solve(toSudoku(builtin9()));
    std::size_t next = 0;
    expectExpansionCalls(spy.calls, next, builtin9(), 6, 8, {1, 3, 4, 8, 2, 5, 9, 6, 7});
    ASSERT_GE(spy.calls.size(), 9u);
    for (std::size_t k = 0; k < 9; ++k) {
        const unsigned int value = spy.calls[k].board.at(6, 8);
        EXPECT_EQ(spy.calls[k].accepted, value == 8 || value == 2) << value;
    }

    RestrictionSatisfactionSolverPlus plain;
    plain.setEcho(nullptr);
    spy.setMaxIterations(1000);
    spy.solve(toSudoku(builtin9()));
    plain.solve(toSudoku(builtin9()));
    EXPECT_EQ(spy.numberOfIterations(), 239u);
    EXPECT_EQ(plain.numberOfIterations(), 239u);
    EXPECT_EQ(toGrid(*spy.getSolvedSudoku()), toGrid(*plain.getSolvedSudoku()));
}

TEST(HookCalls, EachCandidateStartsFromTheParentWhateverTheTestWrote) {
    // The test writes into each candidate: the next candidate must still be
    // the parent with one number more, and a kept child keeps what was written.
    TestSpy<RestrictionSatisfactionSolver> spy;
    spy.scribble = true;
    spy.setEcho(nullptr);
    spy.setMaxIterations(3);
    PoppedBoards popped;
    spy.setMonitor(&popped);
    spy.solve(toSudoku(builtin9()));
    std::size_t next = 0;
    const std::vector<unsigned int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    unsigned int line = 0;
    unsigned int column = 0;
    ASSERT_TRUE(firstEmpty(popped.boards[0], line, column));
    expectExpansionCalls(spy.calls, next, popped.boards[0], line, column, all);
    // The second popped board is the last child kept (7 at (0, 0)), with the
    // 1 its test wrote into the last empty cell.
    ASSERT_GE(popped.boards.size(), 2u);
    EXPECT_EQ(popped.boards[1], withCell(withCell(builtin9(), 0, 0, 7), 8, 8, 1));
}

TEST(HookCalls, AChosenCellOtherThanTheFirstIsFilledAsChosen) {
    // A subclass that fills the last empty cell: the children differ from the
    // parent there, and a later scan from the start still finds cells that
    // come before it.
    class LastCellBlind : public BlindSolver {
    public:
        bool getFirstBlockEmpty(Sudoku* game, int* i, int* j) override {
            const unsigned int n = game->getDimension();
            for (unsigned int k = n * n; k-- > 0;) {
                if ((*game)(k / n, k % n) == 0) {
                    *i = static_cast<int>(k / n);
                    *j = static_cast<int>(k % n);
                    return true;
                }
            }
            return false;
        }
        using BlindSolver::expandNode;
    };
    LastCellBlind solver;
    Sudoku board = toSudoku(builtin4());
    std::unique_ptr<Solver::Tree> children(solver.expandNode(&board));
    ASSERT_EQ(children->size(), 4u);
    for (unsigned int k = 0; k < 4; ++k) {
        Sudoku* child = children->at(k);
        EXPECT_EQ(toGrid(*child), withCell(builtin4(), 3, 3, k + 1));
        int i = -1;
        int j = -1;
        ASSERT_TRUE(solver.Solver::getFirstBlockEmpty(child, &i, &j));
        EXPECT_EQ(i, 0);
        EXPECT_EQ(j, 0);
        delete child;
    }
}

TEST(MostRestrictedOrder, EqualCountsKeepAscendingNumbersOnEverySide) {
    // Random partial boards of side 16 (and 9): the children come in the
    // order of a stable sort of the counts, larger first.
    std::mt19937 random(7);
    for (unsigned int side : {9u, 16u}) {
        for (int round = 0; round < 40; ++round) {
            Grid grid = emptyGrid(side);
            for (unsigned int k = 0; k < side * side / 3; ++k) {
                grid.at(random() % side, random() % side) = 1 + random() % side;
            }
            Sudoku board = toSudoku(grid);
            PlusProbe probe;
            std::unique_ptr<Solver::Tree> children(probe.expandNode(&board));
            std::vector<unsigned int> counts(side + 1, 0);
            for (unsigned int v : grid.cells) {
                ++counts[v];
            }
            std::vector<unsigned int> numbers(side);
            for (unsigned int v = 0; v < side; ++v) {
                numbers[v] = v + 1;
            }
            std::stable_sort(numbers.begin(), numbers.end(),
                             [&counts](unsigned a, unsigned b) { return counts[a] > counts[b]; });
            // The accepted children appear in that order, each once.
            std::size_t at = 0;
            for (unsigned int k = 0; k < children->size(); ++k) {
                Sudoku* child = children->at(k);
                const Grid childGrid = toGrid(*child);
                unsigned int value = 0;
                for (unsigned int i = 0; i < side && value == 0; ++i) {
                    for (unsigned int j = 0; j < side; ++j) {
                        if (childGrid.at(i, j) != grid.at(i, j)) {
                            value = childGrid.at(i, j);
                            break;
                        }
                    }
                }
                while (at < numbers.size() && numbers[at] != value) {
                    ++at;
                }
                EXPECT_LT(at, numbers.size()) << "child " << k << " out of order";
                delete child;
            }
        }
    }
}

TEST(Exceptions, AStrategyThatReturnsNoListFailsWithAReason) {
    // expandNode must return a list, empty for a dead end; null (a plugin's
    // fault) fails the search as a throwing hook does, the boards released.
    class NullBlind : public BlindSolver {
    public:
        int nullAt = 0;
        int calls = 0;

    protected:
        Tree* expandNode(Sudoku* game) override {
            return ++calls == nullAt ? nullptr : BlindSolver::expandNode(game);
        }
    };
    BlindSolver plain;
    plain.setEcho(nullptr);
    const Sudoku start = toSudoku(builtin4());
    const Grid expected = toGrid(plain.solve(start));
    for (int at : {1, 5}) {
        NullBlind solver;
        solver.setEcho(nullptr);
        solver.nullAt = at;
        try {
            solver.solve(start);
            ADD_FAILURE() << "no exception at " << at;
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "expandNode returned no list of children");
        }
        solver.nullAt = 0;
        EXPECT_EQ(toGrid(solver.solve(start)), expected);
        EXPECT_EQ(solver.numberOfIterations(), plain.numberOfIterations());
    }
}

TEST(Exceptions, AThrowingHookLeavesNoBoardBehindAndTheSolverSearchesAgain) {
    // A hook that throws in the middle of a search (as running out of memory
    // would): the exception reaches the caller, every board of the search is
    // released (the sanitizer build checks for leaks) and the next search of
    // the same solver is as if nothing had happened.
    class ThrowingBlind : public BlindSolver {
    public:
        int throwAt = 0;
        int calls = 0;

    protected:
        Tree* expandNode(Sudoku* game) override {
            if (++calls == throwAt) {
                throw std::runtime_error("expansion failed");
            }
            return BlindSolver::expandNode(game);
        }
    };
    class ThrowingMonitor : public SearchMonitor {
    public:
        unsigned int throwAt = 0;
        void cycle(const SearchCycle& c) override {
            if (c.cycle == throwAt) {
                throw std::runtime_error("monitor failed");
            }
        }
    };
    BlindSolver plain;
    plain.setEcho(nullptr);
    const Sudoku start = toSudoku(builtin4());
    const Grid expected = toGrid(plain.solve(start));

    for (int at : {1, 2, 40}) {
        ThrowingBlind solver;
        solver.setEcho(nullptr);
        solver.throwAt = at;
        EXPECT_THROW(solver.solve(start), std::runtime_error) << at;
        solver.throwAt = 0;
        EXPECT_EQ(toGrid(solver.solve(start)), expected);
        EXPECT_EQ(solver.numberOfIterations(), plain.numberOfIterations());
        EXPECT_EQ(solver.numberOfNodesOfSolutionTree(), plain.numberOfNodesOfSolutionTree());
    }
    for (unsigned int at : {0u, 3u, 30u}) {
        BlindSolver solver;
        solver.setEcho(nullptr);
        ThrowingMonitor monitor;
        monitor.throwAt = at;
        solver.setMonitor(&monitor);
        EXPECT_THROW(solver.solve(start), std::runtime_error) << at;
        solver.setMonitor(nullptr);
        EXPECT_EQ(toGrid(solver.solve(start)), expected);
        EXPECT_EQ(solver.getStatus(), "Solucao encontrada!");
    }
}
