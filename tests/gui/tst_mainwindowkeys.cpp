// The main window's keys: paste a puzzle, copy the grid, clear the current cell.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

#include "mainwindow.h"
#include "mainwindowdriver.h"
#include "mainwindowprobe.h"

namespace {

using support::puzzle4;
using support::puzzle9;
using support::sizeButtonFor;

// Grids in reading order, one symbol a cell: '.' empty, 1-9, A-G for 10-16.

// A valid 16x16 grid (rows are shifted copies of 1..16) with every third
// cell emptied.
QString puzzle16() {
    QString cells;
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 16; ++j) {
            const int value = (4 * (i % 4) + i / 4 + j) % 16 + 1;
            cells += (i * 16 + j) % 3 == 0 ? QChar('.') : QChar(" 123456789ABCDEFG"[value]);
        }
    }
    return cells;
}

int valueOf(QChar symbol) {
    static const QString symbols = QStringLiteral(".123456789ABCDEFG");
    return static_cast<int>(symbols.indexOf(symbol));
}

int sideOf(const QString& cells) {
    return cells.size() == 16 ? 4 : cells.size() == 81 ? 9 : 16;
}

// The texts a user pastes, written out here rather than by the program's own
// writers, so that a writer and the reader cannot agree on a mistake.
QString asRows(const QString& cells, bool drawn) {
    const int side = sideOf(cells);
    const int block = side == 4 ? 2 : side == 9 ? 3 : 4;
    QString text;
    for (int i = 0; i < side; ++i) {
        if (drawn && i > 0 && i % block == 0) {
            text += QString(side + block - 1, QChar('-')) + QChar('\n');
        }
        for (int j = 0; j < side; ++j) {
            if (drawn && j > 0 && j % block == 0) {
                text += QChar('|');
            }
            text += cells[i * side + j];
        }
        text += QChar('\n');
    }
    return text;
}

QString asNumbers(const QString& cells, const QString& separator, bool rows) {
    const int side = sideOf(cells);
    QString text;
    for (int k = 0; k < cells.size(); ++k) {
        if (k > 0) {
            text += rows && k % side == 0 ? QStringLiteral("\n") : separator;
        }
        text += QString::number(valueOf(cells[k]));
    }
    return text;
}

// Solo's game ID: "3x3:" then the cells, a letter for a run of 1 to 26 empty
// cells ('a' is one), numbers in decimal, '_' between two adjacent numbers.
QString asSolo(const QString& cells) {
    const int side = sideOf(cells);
    const int block = side == 4 ? 2 : side == 9 ? 3 : 4;
    QString text = QStringLiteral("%1x%1:").arg(block);
    int run = 0;
    bool afterNumber = false;
    for (int k = 0; k <= cells.size(); ++k) {
        const int value = k < cells.size() ? valueOf(cells[k]) : -1;
        if (value == 0) {
            ++run;
            continue;
        }
        for (; run > 0; run -= 26) {
            text += QChar('a' + qMin(run, 26) - 1);
            afterNumber = false;
        }
        run = 0;
        if (value > 0) {
            if (afterNumber) {
                text += QChar('_');
            }
            text += QString::number(value);
            afterNumber = true;
        }
    }
    return text;
}

} // namespace

class TestMainWindowKeys : public QObject, support::MainWindowDriver {
    Q_OBJECT

private:
    // The table in reading order as symbols; '?' for a cell without an item
    // and '#' for a text that is no cell value.
    QString grid() const {
        QString cells;
        for (int i = 0; i < table()->rowCount(); ++i) {
            for (int j = 0; j < table()->columnCount(); ++j) {
                const QTableWidgetItem* item = table()->item(i, j);
                if (item == nullptr) {
                    cells += QChar('?');
                    continue;
                }
                bool ok = false;
                const int value = item->text().toInt(&ok);
                cells += item->text() == QLatin1String(" ") ? QChar('.')
                         : ok && value >= 1 && value <= 16  ? QChar(" 123456789ABCDEFG"[value])
                                                            : QChar('#');
            }
        }
        return cells;
    }
    // The window's own board, in the same symbols.
    QString board() const {
        // A copy, since only a writable board gives its cells.
        Sudoku sudoku(MainWindowProbe::board(*window));
        const int side = static_cast<int>(sudoku.getDimension());
        QString cells;
        for (int i = 0; i < side; ++i) {
            for (int j = 0; j < side; ++j) {
                const unsigned int value = sudoku(i, j);
                cells += value == 0 ? QChar('.') : QChar(" 123456789ABCDEFG"[value]);
            }
        }
        return cells;
    }
    QString checkedButtons() const {
        QStringList names;
        for (const QRadioButton* button : window->findChildren<QRadioButton*>()) {
            if (button->isChecked()) {
                names << button->objectName();
            }
        }
        return names.join(QChar(','));
    }
    // Ctrl+V and Ctrl+C as a user presses them, with the focus in the table.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        table()->setFocus();
        QTest::keyClick(table(), static_cast<Qt::Key>(key), modifiers);
    }
    void paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        press(Qt::Key_V, Qt::ControlModifier);
    }
    // Puts the window in the state a row of a table names: no size chosen
    // (0), or a side with its built-in puzzle loaded and one cell typed over.
    void prepare(int side) {
        if (side == 0) {
            return;
        }
        click(sizeButtonFor(side));
        click(QStringLiteral("generate"));
        table()->item(0, 0)->setText(QStringLiteral("1"));
    }
    // Opens the editor of a cell, as a double click does.
    QLineEdit* edit(int row, int column) {
        table()->setCurrentCell(row, column);
        table()->editItem(table()->item(row, column));
        return table()->viewport()->findChild<QLineEdit*>();
    }

