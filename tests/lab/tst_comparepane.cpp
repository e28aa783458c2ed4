// Tests of the compare pane on its own, beside a board and no window.
#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include "boardview.h"
#include "comparepane.h"
#include "comparisonrunner.h"
#include "resultschart.h"
#include "resultsmodel.h"
#include "strategypanel.h"
#include "strategyregistry.h"
#include "sudoku.h"

namespace {

// The place in the registry comes from pointer subtraction, so the name must be registered: for an
// unknown one findStrategy() gives no element to subtract from. Callers use the result as the
// panel's row as well.
int registryIndex(const char* name) {
    return static_cast<int>(findStrategy(name) - strategyRegistry().data());
}

// Sets each row, on or off, so no strategy checked beforehand joins the run. An empty list
// unchecks them all.
void checkOnly(StrategyPanel& panel, std::initializer_list<const char*> names) {
    for (int row = 0; row < panel.rowCount(); ++row) {
        bool wanted = false;
        for (const char* name : names) {
            wanted = wanted || row == registryIndex(name);
        }
        panel.setChecked(row, wanted);
    }
}

} // namespace

// Each test joins a fresh pane to its own board with attach() and passes nullptr for the document.
// A comparison outlives the call that starts it, so the tests wait on isComparing() before reading
// rows.
class ComparePaneTest : public QObject {
    Q_OBJECT

private slots:
    void comparesTheBoardsPuzzle() {
        BoardView board;
        Sudoku puzzle(9);
        puzzle.generateGame();
        board.setPuzzle(puzzle);
        ComparePane pane;
        pane.attach(&board, nullptr);
        checkOnly(pane.strategies(), {"mrv", "propagation"});
        QSignalSpy states(&pane, &ComparePane::stateChanged);
        QVERIFY(pane.startComparison());
        QVERIFY(pane.isComparing());
        QVERIFY(!pane.startComparison()); // one at a time
        // The wait keeps the event loop turning while the comparison runs, and gives up after a
        // minute.
        QTRY_VERIFY_WITH_TIMEOUT(!pane.isComparing(), 60000);
        QVERIFY(states.count() >= 2); // started, ended

        const auto& rows = pane.results().rows();
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[0].strategy, std::string("mrv"));
        QCOMPARE(rows[1].strategy, std::string("propagation"));
        for (std::size_t k = 0; k < rows.size(); ++k) {
            QCOMPARE(rows[k].origin, std::string("board")); // no document names it
            QCOMPARE(rows[k].outcome, Outcome::Solved);
            // Bars, runner rows and model rows share one order, so index k means the same strategy
            // in all three.
            QCOMPARE(pane.chart()->iterationBars().at(k), double(rows[k].iterations));
            QCOMPARE(pane.runner().row(int(k)).iterations, rows[k].iterations);
        }
        const QJsonDocument json = QJsonDocument::fromJson(pane.resultsText(true));
        QCOMPARE(json.object().value(QStringLiteral("rows")).toArray().size(), 2);
        QCOMPARE(pane.resultsText(false).count('\n'), 3); // a header and two records

        // Another puzzle: stale; the same one again: current.
        QVERIFY(pane.resultsCurrent());
        // At least one of the two cells cleared below must hold a number in the generated puzzle;
        // otherwise both boards would be equal and the results still current.
        Sudoku other = puzzle;
        other(0, 0) = 0;
        other(0, 1) = 0;
        board.setPuzzle(other);
        // The test tells the pane of each change of board itself, as no window is there to do it.
        pane.puzzleChanged();
        QVERIFY(!pane.resultsCurrent());
        board.setPuzzle(puzzle);
        pane.puzzleChanged();
        QVERIFY(pane.resultsCurrent());
    }

    void nothingCheckedStartsNothing() {
        BoardView board;
        ComparePane pane;
        pane.attach(&board, nullptr);
        checkOnly(pane.strategies(), {});
        // The spy has to exist before the refused start, which gives its reason as a message
        // during the call.
        QSignalSpy messages(&pane, &ComparePane::statusMessage);
        QVERIFY(!pane.startComparison());
        QVERIFY(!pane.isComparing());
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(0).toString(),
                 QStringLiteral("Check at least one strategy to compare"));
    }

    // The budget of a running comparison stays as it was until it ends.
    void limitsStayWhileComparing() {
        BoardView board;
        board.setPuzzle(Sudoku(9)); // blank: the blind search runs to its limit
        ComparePane pane;
        pane.attach(&board, nullptr);
        StrategyPanel& panel = pane.strategies();
        checkOnly(panel, {"blind"});
        const int blind = registryIndex("blind");
        // Both limits are set high so that the search is still running when stop() is called. Had
        // it ended by itself, the outcome below would not be Interrupted.
        panel.setLimit(blind, kMaxLimit);
        auto* timeLimit = pane.findChild<QDoubleSpinBox*>(QStringLiteral("timeLimitBox"));
        timeLimit->setValue(30);
        QVERIFY(pane.startComparison());
        // Called directly, past the disabled button, the reset must still change nothing during a
        // run.
        pane.resetLimits();
        QCOMPARE(panel.limit(blind), kMaxLimit);
        QCOMPARE(pane.timeLimit(), 30.0);
        QVERIFY(
            !pane.findChild<QAbstractButton*>(QStringLiteral("resetLimitsButton"))->isEnabled());
        pane.stop();
        // The test does not count on the run being over when stop() returns, so it waits before it
        // reads the row.
        QTRY_VERIFY_WITH_TIMEOUT(!pane.isComparing(), 60000);
        QCOMPARE(pane.results().rows().at(0).outcome, Outcome::Interrupted);
        pane.resetLimits();
        QCOMPARE(panel.limit(blind), kDefaultLimit);
        QCOMPARE(pane.timeLimit(), 0.0);
    }
};

QTEST_MAIN(ComparePaneTest)
#include "tst_comparepane.moc"
