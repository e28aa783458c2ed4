// The replay tab: shows a replay runner's recording of one strategy's search
// (the board, the depth plot, the search tree) and sends the user's requests.
#ifndef QUADREL_LAB_REPLAYPANEL_H
#define QUADREL_LAB_REPLAYPANEL_H

#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "replayrecorder.h"
#include "replayrunner.h"
#include "strategyregistry.h"
#include "sudoku.h"

class ComparePane;
class PuzzleDocument;
class QSettings;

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
    // The chosen strategy, under "replayStrategy".
    void loadSettings(const QSettings& settings);
    void saveSettings(QSettings& settings) const;

    // The document whose puzzle is recorded and whose changes make a
    // recording stale, and the compare pane whose iteration limits
    // recordings take.
    void attach(const PuzzleDocument* document, const ComparePane* compare);
    // Records the strategy of registry index `strategy` on the board's
    // puzzle within its limit in the compare pane, and chooses it; false for
    // an index out of the registry and while a recording runs.
    bool recordStrategy(int strategy);
    // The board's puzzle has changed: the recording is stale unless it was
    // made on the puzzle now on the board.
    void puzzleChanged();

    // Asks the runner to record a search of `strategy` on a copy of `puzzle`
    // in the background; false while a recording runs.
    bool record(const Sudoku& puzzle, const StrategyInfo& strategy, unsigned int limit);
    void stop();
    bool isRecording() const;
    // The status the recorded search ended with; empty while none ended.
    const std::string& status() const;
    // How the recorded search ended, for people: its status, or "Search
    // failed: REASON" when its strategy threw.
    QString endText() const;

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
    // The search tree of the recording, its current node on the step shown.
    class SearchTreeView& treeView() const;
    // What the panel shows.
    ReplayRunner& runner() const;

signals:
    // The user asked for a recording of the chosen strategy.
    void recordRequested(int strategy);
    // recordStrategy is about to record: the window shows the panel.
    void aboutToRecord();
    void recordingStarted();
    void recordingFinished();
    // A step to draw: the popped board, with the cells it filled flagged.
    void stepShown(const Sudoku& board, const std::vector<bool>& filled);

private:
    void recordClicked();
    void recordStarted();
    void recordFinished();
    void stepChanged(int index);
    void staleChanged();
    void play(bool on);
    void tick();
    void updateControls();
    void updateSpeed();
    QString stepText(int index) const;

    std::unique_ptr<Ui::ReplayPanel> ui;
    const PuzzleDocument* document = nullptr;
    const ComparePane* compare = nullptr;
    ReplayRunner* replay;
    QTimer playTimer;
    std::string recordingStrategy; // registry name of the one being recorded
    class DepthPlot* depthPlot = nullptr;
    class SearchTreeView* searchTree = nullptr;
};

#endif
