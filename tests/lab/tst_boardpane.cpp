// The lab's board pane: the rating beside the count, hints and Apply with
// Undo, pencil marks, and generation by difficulty.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QUndoStack>

#include <memory>
#include <vector>

#include "boardpane.h"
#include "boardview.h"
#include "grader.h"
#include "labels.h"
#include "labstartup.h"
#include "labwindow.h"
#include "logicboard.h"
#include "puzzledocument.h"
#include "puzzlefiles.h"
#include "puzzletext.h"
#include "solutioncounter.h"
#include "strategyregistry.h"
#include "temporarysettings.h"
#include "text.h"
#include "widgetlookup.h"

namespace {

using support::child;
using support::valuesOf;

using Cells = std::vector<unsigned int>;

// The k-th puzzle (from 1) of a file of data/, as a line.
QString dataPuzzle(const QString& file, int k) {
    QFile in(QStringLiteral(QUADREL_DATA_DIR "/") + file);
    if (!in.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", qPrintable(file));
    }
    const QStringList lines = QString::fromUtf8(in.readAll()).split('\n', Qt::SkipEmptyParts);
    return lines.value(k - 1);
}

// The one solution, found by a search strategy and not by the techniques.
Cells solutionOf(const Sudoku& puzzle) {
    auto solver = findStrategy("propagation")->create();
    solver->setEcho(nullptr);
    solver->setMaxIterations(10000000);
    return valuesOf(solver->solve(puzzle));
}

// The numbers 1..n that no other cell of its line, column or block holds:
// the candidates of an empty cell before any hint took some away.
logic::Mask openNumbers(const Sudoku& board, unsigned int cell) {
    const unsigned int n = board.getDimension();
    const unsigned int b = board.getCellSize();
    const unsigned int line = cell / n, column = cell % n;
    logic::Mask mask = (logic::Mask(1) << n) - 1;
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            const bool peer =
                i == line || j == column || (i / b == line / b && j / b == column / b);
            const unsigned int v = board.getTable().at(i, j);
            if (peer && v != 0 && (i != line || j != column)) {
                mask &= ~(logic::Mask(1) << (v - 1));
            }
        }
    }
    return mask;
}

QString cellName(unsigned int cell, unsigned int n) {
    return QStringLiteral("line %1, column %2").arg(cell / n + 1).arg(cell % n + 1);
}

bool waitIdle(BoardPane& pane) {
    for (int k = 0; k < 30000 && (pane.isCounting() || pane.isRating() || pane.isHinting()); ++k) {
        QTest::qWait(1);
    }
    return !pane.isCounting() && !pane.isRating() && !pane.isHinting();
}

// Hint, then wait for it.
bool askHint(BoardPane& pane) {
    pane.hintAction()->trigger();
    return waitIdle(pane);
}

} // namespace

class BoardPaneTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(testSettings.isValid()); }

    void init() { testSettings.clear(); }

    // A puzzle of each level rated under the board; an edit rates again:
    // a given taken from a minimal puzzle leaves several solutions, a
    // repeated number none, and Undo brings the level back.
    void ratingFollowsEdits_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<unsigned int>("level");
        QTest::addColumn<QString>("label");
        QTest::newRow("easy") << "rated-9x9-easy.txt" << 1u << "Rating: Easy";
        QTest::newRow("medium") << "rated-9x9-medium.txt" << 2u << "Rating: Medium";
        QTest::newRow("hard") << "rated-9x9-hard.txt" << 3u << "Rating: Hard";
        QTest::newRow("expert") << "rated-9x9-expert.txt" << 4u << "Rating: Expert";
        QTest::newRow("search") << "rated-9x9-search.txt" << 5u << "Rating: Search";
        QTest::newRow("16x16 search") << "rated-16x16-search.txt" << 5u << "Rating: Search";
    }

    void ratingFollowsEdits() {
        QFETCH(QString, file);
        QFETCH(unsigned int, level);
        QFETCH(QString, label);
        LabWindow window;
        BoardPane& pane = window.boardPane();
        QVERIFY(window.files().loadPuzzleText(dataPuzzle(file, 1), file));
        QVERIFY(pane.isCounting() || pane.isRating());
        QCOMPARE(pane.ratingText(), QStringLiteral("Rating: …"));
        QVERIFY(waitIdle(pane));
        QCOMPARE(pane.ratingText(), label);
        QCOMPARE(pane.ratedLevel(), level);
        QVERIFY(!child<QLabel>(window, "ratingLabel")->toolTip().isEmpty());

        BoardView* board = pane.board();
        const Cells start = valuesOf(board->puzzle());
        const unsigned int n = board->puzzle().getDimension();
        unsigned int given = 0;
        while (start[given] == 0) {
            ++given;
        }
        QVERIFY(board->setCell(int(given / n), int(given % n), 0));
        QVERIFY(waitIdle(pane));
        QCOMPARE(pane.ratingText(), QStringLiteral("Rating: not rated (several solutions)"));
        QCOMPARE(pane.ratedLevel(), 0u);

        window.document().undoStack().undo();
        QVERIFY(waitIdle(pane));
        QCOMPARE(pane.ratingText(), label);

        // The given's number again in the next cell of its line: a repeat.
        const unsigned int other = given % n + 1 < n ? given + 1 : given - 1;
        QVERIFY(board->setCell(int(other / n), int(other % n), start[given]));
        QVERIFY(waitIdle(pane));
        QCOMPARE(pane.ratingText(), QStringLiteral("Rating: not rated (no solution)"));
    }

    // A newer edit supersedes a rating on its way: the line never shows the
    // level of the puzzle before.
    void staleRatingNeverShown() {
        LabWindow window;
        BoardPane& pane = window.boardPane();
        QVERIFY(window.files().loadPuzzleText(dataPuzzle("rated-9x9-expert.txt", 1), "expert"));
        QVERIFY(waitIdle(pane));
        QCOMPARE(pane.ratingText(), QStringLiteral("Rating: Expert"));
        QVERIFY(window.files().loadPuzzleText(dataPuzzle("rated-9x9-easy.txt", 1), "easy"));
        QCOMPARE(pane.ratingText(), QStringLiteral("Rating: …"));
        QVERIFY(window.files().loadPuzzleText(dataPuzzle("rated-9x9-medium.txt", 1), "medium"));
        QVERIFY(waitIdle(pane));
        QCOMPARE(pane.ratingText(), QStringLiteral("Rating: Medium"));
        // Stop before the count has started: the rating ends stopped.
        QVERIFY(window.files().loadPuzzleText(dataPuzzle("rated-9x9-hard.txt", 1), "hard"));
        window.stopAll();
        QVERIFY(waitIdle(pane));
        QCOMPARE(pane.ratingText(), QStringLiteral("Rating stopped"));
    }

    // The level names follow the window's language, as the grader names them.
    void levelNamesInTheWindowsLanguage() {
        for (unsigned int level = 1; level <= logic::kLevelSearch; ++level) {
            QCOMPARE(levelLabel(level).toLower(), QString::fromUtf8(logic::levelName(level)));
        }
        {
            // A window open when the language changes follows it.
            LabWindow open;
            QVERIFY(open.files().loadPuzzleText(dataPuzzle("rated-9x9-easy.txt", 1), "easy"));
            QVERIFY(waitIdle(open.boardPane()));
            QVERIFY(installLabTranslation(*QCoreApplication::instance(), QLocale("pt_BR")));
            QCoreApplication::processEvents();
            QCOMPARE(child<QAbstractButton>(open, "hintButton")->text(),
                     QStringLiteral("Sugestão"));
            QCOMPARE(child<QMenu>(open, "menuView")->title(), QStringLiteral("&Exibir"));
            QCOMPARE(open.boardPane().ratingText(), QStringLiteral("Classificação: Fácil"));
            QVERIFY(open.boardPane().summary().startsWith(QStringLiteral("Dicas: ")));
        }
        for (unsigned int level = 1; level <= logic::kLevelSearch; ++level) {
            QCOMPARE(levelLabel(level).toLower(),
                     QString::fromUtf8(logic::levelNamePortuguese(level)));
        }
        {
            LabWindow window;
            QVERIFY(window.files().loadPuzzleText(dataPuzzle("rated-9x9-hard.txt", 1), "hard"));
            QVERIFY(waitIdle(window.boardPane()));
            QCOMPARE(window.boardPane().ratingText(), QStringLiteral("Classificação: Difícil"));
            auto* difficulty = child<QComboBox>(window, "difficultyBox");
            QCOMPARE(difficulty->itemText(4), QStringLiteral("Especialista"));
        }
        for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }

    // Hint and Apply walk a puzzle until the step of `technique` comes: every
    // step on the way and that one agree with the solution, name their
    // technique, say what they change and mark exactly the cells they change.
    void hintsOfEachTechnique_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("puzzle");
        QTest::addColumn<QString>("technique");
        QTest::newRow("naked single") << "rated-9x9-easy.txt" << 1 << "Naked single";
        QTest::newRow("hidden single") << "rated-9x9-easy.txt" << 3 << "Hidden single";
        QTest::newRow("pointing") << "rated-9x9-medium.txt" << 1 << "Pointing";
        QTest::newRow("claiming") << "rated-9x9-expert.txt" << 4 << "Claiming";
        QTest::newRow("naked pair") << "rated-9x9-hard.txt" << 1 << "Naked pair";
        QTest::newRow("hidden pair") << "rated-9x9-hard.txt" << 2 << "Hidden pair";
        QTest::newRow("x-wing") << "rated-9x9-expert.txt" << 1 << "X-wing";
        QTest::newRow("xy-wing") << "rated-9x9-expert.txt" << 2 << "XY-wing";
        QTest::newRow("xyz-wing") << "rated-9x9-expert.txt" << 6 << "XYZ-wing";
    }

    void hintsOfEachTechnique() {
        QFETCH(QString, file);
        QFETCH(int, puzzle);
        QFETCH(QString, technique);
        LabWindow window;
        BoardPane& pane = window.boardPane();
        QVERIFY(window.files().loadPuzzleText(dataPuzzle(file, puzzle), file));
        BoardView* board = pane.board();
        const unsigned int n = board->puzzle().getDimension();
        const Cells solution = solutionOf(board->puzzle());
        auto* apply = child<QAction>(window, "actionApplyHint");
        bool found = false;
        for (int step = 0; step < 200 && !found; ++step) {
            QVERIFY(!apply->isEnabled());
            QVERIFY(askHint(pane));
            QVERIFY2(pane.hintShown(), qPrintable(pane.hintText()));
            QVERIFY(apply->isEnabled());
            const logic::Step hint = pane.hint();
            const QString text = pane.hintText();
            const std::vector<logic::Mask> before = pane.candidates();
            const std::vector<BoardView::HintMark>& marks = board->hintMarks();
            QCOMPARE(marks.size(), std::size_t(n) * n);
            std::vector<bool> changed(marks.size(), false);
            for (const logic::CellNumber& c : hint.placements) {
                QCOMPARE(c.number, solution[c.cell]);
                QVERIFY(text.contains(
                    QStringLiteral("%1 at %2").arg(c.number).arg(cellName(c.cell, n))));
                changed[c.cell] = true;
            }
            for (const logic::CellNumber& c : hint.eliminations) {
                QVERIFY(c.number != solution[c.cell]);
                QVERIFY(before[c.cell] & logic::bitOf(c.number)); // a candidate still
                QVERIFY(text.contains(
                    QStringLiteral("%1 from %2").arg(c.number).arg(cellName(c.cell, n))));
                changed[c.cell] = true;
            }
            QVERIFY(!hint.placements.empty() || !hint.eliminations.empty());
            for (std::size_t k = 0; k < marks.size(); ++k) {
                QCOMPARE(marks[k] == BoardView::HintMark::Target, bool(changed[k]));
            }
            for (unsigned int cell : hint.cells) {
                QVERIFY(marks[cell] != BoardView::HintMark::None);
            }
            // Marked are the cells of the step's units, of its pattern and
            // its targets, and no other.
            const unsigned int c = board->puzzle().getCellSize();
            std::vector<bool> inStep = changed;
            for (unsigned int cell : hint.cells) {
                inStep[cell] = true;
            }
            for (unsigned int unit : hint.units) {
                for (unsigned int k = 0; k < marks.size(); ++k) {
                    const unsigned int i = k / n, j = k % n;
                    inStep[k] = inStep[k] || (unit < n       ? i == unit
                                              : unit < 2 * n ? j == unit - n
                                                             : i / c * c + j / c == unit - 2 * n);
                }
            }
            for (std::size_t k = 0; k < marks.size(); ++k) {
                QCOMPARE(marks[k] != BoardView::HintMark::None, bool(inStep[k]));
            }
            found = text.startsWith(technique + QStringLiteral(": "));
            if (found) {
                break;
            }
            QVERIFY(pane.applyHint());
            QVERIFY(!pane.hintShown());
            QVERIFY(board->hintMarks().empty());
        }
        QVERIFY2(found, qPrintable(technique));
    }

    // Apply, hint after hint, solves an easy puzzle as one step each; Undo
    // takes every one back, to the puzzle as it was.
    void applyThenUndo() {
        LabWindow window;
        BoardPane& pane = window.boardPane();
        QVERIFY(window.files().loadPuzzleText(dataPuzzle("rated-9x9-medium.txt", 1), "medium"));
        const Sudoku start = pane.board()->puzzle();
        const Cells solution = solutionOf(start);
        const int steps = window.document().undoStack().count();
        int applied = 0;
        std::vector<std::vector<logic::Mask>> candidates{pane.candidates()};
        while (applied < 300) {
            QVERIFY(askHint(pane));
            if (!pane.hintShown()) {
                break;
            }
            QVERIFY(pane.applyHint());
            ++applied;
            candidates.push_back(pane.candidates());
            QCOMPARE(window.document().undoStack().count(), steps + applied);
            QVERIFY(window.document().undoStack().undoText().startsWith(
                QStringLiteral("Apply hint: ")));
        }
        QCOMPARE(pane.hintText(), QStringLiteral("No hint: the board is complete"));
        QCOMPARE(valuesOf(pane.board()->puzzle()), solution);
        QVERIFY(applied > 20);
        for (int k = applied; k > 0; --k) {
            QCOMPARE(pane.candidates(), candidates[std::size_t(k)]);
            QVERIFY(window.findChild<QAction*>(QStringLiteral("actionUndo"))->isEnabled());
            window.findChild<QAction*>(QStringLiteral("actionUndo"))->trigger();
        }
        QCOMPARE(valuesOf(pane.board()->puzzle()), valuesOf(start));
        QCOMPARE(pane.candidates(), candidates[0]);
        QCOMPARE(window.document().undoStack().count(), steps + applied); // all there to redo
        window.findChild<QAction*>(QStringLiteral("actionRedo"))->trigger();
        QCOMPARE(pane.candidates(), candidates[1]);
    }

    // With a repeated number, or no solution, the hint says so and marks nothing.
    void hintOnABadBoard_data() {
        QTest::addColumn<QString>("puzzle");
        QTest::addColumn<QString>("text");
        QTest::newRow("a repeat in a line") << "11.............."
                                            << "No hint: numbers repeat";
        QTest::newRow("a dead cell") << "123....4........"
                                     << "No hint: the board has no solution";
        // No repeat and every cell has candidates, yet block 1 has no room
        // for 7: lines 1 and 2 hold one elsewhere, line 3 is full there.
        QTest::newRow("no room for a number") << QStringLiteral("123....7.") + ".....7..." +
                                                     "456......" + QString(54, QLatin1Char('.'))
                                              << "No hint: the board has no solution";
        QTest::newRow("complete") << "1234341221434321"
                                  << "No hint: the board is complete";
    }

    void hintOnABadBoard() {
        QFETCH(QString, puzzle);
        QFETCH(QString, text);
        LabWindow window;
        BoardPane& pane = window.boardPane();
        QVERIFY(window.files().loadPuzzleText(puzzle, "test"));
        QVERIFY(askHint(pane));
        QVERIFY2(pane.hintText().startsWith(text), qPrintable(pane.hintText()));
        QVERIFY(!pane.hintShown());
        QVERIFY(!child<QAction>(window, "actionApplyHint")->isEnabled());
        QVERIFY(!pane.applyHint());
        QVERIFY(pane.board()->hintMarks().empty());
        QVERIFY(child<QLabel>(window, "hintLabel")->text().startsWith(text));
    }

    // A hint over a board shown on the puzzle (a result, a replayed cycle)
    // brings the puzzle back, so that its marks are seen.
    void hintShowsThePuzzle() {
        LabWindow window;
        BoardPane& pane = window.boardPane();
        QVERIFY(window.files().loadPuzzleText(dataPuzzle("rated-9x9-easy.txt", 1), "easy"));
        const Sudoku puzzle = pane.board()->puzzle();
        pane.board()->showOverlay(Sudoku(9));
        QVERIFY(pane.board()->showingOverlay());
        QVERIFY(askHint(pane));
        QVERIFY(!pane.board()->showingOverlay());
        QVERIFY(pane.hintShown());
        QCOMPARE(valuesOf(pane.board()->shownBoard()), valuesOf(puzzle));
        QVERIFY(!pane.board()->hintMarks().empty());
    }

    // An edit takes the hint away.
    void editClearsTheHint() {
        LabWindow window;
        BoardPane& pane = window.boardPane();
        QVERIFY(window.files().loadPuzzleText(dataPuzzle("rated-9x9-easy.txt", 1), "easy"));
        QVERIFY(askHint(pane));
        QVERIFY(pane.hintShown());
        QVERIFY(!pane.board()->hintMarks().empty());
        const Cells cells = valuesOf(pane.board()->puzzle());
        const unsigned int empty =
            unsigned(std::find(cells.begin(), cells.end(), 0u) - cells.begin());
        QVERIFY(pane.board()->setCell(int(empty / 9), int(empty % 9), 0) ||
                pane.board()->setCell(int(empty / 9), int(empty % 9), 1));
        QVERIFY(!pane.hintShown());
        QVERIFY(pane.hintText().isEmpty());
        QVERIFY(pane.board()->hintMarks().empty());
        QVERIFY(!child<QAction>(window, "actionApplyHint")->isEnabled());
    }

    // Pencil marks show each empty cell's open numbers, less what an applied
    // hint took away; the toggle is remembered.
    void pencilMarksAfterAnElimination() {
        {
            LabWindow window;
            BoardPane& pane = window.boardPane();
            auto* toggle = child<QAction>(window, "actionPencilMarks");
            QVERIFY(toggle->isCheckable());
            QVERIFY(!toggle->isChecked());
            QVERIFY(pane.board()->pencilMarks().empty());
            QVERIFY(window.files().loadPuzzleText(dataPuzzle("rated-9x9-medium.txt", 1), "medium"));
            toggle->trigger();
            const Sudoku start = pane.board()->puzzle();
            std::vector<logic::Mask> open;
            for (unsigned int cell = 0; cell < 81; ++cell) {
                open.push_back(
                    start.getTable().at(cell / 9, cell % 9) == 0 ? openNumbers(start, cell) : 0);
            }
            QCOMPARE(pane.board()->pencilMarks(), open);
            // Walk to the first step that only eliminates, and apply it.
            logic::Step step;
            for (int k = 0; k < 200; ++k) {
                QVERIFY(askHint(pane));
                QVERIFY(pane.hintShown());
                step = pane.hint();
                if (step.placements.empty()) {
                    break;
                }
                QVERIFY(pane.applyHint());
            }
            QVERIFY(!step.eliminations.empty());
            const Sudoku here = pane.board()->puzzle();
            QVERIFY(pane.applyHint());
            QVERIFY(pane.hintText().contains(QStringLiteral("takes away")));
            QCOMPARE(valuesOf(pane.board()->puzzle()), valuesOf(here)); // no cell filled
            const std::vector<logic::Mask>& shown = pane.board()->pencilMarks();
            for (unsigned int cell = 0; cell < 81; ++cell) {
                logic::Mask expected =
                    here.getTable().at(cell / 9, cell % 9) == 0 ? openNumbers(here, cell) : 0;
                for (const logic::CellNumber& c : step.eliminations) {
                    if (c.cell == cell) {
                        expected &= ~logic::bitOf(c.number);
                    }
                }
                // Earlier eliminations of the walk, if any, are gone too.
                QVERIFY((shown[cell] & ~expected) == 0);
                for (const logic::CellNumber& c : step.eliminations) {
                    if (c.cell == cell) {
                        QVERIFY((shown[cell] & logic::bitOf(c.number)) == 0);
                    }
                }
            }
            // The next hint goes on from there, not the same step again.
            QVERIFY(askHint(pane));
            QVERIFY(pane.hintShown());
            QVERIFY(!(pane.hint().eliminations == step.eliminations &&
                      pane.hint().technique == step.technique));
            // A given cleared: what was deduced with it no longer holds, and
            // every cell shows its open numbers again; Undo brings it back.
            const std::vector<logic::Mask> reduced = pane.candidates();
            const Cells cells = valuesOf(here);
            const unsigned int given = unsigned(
                std::find_if(cells.begin(), cells.end(), [](unsigned int v) { return v != 0; }) -
                cells.begin());
            QVERIFY(pane.board()->setCell(int(given / 9), int(given % 9), 0));
            const Sudoku looser = pane.board()->puzzle();
            for (unsigned int cell = 0; cell < 81; ++cell) {
                QCOMPARE(pane.board()->pencilMarks()[cell],
                         looser.getTable().at(cell / 9, cell % 9) == 0 ? openNumbers(looser, cell)
                                                                       : 0);
            }
            window.findChild<QAction*>(QStringLiteral("actionUndo"))->trigger();
            QCOMPARE(pane.board()->pencilMarks(), reduced);
            // Off: no marks drawn; the candidates stay.
            toggle->trigger();
            QVERIFY(pane.board()->pencilMarks().empty());
            toggle->trigger();
        }
        LabWindow again;
        QVERIFY(child<QAction>(again, "actionPencilMarks")->isChecked());
        QVERIFY(!again.boardPane().board()->pencilMarks().empty());
    }

    // 16x16 cells are too small for sixteen digits: the count instead.
    void pencilMarksOnSixteen() {
        LabWindow window;
        window.resize(1240, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.document().newPuzzle(16);
        window.boardPane().setPencilMarks(true);
        QCOMPARE(window.boardPane().board()->pencilMarks().size(), 256u);
        QCOMPARE(window.boardPane().board()->pencilMarks()[0], (logic::Mask(1) << 16) - 1);
        QVERIFY(!window.boardPane().board()->pencilDigitsFit());
        window.document().newPuzzle(4);
        QVERIFY(window.boardPane().board()->pencilDigitsFit());
    }

    // Generate with a difficulty gives a minimal puzzle of exactly that
    // level, one solution, as one step to undo.
    void generateByDifficulty_data() {
        QTest::addColumn<unsigned int>("level");
        QTest::addColumn<QString>("name");
        QTest::newRow("easy") << 1u << "Easy";
        QTest::newRow("medium") << 2u << "Medium";
        QTest::newRow("hard") << 3u << "Hard";
        QTest::newRow("expert") << 4u << "Expert";
        QTest::newRow("search") << 5u << "Search";
    }

    void generateByDifficulty() {
        QFETCH(unsigned int, level);
        QFETCH(QString, name);
        LabWindow window;
        BoardPane& pane = window.boardPane();
        auto* difficulty = child<QComboBox>(window, "difficultyBox");
        QCOMPARE(difficulty->count(), 6);
        difficulty->setCurrentIndex(int(level));
        QVERIFY(!child<QWidget>(window, "givensBox")->isEnabled());
        pane.seedGeneration(7000 + level);
        const int steps = window.document().undoStack().count();
        child<QAbstractButton>(window, "generateButton")->click();
        QVERIFY(window.boardPane().isGenerating());
        QTRY_VERIFY_WITH_TIMEOUT(!window.boardPane().isGenerating(), 120000);
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("Generated a puzzle with one solution, rated %1").arg(name));
        QCOMPARE(window.document().undoStack().count(), steps + 1);
        const Sudoku& puzzle = pane.board()->puzzle();
        QCOMPARE(countSolutions(puzzle).solutions, 1u);
        logic::RatingOptions options;
        options.searchEffort = false;
        QCOMPARE(logic::ratePuzzle(puzzle, options).level, level);
        QVERIFY(waitIdle(pane));
        QCOMPARE(pane.ratingText(), QStringLiteral("Rating: %1").arg(name));
        // Minimal: no given can go.
        Sudoku fewer = puzzle;
        for (unsigned int i = 0; i < 9; ++i) {
            for (unsigned int j = 0; j < 9; ++j) {
                const unsigned int v = fewer(i, j);
                if (v != 0) {
                    fewer(i, j) = 0;
                    QCOMPARE(countSolutions(fewer).solutions, 2u);
                    fewer(i, j) = v;
                }
            }
        }
    }

    // A level the side cannot reach in the attempts: said so, the board as
    // it was, and Generate free again.
    void difficultyNotReached() {
        LabWindow window;
        BoardPane& pane = window.boardPane();
        window.document().newPuzzle(4);
        const Cells blank = valuesOf(pane.board()->puzzle());
        pane.setDifficulty(4);
        pane.seedGeneration(1);
        pane.generate();
        QTRY_VERIFY_WITH_TIMEOUT(!window.boardPane().isGenerating(), 120000);
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("No puzzle rated Expert was found in %1 attempts; the board is "
                                "as it was")
                     .arg(BoardPane::kAttempts));
        QCOMPARE(valuesOf(pane.board()->puzzle()), blank);
        QVERIFY(child<QWidget>(window, "generateButton")->isEnabled());
    }

    // A rated generation on a large side stops at Stop, the board as it was.
    void difficultyGenerationStops() {
        LabWindow window;
        BoardPane& pane = window.boardPane();
        window.document().newPuzzle(16);
        const Cells blank = valuesOf(pane.board()->puzzle());
        pane.startGeneration(0, 4);
        QVERIFY(window.boardPane().isGenerating());
        QTest::qWait(200);
        window.stopAll();
        QTRY_VERIFY_WITH_TIMEOUT(!window.boardPane().isGenerating(), 10000);
        QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Generation stopped"));
        QCOMPARE(valuesOf(pane.board()->puzzle()), blank);
    }

    // The difficulty chosen is there at the next start; Ctrl+H is Hint,
    // listed among the shortcuts.
    void difficultyRememberedAndShortcut() {
        {
            LabWindow window;
            window.boardPane().setDifficulty(3);
        }
        LabWindow window;
        QCOMPARE(window.boardPane().difficulty(), 3u);
        auto* hint = child<QAction>(window, "actionHint");
        QCOMPARE(hint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
        window.show();
        child<QAction>(window, "actionShortcuts")->trigger();
        auto* box = window.findChild<QMessageBox*>(QStringLiteral("shortcutsBox"));
        QVERIFY(box != nullptr);
        QVERIFY(box->text().contains(
            QKeySequence(Qt::CTRL | Qt::Key_H).toString(QKeySequence::NativeText).toHtmlEscaped()));
        QVERIFY(box->text().contains(QStringLiteral("Hint")));
        box->close();
    }

private:
    support::TemporarySettings testSettings{QStringLiteral("quadrel-lab-pane-test")};
};

QTEST_MAIN(BoardPaneTest)
#include "tst_boardpane.moc"
