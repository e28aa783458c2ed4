// The undoable edits of the lab's puzzle: one cell, or the whole board.
#ifndef QUADREL_LAB_PUZZLEUNDO_H
#define QUADREL_LAB_PUZZLEUNDO_H

#include <QString>
#include <QUndoCommand>

#include <functional>

#include "sudoku.h"

class BoardView;

// A cell typed or cleared on the board. Pushed after the board has made the
// edit, so the first redo does nothing.
class CellEditCommand : public QUndoCommand {
public:
    CellEditCommand(BoardView* board, int line, int column, unsigned int before,
                    unsigned int after);
    void undo() override;
    void redo() override;

private:
    BoardView* board;
    int line, column;
    unsigned int before, after;
    bool done = true;
};

// A new board with its source: New, Clear, a size, Open, Paste, Generate.
// `apply` shows a board and its source; pushed after the new board is shown.
class PuzzleChangeCommand : public QUndoCommand {
public:
    using Apply = std::function<void(const Sudoku& board, const QString& source)>;
    PuzzleChangeCommand(const QString& text, Apply apply, const Sudoku& before,
                        QString beforeSource, const Sudoku& after, QString afterSource);
    void undo() override;
    void redo() override;

private:
    Apply apply;
    Sudoku before, after;
    QString beforeSource, afterSource;
    bool done = true;
};

#endif
