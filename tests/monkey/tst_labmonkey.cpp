// Monkey test of the lab window: seeded random sessions of typing, moving,
// pastes of every format and of junk, size changes, comparisons, stops,
// result rows, replays, undo and redo, puzzle sets and their runs with Stop,
// and the compare pane's copy, save, Compare again and Reset limits. A model
// kept by the test says what the puzzle holds; after every action the
// window's puzzle, size choice, conflict marks, shown board and stale mark
// are compared with it, no run is left going, now and then the solution
// count is checked too, and every finished comparison with the engine run
// directly.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <deque>
#include <random>

#include "boardpane.h"
#include "boardview.h"
#include "comparepane.h"
#include "comparison.h"
#include "comparisonrunner.h"
#include "conflicts.h"
#include "labwindow.h"
#include "monkeyframe.h"
#include "puzzledocument.h"
#include "puzzlefiles.h"
#include "puzzletext.h"
#include "replaypanel.h"
#include "resultsmodel.h"
#include "setpane.h"
#include "solutioncounter.h"
#include "strategypanel.h"
#include "strategyregistry.h"
#include "temporarysettings.h"
#include "text.h"

namespace {

using support::valuesOf;

// Small limits keep every search short, the blind one above all.
unsigned int monkeyLimit(const StrategyInfo& info) {
    // A default of 1000 stays 1000, one of 1000000 becomes 3000.
    return std::min(info.defaultLimit, 3000u);
}

// What the puzzle should be, kept apart from the window. Cells are stored line by line with 0 for
// an empty one, and cells.size() must stay side * side. It is copied whole into the undo history
// and for the puzzles of results and replays.
struct Model {
    unsigned int side = 9;
    std::vector<unsigned int> cells = std::vector<unsigned int>(81, 0);

    unsigned int at(unsigned int i, unsigned int j) const { return cells[i * side + j]; }
    // Sets side and cells together, which keeps their sizes in step. Code that changes the side
    // goes through here or copies a whole Model.
    void blank(unsigned int s) {
        side = s;
        cells.assign(s * s, 0);
    }
    Sudoku board() const {
        Sudoku b(side);
        for (unsigned int i = 0; i < side; ++i) {
            for (unsigned int j = 0; j < side; ++j) {
                b(i, j) = at(i, j);
            }
        }
        return b;
    }
    // Conflicts by the rules, pair by pair.
    std::vector<bool> conflicts() const {
        // Side 16 has blocks of 4 by 4, side 9 of 3 by 3, and what remains, side 4, of 2 by 2.
        const unsigned int block = side == 16 ? 4 : side == 9 ? 3 : 2;
        std::vector<bool> flags(side * side, false);
        for (unsigned int a = 0; a < side * side; ++a) {
            for (unsigned int b = a + 1; b < side * side; ++b) {
                // On side 9, cells 10 and 20 are at 1,1 and 2,2: neither line nor column is
                // shared, but both lie in block 0,0, so equal numbers there conflict.
                const unsigned int ia = a / side, ja = a % side, ib = b / side, jb = b % side;
                const bool shared =
                    ia == ib || ja == jb || (ia / block == ib / block && ja / block == jb / block);
                // Two empty cells are equal as well, so zero has to be ruled out.
                if (shared && cells[a] != 0 && cells[a] == cells[b]) {
                    flags[a] = flags[b] = true;
                }
            }
        }
        return flags;
    }
};

// One random session on a window. act() picks an action, performs it through the window's widgets
// and changes the model to what should follow; verify() then compares the two. An action that
// changes the puzzle must call stepDone() before it touches the model, or the undo history kept
// here drifts from the window's.
class Monkey : public support::MonkeyFrame {
public:
    Monkey(LabWindow& window, quint32 seed) : MonkeyFrame(seed, 30), w(window) {
        board = w.findChild<BoardView*>(QStringLiteral("board"));
        sizeBox = w.findChild<QComboBox*>(QStringLiteral("sizeBox"));
        panel = w.findChild<StrategyPanel*>(QStringLiteral("strategies"));
        replay = w.findChild<ReplayPanel*>(QStringLiteral("replay"));
        results = w.findChild<QTableView*>(QStringLiteral("resultsView"));
        compare = w.findChild<QAbstractButton*>(QStringLiteral("compareButton"));
        stop = w.findChild<QAbstractButton*>(QStringLiteral("stopButton"));
        back = w.findChild<QAbstractButton*>(QStringLiteral("backButton"));
        copyCsv = w.findChild<QAbstractButton*>(QStringLiteral("copyCsvButton"));
        resetLimits = w.findChild<QAbstractButton*>(QStringLiteral("resetLimitsButton"));
        staleLabel = w.findChild<QLabel*>(QStringLiteral("staleLabel"));
        // The limits are lowered before the first action, so no search of the session starts with
        // the registry's larger ones.
        for (int row = 0; row < panel->rowCount(); ++row) {
            panel->setLimit(row, monkeyLimit(strategyRegistry()[row]));
        }
        // blank() sets the side; the cells are then taken from the puzzle the window opened with,
        // so the model starts equal to it.
        model.blank(w.side());
        model.cells = valuesOf(board->puzzle());
    }

    // findChild gives null for a name that no child has, so this tells whether the names used
    // above still match the window.
    bool ready() const {
        return board && sizeBox && panel && replay && results && compare && stop && back &&
               copyCsv && resetLimits && staleLabel;
    }

    QString run(int count) {
        // Stops at the first failure, since after it the model and the window no longer agree and
        // later mismatches would say nothing new.
        for (int step = 0; step < count && failure.isEmpty(); ++step) {
            act();
            ++actions;
            verify();
            // Waiting for the solution count is slow, so it is checked at steps 0, 25, 50 and so
            // on: 12 times in 300 actions.
            if (step % 25 == 0 && failure.isEmpty()) {
                verifyCount();
            }
        }
        return report();
    }

