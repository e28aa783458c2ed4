// Monkey test of the main window: seeded random sequences of user actions
// (size choice, "Gerar", typing any text into a cell, clicks, clearing the
// selection, strategy choice, "Buscar", "check", a language change). A
// model kept by the test says what the table must show and what the
// window's board must hold; after every action the table and the board are
// compared with it, and the board is probed through the window's own
// behaviour too: a click marks a row or column exactly when the board's line
// or column is incomplete, and "check" tells whether the board is solved.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <random>

#include "boards.h"
#include "capture.h"
#include "grid.h"
#include "mainwindow.h"
#include "mainwindowprobe.h"
#include "monkeyframe.h"
#include "rules.h"
#include "search_run.h"
#include "strategies.h"

using support::Grid;

namespace {

const QColor kCleared(255, 255, 255, 255);
const QColor kRow(255, 0, 255, 50);
const QColor kColumn(255, 0, 0, 50);

// A blind search of a 9 x 9 or 16 x 16 board runs to its limit of 100000
// expansions; each sequence may start only a few of them.
const int kBigBlindSearches = 3;

// Texts a user may type. Only plain decimal numbers from 0 to the side are
// numbers for the board; everything else stands for an empty cell.
const char* const kJunk[] = {
    "",
    " ",
    "a",
    "x",
    "abc",
    "1a",
    "a1",
    "0x10",
    "1e3",
    "3.0",
    "3,5",
    "--1",
    "-",
    "-1",
    "-5",
    "-16",
    "-4294967295",
    "4294967296",
    "4294967297",
    "17",
    "99",
    "65536",
    "99999999999",
    "\xc3\xa9",
    "\xc3\xa7",
    "\xe6\x97\xa5",
    "\xd9\xa3",
    "\xef\xbc\x93",
    "\xe2\x85\xa3",
    "\xf0\x9f\x98\x80",
};

QString render(unsigned int value) {
    return value == 0 ? QStringLiteral(" ") : QString::number(value);
}

// The number a cell text stands for: an optional minus and ASCII digits
// only, within 0..side; anything else is 0.
unsigned int expectedValue(const QString& text, unsigned int side) {
    if (text.isEmpty()) {
        return 0;
    }
    int k = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (k == text.size()) {
        return 0;
    }
    unsigned long long value = 0;
    for (; k < text.size(); ++k) {
        const QChar ch = text.at(k);
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) {
            return 0;
        }
        value = value * 10 + static_cast<unsigned int>(ch.unicode() - '0');
        if (value > 1000000) {
            return 0;
        }
    }
    if (text.startsWith(QLatin1Char('-'))) {
        return 0; // "-0" too: zero either way
    }
    return value <= side ? static_cast<unsigned int>(value) : 0;
}

struct Model {
    unsigned int side = 0; // shown side; 0 before any size choice
    Grid board = support::emptyGrid(4);
    std::vector<QString> texts; // what each cell shows
    const StrategyInfo* strategy = &support::strategyNamed("blind");

    void show(const Grid& g) {
        board = g;
        texts.clear();
        for (unsigned int v : g.cells) {
            texts.push_back(render(v));
        }
    }
};

class Monkey : public support::MonkeyFrame {
public:
    Monkey(MainWindow& window, quint32 seed) : MonkeyFrame(seed, 40), w(window) {
        table = w.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        sizes[0] = button("rbFourTable");
        sizes[1] = button("rbNineTable");
        sizes[2] = button("rbSixteenTable");
        strategies[0] = button("rbBlind");
        strategies[1] = button("rbRestricted");
        strategies[2] = button("rbRestricted2");
        generate = button("generate");
        find = button("find");
        check = button("check");
        status = label("lStatus");
        time = label("lTime");
        memory = label("lMemory");
        nodes = label("lNode");
        iterations = label("lIterations");
    }

    bool ready() const {
        return table && sizes[0] && sizes[1] && sizes[2] && strategies[0] && strategies[1] &&
               strategies[2] && generate && find && check && status && time && memory && nodes &&
               iterations;
    }

