// The batch runner: input order whatever the jobs, stops, counts and errors.
#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "batchrunner.h"
#include "sample_boards.h"
#include "solutioncheck.h"
#include "strategyregistry.h"

namespace {

// Writes the cells row by row with no separator, so a 4 x 4 board gives 16 characters and a 9 x 9
// board 81. The length test on finalBoard counts on one character per cell, which holds for values
// 0 to 9.
std::string digits(const Sudoku& board) {
    std::string text;
    for (unsigned int i = 0; i < board.getDimension(); ++i) {
        for (unsigned int j = 0; j < board.getDimension(); ++j) {
            text += std::to_string(board.getTable().at(i, j));
        }
    }
    return text;
}

// A set that mixes sides, outcomes and lengths, so that jobs finish out of order.
class BatchTest : public ::testing::Test {
protected:
    // The order of the texts matters, since tests pick puzzles by index: 0, 3 and 7 are kPuzzle9,
    // 1 and 6 are kPuzzle4, 2 repeats a 1 in its first line, 4 is already solved and 5 is empty.
    BatchTest() {
        const char* texts[] = {kPuzzle9, kPuzzle4,   "11../..../..../....",
                               kPuzzle9, kSolution4, "..../..../..../....",
                               kPuzzle4, kPuzzle9};
        for (const char* text : texts) {
            boards.push_back(std::make_unique<Sudoku>(boardFromText(text)));
            // Origins count from 1, so puzzles[0] is "set:1". The raw pointer stays good while
            // boards grows, because the vector moves its unique_ptrs and not the Sudoku objects
            // they own.
            puzzles.push_back({"set:" + std::to_string(puzzles.size() + 1), boards.back().get()});
        }
        for (const StrategyInfo& info : strategyRegistry()) {
            // Strategies run at their own default limits here; a test that needs other limits
            // replaces the list or passes its own.
            strategies.push_back({&info, info.defaultLimit});
        }
    }

    // Owns the boards that puzzles points to, so it must outlive any run over puzzles.
    std::vector<std::unique_ptr<Sudoku>> boards;
    std::vector<BatchPuzzle> puzzles;
    std::vector<BatchStrategy> strategies;
};

} // namespace

TEST_F(BatchTest, RowsComeInInputOrderAndAlikeWhateverTheJobs) {
    std::vector<std::vector<ComparisonRow>> runs;
    // One worker, fewer workers than puzzles, as many as the eight puzzles, and far more.
    for (unsigned int jobs : {1u, 3u, 8u, 64u}) {
        BatchSettings settings;
        settings.jobs = jobs;
        std::vector<ComparisonRow> sunk;
        // Both callbacks must run on the thread that called runBatch. That is why sunk and
        // lastDone are changed below without a lock.
        const std::thread::id caller = std::this_thread::get_id();
        std::size_t lastDone = 0;
        runs.push_back(runBatch(
            puzzles, strategies, settings,
            [&](const ComparisonRow& row) {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                sunk.push_back(row);
            },
            [&](std::size_t done, std::size_t total) {
                // Searches done, of all of them once the input is read.
                EXPECT_EQ(std::this_thread::get_id(), caller);
                EXPECT_TRUE(total == 0 || total == puzzles.size() * strategies.size()) << total;
                // A report may repeat a count but must not go back, and after the run the last one
                // must have reached the full count.
                EXPECT_GE(done, lastDone);
                lastDone = done;
            }));
        EXPECT_EQ(lastDone, puzzles.size() * strategies.size()) << jobs << " jobs";

        const std::vector<ComparisonRow>& rows = runs.back();
        ASSERT_EQ(rows.size(), puzzles.size() * strategies.size()) << jobs << " jobs";
        // An ASSERT and not an EXPECT, because the loop below indexes sunk by the positions of
        // rows.
        ASSERT_EQ(sunk.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Rows go puzzle by puzzle, with the strategies in order inside a puzzle. With five
            // strategies, row 7 would be puzzle index 1 (7 / 5) and strategy index 2 (7 % 5).
            EXPECT_EQ(rows[i].origin, puzzles[i / strategies.size()].origin);
            EXPECT_EQ(rows[i].strategy, strategies[i % strategies.size()].info->name);
            EXPECT_EQ(sunk[i].origin, rows[i].origin);
            EXPECT_EQ(sunk[i].strategy, rows[i].strategy);
        }
    }
    for (const std::vector<ComparisonRow>& rows : runs) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The run with one job comes first and serves as the reference. The seconds are left
            // out of the comparison, since they differ from run to run.
            const ComparisonRow& a = runs.front()[i];
            EXPECT_EQ(rows[i].status, a.status) << i;
            EXPECT_EQ(rows[i].iterations, a.iterations) << i;
            EXPECT_EQ(rows[i].peakNodes, a.peakNodes) << i;
            EXPECT_EQ(rows[i].memoryBytes, a.memoryBytes) << i;
            EXPECT_EQ(rows[i].valid, a.valid) << i;
            EXPECT_EQ(rows[i].givens, a.givens) << i;
        }
    }
}

