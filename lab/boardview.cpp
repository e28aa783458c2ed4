// The painted Sudoku board of the lab.
#include "boardview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "conflicts.h"

// Paints a Sudoku board and turns keys and mouse presses into cursor moves and edits. The view
// owns the puzzle and, at times, a second board of the same side laid over it; shownBoard() picks
// the one that is drawn and checked for conflicts, while edits go to the puzzle. Typed input ends
// in setCell(), which drops the overlay, updates the state and only then emits its signals. Flags,
// marks, hints and pencil masks are vectors indexed by line * side + column, and the conflict
// flags must be refreshed whenever the shown board changes, before the next paint.
const QColor BoardView::kResultColour(20, 90, 200);

namespace {

const QColor kGivenColour(20, 20, 20);
const QColor kConflictBackground(255, 205, 205);
const QColor kConflictText(200, 0, 0);
const QColor kCurrentBackground(255, 244, 180);
const QColor kMarkedBackground(255, 190, 110);
const QColor kHintUnitBackground(222, 236, 255);
const QColor kHintPatternBackground(170, 205, 255);
const QColor kHintTargetBackground(180, 235, 180);
const QColor kPencilColour(90, 90, 90);
const QColor kRemovedColour(200, 0, 0);
// Pencil digits below this many pixels are not legible: the count instead.
constexpr int kSmallestPencilDigit = 8;
const QColor kThinLine(170, 170, 170);
const QColor kThickLine(30, 30, 30);

// The number a key stands for on a board of `side`: digits 1-9, and letters
// A-G for 10-16 on boards larger than 9; 0 for none.
unsigned int keyValue(const QKeyEvent* event, unsigned int side) {
    const QString text = event->text().toUpper();
    // Checked after upper-casing, which can lengthen a text ("ß" becomes "SS"); keys without text,
    // such as Shift alone, end here too.
    if (text.size() != 1) {
        return 0;
    }
    const QChar ch = text.at(0);
    unsigned int value = 0;
    if (ch >= QLatin1Char('1') && ch <= QLatin1Char('9')) {
        value = static_cast<unsigned int>(ch.unicode() - '0');
    } else if (side > 9 && ch >= QLatin1Char('A') && ch <= QLatin1Char('G')) {
        value = 10 + static_cast<unsigned int>(ch.unicode() - 'A');
    }
    // A sign beyond the side counts as no number: 7 on a 4x4 board gives 0. The digit 0 never gets
    // a value here, because keyPressEvent() takes it earlier as a clearing key.
    return value <= side ? value : 0;
}

QString valueText(unsigned int value) {
    // Numbers above 9 as letters from A, so that a 16x16 cell holds one sign.
    if (value > 9) {
        // 10 gives A and 16 gives G, the same letters keyValue() reads back.
        return QString(QChar('A' + static_cast<int>(value - 10)));
    }
    return QString::number(value);
}

} // namespace

// Starts with a board of side 9 and computes its conflict flags at once, since paintEvent()
// indexes them without a bounds check. Strong focus lets both Tab and a click give the board the
// keyboard.
BoardView::BoardView(QWidget* parent) : QWidget(parent), puzzleBoard(std::make_unique<Sudoku>(9)) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Sudoku board"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    refreshConflicts();
}

BoardView::~BoardView() = default;

// Takes a copy of the board and drops overlay, marks and hint, whose indexes belong to the old
// puzzle. It emits no signal, and the pencil masks stay until setPencilMarks() replaces them.
void BoardView::setPuzzle(const Sudoku& board) {
    puzzleBoard = std::make_unique<Sudoku>(board);
    overlayBoard.reset();
    marked.clear();
    hint.clear();
    hintRemoved.clear();
    const int side = static_cast<int>(board.getDimension());
    line = std::min(line, std::max(side - 1, 0));
    column = std::min(column, std::max(side - 1, 0));
    refreshConflicts();
    update();
}

const Sudoku& BoardView::puzzle() const {
    return *puzzleBoard;
}

// Every typed edit passes through here; 0 empties the cell. Returns true only if the number
// changed, so false means either a refused position or value, or the same number again. Even
// writing the same number drops an overlay.
bool BoardView::setCell(int l, int c, unsigned int value) {
    const int side = static_cast<int>(puzzleBoard->getDimension());
    if (l < 0 || c < 0 || l >= side || c >= side || value > puzzleBoard->getDimension()) {
        return false;
    }
    const bool dropped = overlayBoard != nullptr;
    if (dropped) {
        overlayBoard.reset();
        marked.clear();
    }
    unsigned int& cell = (*puzzleBoard)(l, c);
    // Copied before the write, because cell is a reference into the board and cellEdited must
    // report the old number.
    const unsigned int before = cell;
    const bool changed = cell != value;
    cell = value;
    if (changed) {
        hint.clear();
        hintRemoved.clear();
    }
    refreshConflicts();
    update();
    // Signals go out last, so that a slot reading the view finds the new number, fresh conflict
    // flags and no overlay.
    if (dropped) {
        emit overlayDropped();
    }
    if (changed) {
        emit cellEdited(l, c, before, value);
        emit puzzleEdited();
    }
    return changed;
}

