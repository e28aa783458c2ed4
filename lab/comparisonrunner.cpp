// Runs several strategies on copies of one puzzle, each on its own thread.
#include "comparisonrunner.h"

#include "cyclecounter.h"
#include "stoppablejob.h"

struct ComparisonRunner::Run {
    ComparisonJob job;
    std::unique_ptr<Sudoku> puzzle;
    CycleCounter counter;
    ComparisonRow row;
    std::unique_ptr<Sudoku> board;
    bool done = false;
};

ComparisonRunner::ComparisonRunner(QObject* parent)
    : QObject(parent), searches(new StoppableJob(this)) {
    connect(searches, &StoppableJob::itemDone, this, &ComparisonRunner::runFinished);
}

ComparisonRunner::~ComparisonRunner() {
    // The workers read the runs: they end before the runs go.
    searches->stop();
    searches->waitForDone();
}

bool ComparisonRunner::start(const Sudoku& puzzle, const std::vector<ComparisonJob>& jobs,
                             const std::string& origin, double timeLimit,
                             std::uint64_t memoryLimit) {
    if (isRunning() || jobs.empty()) {
        return false;
    }
    searches->waitForDone(); // the threads of the last comparison have all ended
    runs.clear();
    pending = static_cast<int>(jobs.size());
    for (const ComparisonJob& job : jobs) {
        auto run = std::make_unique<Run>();
        run->job = job;
        run->puzzle = std::make_unique<Sudoku>(puzzle);
        runs.push_back(std::move(run));
    }
    // The items read only their own run; `runs` itself is not resized until
    // they have all returned.
    std::vector<Run*> items;
    for (const auto& run : runs) {
        items.push_back(run.get());
    }
    SearchBudget budget;
    budget.timeLimit = timeLimit;
    budget.memoryLimit = memoryLimit;
    searches->startItems(static_cast<int>(items.size()),
                         [items, origin, budget](int index, const std::atomic<bool>& stop) {
                             Run* run = items[static_cast<std::size_t>(index)];
                             SearchBudget own = budget;
                             own.limit = run->job.limit;
                             run->row = runComparison(*run->job.strategy, *run->puzzle, own, origin,
                                                      &stop, &run->counter, &run->board);
                         });
    return true;
}

void ComparisonRunner::stop() {
    searches->stop();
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
