// The recycling of memory blocks: boards, tables with their rows in place, and tree arrays, per
// thread.
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "blockpool.h"
#include "boards.h"
#include "grid.h"
#include "solver.h"
#include "strategyregistry.h"
#include "sudoku.h"

using namespace support;

TEST(Threads, SolversOnSeveralThreadsAgreeWithOneThread) {
    // Boards are recycled per thread; results handed from the searching
    // thread to another one and released there must stay intact.
    struct Job {
        const StrategyInfo* strategy;
        Grid start;
    };
    std::vector<Job> jobs;
    for (const StrategyInfo& info : strategyRegistry()) {
        jobs.push_back({&info, builtin9()});
        jobs.push_back({&info, emptyGrid(16)});
    }
    struct Outcome {
        unsigned int iterations = 0;
        unsigned int peak = 0;
        Grid board;
    };
    auto run = [](const Job& job) {
        std::unique_ptr<Solver> solver = job.strategy->create();
        solver->setEcho(nullptr);
        solver->setMaxIterations(5000);
        const Sudoku result = solver->solve(toSudoku(job.start));
        return Outcome{solver->numberOfIterations(), solver->numberOfNodesOfSolutionTree(),
                       toGrid(result)};
    };
    std::vector<Outcome> alone;
    for (const Job& job : jobs) {
        alone.push_back(run(job));
    }
    std::vector<Outcome> together(jobs.size());
    std::vector<std::unique_ptr<Solver>> kept(jobs.size());
    {
        std::vector<std::thread> threads;
        for (std::size_t k = 0; k < jobs.size(); ++k) {
            threads.emplace_back([&, k] {
                together[k] = run(jobs[k]);
                // A solver whose result board is released on another thread.
                kept[k] = jobs[k].strategy->create();
                kept[k]->setEcho(nullptr);
                kept[k]->setMaxIterations(50);
                kept[k]->solve(toSudoku(jobs[k].start));
            });
        }
        for (std::thread& t : threads) {
            t.join();
        }
    }
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        EXPECT_EQ(together[k].iterations, alone[k].iterations) << k;
        EXPECT_EQ(together[k].peak, alone[k].peak) << k;
        EXPECT_EQ(together[k].board, alone[k].board) << k;
        EXPECT_EQ(kept[k]->getSolvedSudoku()->getDimension(), jobs[k].start.side);
    }
    kept.clear();
}

TEST(RecycledBoards, RowsStayRightWhateverSidesCameBefore) {
    // Boards of many sides made and released in turn, new ones and copies,
    // on this thread and on another: every cell read through its row equals
    // what was written, and copies are independent.
    std::mt19937 random(11);
    const unsigned int sides[] = {0, 1, 2, 3, 4, 5, 8, 9, 16, 25, 31};
    auto round = [&random, &sides] {
        std::vector<std::unique_ptr<Sudoku>> live;
        for (int step = 0; step < 400; ++step) {
            if (!live.empty() && random() % 3 == 0) {
                live.erase(live.begin() + random() % live.size());
                continue;
            }
            const unsigned int side = sides[random() % (sizeof(sides) / sizeof(sides[0]))];
            std::unique_ptr<Sudoku> board(new Sudoku(side));
            for (unsigned int k = 0; k < side * side; ++k) {
                (*board)(k / side, k % side) = k * 7 + side;
            }
            std::unique_ptr<Sudoku> copy(new Sudoku(*board));
            (*board)(0, 0) = 0xffffu * (side != 0);
            for (unsigned int k = 1; k < side * side; ++k) {
                ASSERT_EQ(copy->getTable().at(k / side, k % side), k * 7 + side) << side;
                ASSERT_EQ(board->getTable().at(k / side, k % side), k * 7 + side) << side;
            }
            if (side != 0) {
                ASSERT_EQ(copy->getTable().at(0, 0), side);
            }
            live.push_back(std::move(board));
            live.push_back(std::move(copy));
        }
    };
    round();
    std::thread other(round);
    other.join();
    round();
}

TEST(ArrayBlocks, AFinishedArrayServesTheNextOfItsSizeAndNoBoard) {
    // On a thread of its own, so that its lists start empty.
    std::thread([] {
        blockpool::ArrayAllocator<Sudoku*> arrays;
        Sudoku** first = arrays.allocate(16);
        arrays.deallocate(first, 16);
        // A board block of the same size comes from the other lists.
        void* board = blockpool::acquire(16 * sizeof(Sudoku*));
        EXPECT_NE(board, static_cast<void*>(first));
        Sudoku** second = arrays.allocate(16);
        EXPECT_EQ(second, first);
        // Another size takes another block.
        Sudoku** larger = arrays.allocate(32);
        EXPECT_NE(larger, first);
        arrays.deallocate(larger, 32);
        arrays.deallocate(second, 16);
        blockpool::release(board, 16 * sizeof(Sudoku*));
    }).join();
}

TEST(ArrayBlocks, TreesOfASearchKeepTheirPointersWhateverArraysCameBefore) {
    // Trees grown past several sizes and dropped in turn, as a subclass's
    // search makes them: each keeps exactly what was inserted.
    std::mt19937 random(5);
    std::vector<std::unique_ptr<Sudoku>> boards;
    for (int k = 0; k < 64; ++k) {
        boards.emplace_back(new Sudoku(4));
    }
    for (int round = 0; round < 200; ++round) {
        Solver::Tree tree;
        const unsigned int count = random() % 64;
        for (unsigned int k = 0; k < count; ++k) {
            tree.insert(boards[k].get());
        }
        Solver::Tree copy(tree);
        ASSERT_EQ(tree.size(), count);
        for (unsigned int k = 0; k < count; ++k) {
            ASSERT_EQ(tree.at(k), boards[k].get());
            ASSERT_EQ(copy.at(k), boards[k].get());
        }
        copy += tree;
        ASSERT_EQ(copy.size(), 2 * count);
    }
}