// Lays a board over the puzzle without touching the puzzle itself. A board of another side is
// refused and leaves what is shown as it was. The hint is kept but not painted while the overlay
// is up, so it reappears after clearOverlay().
void BoardView::showOverlay(const Sudoku& board, const std::vector<bool>& cells) {
    if (board.getDimension() != puzzleBoard->getDimension()) {
        return; // only boards of this puzzle are drawn over it
    }
    overlayBoard = std::make_unique<Sudoku>(board);
    marked = cells;
    refreshConflicts();
    update();
}

// Goes back to the puzzle; unlike an edit in setCell(), this does not emit overlayDropped.
void BoardView::clearOverlay() {
    overlayBoard.reset();
    marked.clear();
    refreshConflicts();
    update();
}

bool BoardView::showingOverlay() const {
    return overlayBoard != nullptr;
}

const Sudoku& BoardView::shownBoard() const {
    return overlayBoard ? *overlayBoard : *puzzleBoard;
}

const std::vector<bool>& BoardView::markedCells() const {
    return marked;
}

// Both vectors are in reading order; a cell past the end of either one counts as having no mark or
// no struck candidates.
void BoardView::setHint(std::vector<HintMark> marks, std::vector<std::uint64_t> removed) {
    hint = std::move(marks);
    hintRemoved = std::move(removed);
    update();
}

void BoardView::clearHint() {
    hint.clear();
    hintRemoved.clear();
    update();
}

const std::vector<BoardView::HintMark>& BoardView::hintMarks() const {
    return hint;
}

// Bit v - 1 of a mask stands for the number v. The masks are only painted, not recomputed after an
// edit, so the caller supplies new ones; an empty vector turns the pencil marks off.
void BoardView::setPencilMarks(std::vector<std::uint64_t> candidates) {
    pencil = std::move(candidates);
    update();
}

const std::vector<std::uint64_t>& BoardView::pencilMarks() const {
    return pencil;
}

bool BoardView::pencilDigitsFit() const {
    const int block = std::max(1, static_cast<int>(puzzleBoard->getCellSize()));
    // One pixel more than the smallest digit is required per sub-square. A 9x9 board in 480 pixels
    // has cells of 52, so 52 / 3 = 17 fits; a 16x16 board in 330 has cells of 20, and 20 / 4 = 5
    // does not.
    return cellPixels() / block >= kSmallestPencilDigit + 1;
}

int BoardView::currentLine() const {
    return line;
}

int BoardView::currentColumn() const {
    return column;
}

void BoardView::setCurrentCell(int l, int c) {
    const int side = static_cast<int>(puzzleBoard->getDimension());
    if (l >= 0 && c >= 0 && l < side && c < side) {
        line = l;
        column = c;
        update();
    }
}

const std::vector<bool>& BoardView::conflicts() const {
    return conflictFlags;
}

// Counts the filled cells of the puzzle, numbers typed by the user included; an overlay does not
// change the result.
unsigned int BoardView::givens() const {
    const Table<unsigned int>& t = puzzleBoard->getTable();
    const unsigned int side = puzzleBoard->getDimension();
    unsigned int count = 0;
    for (unsigned int i = 0; i < side; ++i) {
        for (unsigned int j = 0; j < side; ++j) {
            count += t.at(i, j) != 0 ? 1 : 0;
        }
    }
    return count;
}

void BoardView::refreshConflicts() {
    conflictFlags = conflictingCells(shownBoard());
}

int BoardView::cellPixels() const {
    const int side = std::max(1, static_cast<int>(shownBoard().getDimension()));
    // The 4 pixels held back leave room for the thick outer lines. At 480 pixels and side 9 this
    // is 476 / 9 = 52; the pixels lost to rounding go to the margins through origin().
    return std::max(4, (std::min(width(), height()) - 4) / side);
}

QPoint BoardView::origin() const {
    const int total = cellPixels() * static_cast<int>(shownBoard().getDimension());
    return {(width() - total) / 2, (height() - total) / 2};
}

QRect BoardView::cellRect(int l, int c) const {
    const int size = cellPixels();
    const QPoint o = origin();
    return {o.x() + c * size, o.y() + l * size, size, size};
}