TEST_F(BatchTest, EachLimitGoesToItsStrategy) {
    // The two limits differ so that a mix-up shows: were they swapped, the rows would count 11 and
    // 7 iterations instead of 7 and 11. This needs a puzzle that neither search finishes within
    // its limit.
    strategies = {{findStrategy("blind"), 5}, {findStrategy("constraint"), 9}};
    BatchSettings settings;
    settings.jobs = 4;
    const std::vector<ComparisonRow> rows = runBatch({puzzles[0]}, strategies, settings);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].limit, 5u);
    EXPECT_EQ(rows[0].iterations, 7u); // the limit plus 2
    EXPECT_EQ(rows[1].limit, 9u);
    EXPECT_EQ(rows[1].iterations, 11u);
}

TEST_F(BatchTest, SolutionTextAndCountComeFromTheCallbacks) {
    // Atomic, so that the count holds even if several of the 8 jobs call the callback at the same
    // time.
    std::atomic<unsigned int> countCalls{0};
    BatchSettings settings;
    settings.jobs = 8;
    settings.formatSolution = digits;
    settings.finalBoards = true;
    settings.countSolutions = [&](const Sudoku& board, const std::atomic<bool>*) {
        ++countCalls;
        // Returns the number of givens instead of a count of solutions. It is cheap and differs
        // between most of the boards (0 for the empty one, 2 for the one with two 1s), so a result
        // put on another puzzle's rows would be noticed.
        return std::optional<unsigned int>(countGivens(board));
    };
    const std::vector<ComparisonRow> rows = runBatch(puzzles, strategies, settings);
    ASSERT_EQ(rows.size(), puzzles.size() * strategies.size());
    EXPECT_EQ(countCalls.load(), puzzles.size()) << "one count per puzzle";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].solutions, countGivens(*puzzles[i / strategies.size()].board)) << i;
        // A final board for every row, a solution only for a solved one.
        ASSERT_TRUE(rows[i].finalBoard.has_value()) << i;
        // digits gives one character per cell on sides 4 and 9, so the text is as long as the
        // board has cells.
        EXPECT_EQ(rows[i].finalBoard->size(), rows[i].side * rows[i].side);
        EXPECT_EQ(rows[i].solution.has_value(), rows[i].outcome == Outcome::Solved) << i;
        if (rows[i].solution) {
            EXPECT_EQ(*rows[i].solution, *rows[i].finalBoard) << i;
        }
    }
    // puzzle 2 (the 4 x 4), most-restricted: its solution.
    EXPECT_EQ(rows[strategies.size() + 2].solution, "1234341243212143");
}

TEST_F(BatchTest, AStopBeforeTheRunRunsNothing) {
    std::atomic<bool> stop{true};
    BatchSettings settings;
    settings.jobs = 4;
    settings.stop = &stop;
    // No rows at all, not even interrupted ones. runComparison called directly with a raised flag
    // would still make a row, so the batch has to look at the flag before it starts a search.
    EXPECT_TRUE(runBatch(puzzles, strategies, settings).empty());
}

