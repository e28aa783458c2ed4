// The puzzle being worked on: the board that shows and edits it, where it
// came from, every change of it as a step to undo, and its files.
#ifndef QUADREL_LAB_PUZZLEDOCUMENT_H
#define QUADREL_LAB_PUZZLEDOCUMENT_H

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

#include "puzzlefile.h"
#include "sudoku.h"

class BoardView;
class QAction;
class QSettings;
class QUndoCommand;
class QUndoStack;
class StoppableJob;

// The sides of a new puzzle: those the size box offers and the settings keep.
inline constexpr unsigned int kNewPuzzleSides[] = {4, 9, 16};

// Whether two boards have the same side and the same value in every cell.
bool sameBoard(const Sudoku& a, const Sudoku& b);

class PuzzleDocument : public QObject {
    Q_OBJECT

public:
    // `board` holds the puzzle; its edits become steps of the undo stack.
    PuzzleDocument(BoardView* board, QObject* parent = nullptr);
    // Stops a read and waits for it.
    ~PuzzleDocument() override;

    const Sudoku& puzzle() const;
    // The file name, "clipboard" or another name of the text it came from;
    // empty for a puzzle made here (New, a size, Generate).
    const QString& source() const;
    // Edited since it was opened, saved or made.
    bool isModified() const;
    QUndoStack& undoStack() const;
    // Undo (Ctrl+Z) and Redo (Ctrl+Shift+Z beside the platform's own) for
    // the Edit menu: enabled while there is a step, its name in the tooltip.
    QList<QAction*> createUndoActions(QObject* parent);

    // Shows a new puzzle as one step to undo, named `action`; the same board
    // from the same source again is no step.
    void replace(const Sudoku& puzzle, const QString& source, const QString& action);
    // A blank puzzle of this side, as the step "New puzzle".
    void newPuzzle(unsigned int side);
    void undo();
    void redo();
    // Pushes a step made elsewhere (e.g. a hint applied): its redo runs at
    // once, and the board edits it makes are no steps of their own.
    void perform(QUndoCommand* command);
    // The puzzle as it is becomes the start: nothing to undo.
    void forgetHistory();

    // Reads the first puzzle of `text` and shows it (a Paste step). False,
    // with `error` set, when the text holds none or the reader rejects it;
    // `more` tells whether the text holds another after it.
    bool loadText(const QString& text, const QString& source, QString* error, bool* more);

    // Starts reading the file at `path` on a worker thread (see puzzlefile.h);
    // false, with `error` set, when it is refused at once. openFinished follows.
    bool open(const QString& path, QString* error);
    bool isOpening() const;
    void stopOpening();

    // The puzzles of the file read last (see PuzzleFileRead::listed), once.
    std::vector<ListedPuzzle> takeListedPuzzles();

    // Writes the board on screen as a grid, whole or not at all: empty on
    // success, else the reason, the old file as it was.
    QString save(const QString& path);

    // A blank puzzle of the side kept under "size" (9 when none of
    // kNewPuzzleSides is kept), as a step named "New puzzle".
    void loadSettings(const QSettings& settings);
    // The side under "size", when it is one of kNewPuzzleSides.
    void saveSettings(QSettings& settings) const;

signals:
    // A new puzzle is about to be shown, and has been: the window follows it.
    void aboutToReplace(const Sudoku& next);
    void replaced();
    // The puzzle on the board changed: an edit, or a new one (after replaced).
    void changed();
    // How much of the file has been read so far.
    void readProgress(const QString& name, qint64 bytes);
    // The read has ended: `puzzles` good ones in the file, the first shown;
    // or 0 with the reader's message, or `stopped`.
    void openFinished(const QString& path, unsigned int puzzles, const QString& error,
                      bool stopped);

private:
    void apply(const Sudoku& puzzle, const QString& source);
    void cellEdited(int line, int column, unsigned int before, unsigned int after);
    void readDone();

    struct FileJob;
    BoardView* board;
    QUndoStack* edits;
    StoppableJob* reader;
    QTimer readPoll;
    std::shared_ptr<FileJob> reading;
    std::vector<ListedPuzzle> listed;
    QString from;
    bool applying = false; // an undo or redo is changing the board
};

#endif
