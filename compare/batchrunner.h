// Runs many (puzzle, strategy) comparisons on worker threads, reading the
// puzzles as the searches need them, and hands the rows back in input order.
#ifndef QUADREL_COMPARE_BATCHRUNNER_H
#define QUADREL_COMPARE_BATCHRUNNER_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comparison.h"

// One puzzle of a batch; the batch reads it from every worker, never writes it.
struct BatchPuzzle {
    std::string origin;
    const Sudoku* board;
};

// One puzzle of a stream, owned by the batch once read.
struct StreamPuzzle {
    std::string origin;
    std::unique_ptr<Sudoku> board;
};

// Gives the next puzzle of a stream into `puzzle` and returns true, or
// returns false at the end of the stream. What it rejects on the way it
// appends to `messages` (one line each, in input order). Called by one
// thread at a time, a worker or the calling thread, never the same
// thread twice at once; an exception ends the batch and reaches the caller.
using PuzzleSource = std::function<bool(StreamPuzzle& puzzle, std::vector<std::string>& messages)>;

// One strategy of a batch with the iteration limit it runs at.
struct BatchStrategy {
    const StrategyInfo* info;
    unsigned int limit;
};

// Called on the calling thread with one line of warning (no program name).
using WarningSink = std::function<void(const std::string& warning)>;

struct BatchSettings {
    unsigned int jobs = 1;
    // Raised from anywhere (a signal handler too): the searches under way end
    // at once, no new one starts.
    const std::atomic<bool>* stop = nullptr;
    // The time and memory budget of every search (see SearchBudget); 0 for none.
    double timeLimit = 0;
    std::uint64_t memoryLimit = 0;
    // When set, fills the solution of each solved row from its final board,
    // and with `finalBoards` each row's finalBoard.
    std::function<std::string(const Sudoku&)> formatSolution;
    bool finalBoards = false;
    // When set, fills each row's solutions, once per puzzle; an empty result
    // (a stopped or abandoned count) leaves it empty.
    std::function<std::optional<unsigned int>(const Sudoku&, const std::atomic<bool>*)>
        countSolutions;
    // Told once when fewer worker threads than asked for could be started;
    // the batch goes on with those it has (on the calling thread when none).
    WarningSink warning;
    // Puzzles read but not yet handed out, at most: the read-ahead that
    // bounds the memory of a stream whatever its length. 0 picks
    // 64 per job, 256 at least.
    std::size_t window = 0;
    // A test seam: whether worker thread `index` may be started (a machine
    // that cannot start more threads refuses it).
    std::function<bool(std::size_t index)> mayStartThread;
};

// Called on the calling thread: each row once, in input order (puzzles in
// order, and for each puzzle the strategies in order), in batches of the
// rows ready at once.
using RowSink = std::function<void(const ComparisonRow&)>;
// Called on the calling thread with the messages of the source, in input order.
using MessageSink = std::function<void(const std::string& message)>;
// Called on the calling thread a few times a second and once at the end:
// searches (puzzle x strategy) done, and of how many; the total is 0 while
// the stream is still being read.
using ProgressSink = std::function<void(std::size_t done, std::size_t total)>;

// Runs every strategy on every puzzle that `source` gives with
// `settings.jobs` worker threads, each with solvers of its own, and hands
// every row to `sink` as soon as it and every row before it are done; rows
// are not kept. After a stop the rows are those of the searches that ran,
// interrupted ones included, still in input order. A search that throws is
// a row with the outcome Failed. An exception of `source` ends the input
// there: the puzzles read before it run, their rows go to `sink`, and then
// it is thrown on. Returns the number of puzzles run.
std::size_t runStream(const PuzzleSource& source, const std::vector<BatchStrategy>& strategies,
                      const BatchSettings& settings, const RowSink& sink,
                      const MessageSink& messages = nullptr,
                      const ProgressSink& progress = nullptr);

// The same over a vector of puzzles; returns the rows too.
std::vector<ComparisonRow> runBatch(const std::vector<BatchPuzzle>& puzzles,
                                    const std::vector<BatchStrategy>& strategies,
                                    const BatchSettings& settings, const RowSink& sink = nullptr,
                                    const ProgressSink& progress = nullptr);

#endif
