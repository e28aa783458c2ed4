// The main window of quadrel-lab: the board, the comparison of strategies,
// its results and chart, and the replay of one search.
#ifndef QUADREL_LAB_LABWINDOW_H
#define QUADREL_LAB_LABWINDOW_H

#include <QMainWindow>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <vector>

#include "comparison.h"
#include "sudoku.h"

namespace Ui {
class LabWindow;
}

class BoardPane;
class BoardView;
class ComparePane;
class PuzzleDocument;
class PuzzleFiles;
class SetPane;
class StoppableJob;

class LabWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit LabWindow(QWidget* parent = nullptr);
    // Saves the settings; stops and waits for every background action.
    ~LabWindow() override;

    // Writes the results through the comparison writers: JSON when the name
    // ends in .json, CSV otherwise.
    bool saveResults(const QString& path);
    // The side of the puzzle on the board.
    unsigned int side() const;
    // Records the strategy chosen in the replay panel on the board's puzzle.
    void startRecording();
    // Stops every long action: comparison, generation, count and recording.
    void stopAll();

    // The board, its count and rating, hints, pencil marks and generation.
    BoardPane& boardPane() const;
    // The comparison of strategies on the board's puzzle, with its results.
    ComparePane& comparePane() const;
    // The puzzles of a file of several, and the comparison over them.
    SetPane& setPane() const;
    // Open, Save, Copy, Paste and a dropped file, their dialogs and message
    // boxes, and the last folder.
    PuzzleFiles& files() const;
    // The puzzle, its source and every edit, paste, clear, open and
    // generation of it as a step to undo.
    PuzzleDocument& document() const;
    // Loads a strategy plugin, adds its strategies to the lists and
    // remembers it for the next starts. False, with a message box, when it
    // is refused or while a comparison or a recording runs.
    bool loadPlugin(const QString& path);
    // The remembered plugins are not loaded at the next start; the
    // strategies loaded stay until the window closes.
    void forgetRememberedPlugins();

signals:
    // The counter or the generator has reported.
    void summaryChanged();
    void generationFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setUpActions();
    void setUpBoardActions();
    // A new puzzle is on the board: the title and the results follow it.
    void puzzleShown();
    void setUpSet();
    void updateTitle();
    void puzzleEdited();
    void backToPuzzle();
    void saveResultsDialog();
    void updateActions();
    void updateStale();
    void loadSettings();
    void saveSettings();

    std::unique_ptr<Ui::LabWindow> ui;
    BoardPane* boardPaneWidget;
    BoardView* board;
    PuzzleDocument* puzzleDocument;
    SetPane* setPaneWidget;
    class PluginMenu* plugins;
    PuzzleFiles* puzzleFiles;
};

#endif