QSize BoardView::sizeHint() const {
    return {480, 480};
}

QSize BoardView::minimumSizeHint() const {
    // 16 x 16 cells of 20 pixels still take a letter.
    return {330, 330};
}

void BoardView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const Sudoku& board = shownBoard();
    const int side = static_cast<int>(board.getDimension());
    if (side == 0) {
        return;
    }
    const int size = cellPixels();
    const int block = std::max(1, static_cast<int>(board.getCellSize()));
    const Table<unsigned int>& shown = board.getTable();
    const Table<unsigned int>& given = puzzleBoard->getTable();

    QFont plain = font();
    plain.setPixelSize(std::max(6, size * 55 / 100));
    QFont bold = plain;
    bold.setBold(true);

    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            const QRect r = cellRect(i, j);
            const std::size_t k = static_cast<std::size_t>(i) * side + j;
            // Hints describe the puzzle, so they are not painted over an overlay.
            const HintMark mark = !overlayBoard && k < hint.size() ? hint[k] : HintMark::None;
            // The first match wins: marked cells, then conflicts, then the hint from target to
            // unit, and the cursor's background last.
            if (k < marked.size() && marked[k]) {
                painter.fillRect(r, kMarkedBackground);
            } else if (conflictFlags[k]) {
                painter.fillRect(r, kConflictBackground);
            } else if (mark == HintMark::Target) {
                painter.fillRect(r, kHintTargetBackground);
            } else if (mark == HintMark::Pattern) {
                painter.fillRect(r, kHintPatternBackground);
            } else if (mark == HintMark::Unit) {
                painter.fillRect(r, kHintUnitBackground);
            } else if (i == line && j == column && hasFocus() && !overlayBoard) {
                painter.fillRect(r, kCurrentBackground);
            }
            const unsigned int value = shown.at(i, j);
            if (value == 0) {
                if (!overlayBoard && k < pencil.size()) {
                    paintPencilMarks(painter, r, k);
                }
                continue;
            }
            // Without an overlay both tables are the same one, so every number is bold. With one,
            // only numbers that agree with the puzzle are, and the rest appear in the result
            // colour.
            const bool isGiven = given.at(i, j) == value;
            painter.setFont(isGiven ? bold : plain);
            painter.setPen(conflictFlags[k] ? kConflictText
                                            : (isGiven ? kGivenColour : kResultColour));
            painter.drawText(r, Qt::AlignCenter, valueText(value));
        }
    }
    // Current cell frame, visible over any background.
    if (!overlayBoard) {
        // Drawn after all cells, since the cursor's fill gives way to the other backgrounds. The
        // painter has no brush by default, so the rectangle leaves the number visible.
        painter.setPen(QPen(kResultColour, 2));
        painter.drawRect(cellRect(line, column).adjusted(2, 2, -2, -2));
    }
    const QPoint o = origin();
    const int total = size * side;
    for (int k = 0; k <= side; ++k) {
        const bool thick = k % block == 0 || k == side;
        painter.setPen(QPen(thick ? kThickLine : kThinLine, thick ? 3 : 1));
        painter.drawLine(o.x() + k * size, o.y(), o.x() + k * size, o.y() + total);
        painter.drawLine(o.x(), o.y() + k * size, o.x() + total, o.y() + k * size);
    }
}

// The candidates in a small grid of the block's shape, 1 at the top left;
// struck-out ones (a hint's eliminations) in red.
void BoardView::paintPencilMarks(QPainter& painter, const QRect& r, std::size_t k) {
    const std::uint64_t candidates = pencil[k];
    const std::uint64_t removed = k < hintRemoved.size() ? hintRemoved[k] : 0;
    const int block = std::max(1, static_cast<int>(puzzleBoard->getCellSize()));
    QFont small = font();
    if (!pencilDigitsFit()) {
        // Too small for every digit: how many there are.
        int count = 0;
        // Each round clears the lowest set bit, so the loop runs once per candidate: mask 1011
        // takes three rounds.
        for (std::uint64_t m = candidates; m != 0; m &= m - 1) {
            ++count;
        }
        small.setPixelSize(std::max(6, r.height() * 40 / 100));
        painter.setFont(small);
        painter.setPen(kPencilColour);
        painter.drawText(r.adjusted(2, 1, -2, -1), Qt::AlignRight | Qt::AlignBottom,
                         QString::number(count));
        return;
    }
    const int sub = r.width() / block;
    small.setPixelSize(std::max(kSmallestPencilDigit, sub * 85 / 100));
    painter.setFont(small);
    const int side = block * block;
    // The limit of 64 keeps the shift below within the width of the mask.
    for (int v = 1; v <= side && v <= 64; ++v) {
        const std::uint64_t bit = std::uint64_t(1) << (v - 1);
        // A struck number is drawn even if the candidate mask no longer holds it.
        if ((candidates & bit) == 0 && (removed & bit) == 0) {
            continue;
        }
        // With blocks of 3, the number 5 gives 4 % 3 = 1 and 4 / 3 = 1, the middle. Half of the
        // pixels left over by the division centres the small grid.
        const QRect place(r.x() + ((v - 1) % block) * sub + (r.width() - sub * block) / 2,
                          r.y() + ((v - 1) / block) * sub + (r.height() - sub * block) / 2, sub,
                          sub);
        const bool struck = (removed & bit) != 0;
        painter.setPen(struck ? kRemovedColour : kPencilColour);
        painter.drawText(place, Qt::AlignCenter, valueText(static_cast<unsigned int>(v)));
        if (struck) {
            painter.drawLine(place.bottomLeft(), place.topRight());
        }
    }
}

