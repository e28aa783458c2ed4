// Runs many (puzzle, strategy) comparisons on worker threads, reading the
// puzzles as the searches need them, and hands the rows back in input order.
#include "batchrunner.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// Rows done between two wake-ups of the writer at most (half the window when
// that is less); it wakes on its own every kWriterTick besides, so that a
// slow stream still flows, and when the window is full.
constexpr std::size_t kBatchRows = 256;
constexpr auto kWriterTick = std::chrono::milliseconds(20);
constexpr auto kProgressTick = std::chrono::milliseconds(100);
// How often a waiting worker looks at the stop flag (a signal cannot notify).
constexpr auto kWorkerTick = std::chrono::milliseconds(50);
constexpr std::size_t kWindowPerJob = 64;
// With few jobs a wider window than 64 a job lets the writer take its rows
// in larger batches: fewer wake-ups and thread switches a row when the
// searches are short, for a few hundred kilobytes at most.
constexpr std::size_t kLeastWindow = 256;
constexpr std::size_t kReadChunk = 16;

// One puzzle read from the stream, with the results of its work items: one
// per strategy, then one for the solution count when it is asked for.
struct Slot {
    StreamPuzzle puzzle;
    std::vector<std::optional<ComparisonRow>> rows;
    std::optional<unsigned int> count;
    bool counted = false;
    std::size_t handedOut = 0; // work items taken by workers
    std::size_t emitted = 0;   // rows handed to the sink
};

// The shared state of one stream. Workers take the next work item of the
// newest puzzle, or read the next puzzle when every item is taken and the
// window allows; the calling thread hands out the rows of the oldest
// puzzles in order and drops a puzzle once its rows are out.
class Stream {
public:
    Stream(const PuzzleSource& source, const std::vector<BatchStrategy>& strategies,
           const BatchSettings& settings)
        : source(source), strategies(strategies), settings(settings),
          counting(static_cast<bool>(settings.countSolutions)),
          perPuzzle(strategies.size() + (counting ? 1 : 0)),
          window(settings.window != 0
                     ? settings.window
                     : std::max(kLeastWindow, kWindowPerJob * std::max(settings.jobs, 1u))),
          batchRows(std::max<std::size_t>(1, std::min(kBatchRows, window / 2))) {}

