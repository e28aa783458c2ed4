// The lab's board: keyboard entry, moves, conflict marking as the user types,
// and boards shown over the puzzle.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <vector>

#include "boardview.h"
#include "conflicts.h"
#include "text.h"

namespace {

using support::valuesOf;

// Line and column count from 0, so {0, 2, 7} is a 7 in the third cell of the first line. The
// keyboard rows list the board expected at the end; the conflict rows list the numbers to type, in
// order.
struct Cell {
    int line;
    int column;
    unsigned int value;
};

// Keys are written as text; "<" ">" "^" "v" are the arrows, "\t" Tab,
// "\b" Backspace, "#" Delete, "~" Backtab.
void press(BoardView& view, const QString& keys) {
    // The switch takes a lower-case "v" as Down, so that letter cannot be typed through here. Each
    // click is handled before the next one is sent, so a later key acts on the cursor the earlier
    // ones left.
    for (const QChar ch : keys) {
        switch (ch.unicode()) {
        case '<':
            QTest::keyClick(&view, Qt::Key_Left);
            break;
        case '>':
            QTest::keyClick(&view, Qt::Key_Right);
            break;
        case '^':
            QTest::keyClick(&view, Qt::Key_Up);
            break;
        case 'v':
            QTest::keyClick(&view, Qt::Key_Down);
            break;
        case '\t':
            QTest::keyClick(&view, Qt::Key_Tab);
            break;
        case '~':
            // Qt reports Shift+Tab as the key Backtab with Shift held, so the click carries both.
            QTest::keyClick(&view, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case '\b':
            QTest::keyClick(&view, Qt::Key_Backspace);
            break;
        case '#':
            QTest::keyClick(&view, Qt::Key_Delete);
            break;
        default:
            // Digits, letters and the space go through as plain characters. toLatin1() gives 0 for
            // a character outside Latin-1, so key strings must keep to that set.
            QTest::keyClick(&view, ch.toLatin1());
        }
    }
}

} // namespace

// Test columns travel as QVariant, which needs the type declared as a metatype. The macro must
// stand at global scope, after Cell.
Q_DECLARE_METATYPE(std::vector<Cell>)
Q_DECLARE_METATYPE(std::vector<int>)

class BoardViewTest : public QObject {
    Q_OBJECT

private slots:
    void keyboardEntry_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<std::vector<Cell>>("filled"); // every non-empty cell afterwards
        QTest::addColumn<int>("line");                 // current cell afterwards
        QTest::addColumn<int>("column");

        // The 5 goes into column 0 and moves the cursor to 1, the arrow makes it 2, and the 7
        // lands there and leaves it at 3.
        QTest::newRow("digit, move, digit")
            << 9 << "5>7" << std::vector<Cell>{{0, 0, 5}, {0, 2, 7}} << 0 << 3;
        QTest::newRow("overwrite") << 9 << "5<3" << std::vector<Cell>{{0, 0, 3}} << 0 << 1;
        // Clearing does not move the cursor: "#" empties column 0 and ">" goes to 1, where the 6
        // is typed. After "<" Backspace empties that same cell, not the one before it, and the
        // cursor ends at 1.
        QTest::newRow("delete and backspace clear")
            << 9 << "5<#>6<\b" << std::vector<Cell>{} << 0 << 1;
        QTest::newRow("zero and space clear") << 9 << "4<0>4< " << std::vector<Cell>{} << 0 << 1;
        QTest::newRow("letters are not numbers on 9x9")
            << 9 << "aGz" << std::vector<Cell>{} << 0 << 0;
        // Either case counts: a is 10, G and g are both 16. The h would be 17, above the side, so
        // it is refused and the cursor stays at column 4.
        QTest::newRow("letters A-G on 16x16")
            << 16 << "aGg9h" << std::vector<Cell>{{0, 0, 10}, {0, 1, 16}, {0, 2, 16}, {0, 3, 9}}
            << 0 << 4;
        QTest::newRow("numbers above the side refused, the cursor stays")
            << 4 << "5>9>4" << std::vector<Cell>{{0, 2, 4}} << 0 << 3;
        QTest::newRow("a row typed digit after digit")
            << 4 << "12341"
            << std::vector<Cell>{{0, 0, 1}, {0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {1, 0, 1}} << 1 << 1;
        QTest::newRow("a number skips filled cells")
            << 4 << "1>>2<<<3" << std::vector<Cell>{{0, 0, 1}, {0, 1, 3}, {0, 3, 2}} << 0 << 2;
        // The arrows reach (3, 3), the last cell. The 2 typed there sends the cursor round to (0,
        // 0).
        QTest::newRow("after the last empty cell, the first one")
            << 4 << "vvv>>>2" << std::vector<Cell>{{3, 3, 2}} << 0 << 0;
        QTest::newRow("arrows stop at the first cell")
            << 4 << "<^1" << std::vector<Cell>{{0, 0, 1}} << 0 << 1;
        QTest::newRow("right goes on to the next line")
            << 4 << ">>>>" << std::vector<Cell>{} << 1 << 0;
        QTest::newRow("left goes back to the line before")
            << 4 << "v<" << std::vector<Cell>{} << 0 << 3;
        QTest::newRow("down stops at the last line")
            << 4 << "vvvvv" << std::vector<Cell>{} << 3 << 0;
        // Twenty presses are more than the 15 steps from the first cell of a 4x4 board to the
        // last, so the extra ones must do nothing.
        QTest::newRow("right stops at the last cell")
            << 4 << QString(20, QLatin1Char('>')) << std::vector<Cell>{} << 3 << 3;
        // The 2 at (2, 0) moves the cursor to (2, 1), and Up keeps that column: (1, 1).
        QTest::newRow("down and up") << 9 << "vv2^" << std::vector<Cell>{{2, 0, 2}} << 1 << 1;
        QTest::newRow("tab goes on to the next line")
            << 4 << ">>>\t3" << std::vector<Cell>{{1, 0, 3}} << 1 << 1;
        // Backtab wraps from (0, 0) to (8, 8), where the Left arrow would stop. The 8 typed in the
        // last cell then wraps forward to (0, 0).
        QTest::newRow("backtab from the first cell to the last")
            << 9 << "~8" << std::vector<Cell>{{8, 8, 8}} << 0 << 0;
    }

