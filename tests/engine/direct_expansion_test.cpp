// The fast paths of the search: a strategy's own class expands straight onto the stack, and boards
// know where their filled cells end. Neither may change what a search shows.
#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "blindsolver.h"
#include "boards.h"
#include "forwardcheckingsolver.h"
#include "grid.h"
#include "logicsolver.h"
#include "minimumremainingvaluessolver.h"
#include "propagationsolver.h"
#include "restrictionsatisfactionsolver.h"
#include "restrictionsatisfactionsolverplus.h"
#include "strategies.h"

using namespace support;

namespace {

// Every cycle of a search as a monitor sees it.
struct SeenCycle {
    unsigned int cycle;
    Grid board;
    unsigned int depth;
    unsigned int children;
    bool solution;
    bool operator==(const SeenCycle& o) const {
        return cycle == o.cycle && board == o.board && depth == o.depth && children == o.children &&
               solution == o.solution;
    }
};

class CycleLog : public SearchMonitor {
public:
    void cycle(const SearchCycle& c) override {
        cycles.push_back({c.cycle, toGrid(*c.board), c.depth, c.children, c.solution});
    }
    std::vector<SeenCycle> cycles;
};

// An engine strategy with its expansion watched: a subclass, which the
// search must give the virtual hook and the tree it returns.
template <class Strategy> class CountedExpansion : public Strategy {
public:
    unsigned int calls = 0;

protected:
    Solver::Tree* expandNode(Sudoku* game) override {
        ++calls;
        return Strategy::expandNode(game);
    }
};

template <class Strategy> class EveryEngineClass : public ::testing::Test {};
using EngineClasses =
    ::testing::Types<BlindSolver, RestrictionSatisfactionSolver, RestrictionSatisfactionSolverPlus,
                     MinimumRemainingValuesSolver, ForwardCheckingSolver, PropagationSolver>;
TYPED_TEST_SUITE(EveryEngineClass, EngineClasses);

} // namespace

TYPED_TEST(EveryEngineClass, ItsOwnSearchEqualsTheSearchASubclassGets) {
    // A solver of the class itself expands without a tree per cycle; a
    // subclass goes through expandNode. Both must see the same search,
    // cycle by cycle, and the subclass's hook one call per expansion.
    const std::vector<std::pair<Grid, unsigned int>> starts = {{builtin9(), 3000},
                                                               {builtin4(), 100},
                                                               {emptyGrid(16), 400},
                                                               {withCell(builtin9(), 0, 0, 9), 50},
                                                               {wide81(), 3}};
    for (const auto& [start, limit] : starts) {
        TypeParam own;
        CountedExpansion<TypeParam> sub;
        CycleLog ownLog;
        CycleLog subLog;
        own.setMonitor(&ownLog);
        sub.setMonitor(&subLog);
        for (Solver* solver : {static_cast<Solver*>(&own), static_cast<Solver*>(&sub)}) {
            solver->setEcho(nullptr);
            solver->setMaxIterations(limit);
        }
        const Grid ownResult = toGrid(own.solve(toSudoku(start)));
        const Grid subResult = toGrid(sub.solve(toSudoku(start)));
        SCOPED_TRACE("side " + std::to_string(start.side));
        EXPECT_EQ(subResult, ownResult);
        EXPECT_EQ(sub.getStatus(), own.getStatus());
        EXPECT_EQ(sub.numberOfIterations(), own.numberOfIterations());
        EXPECT_EQ(sub.numberOfNodesOfSolutionTree(), own.numberOfNodesOfSolutionTree());
        EXPECT_EQ(sub.usedMemoryToFindSolution(), own.usedMemoryToFindSolution());
        ASSERT_FALSE(ownLog.cycles.empty());
        EXPECT_TRUE(subLog.cycles == ownLog.cycles);
        const bool solved = ownLog.cycles.back().solution;
        EXPECT_EQ(sub.calls, ownLog.cycles.size() - (solved ? 1 : 0));
    }
}

TEST(FilledCells, EmptyingACellOfASearchedBoardIsSeen) {
    // Boards out of a search know that their first cells are filled; a cell
    // emptied afterwards, through a reference taken before or after, counts.
    BlindSolver solver;
    solver.setEcho(nullptr);
    solver.solve(toSudoku(builtin4()));
    Sudoku* result = solver.getSolvedSudoku();
    ASSERT_TRUE(result->check());
    unsigned int& early = (*result)(2, 3);
    int i = -1;
    int j = -1;
    EXPECT_FALSE(solver.getFirstBlockEmpty(result, &i, &j));
    early = 0;
    EXPECT_FALSE(result->check());
    ASSERT_TRUE(solver.getFirstBlockEmpty(result, &i, &j));
    EXPECT_EQ(i, 2);
    EXPECT_EQ(j, 3);
    (*result)(0, 1) = 0;
    ASSERT_TRUE(solver.getFirstBlockEmpty(result, &i, &j));
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 1);
    // A copy knows no more than its source.
    const Sudoku copy(*result);
    Sudoku second(copy);
    ASSERT_TRUE(solver.getFirstBlockEmpty(&second, &i, &j));
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 1);
}