TEST_F(BatchTest, AStopEndsTheSearchesUnderWayAndKeepsTheOrder) {
    // Blind searches that would run for ages, after one quick puzzle.
    const std::vector<BatchPuzzle> slow = {puzzles[1], puzzles[0], puzzles[3], puzzles[7]};
    const std::vector<BatchStrategy> blind = {
        {findStrategy("blind"), std::numeric_limits<unsigned int>::max()}};
    std::atomic<bool> stop{false};
    BatchSettings settings;
    // With two jobs, one can finish the quick 4 x 4 puzzle while the other is inside a 9 x 9
    // search, which is the search that the stop has to end.
    settings.jobs = 2;
    settings.stop = &stop;
    // The row callback raises the flag at the first row. Rows go out in input order, so that row
    // belongs to the quick puzzle, which has to be first in the list for the stop to come early.
    const std::vector<ComparisonRow> rows =
        runBatch(slow, blind, settings, [&](const ComparisonRow&) { stop = true; });
    // The second job's search is under way when the first row arrives,
    // unless the machine has not even started that job by then: then it
    // never starts, which is right too.
    ASSERT_GE(rows.size(), 1u);
    // At most three: the quick puzzle, the search the other job has under way, and one that the
    // first job took up before the callback raised the flag. The fourth puzzle must not start.
    EXPECT_LE(rows.size(), 3u) << "no search starts after the stop";
    EXPECT_EQ(rows[0].origin, slow[0].origin);
    EXPECT_EQ(rows[0].status, kStatusSolved);
    // The rows after the first follow the input without a gap, so a stopped batch is a beginning
    // of the full result.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].origin, slow[i].origin);
        EXPECT_EQ(rows[i].status, kStatusInterrupted);
    }
}

TEST_F(BatchTest, AFailingJobStopsTheBatchAndItsErrorReachesTheCaller) {
    BatchSettings settings;
    settings.jobs = 4;
    // The error comes from a callback and not from a search. An exception inside a search becomes
    // a failed row, but this one has to end the batch and come out of runBatch.
    settings.formatSolution = [](const Sudoku& board) -> std::string {
        if (board.getDimension() == 4) {
            throw std::runtime_error("no text for this board");
        }
        return "";
    };
    EXPECT_THROW(runBatch(puzzles, strategies, settings), std::runtime_error);
}

TEST(Batch, NothingToRun) {
    std::size_t calls = 0;
    // The row callback is null here; with no puzzles there is no row to hand to it.
    const auto rows = runBatch({}, {{findStrategy("blind"), 10}}, BatchSettings{}, nullptr,
                               [&](std::size_t done, std::size_t total) {
                                   // Progress is still reported once, as 0 of 0, so a caller that
                                   // draws it gets a closing call even for empty input.
                                   ++calls;
                                   EXPECT_EQ(done, 0u);
                                   EXPECT_EQ(total, 0u);
                               });
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(calls, 1u);
}

TEST_F(BatchTest, AThreadThatCannotStartLeavesTheOthersToGoOnWithOneWarning) {
    BatchSettings all;
    all.jobs = 4;
    // The run with all its threads gives the rows that the runs short of threads must match.
    const std::vector<ComparisonRow> expected = runBatch(puzzles, strategies, all);
    struct Case {
        std::size_t startable; // threads the machine lets start
        const char* warning;
    };
    for (const Case& c : {Case{2, "could start 2 of 4 worker threads; going on with 2"},
                          Case{0, "cannot start a worker thread; running the searches on one"}}) {
        SCOPED_TRACE(c.startable);
        BatchSettings settings;
        settings.jobs = 4;
        // Asked with the index of the thread to start. With startable 2, indexes 0 and 1 pass and
        // 2 and 3 are refused; with 0 none starts, and the searches must still all be run.
        settings.mayStartThread = [&](std::size_t index) { return index < c.startable; };
        std::vector<std::string> warnings;
        settings.warning = [&](const std::string& w) { warnings.push_back(w); };
        const std::vector<ComparisonRow> rows = runBatch(puzzles, strategies, settings);
        // Comparing whole vectors checks the text and also that there was exactly one warning, not
        // one for each refused thread.
        EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].origin, expected[i].origin) << i;
            EXPECT_EQ(rows[i].strategy, expected[i].strategy) << i;
            EXPECT_EQ(rows[i].iterations, expected[i].iterations) << i;
        }
    }
}