    // Runs `count` random actions; returns the first broken expectation, or
    // an empty text.
    QString run(int count) {
        for (int step = 0; step < count && failure.isEmpty(); ++step) {
            act();
            ++actions;
            verifyTable();
            if (failure.isEmpty()) {
                probe(step % 20 == 0);
            }
        }
        return report();
    }

    int actions = 0;
    int probes = 0;
    int searches = 0;
    int solutions = 0;

private:
    QAbstractButton* button(const char* name) {
        return w.findChild<QAbstractButton*>(QLatin1String(name));
    }
    QLabel* label(const char* name) { return w.findChild<QLabel*>(QLatin1String(name)); }

    void act() {
        // Weights: typing and clicks dominate, as a user's session would.
        const int roll = pick(100);
        if (roll < 4) {
            chooseSize();
        } else if (roll < 9) {
            pressGenerate();
        } else if (roll < 45) {
            type();
        } else if (roll < 60) {
            if (model.side == 0) {
                pressCheck(); // no cell to click yet
            } else {
                clickCell(pickCell());
            }
        } else if (roll < 65) {
            clearSelection();
        } else if (roll < 73) {
            chooseStrategy(pick(3));
        } else if (roll < 85) {
            search();
        } else if (roll < 95) {
            pressCheck();
        } else {
            changeLanguage();
        }
    }

    void chooseSize() {
        // 16 x 16 less often: every search and probe of it costs more.
        const int which = pick(5) == 0 ? 2 : pick(2);
        const unsigned int side = which == 0 ? 4 : which == 1 ? 9 : 16;
        note(QStringLiteral("size %1").arg(side));
        sizes[which]->click();
        if (model.side != side) {
            model.side = side;
            model.show(support::emptyGrid(side));
        }
    }

    void pressGenerate() {
        note(QStringLiteral("Gerar"));
        generate->click();
        const Grid g = support::builtinPuzzle(model.board.side);
        if (model.side == 0) {
            model.board = g; // the hidden board: nothing is shown
        } else {
            model.show(g);
        }
    }

    std::pair<int, int> pickCell() {
        const int n = static_cast<int>(model.side);
        return {pick(n), pick(n)};
    }

    QString pickText() {
        const unsigned int side = model.side;
        switch (pick(4)) {
        case 0:
        case 1:
            return QString::number(pick(static_cast<int>(side) + 1));
        default:
            return QString::fromUtf8(kJunk[pick(sizeof kJunk / sizeof kJunk[0])]);
        }
    }

    void type() {
        if (model.side == 0) {
            pressCheck(); // no cell to type into yet
            return;
        }
        const auto cell = pickCell();
        const QString text = pickText();
        lastCell = cell;
        QTableWidgetItem* item = table->item(cell.first, cell.second);
        if (item == nullptr) {
            expect(false, QStringLiteral("no item at %1,%2").arg(cell.first).arg(cell.second));
            return;
        }
        // Now and then through the cell editor, as a user types.
        const bool editor = pick(5) == 0;
        note(QStringLiteral("type \"%1\" at %2,%3%4")
                 .arg(text)
                 .arg(cell.first)
                 .arg(cell.second)
                 .arg(editor ? QStringLiteral(" (editor)") : QString()));
        if (editor) {
            typeInEditor(item, text);
        } else {
            item->setText(text);
        }
        const std::size_t k = cell.first * model.side + cell.second;
        model.texts[k] = text;
        model.board.cells[k] = expectedValue(text, model.side);
    }

    QLineEdit* openEditor() const {
        for (QLineEdit* candidate : table->viewport()->findChildren<QLineEdit*>()) {
            if (candidate->isVisible()) {
                return candidate;
            }
        }
        return nullptr;
    }