    int actions = 0;
    int comparisons = 0;
    int stops = 0;
    int replays = 0;
    int pastes = 0;
    int generated = 0;
    int undos = 0; // undo and redo keys pressed
    int setRuns = 0;
    int paneActions = 0; // copy, save, Compare again, Reset limits
    int hints = 0;       // pencil marks, Hint, Apply

private:
    void act() {
        // The rolls are weights: of 124, 45 type a key and 10 move the cursor. The branches from
        // 100 up are tested first, from the top down, and the rest from the bottom up, so a new
        // range must fit both orders.
        const int roll = pick(124);
        if (roll >= 118) {
            hintAction(roll - 118);
        } else if (roll >= 112) {
            paneAction(roll - 112);
        } else if (roll >= 106) {
            // This one takes the raw roll, 106 to 111, unlike the two actions above, which get 0
            // to 5.
            puzzleSet(roll);
        } else if (roll >= 100) {
            // Rolls 100 to 103 undo and 104 and 105 redo, so the history is walked back more often
            // than forward.
            undoOrRedo(roll < 104);
        } else if (roll < 45) {
            typeKey();
        } else if (roll < 55) {
            moveKey();
        } else if (roll < 65) {
            paste();
        } else if (roll < 70) {
            chooseSize();
        } else if (roll < 78) {
            // One comparison in three is stopped.
            runComparison(pick(3) == 0);
        } else if (roll < 84) {
            selectResult();
        } else if (roll < 89) {
            recordReplay();
        } else if (roll < 93) {
            stepReplay();
        } else if (roll < 96) {
            generate();
        } else {
            note(QStringLiteral("back to the puzzle"));
            back->click();
            // Going back takes away the board shown over the puzzle. The puzzle itself is
            // unchanged, so there is no step to undo.
            overlay = false;
        }
    }

    void typeKey() {
        const unsigned int side = model.side;
        const int line = board->currentLine(), column = board->currentColumn();
        // Digits, letters and clearing keys; some are not numbers here.
        static const char keys[] = "0123456789ABCDEFGHabcg #";
        // The -1 leaves out the string's closing zero. '#' is not typed: it stands for Delete or
        // Backspace.
        const char key = keys[pick(sizeof keys - 1)];
        note(QStringLiteral("key '%1' at %2,%3").arg(QChar(key)).arg(line).arg(column));
        if (key == '#') {
            QTest::keyClick(board, pick(2) ? Qt::Key_Delete : Qt::Key_Backspace);
        } else {
            QTest::keyClick(board, key);
        }
        // Works out what the key should do. On side 16 'c' means 12; on side 9 it is no number and
        // edits nothing, and 'H' is past the last letter on every side. '0', space and '#' keep
        // value 0 and clear the cell.
        unsigned int value = 0;
        bool edit = true;
        const char up = static_cast<char>(std::toupper(key));
        if (key >= '1' && key <= '9') {
            value = static_cast<unsigned int>(key - '0');
        } else if (side > 9 && up >= 'A' && up <= 'G') {
            value = 10 + static_cast<unsigned int>(up - 'A');
        } else if (key != '0' && key != ' ' && key != '#') {
            edit = false;
        }
        // A digit can be too large for the board: 7 on side 4 is ignored.
        if (value > side) {
            edit = false;
        }
        if (edit) {
            // Typing the number that is already there, or clearing an empty cell, is no step to
            // undo, though it still takes the overlay away.
            if (model.cells[line * side + column] != value) {
                stepDone();
            }
            model.cells[line * side + column] = value;
            overlay = false;
        }
        // A number moves the cursor to the next empty cell, from the top
        // again after the last; a full board keeps it.
        int expectLine = line, expectColumn = column;
        // Clearing a cell or pressing a key that is ignored leaves the cursor where it is.
        if (edit && value != 0) {
            const int n = static_cast<int>(side);
            // Visits every other cell once, starting after the current one. On side 4 from 1,3,
            // which is index 7, it tries 8 to 15 and then 0 to 6. The model already holds the new
            // number here, as the window does.
            for (int step = 1; step < n * n; ++step) {
                const int k = (line * n + column + step) % (n * n);
                if (model.cells[k] == 0) {
                    expectLine = k / n;
                    expectColumn = k % n;
                    break;
                }
            }
        }
        expect(board->currentLine() == expectLine && board->currentColumn() == expectColumn,
               QStringLiteral("after typing, current cell %1,%2, expected %3,%4")
                   .arg(board->currentLine())
                   .arg(board->currentColumn())
                   .arg(expectLine)
                   .arg(expectColumn));
    }

    void moveKey() {
        static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                       Qt::Key_Tab};
        const Qt::Key key = keys[pick(5)];
        note(QStringLiteral("move %1").arg(int(key), 0, 16));
        const int n = static_cast<int>(model.side);
        // The position is read before the key is sent, because the expected one is worked out from
        // it.
        int line = board->currentLine(), column = board->currentColumn();
        QTest::keyClick(board, key);
        switch (key) {
        case Qt::Key_Left:
            // Left from column 0 goes to the end of the line above, on side 9 from 3,0 to 2,8. At
            // 0,0 it stays. Right mirrors this and stays at the last cell.
            if (line > 0 || column > 0) {
                line = column > 0 ? line : line - 1;
                column = column > 0 ? column - 1 : n - 1;
            }
            break;
        case Qt::Key_Right:
            if (line < n - 1 || column < n - 1) {
                line = column < n - 1 ? line : line + 1;
                column = column < n - 1 ? column + 1 : 0;
            }
            break;
        case Qt::Key_Up:
            // Up and Down stop at the edge instead of wrapping.
            line = std::max(line - 1, 0);
            break;
        case Qt::Key_Down:
            line = std::min(line + 1, n - 1);
            break;
        default: {
            // Tab wraps round: on side 9 the last cell, 80, leads to 81 % 81, the first.
            const int k = (line * n + column + 1) % (n * n);
            line = k / n;
            column = k % n;
        }
        }
        expect(board->currentLine() == line && board->currentColumn() == column,
               QStringLiteral("current cell %1,%2, expected %3,%4")
                   .arg(board->currentLine())
                   .arg(board->currentColumn())
                   .arg(line)
                   .arg(column));
    }