    void keyboardEntry() {
        QFETCH(int, side);
        QFETCH(QString, keys);
        QFETCH(std::vector<Cell>, filled);
        QFETCH(int, line);
        QFETCH(int, column);
        BoardView view;
        view.setPuzzle(Sudoku(side));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        press(view, keys);
        // Starting from all zeros makes the comparison cover the empty cells too: a number left
        // anywhere outside the list fails the row.
        std::vector<unsigned int> want(side * side, 0);
        for (const Cell& c : filled) {
            want[c.line * side + c.column] = c.value;
        }
        QCOMPARE(valuesOf(view.puzzle()), want);
        QCOMPARE(view.currentLine(), line);
        QCOMPARE(view.currentColumn(), column);
    }

    void conflictsMarkedWhileTyping_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<std::vector<Cell>>("cells");
        QTest::addColumn<std::vector<int>>("conflicting"); // line * side + column

        QTest::newRow("none") << 9 << std::vector<Cell>{{0, 0, 1}, {0, 1, 2}, {1, 0, 3}}
                              << std::vector<int>{};
        // 4 * 9 + 0 = 36 and 4 * 9 + 8 = 44. The third 7, at (5, 4), shares no line, column or
        // block with them and must stay unmarked.
        QTest::newRow("line") << 9 << std::vector<Cell>{{4, 0, 7}, {4, 8, 7}, {5, 4, 7}}
                              << std::vector<int>{36, 44};
        QTest::newRow("column") << 9 << std::vector<Cell>{{0, 5, 2}, {8, 5, 2}}
                                << std::vector<int>{5, 77};
        // Opposite corners of the middle block share neither line nor column, so the block rule
        // alone can mark them.
        QTest::newRow("block only")
            << 9 << std::vector<Cell>{{3, 3, 9}, {5, 5, 9}} << std::vector<int>{30, 50};
        QTest::newRow("same number in other blocks, lines and columns")
            << 9 << std::vector<Cell>{{0, 0, 4}, {1, 3, 4}, {3, 1, 4}} << std::vector<int>{};
        // The 1 at (0, 0) meets one twin in its line and the other in its block. Those two do not
        // meet each other, yet all three are marked.
        QTest::newRow("three at once")
            << 4 << std::vector<Cell>{{0, 0, 1}, {0, 3, 1}, {1, 1, 1}} << std::vector<int>{0, 3, 5};
        QTest::newRow("16x16 block") << 16 << std::vector<Cell>{{12, 12, 16}, {15, 15, 16}}
                                     << std::vector<int>{12 * 16 + 12, 15 * 16 + 15};
    }