    void typeInEditor(QTableWidgetItem* item, const QString& text) {
        table->setCurrentItem(item);
        table->editItem(item);
        QLineEdit* line = openEditor();
        if (line == nullptr) {
            expect(false, QStringLiteral("no cell editor opened"));
            return;
        }
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        bool ascii = true;
        for (const QChar ch : text) {
            ascii = ascii && ch.unicode() < 128;
        }
        if (ascii) {
            QTest::keyClicks(line, text);
        } else {
            line->insert(text); // as an input method commits it
        }
        QTest::keyClick(line, Qt::Key_Return);
        // The delegate commits and closes the editor through a queued call.
        QCoreApplication::processEvents();
    }

    void clickCell(std::pair<int, int> cell) {
        if (model.side == 0) {
            return;
        }
        QTableWidgetItem* item = table->item(cell.first, cell.second);
        if (item == nullptr) {
            expect(false, QStringLiteral("no item at %1,%2").arg(cell.first).arg(cell.second));
            return;
        }
        note(QStringLiteral("click %1,%2").arg(cell.first).arg(cell.second));
        table->scrollToItem(item);
        const QPoint centre = table->visualItemRect(item).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        verifyMarks(cell.first, cell.second);
    }

    // After a click on (row, column): every cell white, then the row and the
    // column painted when the model's board says they are incomplete.
    void verifyMarks(int row, int column) {
        const bool lineFails = !support::complete(support::lineOf(model.board, row));
        const bool columnFails = !support::complete(support::columnOf(model.board, column));
        const int n = static_cast<int>(model.side);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                QColor want = kCleared;
                if (lineFails && i == row) {
                    want = kRow;
                }
                if (columnFails && j == column) {
                    want = kColumn;
                }
                const QColor got = table->item(i, j)->background().color();
                expect(got == want, QStringLiteral("after a click on %1,%2 cell %3,%4 is %5, "
                                                   "not %6 (line %7 %8, column %9 %10)")
                                        .arg(row)
                                        .arg(column)
                                        .arg(i)
                                        .arg(j)
                                        .arg(got.name(QColor::HexArgb), want.name(QColor::HexArgb))
                                        .arg(row)
                                        .arg(lineFails ? "incomplete" : "complete")
                                        .arg(column)
                                        .arg(columnFails ? "incomplete" : "complete"));
            }
        }
    }

    void clearSelection() {
        const bool hadSelection = !table->selectedItems().isEmpty();
        note(QStringLiteral("clear selection"));
        table->clearSelection();
        if (!hadSelection || model.side == 0) {
            return;
        }
        const int n = static_cast<int>(model.side);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                expect(table->item(i, j)->background().color() == kCleared,
                       QStringLiteral("cell %1,%2 still marked after the selection was cleared")
                           .arg(i)
                           .arg(j));
            }
        }
    }

    void chooseStrategy(int which) {
        // The window's choices, in the order of its buttons.
        static const char* const kChoices[] = {"blind", "constraint", "most-restricted"};
        model.strategy = &support::strategyNamed(kChoices[which]);
        note(QStringLiteral("strategy %1").arg(QString::fromStdString(model.strategy->name)));
        strategies[which]->click();
    }

    void search() {
        if (model.strategy->name == "blind" && model.board.side > 4) {
            if (bigBlindSearches == kBigBlindSearches) {
                chooseStrategy(1 + pick(2));
                return;
            }
            ++bigBlindSearches;
        }
        note(QStringLiteral("Buscar (%1)").arg(QString::fromStdString(model.strategy->name)));
        ++searches;

        std::string echoed;
        {
            support::CoutCapture capture;
            find->click();
            echoed = capture.text();
        }

        auto solver = model.strategy->create();
        const support::SearchRun want = support::runSolve(*solver, support::toSudoku(model.board));
        expect(echoed == want.status + "\n",
               QStringLiteral("the search echoed \"%1\"").arg(QString::fromStdString(echoed)));
        expect(status->text() == QString::fromStdString(want.status),
               QStringLiteral("status \"%1\" after a search that ended with \"%2\"")
                   .arg(status->text(), QString::fromStdString(want.status)));
        expect(iterations->text() == QString::number(want.iterations),
               QStringLiteral("iterations label \"%1\", search made %2")
                   .arg(iterations->text())
                   .arg(want.iterations));
        expect(nodes->text() == QString::number(want.peak),
               QStringLiteral("nodes label \"%1\", peak was %2").arg(nodes->text()).arg(want.peak));
        const QString bytes = memory->text();
        expect(bytes.endsWith(QStringLiteral(" bytes")) &&
                   bytes.chopped(6).toDouble() == want.memory,
               QStringLiteral("memory label \"%1\", estimate was %2").arg(bytes).arg(want.memory));
        static const QRegularExpression seconds(QStringLiteral("^[0-9.e+-]+ seg$"));
        expect(seconds.match(time->text()).hasMatch(),
               QStringLiteral("time label \"%1\"").arg(time->text()));
        solutions += want.status == kStatusSolved ? 1 : 0;
        // The result reaches the board only through the table's cells.
        if (model.side != 0) {
            model.show(want.result);
        }
    }

    void pressCheck() {
        note(QStringLiteral("check"));
        check->click();
        const QString want = support::valid(model.board) ? QStringLiteral("Solucionado")
                                                         : QStringLiteral("Nao solucionado");
        expect(status->text() == want,
               QStringLiteral("\"check\" shows \"%1\", the board is %2").arg(status->text(), want));
    }

    void changeLanguage() {
        note(QStringLiteral("language change"));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&w, &change);
        expect(status->text() == QStringLiteral("Status:") &&
                   time->text() == QStringLiteral("0 seg") &&
                   memory->text() == QStringLiteral("0 bytes") && nodes->text() == "0" &&
                   iterations->text() == "0",
               QStringLiteral("labels after a language change: %1 | %2 | %3 | %4 | %5")
                   .arg(status->text(), time->text(), memory->text(), nodes->text(),
                        iterations->text()));
    }

    // The table is side x side with 35-pixel columns, exactly the matching
    // size button is checked, and every cell shows what the model says.
    void verifyTable() {
        const int n = static_cast<int>(model.side);
        expect(table->rowCount() == n && table->columnCount() == n,
               QStringLiteral("table is %1 x %2, side %3")
                   .arg(table->rowCount())
                   .arg(table->columnCount())
                   .arg(n));
        const unsigned int sides[3] = {4, 9, 16};
        for (int k = 0; k < 3; ++k) {
            expect(sizes[k]->isChecked() == (model.side == sides[k]),
                   QStringLiteral("size button %1 checked: %2")
                       .arg(sides[k])
                       .arg(sizes[k]->isChecked()));
        }
        expect(openEditor() == nullptr, QStringLiteral("a cell editor is still open"));
        if (!failure.isEmpty()) {
            return;
        }
        for (int j = 0; j < n; ++j) {
            expect(table->columnWidth(j) == 35,
                   QStringLiteral("column %1 is %2 pixels wide").arg(j).arg(table->columnWidth(j)));
        }
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                const QTableWidgetItem* item = table->item(i, j);
                const QString& want = model.texts[i * model.side + j];
                expect(item != nullptr && item->text() == want,
                       QStringLiteral("cell %1,%2 shows \"%3\", expected \"%4\"")
                           .arg(i)
                           .arg(j)
                           .arg(item ? item->text() : QStringLiteral("(no item)"), want));
            }
        }
        verifyBoard();
    }

    // The window's own board holds, in every cell, the number its cell text
    // stands for (the hidden 4 x 4 board before any size choice).
    void verifyBoard() {
        expect(MainWindowProbe::dimension(w) == model.side,
               QStringLiteral("window side %1, expected %2")
                   .arg(MainWindowProbe::dimension(w))
                   .arg(model.side));
        const Sudoku& board = MainWindowProbe::board(w);
        const unsigned int n = model.board.side;
        expect(board.getDimension() == n,
               QStringLiteral("board side %1, expected %2").arg(board.getDimension()).arg(n));
        if (!failure.isEmpty()) {
            return;
        }
        for (unsigned int i = 0; i < n; ++i) {
            for (unsigned int j = 0; j < n; ++j) {
                const unsigned int got = board.getTable().at(i, j);
                const unsigned int want = model.board.cells[i * n + j];
                expect(got == want, QStringLiteral("board cell %1,%2 holds %3, expected %4")
                                        .arg(i)
                                        .arg(j)
                                        .arg(got)
                                        .arg(want));
            }
        }
    }

    // Reads the window's board back through its behaviour: a click on the
    // cell acted on last (or anywhere), every diagonal cell on a full probe,
    // and "check".
    void probe(bool full) {
        ++probes;
        if (model.side > 0) {
            if (full) {
                for (int k = 0; k < static_cast<int>(model.side); ++k) {
                    clickCell({k, k});
                }
            } else {
                const bool last = lastCell.first >= 0 &&
                                  lastCell.first < static_cast<int>(model.side) &&
                                  lastCell.second < static_cast<int>(model.side) && pick(2) == 0;
                clickCell(last ? lastCell : pickCell());
            }
        }
        pressCheck();
    }

    MainWindow& w;
    Model model;
    QTableWidget* table = nullptr;
    QAbstractButton* sizes[3] = {};
    QAbstractButton* strategies[3] = {};
    QAbstractButton* generate = nullptr;
    QAbstractButton* find = nullptr;
    QAbstractButton* check = nullptr;
    QLabel* status = nullptr;
    QLabel* time = nullptr;
    QLabel* memory = nullptr;
    QLabel* nodes = nullptr;
    QLabel* iterations = nullptr;
    std::pair<int, int> lastCell{-1, -1};
    int bigBlindSearches = 0;
};

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    // Found by the random sessions: shrinking the grid drops a selection
    // that lay outside the new grid, and the marks cleared on that change
    // must not read the old cells into the new blank board.
    void sizeChangeLeavesABlankGrid_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("9x9 to 4x4") << "rbNineTable"
                                    << "rbFourTable" << 1 << 4;
        QTest::newRow("16x16 to 9x9") << "rbSixteenTable"
                                      << "rbNineTable" << 9 << 0;
        QTest::newRow("16x16 to 4x4") << "rbSixteenTable"
                                      << "rbFourTable" << 15 << 15;
        QTest::newRow("selection kept, 9x9 to 4x4") << "rbNineTable"
                                                    << "rbFourTable" << 0 << 0;
    }

    void sizeChangeLeavesABlankGrid() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, row);
        QFETCH(int, column);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* table = window.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        window.findChild<QAbstractButton*>(from)->click();
        const int before = table->rowCount();
        for (int i = 0; i < before; ++i) {
            for (int j = 0; j < before; ++j) {
                table->item(i, j)->setText(QString::number((i + j) % 4 + 1));
            }
        }
        table->setCurrentCell(row, column);
        window.findChild<QAbstractButton*>(to)->click();
        auto* check = window.findChild<QAbstractButton*>(QStringLiteral("check"));
        const int after = table->rowCount();
        for (int i = 0; i < after; ++i) {
            for (int j = 0; j < after; ++j) {
                QCOMPARE(table->item(i, j)->text(), QStringLiteral(" "));
            }
        }
        // A blank board: every line incomplete, so a click marks its row.
        table->setCurrentCell(0, 0);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualItemRect(table->item(0, 1)).center());
        QCOMPARE(table->item(0, 2)->background().color(), kRow);
        check->click();
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lStatus"))->text(),
                 QStringLiteral("Nao solucionado"));
    }

    void randomSession_data() {
        QTest::addColumn<quint32>("seed");
        QTest::newRow("seed 1") << quint32(1);
        QTest::newRow("seed 20231") << quint32(20231);
    }

    void randomSession() {
        QFETCH(quint32, seed);
        const int count = support::monkeyActions(2000);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Monkey monkey(window, seed);
        QVERIFY(monkey.ready());
        const QString failure = monkey.run(count);
        if (!failure.isEmpty()) {
            QFAIL(qPrintable(failure));
        }
        QCOMPARE(monkey.actions, count);
        qInfo("seed %u: %d actions (%d searches, %d solved), %d probes", seed, monkey.actions,
              monkey.searches, monkey.solutions, monkey.probes);
    }
};

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