    // A puzzle of a random side in a random format, or text the reader
    // rejects.
    void paste() {
        ++pastes;
        const unsigned int sides[] = {4, 9, 16};
        Model next;
        next.blank(sides[pick(3)]);
        // About a third of the cells get a random number with no regard to the rules, so pasted
        // puzzles often have conflicts. The window is expected to take them and mark them.
        for (unsigned int& cell : next.cells) {
            cell = pick(3) == 0 ? static_cast<unsigned int>(1 + pick(int(next.side))) : 0;
        }
        const Sudoku b = next.board();
        QString text;
        bool good = true;
        switch (pick(5)) {
        case 0:
            text = QString::fromStdString(formatLine(b));
            break;
        case 1:
            text = QString::fromStdString(formatGrid(b));
            break;
        case 2:
            text = QString::fromStdString(formatNumbers(b));
            break;
        case 3:
            text = QString::fromStdString(formatLine(b)).chopped(1 + pick(3)); // cells missing
            good = false;
            break;
        default:
            text = QStringLiteral("not a puzzle at all");
            good = false;
        }
        note(QStringLiteral("paste %1 %2").arg(good ? "good" : "bad").arg(text.left(40)));
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(&w, QKeySequence::Paste);
        if (good) {
            // Pasting the very puzzle that is already there from the clipboard is no step. The
            // same cells from another source are one, because the source is part of what undo
            // restores.
            if (next.side != model.side || next.cells != model.cells || source != "clipboard") {
                stepDone();
            }
            model = next;
            source = QStringLiteral("clipboard");
            overlay = false;
            expect(valuesOf(board->puzzle()) == model.cells,
                   QStringLiteral("the paste was not taken: %1").arg(w.files().lastError()));
        } else {
            // A rejected paste must leave an error and change nothing. The model is left alone
            // here, so verify() would notice a puzzle that was changed.
            expect(!w.files().lastError().isEmpty(), QStringLiteral("a bad paste gave no error"));
            // A message box left open would keep the keys of later actions from the window.
            closeMessages();
        }
    }

