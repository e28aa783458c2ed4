// The undoable edits of the lab's puzzle: one cell, or the whole board.
#include "puzzleundo.h"

#include <QCoreApplication>

#include <utility>

#include "boardview.h"

// Lets an edit of the puzzle be undone and redone through commands that store the state before and
// after it. Pushing a command on a QUndoStack calls redo at once, so `done` starts true and
// swallows that call, since the board already shows the edit. Later calls put back the stored cell
// value, or pass the stored board and source to `apply`.
CellEditCommand::CellEditCommand(BoardView* board, int line, int column, unsigned int before,
                                 unsigned int after)
    : board(board), line(line), column(column), before(before), after(after) {
    setText(after == 0 ? QCoreApplication::translate("PuzzleUndo", "Clear a cell")
                       : QCoreApplication::translate("PuzzleUndo", "Type %1").arg(after));
}

void CellEditCommand::undo() {
    board->setCurrentCell(line, column);
    board->setCell(line, column, before);
}

void CellEditCommand::redo() {
    if (std::exchange(done, false)) {
        return;
    }
    board->setCurrentCell(line, column);
    board->setCell(line, column, after);
}

PuzzleChangeCommand::PuzzleChangeCommand(const QString& text, Apply apply, const Sudoku& before,
                                         QString beforeSource, const Sudoku& after,
                                         QString afterSource)
    : apply(std::move(apply)), before(before), after(after), beforeSource(std::move(beforeSource)),
      afterSource(std::move(afterSource)) {
    setText(text);
}

void PuzzleChangeCommand::undo() {
    apply(before, beforeSource);
}

void PuzzleChangeCommand::redo() {
    // exchange reads and clears the flag together: true on the push, false on a redo after an
    // undo.
    if (std::exchange(done, false)) {
        return;
    }
    apply(after, afterSource);
}