private slots:
    void init() {
        window = std::make_unique<MainWindow>();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() { window.reset(); }

    // Every format on every size, from no size, from the same size and from
    // another one: the size button of the pasted side ends checked, and
    // table and board both hold the puzzle.
    void pasteChoosesTheSizeAndWritesTheCells_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<int>("startSide");
        const QString p16 = puzzle16();
        QTest::newRow("line 4") << puzzle4 << puzzle4 << 0;
        QTest::newRow("line 4, zeros") << QString(puzzle4).replace('.', '0') << puzzle4 << 9;
        QTest::newRow("line 9") << puzzle9 << puzzle9 << 9;
        QTest::newRow("line 16") << p16 << p16 << 4;
        QTest::newRow("grid 4") << asRows(puzzle4, true) << puzzle4 << 4;
        QTest::newRow("grid 9") << asRows(puzzle9, true) << puzzle9 << 0;
        QTest::newRow("grid 16") << asRows(p16, false) << p16 << 9;
        QTest::newRow("numbers 4")
            << asNumbers(puzzle4, QStringLiteral(","), false) << puzzle4 << 16;
        QTest::newRow("numbers 9, a row a line")
            << asNumbers(puzzle9, QStringLiteral(", "), true) << puzzle9 << 4;
        QTest::newRow("numbers 16") << asNumbers(p16, QStringLiteral(" "), false) << p16 << 16;
        QTest::newRow("Solo 4") << QStringLiteral("2x2:a2a4_3a1b3_2_1a1b") << puzzle4 << 9;
        QTest::newRow("Solo 9") << asSolo(puzzle9) << puzzle9 << 16;
        QTest::newRow("Solo 16") << asSolo(p16) << p16 << 0;
        QTest::newRow("first of two puzzles")
            << puzzle9 + QStringLiteral("\n") + puzzle4 << puzzle9 << 4;
        QTest::newRow("after a title line")
            << QStringLiteral("Puzzle 3 (hard)\n") + asRows(puzzle9, true) << puzzle9 << 16;
        QTest::newRow("after comments and blank lines")
            << QStringLiteral("# from a newspaper\n\n") + asRows(puzzle4, false) << puzzle4 << 9;
    }
    void pasteChoosesTheSizeAndWritesTheCells() {
        QFETCH(QString, text);
        QFETCH(QString, cells);
        QFETCH(int, startSide);
        prepare(startSide);
        const int side = sideOf(cells);

        paste(text);

        QCOMPARE(checkedButtons(), sizeButtonFor(side));
        QCOMPARE(MainWindowProbe::dimension(*window), static_cast<unsigned int>(side));
        QCOMPARE(table()->rowCount(), side);
        QCOMPARE(table()->columnCount(), side);
        QCOMPARE(grid(), cells);
        QCOMPARE(board(), cells);
    }

    // A pasted puzzle is the board the search starts from, as if typed.
    void pastedPuzzleIsSearched() {
        click(QStringLiteral("rbRestricted2"));
        prepare(4);
        paste(puzzle9);
        click(QStringLiteral("find"));
        QCOMPARE(child<QLabel>(QStringLiteral("lStatus"))->text(),
                 QStringLiteral("Solucao encontrada!"));
        const QString solved = grid();
        QCOMPARE(board(), solved);
        for (int k = 0; k < puzzle9.size(); ++k) {
            if (puzzle9[k] != QChar('.')) {
                QCOMPARE(solved[k], puzzle9[k]);
            }
        }
        QVERIFY(!solved.contains(QChar('.')));
    }

    // Texts the reader rejects, and puzzles of a side the window has no
    // button for, leave size, grid, board and statistics as they were.
    void rejectedPasteChangesNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("startSide");
        QTest::newRow("empty clipboard") << QString() << 9;
        QTest::newRow("words") << QStringLiteral("not a puzzle") << 9;
        QTest::newRow("80 cells") << puzzle9.left(80) << 9;
        QTest::newRow("value above the side") << QStringLiteral("5234341243212143") << 9;
        QTest::newRow("grid one row short") << asRows(puzzle9, false).section('\n', 0, 7) << 4;
        QTest::newRow("broken Solo ID") << QStringLiteral("3x3:a2b") << 4;
        QTest::newRow("side 25") << asNumbers(QString(625, QChar('.')), QStringLiteral(","), false)
                                 << 9;
        QTest::newRow("no size chosen yet") << QStringLiteral("not a puzzle") << 0;
    }
    void rejectedPasteChangesNothing() {
        QFETCH(QString, text);
        QFETCH(int, startSide);
        click(QStringLiteral("rbRestricted2"));
        prepare(startSide);
        if (startSide != 0) {
            click(QStringLiteral("find"));
        }
        const QString buttons = checkedButtons();
        const QString shown = grid();
        const QString held = board();
        const QString status = child<QLabel>(QStringLiteral("lStatus"))->text();
        const QString iterations = child<QLabel>(QStringLiteral("lIterations"))->text();

        paste(text);

        QCOMPARE(checkedButtons(), buttons);
        QCOMPARE(grid(), shown);
        QCOMPARE(board(), held);
        QCOMPARE(child<QLabel>(QStringLiteral("lStatus"))->text(), status);
        QCOMPARE(child<QLabel>(QStringLiteral("lIterations"))->text(), iterations);
    }

    // Ctrl+C puts the grid on the clipboard as one line; what the window
    // copies it also pastes back.
    void copyGivesTheGridAsOneLine_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("4, built-in") << 4 << QString() << puzzle4;
        QTest::newRow("9, built-in and a typed 7")
            << 9 << QStringLiteral("7") << QStringLiteral("7") + puzzle9.mid(1);
        QTest::newRow("9, letters count as empty")
            << 9 << QStringLiteral("x") << QStringLiteral(".") + puzzle9.mid(1);
        QTest::newRow("16, blank") << 16 << QString() << QString(256, QChar('.'));
        QTest::newRow("16, a two-digit number")
            << 16 << QStringLiteral("12") << QStringLiteral("C") + QString(255, QChar('.'));
    }
    void copyGivesTheGridAsOneLine() {
        QFETCH(int, side);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        click(sizeButtonFor(side));
        click(QStringLiteral("generate"));
        if (!typed.isEmpty()) {
            table()->item(0, 0)->setText(typed);
        }

        press(Qt::Key_C, Qt::ControlModifier);

        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied.trimmed(), expected);
        QVERIFY(!copied.trimmed().contains(QChar('\n')));

        // Back through the clipboard onto another size.
        click(sizeButtonFor(side == 4 ? 9 : 4));
        press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(board(), expected);
    }

    void copyBeforeAnySizeLeavesTheClipboard() {
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    // Delete and Backspace empty the current cell, in the table and the
    // board, and touch no other cell.
    void clearKeysEmptyTheCurrentCell_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("Delete on a given") << int(Qt::Key_Delete) << 0 << 1;
        QTest::newRow("Backspace on a given") << int(Qt::Key_Backspace) << 8 << 0;
        QTest::newRow("Delete on a typed text") << int(Qt::Key_Delete) << 0 << 0;
        QTest::newRow("Backspace on an empty cell") << int(Qt::Key_Backspace) << 0 << 2;
    }
    void clearKeysEmptyTheCurrentCell() {
        QFETCH(int, key);
        QFETCH(int, row);
        QFETCH(int, column);
        prepare(9);
        table()->item(0, 0)->setText(QStringLiteral("typed"));
        QString expected = grid();
        expected[row * 9 + column] = QChar('.');

        table()->setCurrentCell(row, column);
        press(key);

        QCOMPARE(table()->item(row, column)->text(), QStringLiteral(" "));
        QCOMPARE(board()[row * 9 + column], QChar('.'));
        QCOMPARE(grid(), expected);
        QCOMPARE(board(), QString(expected).replace(QChar('#'), QChar('.')));
    }

    // The keys belong to the grid: with another widget focused, or with no
    // grid at all, Delete and Backspace change nothing.
    void clearKeysOutsideTheTableChangeNothing() {
        press(Qt::Key_Delete);
        QCOMPARE(table()->rowCount(), 0);

        prepare(4);
        table()->setCurrentCell(0, 1);
        const QString shown = grid();
        auto* button = child<QRadioButton>(QStringLiteral("rbBlind"));
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Delete);
        QTest::keyClick(button, Qt::Key_Backspace);
        QCOMPARE(grid(), shown);
        QCOMPARE(board(), shown);
    }

    // In an open cell editor the keys edit its text, as in any line edit.
    void keysInTheCellEditorEditTheText() {
        prepare(9);
        QGuiApplication::clipboard()->setText(QStringLiteral("5"));
        QLineEdit* editor = edit(0, 2);
        QVERIFY(editor != nullptr);
        const QPointer<QLineEdit> open(editor);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("67"));
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Home);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return open.isNull(); }));

        QCOMPARE(table()->item(0, 2)->text(), QStringLiteral("6"));
        QCOMPARE(board()[2], QChar('6'));
        QCOMPARE(MainWindowProbe::dimension(*window), 9u);
        QCOMPARE(grid().mid(3), puzzle9.mid(3));
    }
};

QTEST_MAIN(TestMainWindowKeys)
#include "tst_mainwindowkeys.moc"