    void closeMessages() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->inherits("QMessageBox") && top->isVisible()) {
                top->close();
            }
        }
        // A second pass over the window's own descendants. The visibility test skips boxes that
        // the first pass has closed.
        for (QWidget* box : w.findChildren<QWidget*>()) {
            if (box->inherits("QMessageBox") && box->isVisible()) {
                box->close();
            }
        }
        // As a user's click would, so that the window's shortcuts work again.
        w.activateWindow();
        // The window has to be active again before the next key sequence, since shortcuts do not
        // fire in an inactive window.
        expect(QTest::qWaitForWindowActive(&w), QStringLiteral("the window is not active again"));
        board->setFocus();
    }

    // A negative index means a random size; generate() passes a fixed one.
    void chooseSize(int index = -1) {
        if (index < 0) {
            index = pick(3);
        }
        const unsigned int side = sizeBox->itemData(index).toUInt();
        note(QStringLiteral("size %1").arg(side));
        sizeBox->setCurrentIndex(index);
        // setCurrentIndex() does not send activated, which Qt keeps for a choice made by the user,
        // so the test sends it.
        emit sizeBox->activated(index);
        // Choosing the size the puzzle already has must change nothing, not even the overlay.
        if (side != model.side) {
            stepDone();
            model.blank(side);
            source.clear();
            overlay = false;
        }
    }

    // A small file of puzzles: opened (a step), Page Down and Page Up through
    // it (a step each when the board changes), Compare set with or without
    // Stop, and now and then Reset limits.
    void puzzleSet(int roll) {
        // Roll 106 opens a new set, and so does any roll while none is open. 107 resets the
        // limits, 108 and 109 page down and up, 110 compares the set and 111 does so with Stop.
        if (setModels.empty() || roll == 106) {
            openSet();
            return;
        }
        if (roll == 107) {
            note(QStringLiteral("reset limits"));
            w.findChild<QAction*>(QStringLiteral("actionResetLimits"))->trigger();
            for (int row = 0; row < panel->rowCount(); ++row) {
                expect(panel->limit(row) == kDefaultLimit,
                       QStringLiteral("row %1 not reset: %2").arg(row).arg(panel->limit(row)));
                // The small limit is put back at once, or the later searches would run with the
                // default one.
                panel->setLimit(row, monkeyLimit(strategyRegistry()[row]));
            }
            return;
        }
        if (roll < 110) {
            const bool down = roll == 108;
            const int from = setLast;
            const int to = down ? from + 1 : from - 1;
            note(down ? QStringLiteral("page down") : QStringLiteral("page up"));
            QTest::keyClick(&w, down ? Qt::Key_PageDown : Qt::Key_PageUp);
            // From puzzle 0 Page Up gives -1, and from the last of four Page Down gives 4. Both
            // leave the model as it is, and verify() checks that the window did the same.
            if (to < 0 || to >= int(setModels.size())) {
                return; // at the end of the list: nothing happens
            }
            // The place in the list moves even when the next puzzle equals the current one and
            // makes no step.
            setLast = to;
            const Model& next = setModels[std::size_t(to)];
            if (next.side != model.side || next.cells != model.cells || source != setName) {
                stepDone();
            }
            model = next;
            source = setName;
            overlay = false;
            return;
        }
        const bool stopIt = roll == 111;
        note(QStringLiteral("compare set%1").arg(stopIt ? " and stop" : ""));
        for (int row = 0; row < panel->rowCount(); ++row) {
            // Each strategy is ticked two times in three, so now and then none is, and the run
            // below must refuse to start.
            panel->setChecked(row, pick(3) != 0);
        }
        const std::size_t strategies = panel->checkedJobs().size();
        if (!w.setPane().startComparison()) {
            expect(strategies == 0, QStringLiteral("Compare set did not start"));
            return;
        }
        if (stopIt) {
            // Now and then an undo while it runs: the run goes on, on its own copies.
            if (pick(3) == 0) {
                undoOrRedo(true);
            }
            // Stop by the button, by its key or from the window.
            switch (pick(3)) {
            case 0:
                stop->click();
                break;
            case 1:
                QTest::keySequence(&w, QKeySequence::Cancel);
                break;
            default:
                w.stopAll();
            }
            // A Stop may also end the solution count of the board, so verifyCount() has to know of
            // it.
            stopSinceEdit = stoppedInAction = true;
        }
        // Keeps the event loop turning while it waits, which the run needs in order to report its
        // end.
        if (!QTest::qWaitFor([this] { return !w.setPane().isComparing(); }, 120000)) {
            expect(false, QStringLiteral("the set run did not end"));
            return;
        }
        ++setRuns;
        const SetPane* pane = w.findChild<SetPane*>(QStringLiteral("setPane"));
        // The set has four puzzles, so three ticked strategies owe 12 rows. A stopped run may hold
        // fewer, but not more.
        const auto& rows = pane->rows();
        // Only Stop cuts a run short; one that Stop came too late for is whole.
        expect((stopIt || !pane->wasStopped()) &&
                   (pane->wasStopped() ? rows.size() <= setModels.size() * strategies
                                       : rows.size() == setModels.size() * strategies),
               QStringLiteral("%1 set rows for %2 puzzles and %3 strategies")
                   .arg(rows.size())
                   .arg(setModels.size())
                   .arg(strategies));
    }

    void openSet() {
        setName = QStringLiteral("set.txt");
        const QString file = setFolder.filePath(setName);
        setModels.clear();
        std::string text;
        // The sides alternate, so paging through the set changes the size of the board as well.
        const unsigned int sides[] = {4, 9, 4, 9};
        for (const unsigned int side : sides) {
            Model m;
            m.blank(side);
            for (unsigned int& cell : m.cells) {
                cell = pick(4) == 0 ? static_cast<unsigned int>(1 + pick(int(side))) : 0;
            }
            text += formatLine(m.board()) + "\n";
            setModels.push_back(m);
        }
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(text.c_str()) != qint64(text.size())) {
            expect(false, QStringLiteral("cannot write the set"));
            return;
        }
        // Closed before the window reads the file, so that everything written has reached it.
        out.close();
        note(QStringLiteral("open a set of %1").arg(setModels.size()));
        // The spy has to exist before openFile() is called, and wait() counts on openFinished
        // coming after that call has returned.
        QSignalSpy opened(&w.files(), &PuzzleFiles::openFinished);
        if (!w.files().openFile(file) || !opened.wait(60000)) {
            expect(false, QStringLiteral("the set did not open"));
            return;
        }
        const Model& first = setModels.front();
        // The set has the same name each time, so opening one whose first puzzle is already on the
        // board under that name is no step.
        if (first.side != model.side || first.cells != model.cells || source != setName) {
            stepDone();
        }
        model = first;
        source = setName;
        setLast = 0;
        overlay = false;
    }

    // Pencil marks, Hint, and Apply: a hint never comes on a board with a
    // repeated number, fills only empty cells, and a board that had a
    // solution keeps one after Apply.
    void hintAction(int which) {
        // Action 0 toggles the pencil marks, 1 and 2 ask for a hint, 3 to 5 ask for one and apply
        // it.
        BoardPane& pane = w.boardPane();
        ++hints;
        if (which == 0) {
            note(QStringLiteral("pencil marks"));
            w.findChild<QAction*>(QStringLiteral("actionPencilMarks"))->trigger();
            // Either the marks are on and some are drawn, or they are off and none are.
            expect(pane.pencilMarks() == !board->pencilMarks().empty(),
                   QStringLiteral("pencil marks %1 but %2 drawn")
                       .arg(pane.pencilMarks() ? "on" : "off")
                       .arg(board->pencilMarks().size()));
            return;
        }
        const bool apply = which >= 3;
        note(apply ? QStringLiteral("hint and apply") : QStringLiteral("hint"));
        w.findChild<QAction*>(QStringLiteral("actionHint"))->trigger();
        overlay = false; // a hint is about the puzzle: the board over it goes
        if (!QTest::qWaitFor([&pane] { return !pane.isHinting(); }, 60000)) {
            expect(false, QStringLiteral("the hint did not end"));
            return;
        }
        // A copy, because Apply changes the board's puzzle and the old one is still needed for
        // counting.
        const Sudoku before = board->puzzle();
        const std::vector<bool> conflicts = conflictingCells(before);
        if (std::find(conflicts.begin(), conflicts.end(), true) != conflicts.end()) {
            expect(!pane.hintShown(), QStringLiteral("a hint on a board with a repeated number"));
            return;
        }
        // Without a hint there is nothing to apply, and a hint that is merely shown leaves the
        // puzzle as it is.
        if (!pane.hintShown() || !apply) {
            return;
        }
        // Copied before Apply, as the placements are read again once it has run.
        const logic::Step step = pane.hint();
        for (const logic::CellNumber& c : step.placements) {
            expect(model.cells[c.cell] == 0, QStringLiteral("a hint fills a cell that is filled"));
        }
        bool gaveUp = false;
        // True when the bounded count found a solution. When it found none the check after Apply
        // is skipped, since nothing is known to have been lost.
        const bool solvable = countSolutionsWithin(before, 1, nullptr, 200000, &gaveUp).solutions;
        w.findChild<QAction*>(QStringLiteral("actionApplyHint"))->trigger();
        // One step for the whole hint, however many cells it fills, and also when it fills none.
        stepDone();
        for (const logic::CellNumber& c : step.placements) {
            model.cells[c.cell] = c.number;
            overlay = false;
        }
        if (solvable) {
            bool after = false;
            // A count that gave up proves nothing, so it passes too.
            expect(countSolutionsWithin(board->puzzle(), 1, nullptr, 200000, &after).solutions ==
                           1 ||
                       after,
                   QStringLiteral("Apply made a board with a solution one with none"));
        }
    }

    // The window has pushed one step to undo: the model as it was before.
    void stepDone() {
        // Call this before model or source is changed, because it stores them as they are now. A
        // new step also ends what could be redone, as in the window's own stack.
        undoModels.push_back({model, source});
        redoModels.clear();
    }

    // Ctrl+Z or Ctrl+Shift+Z: the model before the last step, or after it.
    void undoOrRedo(bool undo) {
        // Undo and redo are the same move with the two stacks swapped.
        auto& from = undo ? undoModels : redoModels;
        auto& to = undo ? redoModels : undoModels;
        note(undo ? QStringLiteral("undo") : QStringLiteral("redo"));
        ++undos;
        QTest::keySequence(&w, undo ? QKeySequence(Qt::CTRL | Qt::Key_Z)
                                    : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        if (from.empty()) {
            return; // nothing to undo or redo: nothing changes
        }
        // The present state goes to the other stack before it is overwritten. With states A and B
        // to undo and C on the board, undo puts C on the redo side, shows B and leaves A.
        to.push_back({model, source});
        model = from.back().first;
        source = from.back().second;
        from.pop_back();
        overlay = false;
    }

    // The compare pane's own actions.
    void paneAction(int which) {
        ++paneActions;
        // Each of the three actions has two of the six numbers, so they are equally likely.
        switch (which) {
        case 0:
        case 1: { // Copy as CSV: a header and one record per row
            note(QStringLiteral("copy as CSV"));
            const auto& rows = w.comparePane().results().rows();
            // The button must be enabled exactly when there are rows to copy.
            expect(copyCsv->isEnabled() == !rows.empty(),
                   QStringLiteral("Copy as CSV enabled: %1 with %2 rows")
                       .arg(copyCsv->isEnabled())
                       .arg(rows.size()));
            if (!copyCsv->isEnabled()) {
                return;
            }
            // Emptied first, so that text left by an earlier paste cannot pass for the copy.
            QGuiApplication::clipboard()->clear();
            copyCsv->click();
            // Skipping empty parts drops the piece after a last line break, so 5 rows must give 6
            // lines: the header and one for each row.
            const QStringList lines =
                QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            expect(
                lines.size() == int(rows.size()) + 1 &&
                    lines.value(0).contains(QLatin1String("strategy")),
                QStringLiteral("%1 lines of CSV for %2 rows").arg(lines.size()).arg(rows.size()));
            // Both bounds are tested: with too few lines the check above has already reported it,
            // and the loop must not read past the end.
            for (std::size_t k = 0; k < rows.size() && int(k) + 1 < lines.size(); ++k) {
                const QStringList fields = lines[int(k) + 1].split(QLatin1Char(','));
                expect(fields.contains(QString::fromStdString(rows[k].strategy)) &&
                           fields.contains(QString::number(rows[k].iterations)),
                       QStringLiteral("CSV record %1 is not its row: %2")
                           .arg(k)
                           .arg(lines[int(k) + 1]));
            }
            // Saved, the same text reaches the file.
            const QString file = setFolder.filePath(QStringLiteral("results.csv"));
            expect(w.comparePane().saveResults(file), QStringLiteral("the results were not saved"));
            QFile saved(file);
            expect(saved.open(QIODevice::ReadOnly) &&
                       QString::fromUtf8(saved.readAll()) == QGuiApplication::clipboard()->text(),
                   QStringLiteral("the saved results are not the copied ones"));
            return;
        }
        case 2:
        case 3: { // "Compare again" on the stale line
            if (staleLabel->isHidden()) {
                return;
            }
            note(QStringLiteral("compare again"));
            // Sends the signal that a click on the label's link would send.
            emit staleLabel->linkActivated(QStringLiteral("compare"));
            if (!w.comparePane().isComparing()) {
                expect(panel->checkedJobs().empty(), QStringLiteral("Compare again did not start"));
                return;
            }
            ++comparisons;
            // The results now belong to the puzzle on the board, and verify() judges from this
            // copy whether they are current.
            compared = std::make_unique<Model>(model);
            overlay = false;
            if (!QTest::qWaitFor([this] { return !w.comparePane().isComparing(); }, 120000)) {
                expect(false, QStringLiteral("the comparison did not end"));
                return;
            }
            verifyResults(false);
            return;
        }
        default: // the pane's Reset limits
            note(QStringLiteral("reset limits button"));
            resetLimits->click();
            for (int row = 0; row < panel->rowCount(); ++row) {
                expect(panel->limit(row) == kDefaultLimit,
                       QStringLiteral("row %1 not reset: %2").arg(row).arg(panel->limit(row)));
                panel->setLimit(row, monkeyLimit(strategyRegistry()[row]));
            }
            expect(w.comparePane().timeLimit() == 0, QStringLiteral("the time limit stays"));
        }
    }

    void runComparison(bool stopIt) {
        note(QStringLiteral("compare%1").arg(stopIt ? " and stop" : ""));
        for (int row = 0; row < panel->rowCount(); ++row) {
            panel->setChecked(row, pick(3) != 0);
        }
        compare->click();
        // Not comparing right after the click means the window refused, which is right just when
        // no strategy is ticked.
        if (!w.comparePane().isComparing()) {
            expect(panel->checkedJobs().empty(), QStringLiteral("Compare did not start"));
            return;
        }
        ++comparisons;
        // Set for a stopped comparison too, because its rows replace the earlier results.
        compared = std::make_unique<Model>(model);
        overlay = false;
        if (stopIt) {
            ++stops;
            stop->click();
            // Both marks are set: one lasts until the next edit, the other to the end of this
            // action.
            stopSinceEdit = stoppedInAction = true;
        }
        if (!QTest::qWaitFor([this] { return !w.comparePane().isComparing(); }, 120000)) {
            expect(false, QStringLiteral("the comparison did not end"));
            return;
        }
        verifyResults(stopIt);
    }

    // Each row against the engine: equal figures unless Stop cut it short.
    void verifyResults(bool stopped) {
        // The engine gets the model's board, not the window's, so a comparison that was run on the
        // wrong puzzle would show.
        const Sudoku puzzle = model.board();
        const auto& rows = w.comparePane().results().rows();
        // Read from the ticks as they are now, so these must not change between the run and this
        // check.
        const std::vector<ComparisonJob> jobs = panel->checkedJobs();
        expect(
            rows.size() == jobs.size(),
            QStringLiteral("%1 result rows for %2 strategies").arg(rows.size()).arg(jobs.size()));
        for (std::size_t k = 0; k < rows.size() && k < jobs.size(); ++k) {
            const ComparisonRow& row = rows[k];
            // After a Stop the interrupted rows have no figures to compare. Rows that had finished
            // by then must still match in full.
            if (stopped && row.status == kStatusInterrupted) {
                continue;
            }
            // A new solver for each row, with the limit of the job. Comparing exact figures needs
            // a search that gives the same ones each time for the same puzzle and limit.
            auto solver = jobs[k].strategy->create();
            solver->setEcho(nullptr);
            solver->setMaxIterations(jobs[k].limit);
            const Sudoku final = solver->solve(puzzle);
            expect(
                row.strategy == jobs[k].strategy->name && row.status == solver->getStatus() &&
                    row.iterations == solver->numberOfIterations() &&
                    row.peakNodes == solver->numberOfNodesOfSolutionTree() &&
                    row.memoryBytes == solver->usedMemoryToFindSolution() &&
                    valuesOf(*w.comparePane().results().finalBoard(int(k))) == valuesOf(final),
                QStringLiteral("row %1 (%2): %3 after %4 iterations, the engine says %5 after %6")
                    .arg(k)
                    .arg(QString::fromStdString(row.strategy))
                    .arg(QString::fromStdString(row.status))
                    .arg(row.iterations)
                    .arg(QString::fromStdString(solver->getStatus()))
                    .arg(solver->numberOfIterations()));
        }
    }

    void selectResult() {
        const int rows = results->model()->rowCount();
        // rows is tested first because front() must not be called on an empty list.
        if (rows == 0 || w.comparePane().results().rows().front().side != model.side) {
            expect(rows == 0 || !w.comparePane().resultsCurrent(),
                   QStringLiteral("results of another size are current"));
            return; // results of another size are not drawn over this puzzle
        }
        const int row = pick(rows);
        note(QStringLiteral("select result %1").arg(row));
        results->selectRow(row);
        if (!w.comparePane().resultsCurrent()) {
            return; // results of another puzzle: nothing is drawn over this one
        }
        // The table may be sorted, so its row 0 can be row 4 of the results. finalBoard() counts
        // in the order of the results, and the proxy translates. The cast needs the table's model
        // to be that proxy.
        const int source = static_cast<QSortFilterProxyModel*>(results->model())
                               ->mapToSource(results->model()->index(row, 0))
                               .row();
        overlay = true;
        overlayCells = valuesOf(*w.comparePane().results().finalBoard(source));
    }

    void recordReplay() {
        // Not the blind strategy: its 20,000 cycles would slow the sanitizers.
        const int strategy = 1 + pick(int(strategyRegistry().size()) - 1);
        note(QStringLiteral("record %1")
                 .arg(QString::fromStdString(strategyRegistry()[strategy].name)));
        replay->setChosenStrategy(strategy);
        const bool stopIt = pick(4) == 0;
        w.startRecording();
        if (stopIt) {
            w.stopAll();
            stopSinceEdit = stoppedInAction = true;
        }
        if (!QTest::qWaitFor([this] { return !replay->isRecording(); }, 120000)) {
            expect(false, QStringLiteral("the recording did not end"));
            return;
        }
        ++replays;
        recorded = std::make_unique<Model>(model);
        recordedLimit = panel->limit(strategy);
        recordedStrategy = strategy;
        // A finished recording shows its first board over the puzzle. One stopped before its first
        // step has none, and the overlay is expected to stay as it was.
        if (replay->stepCount() > 0) {
            overlay = true;
            overlayCells = valuesOf(replay->recording()->board(0));
        }
        // The first boards are the engine's own.
        own.clear();
        // After a Stop own stays empty, because how far the recording got depends on timing.
        // stepReplay() then leaves out the comparison with the engine.
        if (!stopIt) {
            Recorder monitor(own);
            auto solver = strategyRegistry()[strategy].create();
            solver->setEcho(nullptr);
            solver->setMaxIterations(recordedLimit);
            solver->setMonitor(&monitor);
            solver->solve(recorded->board());
            // The same strategy, limit and puzzle must pop as many boards as the replay has steps.
            expect(int(own.size()) == replay->stepCount(),
                   QStringLiteral("replay of %1 steps, the search had %2")
                       .arg(replay->stepCount())
                       .arg(own.size()));
        }
    }

    void stepReplay() {
        // Nothing to step through without a recording, and one of another size is left alone.
        if (replay->stepCount() == 0 || !recorded || recorded->side != model.side) {
            return;
        }
        const int k = pick(replay->stepCount());
        note(QStringLiteral("replay step %1").arg(k));
        if (recorded->cells != model.cells) {
            // Recorded on another puzzle: greyed, and no step is drawn.
            replay->showStep(k);
            expect(replay->isStale(), QStringLiteral("a replay of another puzzle is not stale"));
            return;
        }
        // Half the time the slider is moved to the step first. Both ways must end on the same
        // board.
        if (pick(2) == 0) {
            replay->findChild<QSlider*>(QStringLiteral("slider"))->setValue(k);
        }
        replay->showStep(k);
        overlay = true;
        overlayCells = valuesOf(replay->recording()->board(k));
        if (!own.empty()) {
            expect(overlayCells == own[k], QStringLiteral("replay step %1 is not the %1th popped "
                                                          "board")
                                               .arg(k));
        }
    }

    void generate() {
        const unsigned int side = model.side == 16 ? 9 : model.side; // 16x16 is slower
        if (side != model.side) {
            // A change of size is a step of its own, so this action can add two to the history.
            // Entry 1 has to be side 9, or the check of the dimension below fails.
            chooseSize(1);
        }
        const unsigned int cells = side * side;
        // Side 9 asks for 27 to 53 givens: 81 / 3 is 27, plus 0 to 26. Side 4 asks for 5 to 9.
        const unsigned int givens = cells / 3 + static_cast<unsigned int>(pick(int(cells / 3)));
        const bool stopIt = pick(3) == 0;
        note(QStringLiteral("generate %1 givens%2").arg(givens).arg(stopIt ? " and stop" : ""));
        w.boardPane().startGeneration(givens);
        if (stopIt) {
            w.stopAll();
            stopSinceEdit = stoppedInAction = true;
        }
        if (!QTest::qWaitFor([this] { return !w.boardPane().isGenerating(); }, 120000)) {
            expect(false, QStringLiteral("the generation did not end"));
            return;
        }
        // No step and no change to the model: verify() then checks that the window has none
        // either.
        if (stopIt) {
            return; // the board stays as it was
        }
        ++generated;
        const Sudoku& puzzle = board->puzzle();
        // The puzzle may have more givens than asked for but not fewer, and must have exactly one
        // solution.
        expect(puzzle.getDimension() == side && board->givens() >= givens &&
                   countSolutions(puzzle).solutions == 1,
               QStringLiteral("generated a puzzle of side %1 with %2 givens, asked %3")
                   .arg(puzzle.getDimension())
                   .arg(board->givens())
                   .arg(givens));
        stepDone();
        model.blank(side);
        model.cells = valuesOf(puzzle);
        // A generated puzzle comes from no file or clipboard, so its source is empty.
        source.clear();
        overlay = false;
    }

    // The summary under the board, once counted, tells what the counter says
    // of the model's board.
    void verifyCount() {
        if (!QTest::qWaitFor([this] { return !w.boardPane().isCounting(); }, 120000)) {
            expect(false, QStringLiteral("the count did not end"));
            return;
        }
        const SolutionCount count = countSolutions(model.board());
        // Builds the whole line to expect, such as "Givens: 30 · one solution". A reason is added
        // when there is no solution and the counter names one.
        QString want = QStringLiteral("Givens: %1 · ")
                           .arg(std::count_if(model.cells.begin(), model.cells.end(),
                                              [](unsigned int v) { return v != 0; }));
        if (count.solutions == 0) {
            want += count.reason.empty()
                        ? QStringLiteral("no solution")
                        : QStringLiteral("no solution: ") + QString::fromStdString(count.reason);
        } else {
            want += count.solutions == 1 ? QStringLiteral("one solution")
                                         : QStringLiteral("several solutions");
        }
        // A Stop since the last edit may have ended the count first.
        const QString stopped =
            want.left(want.indexOf(QStringLiteral(" · ")) + 3) + QStringLiteral("count stopped");
        expect(
            w.boardPane().summary() == want ||
                (stopSinceEdit && w.boardPane().summary() == stopped),
            QStringLiteral("summary \"%1\", expected \"%2\"").arg(w.boardPane().summary(), want));
    }

    void verify() {
        // An edit clears the mark of a Stop, unless the Stop came after it in
        // the same action.
        if (valuesOf(board->puzzle()) != lastCells) {
            // If one action undoes a step and then stops, the board has changed but the Stop came
            // later, so the mark stays. A Stop from an earlier action is cleared by the change.
            stopSinceEdit = stopSinceEdit && stoppedInAction;
            lastCells = valuesOf(board->puzzle());
        }
        // Cleared after each action, so that in the next one the Stop counts as an earlier one.
        stoppedInAction = false;
        // Page Down goes on from the set puzzle marked last (an undo may
        // bring one back).
        if (const auto* pane = w.findChild<SetPane*>(QStringLiteral("setPane"));
            pane->current() >= 0) {
            setLast = pane->current();
        }
        // The stack's index is the number of steps done and its count includes the undone ones.
        // Five steps with two undone give index 3 and count 5.
        expect(w.document().undoStack().index() == int(undoModels.size()) &&
                   w.document().undoStack().count() == int(undoModels.size() + redoModels.size()),
               QStringLiteral("%1 steps to undo and %2 to redo, expected %3 and %4")
                   .arg(w.document().undoStack().index())
                   .arg(w.document().undoStack().count() - w.document().undoStack().index())
                   .arg(undoModels.size())
                   .arg(redoModels.size()));
        expect(valuesOf(board->puzzle()) == model.cells,
               QStringLiteral("the puzzle differs from the model"));
        // Results are current exactly on the puzzle they were computed on.
        const bool current =
            !compared || (compared->side == model.side && compared->cells == model.cells);
        // Three signs of the same fact must agree. isHidden() asks for the label's own state, so
        // the answer does not depend on whether its parent is on the screen.
        expect(w.comparePane().resultsCurrent() == current && staleLabel->isHidden() == current &&
                   results->isEnabled() == current,
               QStringLiteral("results current: %1, stale line shown: %2, table enabled: %3; "
                              "the board is%4 the compared puzzle")
                   .arg(w.comparePane().resultsCurrent())
                   .arg(!staleLabel->isHidden())
                   .arg(results->isEnabled())
                   .arg(current ? "" : " not"));
        // Every action waits for what it started: nothing is left running.
        expect(!w.comparePane().isComparing() && !w.setPane().isComparing() &&
                   !w.boardPane().isGenerating() && !replay->isRecording(),
               QStringLiteral("a run is still going: compare %1, set %2, generate %3, record %4")
                   .arg(w.comparePane().isComparing())
                   .arg(w.setPane().isComparing())
                   .arg(w.boardPane().isGenerating())
                   .arg(replay->isRecording()));
        expect(sizeBox->currentData().toUInt() == model.side,
               QStringLiteral("size box shows %1, side %2")
                   .arg(sizeBox->currentData().toUInt())
                   .arg(model.side));
        expect(board->showingOverlay() == overlay, QStringLiteral("overlay shown: %1, expected %2")
                                                       .arg(board->showingOverlay())
                                                       .arg(overlay));
        // With a board shown over the puzzle its cells are compared. Without one the conflict
        // marks are, against the model's own pair by pair check.
        if (overlay && board->showingOverlay()) {
            expect(valuesOf(board->shownBoard()) == overlayCells,
                   QStringLiteral("the board shown over the puzzle is not the expected one"));
        } else {
            expect(board->conflicts() == model.conflicts(),
                   QStringLiteral("conflict marks differ from the rules"));
        }
    }

    // Collects the board of each cycle of a search run directly, for comparison with the replay.
    // It writes into the caller's vector, which must outlive it.
    class Recorder : public SearchMonitor {
    public:
        explicit Recorder(std::vector<std::vector<unsigned int>>& boards) : boards(boards) {}
        void cycle(const SearchCycle& c) override {
            // A replay recording ends at 20,000 cycles by default, so the boards stop there too
            // and the two lengths can be compared.
            if (boards.size() < 20000) {
                boards.push_back(valuesOf(*c.board));
            }
        }
        std::vector<std::vector<unsigned int>>& boards;
    };

    LabWindow& w;
    Model model;
    QString source; // what the window calls the puzzle's origin
    // Each entry is the puzzle with its source. The back of undoModels is the state the next undo
    // returns to, and that of redoModels the one for the next redo.
    std::vector<std::pair<Model, QString>> undoModels, redoModels;
    std::vector<Model> setModels; // the puzzles of the set opened last
    QString setName;
    int setLast = 0; // the set puzzle loaded last
    // Holds the set file and the saved results, and is removed together with the Monkey.
    QTemporaryDir setFolder;
    // Whether a result or a replay step should be shown over the puzzle. overlayCells says which
    // board, and has a meaning just while this is true.
    bool overlay = false;
    bool stopSinceEdit = false;
    bool stoppedInAction = false;
    std::vector<unsigned int> lastCells;
    std::vector<unsigned int> overlayCells;
    // The puzzle of the last recording, null until there is one. stepReplay() compares it with the
    // model to tell whether the replay is stale.
    std::unique_ptr<Model> recorded;
    std::unique_ptr<Model> compared; // the puzzle of the results shown
    unsigned int recordedLimit = 0;
    int recordedStrategy = 0;
    // The engine's boards for the last recording, empty when that one was stopped.
    std::vector<std::vector<unsigned int>> own;
    BoardView* board = nullptr;
    QComboBox* sizeBox = nullptr;
    StrategyPanel* panel = nullptr;
    ReplayPanel* replay = nullptr;
    QTableView* results = nullptr;
    QAbstractButton* compare = nullptr;
    QAbstractButton* stop = nullptr;
    QAbstractButton* back = nullptr;
    QAbstractButton* copyCsv = nullptr;
    QAbstractButton* resetLimits = nullptr;
    QLabel* staleLabel = nullptr;
};

} // namespace

class LabMonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(testSettings.isValid()); }

    void randomSession_data() {
        // The seed fixes the random choices of a session, and each row is a session of its own on
        // a new window.
        QTest::addColumn<quint32>("seed");
        QTest::newRow("seed 7") << quint32(7);
        QTest::newRow("seed 4242") << quint32(4242);
    }

    void randomSession() {
        QFETCH(quint32, seed);
        const int count = support::monkeyActions(300);
        // The rows share testSettings, so they are emptied before the window is built, or it would
        // start with what the row before had stored.
        testSettings.clear();
        LabWindow window;
        window.show();
        window.activateWindow();
        // The session sends shortcuts from its first action on, and these need an active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Monkey monkey(window, seed);
        QVERIFY(monkey.ready());
        // The board takes the typed numbers and the cursor keys, so it starts with the focus.
        window.findChild<BoardView*>(QStringLiteral("board"))->setFocus();
        const QString failure = monkey.run(count);
        if (!failure.isEmpty()) {
            QFAIL(qPrintable(failure));
        }
        // run() counts an action before it checks it, so without a failure the two numbers are
        // equal.
        QCOMPARE(monkey.actions, count);
        qInfo("seed %u: %d actions, %d comparisons (%d stopped), %d replays, %d pastes, "
              "%d puzzles generated, %d undo or redo, %d set runs, %d compare pane actions, "
              "%d hint actions",
              seed, monkey.actions, monkey.comparisons, monkey.stops, monkey.replays, monkey.pastes,
              monkey.generated, monkey.undos, monkey.setRuns, monkey.paneActions, monkey.hints);
    }

private:
    // A member, so it is in place before the first window is built and outlives each of them.
    support::TemporarySettings testSettings{QStringLiteral("quadrel-lab-monkey")};
};

QTEST_MAIN(LabMonkeyTest)
#include "tst_labmonkey.moc"
