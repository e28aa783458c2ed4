// The painted Sudoku board of the lab: shows and edits the puzzle, or shows
// another board (a search result, a replayed cycle) over it.
#ifndef QUADREL_LAB_BOARDVIEW_H
#define QUADREL_LAB_BOARDVIEW_H

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

#include "sudoku.h"

class QPainter;

class BoardView : public QWidget {
    Q_OBJECT

public:
    explicit BoardView(QWidget* parent = nullptr);
    ~BoardView() override;

    // Replaces the puzzle (and drops any board shown over it).
    void setPuzzle(const Sudoku& board);
    const Sudoku& puzzle() const;
    // Writes one cell of the puzzle, as typing does; values above the side
    // are refused. Returns whether the puzzle changed.
    bool setCell(int line, int column, unsigned int value);

    // Shows `board` instead of the puzzle, read-only: cells that the puzzle
    // fills are drawn as givens, the others in the result colour; `marked`
    // (one flag per cell, reading order, may be empty) highlights cells.
    void showOverlay(const Sudoku& board, const std::vector<bool>& marked = {});
    // Back to the puzzle.
    void clearOverlay();
    bool showingOverlay() const;
    // The board on screen: the overlay when one is shown, else the puzzle.
    const Sudoku& shownBoard() const;
    const std::vector<bool>& markedCells() const;

    int currentLine() const;
    int currentColumn() const;
    void setCurrentCell(int line, int column);

    // How a hint marks a cell of the puzzle: a cell of a unit it reads, a
    // cell of its pattern, or a cell it fills or takes candidates from.
    enum class HintMark : unsigned char { None, Unit, Pattern, Target };
    // Marks cells of the puzzle for a hint (one mark per cell, reading
    // order); `removed` (one mask per cell, number v is bit v - 1, may be
    // empty) are the candidates it takes away, drawn struck out among the
    // pencil marks. Any edit or new puzzle clears them.
    void setHint(std::vector<HintMark> marks, std::vector<std::uint64_t> removed = {});
    void clearHint();
    const std::vector<HintMark>& hintMarks() const;

    // The candidates of every empty cell drawn as small numbers (one mask per
    // cell, reading order), or only their count where the digits would be
    // too small to read; empty: no pencil marks.
    void setPencilMarks(std::vector<std::uint64_t> candidates);
    const std::vector<std::uint64_t>& pencilMarks() const;
    // Whether the cells are large enough for the digits themselves.
    bool pencilDigitsFit() const;

    // Conflicting cells of the board on screen (see conflictingCells).
    const std::vector<bool>& conflicts() const;
    unsigned int givens() const;

    // The rectangle of a cell in widget coordinates.
    QRect cellRect(int line, int column) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static const QColor kResultColour;

signals:
    // One cell of the puzzle changed from `before` to `after` (typing or
    // setCell); puzzleEdited follows.
    void cellEdited(int line, int column, unsigned int before, unsigned int after);
    // The user (or setCell) changed the puzzle.
    void puzzleEdited();
    // An edit while another board was shown brought the puzzle back.
    void overlayDropped();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void refreshConflicts();
    void moveCurrent(int lines, int columns);
    void stepCurrent(int delta);
    void toNextEmpty();
    void editCurrent(unsigned int value);
    void paintPencilMarks(QPainter& painter, const QRect& cell, std::size_t k);
    int cellPixels() const;
    QPoint origin() const;

    std::unique_ptr<Sudoku> puzzleBoard;
    std::unique_ptr<Sudoku> overlayBoard;
    std::vector<bool> marked;
    std::vector<bool> conflictFlags;
    std::vector<HintMark> hint;
    std::vector<std::uint64_t> hintRemoved;
    std::vector<std::uint64_t> pencil;
    int line = 0;
    int column = 0;
};

#endif