    void conflictsMarkedWhileTyping() {
        QFETCH(int, side);
        QFETCH(std::vector<Cell>, cells);
        QFETCH(std::vector<int>, conflicting);
        BoardView view;
        view.setPuzzle(Sudoku(side));
        view.resize(400, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        for (const Cell& c : cells) {
            // The cell is set before each key because typing a number moves the cursor on.
            view.setCurrentCell(c.line, c.column);
            // A number above 9 has to be one key: 16 becomes 'A' + 6, which is G. Written as "16"
            // it would be two entries.
            const QString key =
                c.value > 9 ? QString(QChar('A' + int(c.value) - 10)) : QString::number(c.value);
            press(view, key);
        }
        std::vector<bool> want(side * side, false);
        for (int k : conflicting) {
            want[k] = true;
        }
        // The marks the view holds and a separate run of conflictingCells() over its puzzle must
        // both match the list.
        QCOMPARE(view.conflicts(), want);
        QCOMPARE(conflictingCells(view.puzzle()), want);
        // And on screen: a conflicting cell has the warning background.
        view.setCurrentCell(side - 1, 0);
        // The picture is taken without keyboard focus. The loop below makes no exception for the
        // current cell, whose corner must be white too unless it conflicts.
        view.clearFocus();
        const QImage picture = view.grab().toImage();
        for (int k = 0; k < side * side; ++k) {
            const QRect r = view.cellRect(k / side, k % side);
            // Sampling 6 pixels in from the corner aims at the background, clear of the grid line
            // and the number. On the 16x16 board a cell has at most 400 / 16 = 25 pixels.
            const QColor corner = picture.pixelColor(r.topLeft() + QPoint(6, 6));
            QCOMPARE(corner != QColor(Qt::white), bool(want[k]));
        }
        // Clearing one of a pair ends the conflict of both.
        if (!conflicting.empty() && conflicting.size() == 2) {
            view.setCurrentCell(conflicting[0] / side, conflicting[0] % side);
            press(view, "#");
            QCOMPARE(view.conflicts(), std::vector<bool>(side * side, false));
        }
    }

    // Tab stays on the board; Ctrl+Tab goes on to the next widget and back.
    void ctrlTabLeavesTheBoard() {
        QWidget window;
        // The window owns both children and deletes them. Their order of creation is also their
        // tab order, which takes the focus from the board to the line edit.
        auto* view = new BoardView(&window);
        auto* other = new QLineEdit(&window);
        other->move(0, 400);
        window.show();
        window.activateWindow();
        // A widget has the focus only while its window is active, so the hasFocus() checks depend
        // on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Tab);
        QVERIFY(view->hasFocus());
        QCOMPARE(view->currentColumn(), 1);
        QTest::keyClick(view, Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(other->hasFocus());
        QCOMPARE(view->currentColumn(), 1);
    }

    // A result shown over the puzzle leaves the puzzle alone; typing brings
    // the puzzle back and edits it.
    void overlayIsReadOnly() {
        Sudoku puzzle(9);
        puzzle.generateGame();
        Sudoku result(puzzle);
        result(0, 0) = 5;
        result(0, 2) = 3;
        BoardView view;
        view.setPuzzle(puzzle);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The spies are made after setPuzzle(), so they count only what the overlay and the key
        // cause.
        QSignalSpy dropped(&view, &BoardView::overlayDropped);
        QSignalSpy edited(&view, &BoardView::puzzleEdited);
        view.showOverlay(result);
        QVERIFY(view.showingOverlay());
        QCOMPARE(valuesOf(view.shownBoard()), valuesOf(result));
        QCOMPARE(valuesOf(view.puzzle()), valuesOf(puzzle));
        view.setCurrentCell(0, 0);
        press(view, "6");
        QVERIFY(!view.showingOverlay());
        QCOMPARE(dropped.count(), 1);
        QCOMPARE(edited.count(), 1);
        QCOMPARE(view.puzzle().getTable().at(0, 0), 6u);
        // The result holds 3 in this cell and the puzzle nothing. A 0 here shows that the key
        // edited the puzzle and not a copy of the result.
        QCOMPARE(view.puzzle().getTable().at(0, 2), 0u);
        // A board of another side is never drawn over the puzzle.
        view.showOverlay(Sudoku(4));
        QVERIFY(!view.showingOverlay());
    }

    // Every cell of a 16x16 board keeps a usable size in the smallest board
    // the window lays out.
    void sixteenFitsTheMinimumSize() {
        BoardView view;
        view.setPuzzle(Sudoku(16));
        view.resize(view.minimumSizeHint());
        QVERIFY(view.cellRect(0, 0).width() >= 20);
        // QRect::bottom() is the last row of pixels inside the rectangle, so it must be strictly
        // less than the height.
        QVERIFY(view.cellRect(15, 15).bottom() < view.height());
        QVERIFY(view.minimumSizeHint().height() <= 400);
    }
};

QTEST_MAIN(BoardViewTest)
#include "tst_boardview.moc"
