// Records one strategy's search on a copy of the puzzle in the background.
#include "replayrunner.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "comparison.h"

// What one recording keeps; the work fills it on its thread, and the runner
// reads it once the job is done.
struct ReplayRunner::Recording {
    Sudoku puzzle;
    std::string strategy;
    std::atomic<bool> end{false}; // the search's stop flag
    std::unique_ptr<ReplayRecorder> recorder;
    std::string status;
    std::string failure; // the message of a search that threw
    std::shared_ptr<const SearchTree> tree;

    explicit Recording(const Sudoku& board) : puzzle(board) {}
};

namespace {

// Hands each cycle to the recorder, and ends the search once the job is
// asked to stop: the search watches one flag, which the recorder raises
// when full.
class StopForwarder : public SearchMonitor {
public:
    StopForwarder(ReplayRecorder& inner, const std::atomic<bool>& stop, std::atomic<bool>& end,
                  StoppableJob::Progress& progress, std::uint64_t capacity)
        : inner(inner), stop(stop), end(end), progress(progress), capacity(capacity) {}

    void cycle(const SearchCycle& cycle) override {
        inner.cycle(cycle);
        progress.report(inner.steps().size(), capacity);
        if (stop.load(std::memory_order_relaxed)) {
            end.store(true, std::memory_order_relaxed);
        }
    }

private:
    ReplayRecorder& inner;
    const std::atomic<bool>& stop;
    std::atomic<bool>& end;
    StoppableJob::Progress& progress;
    std::uint64_t capacity;
};

} // namespace

ReplayRunner::ReplayRunner(QObject* parent) : QObject(parent) {
    connect(&job, &StoppableJob::done, this, &ReplayRunner::finished);
    connect(&job, &StoppableJob::progressed, this, [this](std::uint64_t cycles, std::uint64_t) {
        emit recordingProgressed(static_cast<int>(cycles));
    });
}

ReplayRunner::~ReplayRunner() = default; // the job stops and waits for its work

bool ReplayRunner::record(const Sudoku& puzzle, const StrategyInfo& strategy, unsigned int limit,
                          std::size_t capacity) {
    if (isRecording()) {
        return false;
    }
    running = std::make_shared<Recording>(puzzle);
    stale = false;
    running->strategy = strategy.name;
    // The recorder raises the stop flag when full: the rest of the search
    // would not be shown anyway.
    running->recorder = std::make_unique<ReplayRecorder>(capacity, &running->end);
    job.startWithProgress([recording = running, info = strategy, limit, capacity](
                              const std::atomic<bool>& stop, StoppableJob::Progress& progress) {
        StopForwarder monitor(*recording->recorder, stop, recording->end, progress, capacity);
        const ComparisonRow row =
            runComparison(info, recording->puzzle, limit, "replay", &recording->end, &monitor);
        recording->status = row.status;
        if (row.outcome == Outcome::Failed) {
            recording->failure = row.message.empty() ? "unknown exception" : row.message;
        }
        // Laid out here too: 20,000 nodes take the window no time at all.
        recording->tree = std::make_shared<SearchTree>(recording->recorder->steps());
    });
    emit recordingStarted();
    return true;
}

void ReplayRunner::stop() {
    job.stop();
}

bool ReplayRunner::isRecording() const {
    return running != nullptr;
}

void ReplayRunner::finished() {
    last = std::move(running);
    running.reset();
    step = -1;
    stale = false;
    emit recordingFinished();
}

const ReplayRecorder* ReplayRunner::recording() const {
    return last ? last->recorder.get() : nullptr;
}

const std::string& ReplayRunner::status() const {
    return last ? last->status : noStatus;
}

const std::string& ReplayRunner::failure() const {
    return last ? last->failure : noStatus;
}

const std::string& ReplayRunner::strategy() const {
    return last ? last->strategy : noStatus;
}

const Sudoku* ReplayRunner::recordedPuzzle() const {
    return isRecording() || !last ? nullptr : &last->puzzle;
}

std::shared_ptr<const SearchTree> ReplayRunner::tree() const {
    return last ? last->tree : nullptr;
}

int ReplayRunner::stepCount() const {
    return last ? static_cast<int>(last->recorder->steps().size()) : 0;
}

// The numbering agrees with the iterations of the results table: every
// cycle that expands a board is one iteration, and a search that solves the
// puzzle pops its solution in one more cycle, which expands nothing.
int ReplayRunner::iterationCount() const {
    const int steps = stepCount();
    return steps > 0 && last->recorder->steps().back().solution ? steps - 1 : steps;
}

int ReplayRunner::currentStep() const {
    return step;
}

bool ReplayRunner::setCurrentStep(int index) {
    if (stepCount() == 0 || stale) {
        return false;
    }
    step = std::clamp(index, 0, stepCount() - 1);
    emit currentStepChanged(step);
    return true;
}

void ReplayRunner::setStale(bool on) {
    if (on == stale) {
        return;
    }
    stale = on;
    emit staleChanged(stale);
}

bool ReplayRunner::isStale() const {
    return stale;
}