// Tab has to be caught here, because QWidget::event() would use it to move the focus to another
// widget before keyPressEvent() saw it.
bool BoardView::event(QEvent* e) {
    // Tab moves between cells; Ctrl+Tab leaves the board, as in a text editor.
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            if (key->modifiers() & Qt::ControlModifier) {
                const bool back =
                    key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
                focusNextPrevChild(!back);
            } else {
                keyPressEvent(key);
            }
            return true;
        }
    }
    return QWidget::event(e);
}

void BoardView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        moveCurrent(0, -1);
        return;
    case Qt::Key_Right:
        moveCurrent(0, 1);
        return;
    case Qt::Key_Up:
        moveCurrent(-1, 0);
        return;
    case Qt::Key_Down:
        moveCurrent(1, 0);
        return;
    case Qt::Key_Tab:
        stepCurrent(1);
        return;
    case Qt::Key_Backtab:
        stepCurrent(-1);
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_0:
    case Qt::Key_Space:
    case Qt::Key_Period:
        editCurrent(0);
        return;
    default:
        break;
    }
    // Checked before the text is read, so that a shortcut with a letter or digit is not typed into
    // the cell. The base class ignores the event, which passes it on to the parent.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const unsigned int value = keyValue(event, puzzleBoard->getDimension());
    if (value != 0) {
        editCurrent(value);
        if (value <= puzzleBoard->getDimension()) {
            toNextEmpty(); // so that a puzzle is typed digit after digit
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    const int side = static_cast<int>(puzzleBoard->getDimension());
    const int size = cellPixels();
    const QPoint p = event->position().toPoint() - origin();
    // The sign is tested before dividing: integer division rounds towards zero, so a press just
    // left of the board would otherwise select column 0.
    if (p.x() >= 0 && p.y() >= 0 && p.x() < size * side && p.y() < size * side) {
        setCurrentCell(p.y() / size, p.x() / size);
    }
    setFocus(Qt::MouseFocusReason);
}

// Up and down stop at the edges; left and right go on along the reading
// order into the line before or after and stop at the first and last cell,
// so the cursor never jumps back within its own line.
void BoardView::moveCurrent(int lines, int columns) {
    const int side = static_cast<int>(puzzleBoard->getDimension());
    if (lines != 0) {
        setCurrentCell(std::clamp(line + lines, 0, side - 1), column);
        return;
    }
    const int k = std::clamp(line * side + column + columns, 0, side * side - 1);
    setCurrentCell(k / side, k % side);
}

// The next empty cell after the current one in reading order, from the top
// again after the last; the cursor stays when the board is full.
void BoardView::toNextEmpty() {
    const int side = static_cast<int>(puzzleBoard->getDimension());
    const int cells = side * side;
    const int here = line * side + column;
    for (int step = 1; step < cells; ++step) {
        // From the last cell of a 9x9 board, (80 + 1) % 81 = 0 starts again at the top. Steps end
        // at cells - 1, so the current cell itself is not tried.
        const int k = (here + step) % cells;
        if (puzzleBoard->getTable().at(k / side, k % side) == 0) {
            setCurrentCell(k / side, k % side);
            return;
        }
    }
}

// Unlike the arrow keys, Tab wraps around at both ends of the board.
void BoardView::stepCurrent(int delta) {
    const int side = static_cast<int>(puzzleBoard->getDimension());
    const int cells = side * side;
    // The remainder of a negative number is negative in C++, hence the second one: back from cell
    // 0 gives -1, then (-1 + 81) % 81 = 80.
    const int k = ((line * side + column + delta) % cells + cells) % cells;
    setCurrentCell(k / side, k % side);
}

void BoardView::editCurrent(unsigned int value) {
    setCell(line, column, value);
}
