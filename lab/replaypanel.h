// The replay tab: records the first cycles of one strategy's search and
// steps through them.
#ifndef QUADREL_LAB_REPLAYPANEL_H
#define QUADREL_LAB_REPLAYPANEL_H

#include <QFutureWatcher>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "replayrecorder.h"
#include "strategyregistry.h"
#include "sudoku.h"

namespace Ui {
class ReplayPanel;
}

class ReplayPanel : public QWidget {
    Q_OBJECT

public:
    explicit ReplayPanel(QWidget* parent = nullptr);
    // Stops a recording and waits for it.
    ~ReplayPanel() override;

    // Offers the strategies registered since the panel was made or last
    // called (a plugin's).
    void addNewStrategies();

    // Registry index of the strategy chosen in the panel.
    int chosenStrategy() const;
    void setChosenStrategy(int index);

    // Records a search of `strategy` on a copy of `puzzle` in the background;
    // false while a recording runs.
    bool record(const Sudoku& puzzle, const StrategyInfo& strategy, unsigned int limit);
    void stop();
    bool isRecording() const;
    // The status the recorded search ended with; empty while none ended.
    const std::string& status() const;

    int stepCount() const;
    int currentStep() const;
    // Shows step `index` (clamped to the recording) and tells the board.
    void showStep(int index);
    const ReplayRecorder* recording() const;
    QString infoText() const;
    // The iterations recorded: the steps but a final solution's (see stepText).
    int iterationCount() const;
    bool isPlaying() const;
    // The puzzle the last recording was made on; null before the first.
    const Sudoku* recordedPuzzle() const;
    // A recording of another puzzle than the one on the board: its steps
    // are not drawn over the board until the puzzle is that one again.
    void setStale(bool stale);
    bool isStale() const;
    // The stack depth over the recorded cycles, the one shown marked.
    const class DepthPlot& depths() const;

signals:
    // The user asked for a recording of the chosen strategy.
    void recordRequested(int strategy);
    void recordingStarted();
    void recordingFinished();
    // A step to draw: the popped board, with the cells it filled flagged.
    void stepShown(const Sudoku& board, const std::vector<bool>& filled);

private:
    void recordClicked();
    void recordFinished();
    void play(bool on);
    void tick();
    void updateControls();
    void updateSpeed();
    QString stepText(int index) const;

    std::unique_ptr<Ui::ReplayPanel> ui;
    std::atomic<bool> stopFlag{false};
    std::unique_ptr<ReplayRecorder> recorder; // the one being filled
    std::unique_ptr<ReplayRecorder> finished; // the one shown
    std::unique_ptr<Sudoku> puzzleCopy;
    std::string endStatus;
    std::string recordStatus;
    QFutureWatcher<void> watcher;
    QTimer playTimer;
    int step = -1;
    bool recordingActive = false;
    bool stale = false;
    class DepthPlot* depthPlot = nullptr;
};

#endif
