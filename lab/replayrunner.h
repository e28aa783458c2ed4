// Records one strategy's search on a copy of the puzzle in the background
// and holds the recording, its search tree and the cycle being shown.
#ifndef QUADREL_LAB_REPLAYRUNNER_H
#define QUADREL_LAB_REPLAYRUNNER_H

#include <QObject>

#include <memory>
#include <string>

#include "replayrecorder.h"
#include "searchtree.h"
#include "stoppablejob.h"
#include "strategyregistry.h"
#include "sudoku.h"

// No widgets: a view shows what it holds and asks it to move. Steps are the
// recorded cycles, from 0; step k is node k of the tree.
class ReplayRunner : public QObject {
    Q_OBJECT

public:
    explicit ReplayRunner(QObject* parent = nullptr);
    // Stops a recording and waits for it.
    ~ReplayRunner() override;

    // Records the first `capacity` cycles of a search of `strategy` with
    // iteration limit `limit` on a copy of `puzzle`; false while a
    // recording runs.
    bool record(const Sudoku& puzzle, const StrategyInfo& strategy, unsigned int limit,
                std::size_t capacity = ReplayRecorder::kDefaultCapacity);
    // Ends a recording early; what it recorded so far is kept.
    void stop();
    bool isRecording() const;

    // The last finished recording (null before the first), the status its
    // search ended with, the strategy and the puzzle it was made on.
    const ReplayRecorder* recording() const;
    const std::string& status() const;
    // Why the last recorded search could not run to its end (its strategy
    // threw); empty when it did.
    const std::string& failure() const;
    const std::string& strategy() const;
    // Null while a recording runs.
    const Sudoku* recordedPuzzle() const;
    std::shared_ptr<const SearchTree> tree() const;

    int stepCount() const;
    // The iterations recorded: the steps but a final solution's.
    int iterationCount() const;
    int currentStep() const;
    // Moves to step `index`, clamped to the recording; false, moving
    // nothing, when there is no step or the recording is stale.
    bool setCurrentStep(int index);

    // A recording of another puzzle than the one on the board.
    void setStale(bool stale);
    bool isStale() const;

signals:
    void recordingStarted();
    // The cycles recorded so far, at most every 100 ms, and once more with
    // the recording's length before it finishes.
    void recordingProgressed(int cycles);
    // The recording ended (done, stopped or full); the step is reset to -1.
    void recordingFinished();
    // Emitted on every successful setCurrentStep, the same step too.
    void currentStepChanged(int step);
    void staleChanged(bool stale);

private:
    struct Recording;
    void finished();

    StoppableJob job;
    std::shared_ptr<Recording> running;
    std::shared_ptr<Recording> last;
    std::string noStatus;
    int step = -1;
    bool stale = false;
};

#endif