    std::size_t run(const RowSink& sink, const MessageSink& messages,
                    const ProgressSink& progress) {
        const std::size_t jobs = std::max(settings.jobs, 1u);
        std::vector<std::thread> workers;
        {
            // A worker may end before the others start: count each before it runs.
            std::lock_guard<std::mutex> lock(mutex);
            for (std::size_t i = 0; i < jobs; ++i) {
                if (settings.mayStartThread && !settings.mayStartThread(i)) {
                    break;
                }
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
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++running;
            }
            work();
        }

        auto lastProgress = std::chrono::steady_clock::now();
        for (bool finished = false; !finished;) {
            std::vector<ComparisonRow> ready;
            std::vector<std::string> notes;
            std::size_t done = 0;
            std::size_t total = 0;
            {
                std::unique_lock<std::mutex> lock(mutex);
                writerCv.wait_for(lock, kWriterTick, [this] { return running == 0 || wake; });
                wake = false;
                sinceWake = 0;
                finished = running == 0;
                notes.swap(pendingMessages);
                if (collect(ready)) {
                    workersCv.notify_all();
                }
                done = searchesDone;
                total = inputDone ? puzzlesRead * strategies.size() : 0;
            }
            deliver(notes, ready, sink, messages);
            const auto now = std::chrono::steady_clock::now();
            if (progress && (finished || now - lastProgress >= kProgressTick)) {
                lastProgress = now;
                progress(done, total);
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
        for (std::unique_ptr<Slot>& slot : slots) {
            for (std::size_t s = slot->emitted; s < slot->rows.size(); ++s) {
                if (slot->rows[s]) {
                    rest.push_back(std::move(*slot->rows[s]));
                    rest.back().solutions = slot->count;
                }
            }
        }
        slots.clear();
        std::vector<std::string> none;
        deliver(none, rest, sink, messages);
        if (inputError) {
            std::rethrow_exception(inputError);
        }
        return puzzlesRead;
    }

private:
    bool stopping() const {
        return failed.load() || (settings.stop != nullptr && settings.stop->load());
    }

    void work() {
        std::unique_lock<std::mutex> lock(mutex);
        try {
            while (!stopping()) {
                handing = std::max(handing, popped);
                while (handing - popped < slots.size() &&
                       slots[handing - popped]->handedOut == perPuzzle) {
                    ++handing;
                }
                if (handing - popped < slots.size()) {
                    Slot& slot = *slots[handing - popped];
                    const std::size_t item = slot.handedOut++;
                    lock.unlock();
                    runItem(slot, item);
                    lock.lock();
                    continue;
                }
                if (inputDone) {
                    break;
                }
                if (slots.size() >= window) {
                    // The writer makes room once the oldest rows are done.
                    wake = true;
                    writerCv.notify_one();
                }
                if (reading || slots.size() >= window) {
                    workersCv.wait_for(lock, kWorkerTick);
                    continue;
                }
                readNext(lock);
            }
        } catch (...) {
            if (!lock.owns_lock()) {
                lock.lock();
            }
            if (!error) {
                error = std::current_exception();
            }
            failed = true;
        }
        --running;
        writerCv.notify_one();
        workersCv.notify_all();
    }

    // Under the lock on entry and exit; reads without it, one reader at a
    // time, a few puzzles in a row (as many as the window has room for, up
    // to kReadChunk) so that the workers seldom wait for one another. Each
    // puzzle is handed out as soon as it is read, so a slow pipe flows too.
    void readNext(std::unique_lock<std::mutex>& lock) {
        reading = true;
        const std::size_t room = std::min(kReadChunk, window - slots.size());
        for (std::size_t k = 0; k < room && !inputDone && !stopping(); ++k) {
            lock.unlock();
            auto slot = std::make_unique<Slot>();
            std::vector<std::string> notes;
            bool got = false;
            try {
                got = source(slot->puzzle, notes);
                if (got) {
                    slot->rows.resize(strategies.size());
                }
            } catch (...) {
                // A read that fails ends the input there: the puzzles read
                // before it still run and their rows go out, then the
                // error is the caller's.
                lock.lock();
                reading = false;
                inputDone = true;
                if (!inputError) {
                    inputError = std::current_exception();
                }
                workersCv.notify_all();
                return;
            }
            lock.lock();
            for (std::string& note : notes) {
                pendingMessages.push_back(std::move(note));
            }
            if (got) {
                slots.push_back(std::move(slot));
                ++puzzlesRead;
                workersCv.notify_one();
            } else {
                inputDone = true;
            }
        }
        reading = false;
        workersCv.notify_all();
    }

    // Without the lock: the slot stays until its every item is in.
    void runItem(Slot& slot, std::size_t s) {
        const StreamPuzzle& puzzle = slot.puzzle;
        if (s < strategies.size()) {
            SearchBudget budget;
            budget.limit = strategies[s].limit;
            budget.timeLimit = settings.timeLimit;
            budget.memoryLimit = settings.memoryLimit;
            const bool wantBoard = static_cast<bool>(settings.formatSolution);
            std::unique_ptr<Sudoku> finalBoard;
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
            slot.rows[s] = std::move(row);
            ++searchesDone;
            rowDone();
        } else {
            std::optional<unsigned int> count =
                settings.countSolutions(*puzzle.board, settings.stop);
            std::lock_guard<std::mutex> lock(mutex);
            slot.count = count;
            slot.counted = true;
            rowDone();
        }
    }

    // Under the lock: the writer is woken once a batch of rows is in.
    void rowDone() {
        if (++sinceWake >= batchRows) {
            wake = true;
            writerCv.notify_one();
        }
    }

    // Under the lock: moves the rows that can go out, in order, into
    // `ready` and drops the puzzles done with. True when one was dropped.
    bool collect(std::vector<ComparisonRow>& ready) {
        bool dropped = false;
        while (!slots.empty()) {
            Slot& slot = *slots.front();
            if (counting && !slot.counted) {
                break;
            }
            while (slot.emitted < slot.rows.size() && slot.rows[slot.emitted]) {
                ready.push_back(std::move(*slot.rows[slot.emitted]));
                ready.back().solutions = slot.count;
                slot.rows[slot.emitted].reset();
                ++slot.emitted;
            }
            if (slot.emitted < slot.rows.size()) {
                break;
            }
            slots.pop_front();
            ++popped;
            dropped = true;
        }
        return dropped;
    }

    static void deliver(std::vector<std::string>& notes, std::vector<ComparisonRow>& ready,
                        const RowSink& sink, const MessageSink& messages) {
        if (messages) {
            for (const std::string& note : notes) {
                messages(note);
            }
        }
        if (sink) {
            for (const ComparisonRow& row : ready) {
                sink(row);
            }
        }
    }

    const PuzzleSource& source;
    const std::vector<BatchStrategy>& strategies;
    const BatchSettings& settings;
    const bool counting;
    const std::size_t perPuzzle;
    const std::size_t window;
    const std::size_t batchRows; // rows that wake the writer

    std::atomic<bool> failed{false};

    std::mutex mutex;
    std::condition_variable workersCv; // a work item, a read or room in the window
    std::condition_variable writerCv;  // a batch of rows, or the end
    // Guarded by `mutex`.
    std::deque<std::unique_ptr<Slot>> slots; // oldest first
    std::vector<std::string> pendingMessages;
    bool reading = false;
    bool inputDone = false;
    bool wake = false;
    std::size_t sinceWake = 0;
    std::size_t puzzlesRead = 0;
    std::size_t popped = 0;  // puzzles dropped from the front of `slots`
    std::size_t handing = 0; // the first puzzle that may have items left, counted from 0
    std::size_t searchesDone = 0;
    std::size_t running = 0;
    std::exception_ptr error;
    std::exception_ptr inputError; // what the source threw; the input ended there
};

} // namespace

std::size_t runStream(const PuzzleSource& source, const std::vector<BatchStrategy>& strategies,
                      const BatchSettings& settings, const RowSink& sink,
                      const MessageSink& messages, const ProgressSink& progress) {
    if (strategies.empty()) {
        if (progress) {
            progress(0, 0);
        }
        return 0;
    }
    return Stream(source, strategies, settings).run(sink, messages, progress);
}

std::vector<ComparisonRow> runBatch(const std::vector<BatchPuzzle>& puzzles,
                                    const std::vector<BatchStrategy>& strategies,
                                    const BatchSettings& settings, const RowSink& sink,
                                    const ProgressSink& progress) {
    std::size_t next = 0;
    const PuzzleSource source = [&](StreamPuzzle& puzzle, std::vector<std::string>&) {
        if (next == puzzles.size()) {
            return false;
        }
        puzzle.origin = puzzles[next].origin;
        puzzle.board = std::make_unique<Sudoku>(*puzzles[next].board);
        ++next;
        return true;
    };
    std::vector<ComparisonRow> rows;
    runStream(
        source, strategies, settings,
        [&](const ComparisonRow& row) {
            if (sink) {
                sink(row);
            }
            rows.push_back(row);
        },
        nullptr, progress);
    return rows;
}
