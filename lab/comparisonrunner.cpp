// Runs several strategies on copies of one puzzle, each on its own thread.
#include "comparisonrunner.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include "cyclecounter.h"

struct ComparisonRunner::Run {
    ComparisonJob job;
    std::unique_ptr<Sudoku> puzzle;
    CycleCounter counter;
    ComparisonRow row;
    std::unique_ptr<Sudoku> board;
    QFutureWatcher<void> watcher;
    bool done = false;
};

ComparisonRunner::ComparisonRunner(QObject* parent) : QObject(parent) {}

ComparisonRunner::~ComparisonRunner() {
    stopFlag.store(true);
    pool.waitForDone();
}

bool ComparisonRunner::start(const Sudoku& puzzle, const std::vector<ComparisonJob>& jobs,
                             const std::string& origin, double timeLimit,
                             std::uint64_t memoryLimit) {
    if (isRunning() || jobs.empty()) {
        return false;
    }
    pool.waitForDone(); // the threads of the last comparison have all ended
    runs.clear();
    stopFlag.store(false);
    // Every strategy gets a thread of its own, whatever the number of cores.
    pool.setMaxThreadCount(std::max(pool.maxThreadCount(), static_cast<int>(jobs.size())));
    pending = static_cast<int>(jobs.size());
    for (const ComparisonJob& job : jobs) {
        auto run = std::make_unique<Run>();
        run->job = job;
        run->puzzle = std::make_unique<Sudoku>(puzzle);
        runs.push_back(std::move(run));
    }
    for (int index = 0; index < static_cast<int>(runs.size()); ++index) {
        Run* run = runs[index].get();
        connect(&run->watcher, &QFutureWatcher<void>::finished, this,
                [this, index] { runFinished(index); });
        SearchBudget budget;
        budget.limit = run->job.limit;
        budget.timeLimit = timeLimit;
        budget.memoryLimit = memoryLimit;
        run->watcher.setFuture(QtConcurrent::run(&pool, [this, run, origin, budget] {
            run->row = runComparison(*run->job.strategy, *run->puzzle, budget, origin, &stopFlag,
                                     &run->counter, &run->board);
        }));
    }
    return true;
}

void ComparisonRunner::stop() {
    stopFlag.store(true);
}

bool ComparisonRunner::isRunning() const {
    return pending > 0;
}

int ComparisonRunner::jobCount() const {
    return static_cast<int>(runs.size());
}

const ComparisonJob& ComparisonRunner::job(int index) const {
    return runs.at(index)->job;
}

bool ComparisonRunner::isDone(int index) const {
    return runs.at(index)->done;
}

unsigned int ComparisonRunner::liveIterations(int index) const {
    const Run& run = *runs.at(index);
    return run.done ? run.row.iterations : run.counter.cycles();
}

const ComparisonRow& ComparisonRunner::row(int index) const {
    return runs.at(index)->row;
}

const Sudoku* ComparisonRunner::finalBoard(int index) const {
    return runs.at(index)->board.get();
}

void ComparisonRunner::runFinished(int index) {
    runs.at(index)->done = true;
    --pending;
    emit jobFinished(index);
    if (pending == 0) {
        emit finished();
    }
}