namespace {

// A strategy whose open boards carry what they were taken to, with a hook
// that writes to every popped board before the strategy expands it: the
// children must then be those of the board as it now is.
template <class Strategy> class Scribbling : public Strategy {
public:
    explicit Scribbling(const char* name) : name(name) {}
    unsigned int expansions = 0;
    unsigned int differing = 0;

protected:
    Solver::Tree* expandNode(Sudoku* game) override {
        const unsigned int n = game->getDimension();
        // Empty the last filled cell in reading order.
        for (unsigned int k = n * n; k-- > 0;) {
            if (game->getTable().at(k / n, k % n) != 0) {
                (*game)(k / n, k % n) = 0;
                break;
            }
        }
        Sudoku plain(*game);
        const std::vector<Grid> expected = expandOnce(strategyNamed(name), plain);
        Solver::Tree* children = Strategy::expandNode(game);
        std::vector<Grid> got;
        for (unsigned int k = 0; k < children->size(); ++k) {
            got.push_back(toGrid(*children->at(k)));
        }
        ++expansions;
        differing += got != expected ? 1 : 0;
        return children;
    }

private:
    const char* name;
};

template <class Strategy>
void expectFreshChildrenOfWrittenBoards(const char* name, std::vector<Grid> starts) {
    for (const Grid& start : starts) {
        Scribbling<Strategy> solver(name);
        solver.setEcho(nullptr);
        solver.setMaxIterations(40);
        solver.solve(toSudoku(start));
        EXPECT_GT(solver.expansions, 2u) << name << ", side " << start.side;
        EXPECT_EQ(solver.differing, 0u) << name << ", side " << start.side;
    }
}

} // namespace

TEST(CarriedGrids, ABoardWrittenToAfterItWasMadeIsPropagatedAfresh) {
    // The propagation strategy's open boards carry their propagated grid.
    expectFreshChildrenOfWrittenBoards<PropagationSolver>(
        "propagation", {emptyGrid(9), emptyGrid(16), emptyGrid(4)});
}

TEST(CarriedGrids, ALogicBoardWrittenToAfterItWasMadeIsTakenToItsFixedPointAfresh) {
    // The logic strategy's open boards carry their fixed point: on sides 4, 9
    // and 16 as its bitset grid, on side 25 as the technique library's board.
    expectFreshChildrenOfWrittenBoards<LogicSolver>(
        "logic", {emptyGrid(9), emptyGrid(16), emptyGrid(4), emptyGrid(25)});
}

namespace {

// The strategies whose own search fills the first empty cell, rewrites its
// spares only where boards changed and lends the popped board.
template <class Strategy> class FirstEmptyCellClass : public ::testing::Test {};
using FirstEmptyCellClasses = ::testing::Types<BlindSolver, RestrictionSatisfactionSolver>;
TYPED_TEST_SUITE(FirstEmptyCellClass, FirstEmptyCellClasses);

} // namespace

TYPED_TEST(FirstEmptyCellClass, ItsSearchWithoutAMonitorEndsOnTheBoardItWouldWithOne) {
    // With no monitor, the strategy's own search turns a popped board into
    // its own last child, except where the search may end with it: the
    // last cycle, or any cycle while a stop flag may be raised. Whatever
    // cycle a search ends in, it returns the board a subclass's search
    // (which lends nothing and copies every board whole) returns, with the
    // same figures. The starts go deep and back up, so spares are rewritten
    // for parents far from the board they were; the wide side judges its
    // candidates one board at a time.
    struct Start {
        Grid grid;
        unsigned int lastLimit;
    };
    const Start starts[] = {{builtin4(), 30},   {builtin9(), 70},    {emptyGrid(4), 40},
                            {emptyGrid(9), 60}, {emptyGrid(16), 40}, {wide81(), 4}};
    for (const Start& start : starts) {
        for (unsigned int limit = 0; limit <= start.lastLimit; ++limit) {
            SCOPED_TRACE("side " + std::to_string(start.grid.side) + ", limit " +
                         std::to_string(limit));
            TypeParam own;
            CountedExpansion<TypeParam> sub;
            for (Solver* solver : {static_cast<Solver*>(&own), static_cast<Solver*>(&sub)}) {
                solver->setEcho(nullptr);
                solver->setMaxIterations(limit);
            }
            const Grid ownResult = toGrid(own.solve(toSudoku(start.grid)));
            const Grid subResult = toGrid(sub.solve(toSudoku(start.grid)));
            EXPECT_EQ(ownResult, subResult);
            EXPECT_EQ(toGrid(*own.getSolvedSudoku()), subResult);
            EXPECT_EQ(own.getStatus(), sub.getStatus());
            EXPECT_EQ(own.numberOfIterations(), sub.numberOfIterations());
            EXPECT_EQ(own.numberOfNodesOfSolutionTree(), sub.numberOfNodesOfSolutionTree());
        }
    }
    // A stop flag raised before the search ends it after its first cycle,
    // on the root, which must still be the board it was.
    for (const Grid& start : {builtin4(), builtin9(), emptyGrid(16)}) {
        const std::atomic<bool> stop{true};
        TypeParam own;
        own.setEcho(nullptr);
        own.setStopFlag(&stop);
        EXPECT_EQ(toGrid(own.solve(toSudoku(start))), start);
        EXPECT_EQ(own.getStatus(), kStatusInterrupted);
        EXPECT_EQ(own.numberOfIterations(), 1u);
    }
}
