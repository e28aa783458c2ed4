// The main window of quadrel-lab: the board, the comparison of strategies,
// its results and chart, the replay of one search and the puzzles of a set,
// each a part of its own; the window lays them out, holds the menus and
// wires the parts together.
#ifndef QUADREL_LAB_LABWINDOW_H
#define QUADREL_LAB_LABWINDOW_H

#include <QMainWindow>

#include <memory>

namespace Ui {
class LabWindow;
}

class BoardPane;
class BoardView;
class ComparePane;
class LabMenus;
class PluginMenu;
class PuzzleDocument;
class PuzzleFiles;
class SetPane;

class LabWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit LabWindow(QWidget* parent = nullptr);
    // Saves the settings; stops and waits for every background action.
    ~LabWindow() override;

    // Whether closing now asks first (see closeEvent).
    bool asksBeforeClosing() const;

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
    // The puzzle, its source and every edit, paste, clear, open and
    // generation of it as a step to undo.
    PuzzleDocument& document() const;
    // Open, Save, Copy, Paste and a dropped file, their dialogs and message
    // boxes, and the last folder.
    PuzzleFiles& files() const;
    // Load and Forget strategy plugins: a plugin's strategies join the lists
    // and it is remembered for the next starts; none is loaded while a
    // comparison or a recording runs.
    PluginMenu& plugins() const;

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
    void setUpParts();
    void setUpActions();
    void setUpStatus();
    void updateTitle();
    void backToPuzzle();
    void updateActions();
    void loadSettings();
    void saveSettings();
    // A puzzle that closing would lose: changed since it was opened or
    // saved, not blank, and not one of the puzzles of the file opened.
    bool hasUnsavedPuzzle() const;
    // Save, Discard or Cancel, in a window-modal box that is not waited for;
    // Save and Discard close the window.
    void askBeforeClosing();

    std::unique_ptr<Ui::LabWindow> ui;
    BoardPane* boardPaneWidget = nullptr;
    BoardView* board = nullptr;
    PuzzleDocument* puzzleDocument = nullptr;
    PuzzleFiles* puzzleFiles = nullptr;
    SetPane* setPaneWidget = nullptr;
    LabMenus* menus = nullptr;
    bool closeConfirmed = false;
};

#endif