TEST_F(BatchTest, AStreamIsReadAsTheSearchesNeedItWithinItsWindow) {
    // A source of many puzzles that tells how far ahead of the rows it is read.
    std::size_t read = 0;
    // With a single strategy a puzzle makes one row, so read - written is the number of puzzles
    // read whose rows have not come out yet.
    std::size_t written = 0;
    std::size_t widest = 0;
    const std::size_t total = 500;
    // Guards read, written and widest, which the source and the row callback share and may touch
    // from different threads.
    std::mutex guard;
    const PuzzleSource source = [&](StreamPuzzle& puzzle, std::vector<std::string>& messages) {
        std::lock_guard<std::mutex> lock(guard);
        if (read == total) {
            return false;
        }
        // Tested before read goes up, so it fires at 7, 107, 207, 307 and 407, which makes the
        // five notes expected below. The note "set:7: rejected" travels with the puzzle named
        // "set:8".
        if (read % 100 == 7) {
            messages.push_back("set:" + std::to_string(read) + ": rejected");
        }
        puzzle.origin = "set:" + std::to_string(++read);
        puzzle.board = std::make_unique<Sudoku>(boardFromText(kPuzzle4));
        // Taken after read went up, so the puzzle being handed over counts as read ahead.
        widest = std::max(widest, read - written);
        return true;
    };
    BatchSettings settings;
    settings.jobs = 3;
    // Far below the 500 puzzles, so that a source read without restraint would break the bound at
    // the end, which is 2 * 8 + 1 = 17.
    settings.window = 8;
    std::vector<std::string> origins;
    std::vector<std::string> notes;
    const std::vector<BatchStrategy> one = {{findStrategy("mrv"), 1000}};
    const std::size_t puzzles = runStream(
        source, one, settings,
        [&](const ComparisonRow& row) {
            std::lock_guard<std::mutex> lock(guard);
            ++written;
            origins.push_back(row.origin);
        },
        [&](const std::string& note) { notes.push_back(note); });
    // The return value counts the puzzles delivered; the five rejected entries come as notes and
    // are not in it.
    EXPECT_EQ(puzzles, total);
    ASSERT_EQ(origins.size(), total);
    for (std::size_t i = 0; i < total; ++i) {
        ASSERT_EQ(origins[i], "set:" + std::to_string(i + 1));
    }
    EXPECT_EQ(notes.size(), 5u);
    EXPECT_EQ(notes.front(), "set:7: rejected");
    // The window, the puzzle being read, and the rows of the window the
    // writer has taken but not yet handed out.
    EXPECT_LE(widest, 2 * settings.window + 1) << "the read-ahead is bounded";
}

// A source that fails (a read error of its file) ends the input there: every
// puzzle read before it still runs and its rows go out in order, whatever
// the jobs, and then the error reaches the caller.
TEST_F(BatchTest, ASourceThatThrowsEndsTheInputAfterTheRowsReadBeforeIt) {
    for (unsigned int jobs : {1u, 4u}) {
        SCOPED_TRACE(jobs);
        const std::size_t good = 20;
        std::size_t read = 0;
        const PuzzleSource source = [&](StreamPuzzle& puzzle, std::vector<std::string>&) {
            // The first 20 calls deliver a puzzle and the next one throws, so the error comes
            // after good input and not in place of it.
            if (read == good) {
                throw std::runtime_error("cannot read 'set': Input/output error");
            }
            puzzle.origin = "set:" + std::to_string(++read);
            puzzle.board = std::make_unique<Sudoku>(boardFromText(kPuzzle9));
            return true;
        };
        BatchSettings settings;
        settings.jobs = jobs;
        // Smaller than the 20 puzzles, so they cannot all be held at once while the input is read
        // to its failing end.
        settings.window = 8;
        const std::vector<BatchStrategy> two = {{findStrategy("mrv"), 100000},
                                                {findStrategy("propagation"), 100000}};
        std::vector<std::string> rows;
        std::mutex guard;
        try {
            runStream(source, two, settings, [&](const ComparisonRow& row) {
                std::lock_guard<std::mutex> lock(guard);
                EXPECT_EQ(row.outcome, Outcome::Solved) << row.origin;
                rows.push_back(row.origin + " " + row.strategy);
            });
            // Reached when runStream returns normally, which would mean that the error was
            // swallowed.
            ADD_FAILURE() << "the source's error did not reach the caller";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "cannot read 'set': Input/output error");
        }
        ASSERT_EQ(rows.size(), 2 * good);
        for (std::size_t i = 0; i < good; ++i) {
            // Two rows per puzzle in the order of the strategies: for i = 3, rows 6 and 7 both
            // belong to "set:4", first mrv and then propagation.
            EXPECT_EQ(rows[2 * i], "set:" + std::to_string(i + 1) + " mrv");
            EXPECT_EQ(rows[2 * i + 1], "set:" + std::to_string(i + 1) + " propagation");
        }
    }
}
