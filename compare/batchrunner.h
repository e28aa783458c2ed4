// Runs many (puzzle, strategy) comparisons on worker threads and hands the
// rows back in input order.
#ifndef QUADREL_COMPARE_BATCHRUNNER_H
#define QUADREL_COMPARE_BATCHRUNNER_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "comparison.h"

// One puzzle of a batch; the batch reads it from every worker, never writes it.
struct BatchPuzzle {
    std::string origin;
    const Sudoku* board;
};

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
    // (a stopped count) leaves it empty.
    std::function<std::optional<unsigned int>(const Sudoku&, const std::atomic<bool>*)>
        countSolutions;
    // Told once when fewer worker threads than asked for could be started;
    // the batch goes on with those it has (on the calling thread when none).
    WarningSink warning;
};

// Called on the calling thread: each row once, in input order (puzzles in
// order, and for each puzzle the strategies in order).
using RowSink = std::function<void(const ComparisonRow&)>;
// Called on the calling thread a few times a second and once at the end:
// puzzles whose every row is done, of the total.
using ProgressSink = std::function<void(std::size_t done, std::size_t total)>;

// Runs every strategy on every puzzle with `settings.jobs` worker threads,
// each with solvers of its own, and returns the rows in input order. After a
// stop the rows are those of the searches that ran, interrupted ones included,
// still in input order. A search that throws is a row with the outcome Failed.
std::vector<ComparisonRow> runBatch(const std::vector<BatchPuzzle>& puzzles,
                                    const std::vector<BatchStrategy>& strategies,
                                    const BatchSettings& settings, const RowSink& sink = nullptr,
                                    const ProgressSink& progress = nullptr);

#endif
