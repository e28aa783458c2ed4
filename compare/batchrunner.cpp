// Runs many (puzzle, strategy) comparisons on worker threads and hands the
// rows back in input order.
#include "batchrunner.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace {

// The shared state of one batch. Work items are numbered in input order:
// for each puzzle, one per strategy, then one for the solution count when
// it is asked for. Workers take the next number; results wait in their
// slot until every earlier row has been handed out.
class Batch {
public:
    Batch(const std::vector<BatchPuzzle>& puzzles, const std::vector<BatchStrategy>& strategies,
          const BatchSettings& settings)
        : puzzles(puzzles), strategies(strategies), settings(settings),
          counting(static_cast<bool>(settings.countSolutions)),
          perPuzzle(strategies.size() + (counting ? 1 : 0)), items(puzzles.size() * perPuzzle),
          rows(puzzles.size() * strategies.size()), counts(puzzles.size()),
          counted(puzzles.size(), false), remaining(puzzles.size(), perPuzzle) {}

    std::vector<ComparisonRow> run(const RowSink& sink, const ProgressSink& progress) {
        const std::size_t jobs = std::min<std::size_t>(std::max(settings.jobs, 1u), items);
        std::vector<std::thread> workers;
        {
            // A worker may end before the others start: count each before it runs.
            std::lock_guard<std::mutex> lock(mutex);
            for (std::size_t i = 0; i < jobs; ++i) {
                try {
                    workers.emplace_back([this] { work(); });
                    ++running;
                } catch (const std::system_error&) {
                    break;
                }
            }
        }
        if (workers.size() < jobs && settings.warning) {
            settings.warning(workers.empty()
                                 ? "cannot start a worker thread; running the searches on one"
                                 : "could start " + std::to_string(workers.size()) + " of " +
                                       std::to_string(jobs) + " worker threads; going on with " +
                                       std::to_string(workers.size()));
        }
        if (workers.empty()) {
            // The calling thread does the work, then hands out the rows.
            ++running;
            work();
        }

        std::vector<ComparisonRow> result;
        for (bool finished = false; !finished;) {
            std::vector<ComparisonRow> ready;
            std::size_t done = 0;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait_for(lock, std::chrono::milliseconds(100),
                                 [this] { return running == 0 || isReady(emitted); });
                while (isReady(emitted)) {
                    ready.push_back(take(emitted++));
                }
                finished = running == 0;
                done = puzzlesDone;
            }
            deliver(ready, result, sink);
            if (progress) {
                progress(done, puzzles.size());
            }
        }
        for (std::thread& worker : workers) {
            worker.join();
        }
        if (error) {
            std::rethrow_exception(error);
        }

        // After a stop: what ran, in order, past the first gap.
        std::vector<ComparisonRow> rest;
        for (; emitted < rows.size(); ++emitted) {
            if (rows[emitted]) {
                rest.push_back(take(emitted));
            }
        }
        deliver(rest, result, sink);
        return result;
    }

private:
    bool stopping() const {
        return failed.load() || (settings.stop != nullptr && settings.stop->load());
    }

    void work() {
        try {
            for (std::size_t item = next++; item < items && !stopping(); item = next++) {
                runItem(item);
            }
        } catch (...) {
            std::lock_guard<std::mutex> lock(mutex);
            if (!error) {
                error = std::current_exception();
            }
            failed = true;
        }
        std::lock_guard<std::mutex> lock(mutex);
        --running;
        changed.notify_one();
    }

    void runItem(std::size_t item) {
        const std::size_t p = item / perPuzzle;
        const std::size_t s = item % perPuzzle;
        const BatchPuzzle& puzzle = puzzles[p];
        if (s < strategies.size()) {
            std::unique_ptr<Sudoku> finalBoard;
            const bool wantBoard = static_cast<bool>(settings.formatSolution);
            SearchBudget budget;
            budget.limit = strategies[s].limit;
            budget.timeLimit = settings.timeLimit;
            budget.memoryLimit = settings.memoryLimit;
            ComparisonRow row =
                runComparison(*strategies[s].info, *puzzle.board, budget, puzzle.origin,
                              settings.stop, nullptr, wantBoard ? &finalBoard : nullptr);
            if (wantBoard && finalBoard) {
                std::string text = settings.formatSolution(*finalBoard);
                if (row.outcome == Outcome::Solved) {
                    row.solution = text;
                }
                if (settings.finalBoards) {
                    row.finalBoard = std::move(text);
                }
            }
            std::lock_guard<std::mutex> lock(mutex);
            rows[p * strategies.size() + s] = std::move(row);
            finishItem(p);
        } else {
            std::optional<unsigned int> count =
                settings.countSolutions(*puzzle.board, settings.stop);
            std::lock_guard<std::mutex> lock(mutex);
            counts[p] = count;
            counted[p] = true;
            finishItem(p);
        }
    }

    // Under the lock.
    void finishItem(std::size_t puzzle) {
        if (--remaining[puzzle] == 0) {
            ++puzzlesDone;
        }
        changed.notify_one();
    }

    // Under the lock: row `index` and, when counting, its puzzle's count are in.
    bool isReady(std::size_t index) const {
        return index < rows.size() && rows[index] &&
               (!counting || counted[index / strategies.size()]);
    }

    // Under the lock, or after the workers have ended.
    ComparisonRow take(std::size_t index) {
        ComparisonRow row = std::move(*rows[index]);
        rows[index].reset();
        row.solutions = counts[index / strategies.size()];
        return row;
    }

    static void deliver(std::vector<ComparisonRow>& ready, std::vector<ComparisonRow>& result,
                        const RowSink& sink) {
        for (ComparisonRow& row : ready) {
            if (sink) {
                sink(row);
            }
            result.push_back(std::move(row));
        }
    }

    const std::vector<BatchPuzzle>& puzzles;
    const std::vector<BatchStrategy>& strategies;
    const BatchSettings& settings;
    const bool counting;
    const std::size_t perPuzzle;
    const std::size_t items;

    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};

    std::mutex mutex;
    std::condition_variable changed;
    // Guarded by `mutex`.
    std::vector<std::optional<ComparisonRow>> rows;
    std::vector<std::optional<unsigned int>> counts;
    std::vector<bool> counted;
    std::vector<std::size_t> remaining;
    std::size_t puzzlesDone = 0;
    std::size_t running = 0;
    std::exception_ptr error;
    // Used by the calling thread only.
    std::size_t emitted = 0;
};

} // namespace

std::vector<ComparisonRow> runBatch(const std::vector<BatchPuzzle>& puzzles,
                                    const std::vector<BatchStrategy>& strategies,
                                    const BatchSettings& settings, const RowSink& sink,
                                    const ProgressSink& progress) {
    if (puzzles.empty() || strategies.empty()) {
        if (progress) {
            progress(0, puzzles.size());
        }
        return {};
    }
    return Batch(puzzles, strategies, settings).run(sink, progress);
}
