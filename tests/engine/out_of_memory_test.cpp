// Searches that run out of memory: every strategy, with the allocation that fails moved through the
// whole search, must release every block it took and leave a solver that searches as before.
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "boards.h"
#include "boardunits.h"
#include "grid.h"
#include "strategies.h"

namespace {

// Blocks of the global allocator not yet given back, over all threads.
std::atomic<long> liveBlocks{0};
// On this thread: the allocations that still succeed before one fails, or
// -1 for none failing. Only the one allocation fails.
thread_local long allocationsBeforeFailure = -1;
// Allocations made on this thread.
thread_local long allocationsMade = 0;

} // namespace

void* operator new(std::size_t bytes) {
    if (allocationsBeforeFailure == 0) {
        allocationsBeforeFailure = -1;
        throw std::bad_alloc();
    }
    if (allocationsBeforeFailure > 0) {
        --allocationsBeforeFailure;
    }
    void* block = std::malloc(bytes != 0 ? bytes : 1);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    ++allocationsMade;
    ++liveBlocks;
    return block;
}

void operator delete(void* block) noexcept {
    if (block != nullptr) {
        --liveBlocks;
        std::free(block);
    }
}

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}

namespace {

using namespace support;

struct Outcome {
    bool threw = false;
    std::string status;
    unsigned int iterations = 0;
    unsigned int peak = 0;
    Grid result;
    long allocations = 0; // by the search
};

Outcome outcomeOf(const Solver& solver, const Sudoku& result) {
    Outcome o;
    o.status = solver.getStatus();
    o.iterations = solver.numberOfIterations();
    o.peak = solver.numberOfNodesOfSolutionTree();
    o.result = toGrid(result);
    return o;
}

// On a thread of its own, so that it starts with no recycled block: a search
// in which the allocation after `before` others fails (never for -1), then a
// second search of the same solver with nothing failing.
std::pair<Outcome, Outcome> searchFailingAt(const StrategyInfo& strategy, const Grid& start,
                                            unsigned int limit, long before) {
    std::pair<Outcome, Outcome> outcomes;
    std::thread([&] {
        std::unique_ptr<Solver> solver = strategy.create();
        solver->setEcho(nullptr);
        solver->setMaxIterations(limit);
        const Sudoku board = toSudoku(start);
        const long made = allocationsMade;
        allocationsBeforeFailure = before;
        try {
            const Sudoku result = solver->solve(board);
            allocationsBeforeFailure = -1;
            const long searched = allocationsMade - made;
            outcomes.first = outcomeOf(*solver, result);
            outcomes.first.allocations = searched;
        } catch (const std::bad_alloc&) {
            allocationsBeforeFailure = -1;
            outcomes.first.threw = true;
        }
        const Sudoku again = solver->solve(board);
        outcomes.second = outcomeOf(*solver, again);
    }).join();
    return outcomes;
}

class OutOfMemory : public ::testing::TestWithParam<const StrategyInfo*> {};

TEST_P(OutOfMemory, EveryFailedAllocationReleasesAllAndTheSolverSearchesAgain) {
    const std::pair<Grid, unsigned int> starts[] = {
        {builtin9(), 300}, {emptyGrid(16), 40}, {builtin4(), 100}};
    for (const auto& [start, limit] : starts) {
        SCOPED_TRACE("side " + std::to_string(start.side));
        // The geometry of a side is made once for the program and kept.
        const BoardUnits& units = BoardUnits::of(start.side);
        ASSERT_GT(units.peerCount(0), 0u);
        Outcome clean;
        {
            const Outcome first = searchFailingAt(*GetParam(), start, limit, -1).first;
            ASSERT_FALSE(first.threw);
            ASSERT_GT(first.allocations, 0);
            clean = first;
        }
        // What the outcome holds is all that is left of the search.
        const long liveAfterClean = liveBlocks.load();
        // Every early allocation (the stack and the first boards of each
        // size), then a spread over the rest of the search.
        const long step = clean.allocations > 128 ? clean.allocations / 64 : 1;
        for (long before = 0; before < clean.allocations; before += before < 64 ? 1 : step) {
            {
                const auto [failed, again] = searchFailingAt(*GetParam(), start, limit, before);
                EXPECT_TRUE(failed.threw) << "failing allocation " << before;
                EXPECT_EQ(again.status, clean.status) << before;
                EXPECT_EQ(again.iterations, clean.iterations) << before;
                EXPECT_EQ(again.peak, clean.peak) << before;
                EXPECT_EQ(again.result, clean.result) << before;
            }
            // The thread has ended: its recycled blocks are back as well.
            EXPECT_EQ(liveBlocks.load(), liveAfterClean) << "failing allocation " << before;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Strategies, OutOfMemory, ::testing::ValuesIn(strategies()),
                         [](const auto& info) { return identifier(*info.param); });

} // namespace
