// The lab window: comparisons with the engine's own figures, Stop, results
// shown over the puzzle, replay, files, paste and settings.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QUrl>
#include <QXYSeries>

#include <climits>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "boardpane.h"
#include "boardview.h"
#include "cactusplot.h"
#include "comparepane.h"
#include "comparisonrunner.h"
#include "depthplot.h"
#include "grader.h"
#include "labels.h"
#include "labhelp.h"
#include "labwindow.h"
#include "puzzledocument.h"
#include "puzzlefiles.h"
#include "puzzlegenerator.h"
#include "puzzletext.h"
#include "replaypanel.h"
#include "resultschart.h"
#include "resultsmodel.h"
#include "searchtreeview.h"
#include "setpane.h"
#include "solutioncounter.h"
#include "strategypanel.h"
#include "strategyregistry.h"
#include "temporarysettings.h"
#include "text.h"
#include "widgetlookup.h"

namespace {

using support::child;
using support::valuesOf;

using Cells = std::vector<unsigned int>;

Sudoku builtIn() {
    Sudoku board(9);
    board.generateGame();
    return board;
}

// A file that cannot be opened gives a null JSON value, on which the callers' at() throws, so a
// missing report fails the test instead of passing for an empty one. Malformed text throws from
// parse().
nlohmann::json readJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return nlohmann::json();
    }
    return nlohmann::json::parse(file.readAll().toStdString());
}

// The distance from the start of the registry's storage to the entry found. It works because
// findStrategy() hands back the address of an entry inside that contiguous storage. The name has
// to be a registered one. The tests use the result as the row of the strategy panel too, so panel
// rows and registry entries share one order.
int registryIndex(const char* name) {
    return static_cast<int>(findStrategy(name) - strategyRegistry().data());
}

// Every board a search pops, with the figures of its cycle.
class Recorder : public SearchMonitor {
public:
    // Boards and depths are pushed together, so index k in both vectors is the same cycle, and k
    // is also the step number the replay uses.
    void cycle(const SearchCycle& c) override {
        boards.push_back(valuesOf(*c.board));
        depths.push_back(c.depth);
    }
    std::vector<Cells> boards;
    std::vector<unsigned int> depths;
};

// The search of `strategy` on `puzzle` run outside the window, every board
// it pops recorded into `own`: what the replay must show. A limit of 0 keeps
// the strategy's own. The solver is kept for its status.
std::unique_ptr<Solver> searchAside(const char* strategy, const Sudoku& puzzle, Recorder& own,
                                    unsigned int limit = 0) {
    // The monitor has to be attached before solve(), or the first boards would go unrecorded.
    // `own` has to live at least as long as the search, since the solver is given its address.
    // With the echo set to null the solver gets no stream to print to.
    std::unique_ptr<Solver> solver = findStrategy(strategy)->create();
    solver->setEcho(nullptr);
    if (limit != 0) {
        solver->setMaxIterations(limit);
    }
    solver->setMonitor(&own);
    solver->solve(puzzle);
    return solver;
}

// The resident memory of this process, from /proc.
long residentKiB() {
    // Scans the status file line by line for the VmRSS entry and returns its number, which the
    // kernel gives in KiB. Where the file or the entry does not exist the loop ends and the result
    // is 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // Six is the length of "VmRSS:". std::stol skips the blanks that follow and stops at
            // the unit, so a line ending in "51200 kB" gives 51200.
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

// The event loop's delay: the longest gap between the ticks of a timer that
// should fire every 10 ms, from start() on.
struct FrameProbe {
    // The lambda holds `this`, so a probe has to stay where it was built; its QTimer member
    // already rules out copying. The connection ends with the timer, which is a member too. Ticks
    // come through the event loop of the thread that made the probe, which is why a blocked loop
    // shows up as a long gap.
    FrameProbe() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // Example: ticks at 10, 20 and 150 ms give gaps of 10, 10 and 130, so worst ends at
            // 130. A delay is counted at the tick that follows it, so callers let the loop run a
            // little before stop().
            const qint64 now = clock.elapsed();
            worst = std::max(worst, now - last);
            last = now;
        });
    }
    // The clock starts before the timer so that elapsed() is valid at the first tick. As `last` is
    // still 0 then, the first gap runs from start() itself. Neither `last` nor `worst` is reset
    // here, so a probe serves for one measurement.
    void start() {
        clock.start();
        timer.start();
    }
    void stop() { timer.stop(); }

    QElapsedTimer clock;
    QTimer timer;
    qint64 last = 0;
    qint64 worst = 0;
};

// Opens a file as the user does and waits for its read: whether the puzzle
// was shown.
bool openAndWait(LabWindow& window, const QString& path) {
    // The spy has to exist before openFile() is called, so that a signal sent during that call is
    // recorded too.
    QSignalSpy finished(&window.files(), &PuzzleFiles::openFinished);
    // False here means that no read was begun, so no openFinished is to be expected and waiting
    // for one would cost the full minute.
    if (!window.files().openFile(path)) {
        return false;
    }
    // QSignalSpy::wait() returns on a signal that comes after it is called. One that has already
    // arrived would be missed, hence the look at the spy first.
    if (finished.isEmpty() && !finished.wait(60000)) {
        qWarning("the read of %s did not end", qPrintable(path));
        return false;
    }
    // The first argument of openFinished tells whether the puzzle was shown. It is false for a
    // file that was read and rejected, which is different from the time-out above, although both
    // return false.
    return finished.takeFirst().at(0).toBool();
}

// Takes the URLs that QDesktopServices would hand to another program.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this slot by its name, given as the string "open" in helpMenu(). It
    // has to remain a slot of a QObject with that name and one QUrl argument; a rename would still
    // compile and fail when the guide is opened.
    void open(const QUrl& url) { opened.push_back(url); }
};

} // namespace

// Lets boards travel through the QTest data tables, as the "cells" column of pasteFormats_data()
// does. The macro specialises a Qt template, so it has to stand at global scope, outside the
// unnamed namespace in which Cells is declared.
Q_DECLARE_METATYPE(Cells)

class LabWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests. If the temporary settings store could not be made, QTest skips
    // the remaining test functions, so no window gets to read or write settings elsewhere.
    void initTestCase() { QVERIFY(testSettings.isValid()); }

    // QTest calls this before each test function and before each row of a data table. Windows save
    // size, limits, ticks and folder when they close, so without the clearing a test would start
    // from what the one before it left, and the tests of the defaults would depend on the order of
    // running.
    void init() { testSettings.clear(); }

    // Every strategy of the registry on the built-in 9x9, all with the one
    // default budget: the figures are those of the engine run directly.
    void comparisonMatchesTheEngine() {
        // The window runs the comparison first; then each strategy is run again here, on this
        // thread, with the same iteration limit, and the two sets of figures have to be equal.
        // Seconds are left out of that check because they differ from run to run.
        LabWindow window;
        window.show();
        const Sudoku puzzle = builtIn();
        QVERIFY(
            window.files().loadPuzzleText(QString::fromStdString(formatLine(puzzle)), "built-in"));
        child<QAbstractButton>(window, "compareButton")->click();
        // The flag has to be up as soon as click() returns. If it rose later, the wait below could
        // see it still down and end before any work was done.
        QVERIFY(window.comparePane().isComparing());
        QTRY_VERIFY_WITH_TIMEOUT(!window.comparePane().isComparing(), 120000);

        const auto& registry = strategyRegistry();
        const ResultsModel& results = window.comparePane().results();
        QCOMPARE(results.rows().size(), registry.size());
        auto* panel = child<StrategyPanel>(window, "strategies");
        // Settings were cleared, so every strategy is checked and result row k belongs to registry
        // entry k. Tests that check fewer strategies cannot use this equality and read row 0
        // instead.
        for (std::size_t k = 0; k < registry.size(); ++k) {
            const StrategyInfo& info = registry[k];
            const ComparisonRow& row = results.rows()[k];
            QCOMPARE(row.strategy, info.name);
            auto solver = info.create();
            solver->setEcho(nullptr);
            // The solver made here gets the panel's default limit by hand. Without it the solver
            // would keep the limit it was created with, and strategies that run into their limit
            // could differ in their figures.
            solver->setMaxIterations(kDefaultLimit);
            const Sudoku final = solver->solve(puzzle);
            QCOMPARE(row.status, solver->getStatus());
            QCOMPARE(row.iterations, solver->numberOfIterations());
            QCOMPARE(row.peakNodes, solver->numberOfNodesOfSolutionTree());
            QCOMPARE(row.memoryBytes, solver->usedMemoryToFindSolution());
            QCOMPARE(row.limit, kDefaultLimit);
            // QVERIFY returns from the test on failure, so the dereference on the next line is not
            // reached with a null board.
            QVERIFY(results.finalBoard(static_cast<int>(k)) != nullptr);
            QCOMPARE(valuesOf(*results.finalBoard(static_cast<int>(k))), valuesOf(final));
            QCOMPARE(panel->liveText(static_cast<int>(k)), QLocale().toString(row.iterations));
        }
        // The chart draws the same figures.
        auto* chart = child<ResultsChart>(window, "chart");
        QCOMPARE(chart->iterationBars().size(), registry.size());
        for (std::size_t k = 0; k < registry.size(); ++k) {
            // Exact equality of doubles is right here and for the seconds below: the chart is to
            // hold the very numbers of the rows, not values measured or rounded again.
            QCOMPARE(chart->iterationBars()[k], double(results.rows()[k].iterations));
            QCOMPARE(chart->timeBars()[k], results.rows()[k].seconds);
        }
        // Running the strategies must leave the puzzle on the board as it was loaded.
        QCOMPARE(valuesOf(child<BoardView>(window, "board")->puzzle()), valuesOf(puzzle));
    }

    // One budget: every strategy the same iteration limit at first, up to
    // the largest the counter honours; Reset limits brings back the
    // defaults; the report says which limits were used.
    void oneBudget() {
        LabWindow window;
        window.show();
        auto* panel = child<StrategyPanel>(window, "strategies");
        auto* time = child<QDoubleSpinBox>(window, "timeLimitBox");
        for (int row = 0; row < panel->rowCount(); ++row) {
            QCOMPARE(panel->limit(row), kDefaultLimit);
            QCOMPARE(panel->limitBox(row)->maximum(), double(kMaxLimit));
        }
        QCOMPARE(time->value(), 0.0);
        QCOMPARE(time->text(), QStringLiteral("none"));
        // UINT_MAX is too large for the limit box, so what is read back is the box's own maximum.
        // The value is clamped and neither refused nor wrapped round.
        panel->setLimit(0, UINT_MAX); // above the counter's reach: the largest it honours
        QCOMPARE(panel->limit(0), kMaxLimit);
        panel->setLimit(1, 600);
        time->setValue(2.5);
        // The reset has to undo three different changes: row 0 at the maximum, row 1 at 600 and
        // the time limit of 2.5. The same is then tried through the menu action, so both ways in
        // are covered.
        child<QAbstractButton>(window, "resetLimitsButton")->click();
        for (int row = 0; row < panel->rowCount(); ++row) {
            QCOMPARE(panel->limit(row), kDefaultLimit);
        }
        QCOMPARE(time->value(), 0.0);
        panel->setLimit(2, 777);
        time->setValue(30);
        child<QAction>(window, "actionResetLimits")->trigger();
        QCOMPARE(panel->limit(2), kDefaultLimit);
        QCOMPARE(time->value(), 0.0);

        // The saved report names the budget of the run.
        for (int row = 0; row < panel->rowCount(); ++row) {
            // One strategy is checked, so the report and the results hold a single row for it.
            // That is why at(0) below is the MRV row although its index in the registry is not 0.
            panel->setChecked(row, row == registryIndex("mrv"));
        }
        panel->setLimit(registryIndex("mrv"), 4321);
        time->setValue(60);
        // 64 << 20 is 67108864 bytes, the number the report has to give back under
        // memory_limit_bytes.
        window.comparePane().setMemoryLimit(64 << 20);
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(builtIn())), "b"));
        window.comparePane().startComparison();
        QTRY_VERIFY_WITH_TIMEOUT(!window.comparePane().isComparing(), 60000);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("r.json"));
        QVERIFY(window.comparePane().saveResults(file));
        const nlohmann::json limits = readJson(file).at("limits");
        QCOMPARE(limits.at("iterations").at("mrv").get<unsigned int>(), 4321u);
        QCOMPARE(limits.at("time_limit_seconds").get<double>(), 60.0);
        QCOMPARE(limits.at("memory_limit_bytes").get<std::uint64_t>(), std::uint64_t(64) << 20);
        QCOMPARE(window.comparePane().results().rows().at(0).limit, 4321u);
        // By default the memory budget is half the machine's memory over the searches.
        window.comparePane().setMemoryLimit(0);
        // The budget has to be above 0 before the next check means anything: with 0 on both sides
        // the division would hold as well. By the rule above, a machine with 16 GiB would give one
        // search 8 GiB and each of four searches 2 GiB.
        QVERIFY(window.comparePane().memoryLimitFor(1) > 0);
        QCOMPARE(window.comparePane().memoryLimitFor(4),
                 window.comparePane().memoryLimitFor(1) / 4);
    }

    // The time and memory budgets stop a search that would run on, each
    // with its own outcome; the table says it in short words, with the
    // solver's own text as the tooltip.
    void budgetsStopSearches_data() {
        // The outcome column is a plain int, so the enum needs no registration with Qt's meta-type
        // system; the test casts the row's outcome the same way before comparing.
        QTest::addColumn<QString>("budget");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("label");
        QTest::newRow("time") << "time" << int(Outcome::TimeLimit) << "Time limit";
        QTest::newRow("memory") << "memory" << int(Outcome::MemoryLimit) << "Memory limit";
    }

    // Runs the blind search alone on a puzzle it cannot finish, with the iteration limit as high
    // as it goes, so that the budget of the data row is the one that ends it.
    void budgetsStopSearches() {
        QFETCH(QString, budget);
        QFETCH(int, outcome);
        QFETCH(QString, label);
        LabWindow window;
        window.show();
        // Blank but for one cell: the blind search never ends by itself.
        Sudoku puzzle(9);
        // One given is enough to make the board a puzzle while leaving 80 cells blank.
        puzzle(0, 0) = 1;
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(puzzle)), "one"));
        auto* panel = child<StrategyPanel>(window, "strategies");
        const int blind = registryIndex("blind");
        for (int row = 0; row < panel->rowCount(); ++row) {
            panel->setChecked(row, row == blind);
        }
        // Without this the default iteration limit could stop the search first, and the outcome
        // would be that of the iteration limit.
        panel->setLimit(blind, kMaxLimit);
        if (budget == "time") {
            child<QDoubleSpinBox>(window, "timeLimitBox")->setValue(0.3);
        } else {
            window.comparePane().setMemoryLimit(4096); // a few hundred open boards
        }
        QElapsedTimer clock;
        clock.start();
        window.comparePane().startComparison();
        QTRY_VERIFY_WITH_TIMEOUT(!window.comparePane().isComparing(), 60000);
        // The clock was started before the comparison, so the measured time can only be longer
        // than the search. Less than 300 ms would mean that the time budget fired early. No such
        // lower bound exists for the memory budget.
        if (budget == "time") {
            QVERIFY(clock.elapsed() >= 300);
        }
        const ComparisonRow& row = window.comparePane().results().rows().at(0);
        QCOMPARE(int(row.outcome), outcome);
        // Both budgets leave the solver with the same status text. What tells them apart is the
        // outcome checked just above, and the label shown comes from that outcome.
        QCOMPARE(row.status, std::string(kStatusInterrupted));
        // Shows that the search ended below its iteration limit, so something else stopped it.
        QVERIFY(row.iterations < kMaxLimit);
        const QModelIndex cell = child<QTableView>(window, "resultsView")->model()->index(0, 1);
        QCOMPARE(cell.data().toString(), label);
        QVERIFY(cell.data(Qt::ToolTipRole).toString().startsWith(QString(kStatusInterrupted)));
        // A search cut off by its budget is a normal end of the comparison. The message is the one
        // of a completed run, not one of a run that was stopped.
        QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Comparison done"));
    }

    // Results read as a person reads them, and fit: the outcome in short
    // words with the solver's own text as a tooltip, times and sizes with
    // their units, strategy names in the window's language; at 1240 x 700
    // the table needs no horizontal scrolling, no cell is cut, and every
    // label of the charts is whole.
    void resultsReadWell() {
        // Checks the text of the cells first and their geometry afterwards. The names collected
        // from the table are used again for the charts, so that table and charts are held to the
        // same labels.
        LabWindow window;
        window.resize(1240, 700);
        window.show();
        // Widths are measured further down, and they are final only once the window has been laid
        // out and exposed at the size asked for.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(builtIn())), "b"));
        window.comparePane().startComparison();
        QTRY_VERIFY_WITH_TIMEOUT(!window.comparePane().isComparing(), 120000);
        auto* view = child<QTableView>(window, "resultsView");
        QAbstractItemModel* model = view->model();
        const auto& rows = window.comparePane().results().rows();
        // A number with separators, one space and a unit: "12.3 ms" matches, a bare "0.0123" does
        // not. The anchors at both ends refuse extra text before or after.
        const QRegularExpression time(QStringLiteral("^[0-9.,]+ (ns|µs|ms|s)$"));
        const QRegularExpression bytes(QStringLiteral("^[0-9.,]+ (B|KiB|MiB|GiB)$"));
        for (int r = 0; r < model->rowCount(); ++r) {
            const ComparisonRow& row = rows[std::size_t(r)];
            const QString outcome = model->index(r, ResultsModel::Status).data().toString();
            // With the default budgets two endings are expected on the built-in puzzle, solved or
            // out of iterations. Any other label in the column fails here.
            QCOMPARE(outcome, row.status == kStatusSolved ? QStringLiteral("Solved")
                                                          : QStringLiteral("Limit reached"));
            // The tooltip has to begin with the solver's text; the view may add more after it, so
            // equality is not asked for.
            QVERIFY(model->index(r, ResultsModel::Status)
                        .data(Qt::ToolTipRole)
                        .toString()
                        .startsWith(QString::fromStdString(row.status)));
            QVERIFY2(time.match(model->index(r, ResultsModel::Time).data().toString()).hasMatch(),
                     qPrintable(model->index(r, ResultsModel::Time).data().toString()));
            QVERIFY2(
                bytes.match(model->index(r, ResultsModel::Memory).data().toString()).hasMatch(),
                qPrintable(model->index(r, ResultsModel::Memory).data().toString()));
        }
        QStringList names;
        for (int r = 0; r < model->rowCount(); ++r) {
            names << model->index(r, ResultsModel::Strategy).data().toString();
        }
        QCOMPARE(names, (QStringList{"Blind", "Constraint checking", "Most-restricted cell", "MRV",
                                     "Forward checking", "Propagation", "Logic"}));
        // Fits: no scrolling, every column as wide as its widest cell.
        QHeaderView* header = view->horizontalHeader();
        // The sum of the section widths has to fit the viewport, the area left for cells. Checking
        // the scroll bar alone would not do, since a hidden bar can also mean that scrolling was
        // switched off.
        QVERIFY2(
            header->length() <= view->viewport()->width(),
            qPrintable(
                QStringLiteral("%1 > %2").arg(header->length()).arg(view->viewport()->width())));
        QVERIFY(!view->horizontalScrollBar()->isVisible());
        for (int c = 0; c < model->columnCount(); ++c) {
            // sizeHintForColumn() is public in QAbstractItemView but protected in QTableView,
            // hence the cast to the base class. The call is virtual, so the table's own measure is
            // what is used.
            QVERIFY2(
                header->sectionSize(c) >=
                    static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c),
                qPrintable(QStringLiteral("column %1: %2 < %3")
                               .arg(c)
                               .arg(header->sectionSize(c))
                               .arg(static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c))));
        }
        // The charts: whole labels, left of the plot and inside the chart.
        auto* tabs = child<QTabWidget>(window, "tabs");
        // The chart sits on another tab and gets its real size when that tab is shown, so the tab
        // has to be made current before the plot area is measured.
        tabs->setCurrentWidget(child<QWidget>(window, "chartTab"));
        auto* chart = child<ResultsChart>(window, "chart");
        // Gives the event loop time for the layout and drawing of the charts; plotArea() read at
        // once could still be the old rectangle.
        QTest::qWait(200);
        for (QChart* c : {chart->iterationChart(), chart->timeChart()}) {
            const QFontMetricsF metrics(c->axes(Qt::Vertical).first()->labelsFont());
            for (const QString& name : names) {
                // The names stand left of the plot, so the space there has to be wider than the
                // text. The font is taken from the axis itself, because a different font would
                // measure a different width.
                QVERIFY2(metrics.horizontalAdvance(name) < c->plotArea().left(), qPrintable(name));
            }
            auto* axis = static_cast<QCategoryAxis*>(c->axes(Qt::Horizontal).first());
            const QString last = axis->categoriesLabels().last();
            // The last label is centred on the right end of the axis, so half of it sticks out
            // past the plot. With the plot ending at 560 and a label 60 wide, the chart has to be
            // at least 590 wide.
            QVERIFY2(c->plotArea().right() + metrics.horizontalAdvance(last) / 2 <=
                         c->size().width(),
                     qPrintable(last));
        }
    }

    // Sorting goes by the numbers, not by their text ("100,002" < "239").
    void resultsSortByValue() {
        // Sorts the results on two columns and checks the order by the sort role, then uses the
        // sorted view to check that a selected row leads to its own board.
        LabWindow window;
        window.show();
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(builtIn())), "b"));
        window.comparePane().startComparison();
        QTRY_VERIFY_WITH_TIMEOUT(!window.comparePane().isComparing(), 120000);
        auto* view = child<QTableView>(window, "resultsView");
        for (const int column : {int(ResultsModel::Iterations), int(ResultsModel::Time)}) {
            view->sortByColumn(column, Qt::AscendingOrder);
            QAbstractItemModel* model = view->model();
            for (int r = 1; r < model->rowCount(); ++r) {
                // kSortRole carries the number behind the cell. The display text has digit
                // separators and units, and sorting by it would put "100,002" before "239".
                QVERIFY(model->index(r - 1, column).data(ResultsModel::kSortRole).toDouble() <=
                        model->index(r, column).data(ResultsModel::kSortRole).toDouble());
            }
        }
        // Selecting a sorted row shows that row's board.
        view->sortByColumn(ResultsModel::Iterations, Qt::DescendingOrder);
        view->selectRow(0);
        auto* board = child<BoardView>(window, "board");
        QVERIFY(board->showingOverlay());
        // The view shows a sorting proxy, while finalBoard() is indexed by the rows of the model
        // below it. If the largest count belongs to source row 3, view row 0 has to be mapped to 3
        // first; without the mapping the test would compare against the board of another strategy.
        const auto* proxy = static_cast<QSortFilterProxyModel*>(view->model());
        const int source = proxy->mapToSource(proxy->index(0, 0)).row();
        QCOMPARE(valuesOf(board->shownBoard()),
                 valuesOf(*window.comparePane().results().finalBoard(source)));
        // The overlay is drawn over the puzzle and does not replace it, so puzzle() still gives
        // the board that was loaded.
        QCOMPARE(valuesOf(board->puzzle()), valuesOf(builtIn()));
        child<QAbstractButton>(window, "backButton")->click();
        QVERIFY(!board->showingOverlay());
        // Going back has to clear the selection as well. A row left selected could not be chosen
        // again, because selecting it once more is no change and sends no signal.
        QVERIFY(view->selectionModel()->selectedRows().isEmpty());
        // Clearing the selection takes the result away too, after a replay as well.
        window.startRecording();
        // The recording is awaited so that the replay has had its turn on the board before a
        // result row is selected over it.
        QTRY_VERIFY_WITH_TIMEOUT(!child<ReplayPanel>(window, "replay")->isRecording(), 60000);
        view->selectRow(1);
        QVERIFY(board->showingOverlay());
        view->clearSelection();
        QVERIFY(!board->showingOverlay());
    }

    // A blind search with a limit of two thousand million: Stop ends it
    // after its current cycle, and the puzzle is the one it started from.
    void stopEndsALongSearch() {
        LabWindow window;
        window.show();
        Sudoku puzzle(9); // blank: the blind search never finds a full valid board
        puzzle(0, 0) = 1;
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(puzzle)), "one"));
        auto* panel = child<StrategyPanel>(window, "strategies");
        const int blind = registryIndex("blind");
        for (int row = 0; row < panel->rowCount(); ++row) {
            panel->setChecked(row, row == blind);
        }
        // The limit is written out in full because it is compared three times: the search must
        // stop below it, and the row has to report it unchanged.
        const unsigned int limit = 2000000000u;
        panel->setLimit(blind, limit);
        child<QAbstractButton>(window, "compareButton")->click();
        QVERIFY(window.comparePane().isComparing());
        // The live count moves while it runs.
        QTRY_VERIFY_WITH_TIMEOUT(window.comparePane().runner().liveIterations(0) > 1000, 60000);
        // Two indexes are in play: the runner counts its jobs, so the one checked strategy is job
        // 0, while the panel counts registry rows, so the same search is row `blind`.
        QTRY_VERIFY(!panel->liveText(blind).isEmpty());
        // Limits are locked while a comparison runs and free again afterwards, as checked below,
        // so the limit in the panel stays the one the run was started with.
        QVERIFY(!panel->limitBox(blind)->isEnabled());
        child<QAbstractButton>(window, "stopButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window.comparePane().isComparing(), 60000);
        // A stopped run keeps the row of the search that was cut off, with the count it had
        // reached.
        QCOMPARE(window.comparePane().results().rows().size(), std::size_t(1));
        const ComparisonRow& row = window.comparePane().results().rows()[0];
        QCOMPARE(row.status, std::string(kStatusInterrupted));
        QVERIFY(row.iterations < limit);
        QCOMPARE(row.limit, limit);
        QCOMPARE(valuesOf(child<BoardView>(window, "board")->puzzle()), valuesOf(puzzle));
        QVERIFY(panel->limitBox(blind)->isEnabled());
        // A saved report says it was stopped.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("stopped.json"));
        QVERIFY(window.comparePane().saveResults(file));
        const nlohmann::json report = readJson(file);
        // The report as a whole is marked interrupted and so is the status of its row. Both are
        // checked, since a reader of the file may look at just one of them.
        QCOMPARE(report.at("interrupted").get<bool>(), true);
        QCOMPARE(report.at("rows").at(0).at("status").get<std::string>(),
                 std::string(kStatusInterrupted));
    }

    // The board at step k is the k-th board the search pops; a step marks
    // the cell its board filled; the buttons and the slider move by steps.
    void replaySteps() {
        // Records a search in the window and repeats it outside with a Recorder. The search is
        // deterministic, so board k of one has to equal board k of the other, and that is the
        // yardstick for everything the replay shows.
        LabWindow window;
        window.show();
        const Sudoku puzzle = builtIn();
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(puzzle)), "b"));
        auto* replay = child<ReplayPanel>(window, "replay");
        const int constraint = registryIndex("constraint");
        replay->setChosenStrategy(constraint);
        child<QAbstractButton>(*replay, "recordButton")->click();
        QVERIFY(replay->isRecording());
        QTRY_VERIFY_WITH_TIMEOUT(!replay->isRecording(), 60000);

        Recorder own;
        // The strategy's registry default is passed by name here. The search solves the puzzle, so
        // the recording and this run end at the same cycle.
        const auto solver =
            searchAside("constraint", puzzle, own, strategyRegistry()[constraint].defaultLimit);
        QCOMPARE(replay->stepCount(), int(own.boards.size()));
        QCOMPARE(replay->status(), solver->getStatus());

        auto* board = child<BoardView>(window, "board");
        const int last = replay->stepCount() - 1;
        // The first steps, one in the middle and the last. The checks compare whole boards, and a
        // sample keeps the test short.
        for (const int k : {0, 1, 2, 57, last}) {
            replay->showStep(k);
            QCOMPARE(valuesOf(board->shownBoard()), own.boards[k]);
            QVERIFY2(replay->infoText().contains(QStringLiteral("depth %1").arg(own.depths[k])),
                     qPrintable(replay->infoText()));
            const std::vector<bool>& marked = board->markedCells();
            const int count = int(std::count(marked.begin(), marked.end(), true));
            // Step 0 is the puzzle itself. No cell was filled to reach it, so nothing is marked
            // and there is no parent to look for.
            if (k == 0) {
                QCOMPARE(count, 0);
                continue;
            }
            // One cell filled per child: clearing it gives an earlier board.
            QCOMPARE(count, 1);
            Cells parent = own.boards[k];
            // Takes the position of the one marked cell and empties it, which gives the board this
            // one was made from. For k = 57 that board has to be among steps 0 to 56, because a
            // board is popped before its children are. If the mark were on a wrong cell, no
            // earlier board would match.
            parent[std::find(marked.begin(), marked.end(), true) - marked.begin()] = 0;
            QVERIFY(std::find(own.boards.begin(), own.boards.begin() + k, parent) !=
                    own.boards.begin() + k);
        }
        // The depth plot: one point per cycle at its depth, the mark on the
        // cycle shown.
        const DepthPlot& plot = replay->depths();
        QCOMPARE(plot.depthSeries()->count(), replay->stepCount());
        for (const int k : {0, 1, 57, last}) {
            // Steps count from 0 and the plot counts cycles from 1, so step 57 stands at x = 58.
            // The mark checked below follows the same shift.
            QCOMPARE(plot.depthSeries()->at(k), QPointF(k + 1, own.depths[k]));
        }
        replay->showStep(57);
        QCOMPARE(plot.markedCycle(), 58.0);
        replay->showStep(10);
        // From step 10, one click forward gives 11 and two clicks back give 9. The slider then
        // jumps to 40, and the board has to follow each time.
        child<QAbstractButton>(*replay, "stepForwardButton")->click();
        QCOMPARE(replay->currentStep(), 11);
        QCOMPARE(valuesOf(board->shownBoard()), own.boards[11]);
        child<QAbstractButton>(*replay, "stepBackButton")->click();
        child<QAbstractButton>(*replay, "stepBackButton")->click();
        QCOMPARE(valuesOf(board->shownBoard()), own.boards[9]);
        child<QSlider>(*replay, "slider")->setValue(40);
        QCOMPARE(valuesOf(board->shownBoard()), own.boards[40]);
        // Play moves on by itself; pause holds the step.
        auto* play = child<QAbstractButton>(*replay, "playButton");
        play->click();
        // Play starts from step 40, where the slider was left, so getting past 42 takes at least
        // three moves made by the timer.
        QTRY_VERIFY(replay->currentStep() > 42);
        play->click();
        // The step is read after the pausing click and again 100 ms later. A timer still running
        // would have moved it in between.
        const int held = replay->currentStep();
        QTest::qWait(100);
        QCOMPARE(replay->currentStep(), held);
        QCOMPARE(valuesOf(board->shownBoard()), own.boards[held]);
        QCOMPARE(valuesOf(board->puzzle()), valuesOf(puzzle));
    }

    // The search tree follows the slider, and a click on a node moves the
    // slider, the board and the line to that node's cycle.
    void replayTreeFollowsAndJumps() {
        LabWindow window;
        window.resize(1240, 700);
        window.show();
        const Sudoku puzzle = builtIn();
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(puzzle)), "b"));
        auto* replay = child<ReplayPanel>(window, "replay");
        replay->setChosenStrategy(registryIndex("constraint"));
        window.startRecording();
        QTRY_VERIFY_WITH_TIMEOUT(!replay->isRecording(), 60000);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Recorder own;
        // The boards of the same search run outside the window, used below to check which board a
        // click on a node brings up.
        searchAside("constraint", puzzle, own);

        auto* tree = child<SearchTreeView>(*replay, "searchTree");
        QVERIFY(tree->isVisible());
        // The tree has one node per recorded step, and node k is step k. The slider, the board and
        // the tree share this number, so no table of translation is needed between them.
        QCOMPARE(tree->tree()->size(), replay->stepCount());
        QCOMPARE(tree->current(), 0);
        auto* slider = child<QSlider>(*replay, "slider");
        slider->setValue(40);
        QCOMPARE(tree->current(), 40);
        child<QAbstractButton>(*replay, "lastStepButton")->click();
        QCOMPARE(tree->current(), replay->stepCount() - 1);

        // A node is a click away, zoomed in as well as fitted.
        auto* board = child<BoardView>(window, "board");
        for (const int zooms : {0, 6}) {
            // Fit comes before the zooming in each round, so that the second round starts from the
            // whole tree and not from the view left by the click before.
            child<QAbstractButton>(*replay, "treeFitButton")->click();
            for (int k = 0; k < zooms; ++k) {
                child<QAbstractButton>(*replay, "treeZoomInButton")->click();
            }
            // Zoomed in around the root, a node in sight.
            int target = -1;
            // Drawn in by 8 pixels on each side, so that the chosen node is well within the widget
            // and a click at its centre lands on it.
            const QRect inside = tree->rect().adjusted(8, 8, -8, -8);
            const int nodes = tree->tree()->size();
            for (int j = 0; j < nodes - 1 && target < 0; ++j) {
                // Walks through all nodes but the root, starting in the middle. With 101 nodes, j
                // = 0 gives 51, j = 49 gives 100, j = 50 wraps to 1 and j = 99 ends at 50. The
                // root is left out because the slider is at 0 already and a click on it would show
                // no change.
                const int k = 1 + (nodes / 2 + j) % (nodes - 1); // from the middle on
                if (inside.contains(tree->nodePosition(k).toPoint())) {
                    target = k;
                }
            }
            QVERIFY(target > 0);
            const QPointF at = tree->nodePosition(target);
            // nodeAt() has to undo nodePosition(): the node found at the place where a node is
            // drawn is that node. A failure here points to the geometry, not to the handling of
            // the click.
            QCOMPARE(tree->nodeAt(at), target);
            QTest::mouseClick(tree, Qt::LeftButton, Qt::NoModifier, at.toPoint());
            QCOMPARE(slider->value(), target);
            QCOMPARE(replay->currentStep(), target);
            QCOMPARE(tree->current(), target);
            QCOMPARE(valuesOf(board->shownBoard()), own.boards[target]);
            // The text counts iterations from 1, so node 51 reads "Iteration 52". The blank after
            // the number keeps "Iteration 52" from matching "Iteration 520".
            QVERIFY2(replay->infoText().startsWith(QStringLiteral("Iteration %1 ").arg(target + 1)),
                     qPrintable(replay->infoText()));
            // Back to the start, so that the next round's click is a real move, and so that the
            // drag below can be checked against 0.
            slider->setValue(0);
        }
        // A drag pans and picks nothing.
        const QPoint from = tree->rect().center();
        // The press is at the centre of the view and the release 60 and 30 pixels away. That is
        // far enough to be a drag, so the release must not be taken for a click on whatever lies
        // there.
        QTest::mousePress(tree, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(tree, from + QPoint(60, 30));
        QTest::mouseRelease(tree, Qt::LeftButton, Qt::NoModifier, from + QPoint(60, 30));
        QCOMPARE(slider->value(), 0);

        // A stale recording's tree moves nothing.
        QVERIFY(window.files().loadPuzzleText(QStringLiteral("1") + QString(80, QLatin1Char('.')),
                                              "c"));
        // The text loaded has 1 + 80 = 81 cells, another 9x9 puzzle, so the recording no longer
        // belongs to the board.
        QVERIFY(replay->isStale());
        QVERIFY(!tree->isEnabled());
        // Position 3 would be a node to jump to if the tree were live. Qt gives no mouse events to
        // a disabled widget, so the step stays at 0.
        const QPointF at = tree->nodePosition(3);
        QTest::mouseClick(tree, Qt::LeftButton, Qt::NoModifier, at.toPoint());
        QCOMPARE(replay->currentStep(), 0);
    }

    // The replay counts as the results table does: a search of N iterations
    // shows "Iteration 1 of N" to "Iteration N of N", and a solved one then
    // "Solution after N iterations", the popped solution being no iteration.
    void replayNumberingAgreesWithIterations_data() {
        // The column `solved` decides whether a step is expected after the last iteration. The
        // rows cover a solved search, one cut off at its limit and one that runs out of boards.
        QTest::addColumn<QString>("strategy");
        QTest::addColumn<QString>("puzzle");
        QTest::addColumn<bool>("solved");
        const QString nine = QString::fromStdString(formatLine(builtIn()));
        QTest::newRow("constraint, solved") << "constraint" << nine << true;
        QTest::newRow("mrv, solved") << "mrv" << nine << true;
        QTest::newRow("blind, at its limit") << "blind" << nine << false;
        // The first line holds 1, 2 and 3, so its last cell needs a 4, but the line below already
        // has a 4 in that column. The search therefore ends without a solution.
        QTest::newRow("mrv, no solution") << "mrv"
                                          << "123....4........" << false;
    }

    // Runs the same strategy twice, once as a comparison and once as a recording, and holds the
    // replay's numbering to the iteration count of the results row.
    void replayNumberingAgreesWithIterations() {
        QFETCH(QString, strategy);
        QFETCH(QString, puzzle);
        QFETCH(bool, solved);
        LabWindow window;
        window.show();
        QVERIFY(window.files().loadPuzzleText(puzzle, "p"));
        auto* panel = child<StrategyPanel>(window, "strategies");
        const int index = registryIndex(strategy.toLatin1().constData());
        for (int row = 0; row < panel->rowCount(); ++row) {
            panel->setChecked(row, row == index);
        }
        // The limit applies to both runs. For the blind row the counts can agree only if the
        // recording takes the panel's 5000 as well, since its own cap is far higher.
        panel->setLimit(index, 5000);
        window.comparePane().startComparison();
        QTRY_VERIFY_WITH_TIMEOUT(!window.comparePane().isComparing(), 60000);
        const unsigned int iterations = window.comparePane().results().rows().at(0).iterations;
        auto* replay = child<ReplayPanel>(window, "replay");
        replay->setChosenStrategy(index);
        window.startRecording();
        QTRY_VERIFY_WITH_TIMEOUT(!replay->isRecording(), 60000);
        QCOMPARE(replay->iterationCount(), int(iterations));
        // A solved search of 120 iterations has 121 steps: steps 0 to 119 are iterations 1 to 120,
        // and step 120 is the solution. A search that was cut off or ran dry has just its
        // iterations.
        QCOMPARE(replay->stepCount(), int(iterations) + (solved ? 1 : 0));
        replay->showStep(0);
        QVERIFY2(
            replay->infoText().startsWith(QStringLiteral("Iteration 1 of %1 ").arg(iterations)),
            qPrintable(replay->infoText()));
        replay->showStep(int(iterations) - 1);
        // QString::arg() fills both places marked %1 with the same number, so for 120 iterations
        // this expects "Iteration 120 of 120 ".
        QVERIFY2(
            replay->infoText().startsWith(QStringLiteral("Iteration %1 of %1 ").arg(iterations)),
            qPrintable(replay->infoText()));
        if (solved) {
            replay->showStep(int(iterations));
            QVERIFY2(replay->infoText().startsWith(
                         QStringLiteral("Solution after %1 iterations").arg(iterations)),
                     qPrintable(replay->infoText()));
        }
        // Played as fast as drawing allows, it reaches the end and stops there.
        auto* speed = child<QComboBox>(*replay, "speedBox");
        QCOMPARE(speed->itemText(0), QStringLiteral("1 cycle/s"));
        // The fastest speed is the last entry of the list, and its text is checked next, so an
        // entry added behind it would show up here.
        speed->setCurrentIndex(speed->count() - 1);
        QCOMPARE(speed->currentText(), QStringLiteral("As fast as drawing allows"));
        // Play goes on from the current step, which is near the end after the checks above, so the
        // replay is taken back to the start first.
        child<QAbstractButton>(*replay, "firstStepButton")->click();
        QCOMPARE(replay->currentStep(), 0);
        child<QAbstractButton>(*replay, "playButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(replay->currentStep(), replay->stepCount() - 1, 60000);
        // Reaching the last step has to switch playing off by itself; without that the play button
        // would still say that the replay is running.
        QTRY_VERIFY(!replay->isPlaying());
        child<QAbstractButton>(*replay, "firstStepButton")->click();
        child<QAbstractButton>(*replay, "lastStepButton")->click();
        QCOMPARE(replay->currentStep(), replay->stepCount() - 1);
    }

    // A long search is recorded up to 20,000 cycles and then ends.
    void replayKeepsTheFirstCycles() {
        // The blind search does not end on the built-in puzzle within the cap, so what stops the
        // recording is the cap itself.
        LabWindow window;
        window.show();
        const Sudoku puzzle = builtIn();
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(puzzle)), "b"));
        auto* replay = child<ReplayPanel>(window, "replay");
        replay->setChosenStrategy(registryIndex("blind"));
        window.startRecording();
        QTRY_VERIFY_WITH_TIMEOUT(!replay->isRecording(), 60000);
        QCOMPARE(replay->stepCount(), 20000);
        // Ending at the cap counts as an interruption, unlike a search that solves the puzzle or
        // uses up its own iteration limit.
        QCOMPARE(replay->status(), std::string(kStatusInterrupted));

        Recorder own;
        // The same 20000 is the limit of the run outside, so its list reaches index 19999, the
        // last step of the replay.
        searchAside("blind", puzzle, own, 20000);
        replay->showStep(19999);
        QCOMPARE(valuesOf(child<BoardView>(window, "board")->shownBoard()), own.boards[19999]);
    }

    // What one window leaves in the settings the next one starts with: board size, folder, ticks,
    // limits, replay strategy and window size. The blocks matter: the first window is destroyed at
    // the end of its block, and its settings have to be stored before the second window is built.
    void settingsKeptAcrossWindows() {
        QSize kept;
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("p.txt"));
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // A blank 16x16 board, a size other than the default 9, so that the second window can
            // have it only from the settings. The file is closed and written out at the end of
            // this block, before it is opened below.
            out.write((formatLine(Sudoku(16)) + "\n").c_str());
        }
        {
            LabWindow first;
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            QVERIFY(openAndWait(first, file));
            QCOMPARE(first.side(), 16u);
            auto* panel = child<StrategyPanel>(first, "strategies");
            panel->setChecked(1, false);
            panel->setLimit(0, 123456);
            child<ReplayPanel>(first, "replay")->setChosenStrategy(2);
            // The height is set from the window's own minimum plus 20. A fixed height below that
            // minimum would be raised by Qt, and the size read back would not be the one asked
            // for.
            first.resize(1010, first.minimumSizeHint().height() + 20);
            kept = first.size();
        }
        LabWindow second;
        QCOMPARE(second.side(), 16u);
        auto* panel = child<StrategyPanel>(second, "strategies");
        QVERIFY(panel->isChecked(0));
        QVERIFY(!panel->isChecked(1));
        QCOMPARE(panel->limit(0), 123456u);
        // Row 1 had its tick changed but not its limit, so its limit still has to be the default.
        // The two settings are kept apart.
        QCOMPARE(panel->limit(1), kDefaultLimit);
        QCOMPARE(child<ReplayPanel>(second, "replay")->chosenStrategy(), 2);
        QCOMPARE(second.size(), kept);
        QCOMPARE(second.files().folder(), QFileInfo(file).absolutePath());
        QCOMPARE(child<QComboBox>(second, "sizeBox")->currentData().toUInt(), 16u);
    }

    // Settings as a user's file holds them (INI text, every value a string):
    // each part reads its own keys, and writes them back in the same form.
    void settingsFileOfUsersKept() {
        // Writes the settings first, as strings, then lets a window read them and write them back
        // on closing. Tests both the keys and the form of the values, because files that users
        // already have depend on both.
        QTemporaryDir folder;
        const QString first = QString::fromStdString(strategyRegistry().at(0).name);
        const QString second = QString::fromStdString(strategyRegistry().at(1).name);
        const QList<QPair<QString, QString>> kept = {
            {QStringLiteral("size"), QStringLiteral("4")},
            {QStringLiteral("replayStrategy"), QStringLiteral("2")},
            {QStringLiteral("lastFolder"), folder.path()},
            {QStringLiteral("pencilMarks"), QStringLiteral("true")},
            {QStringLiteral("difficulty"), QStringLiteral("2")},
            {QStringLiteral("timeLimit"), QStringLiteral("2.5")},
            {QStringLiteral("strategies/%1/checked").arg(first), QStringLiteral("false")},
            {QStringLiteral("strategies/%1/limit").arg(first), QStringLiteral("4321")},
            {QStringLiteral("strategies/%1/checked").arg(second), QStringLiteral("true")},
            {QStringLiteral("strategies/%1/limit").arg(second), QStringLiteral("77")},
        };
        QString file;
        {
            // The block ends before the window is built, so the QSettings object is destroyed and
            // its values are stored by then.
            QSettings settings;
            for (const auto& [key, value] : kept) {
                settings.setValue(key, value);
            }
            file = settings.fileName();
        }
        // A guard: the settings file has to lie in the test's temporary folder. If it did not, the
        // test would be writing into the settings of the person who runs it.
        QVERIFY2(file.startsWith(testSettings.path() + QLatin1Char('/')), qPrintable(file));
        {
            LabWindow window;
            QCOMPARE(window.side(), 4u);
            QCOMPARE(child<QComboBox>(window, "sizeBox")->currentData().toUInt(), 4u);
            QCOMPARE(child<ReplayPanel>(window, "replay")->chosenStrategy(), 2);
            QCOMPARE(window.files().folder(), folder.path());
            QVERIFY(window.boardPane().pencilMarks());
            QCOMPARE(window.boardPane().difficulty(), 2u);
            // Exact comparison of the double is fine, since 2.5 has an exact binary form.
            QCOMPARE(window.comparePane().timeLimit(), 2.5);
            const auto* panel = child<StrategyPanel>(window, "strategies");
            QVERIFY(!panel->isChecked(0));
            QCOMPARE(panel->limit(0), 4321u);
            QVERIFY(panel->isChecked(1));
            QCOMPARE(panel->limit(1), 77u);
        }
        // The window wrote its settings on closing: the same text under each key.
        QFile ini(file);
        QVERIFY(ini.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(ini.readAll()).split(QLatin1Char('\n'));
        // The raw lines are compared, not the values read back through QSettings. A value stored
        // with a type of its own could still read back equal while its text in the file had
        // changed.
        for (const char* line :
             {"size=4", "replayStrategy=2", "pencilMarks=true", "difficulty=2", "timeLimit=2.5"}) {
            QVERIFY2(lines.contains(QLatin1String(line)), line);
        }
        // Opened by file name and format, apart from the application's default store, to read what
        // is really in the file. This covers the keys in groups and the folder, which the raw
        // lines above leave out.
        const QSettings written(file, QSettings::IniFormat);
        for (const auto& [key, value] : kept) {
            QCOMPARE(written.value(key).toString(), value);
        }
    }

    // A file the reader rejects: a message box with file, line and reason,
    // and the board as it was.
    void badFileLeavesTheBoard() {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("bad.txt"));
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("\n12345\n");
        }
        LabWindow window;
        window.show();
        const Sudoku puzzle = builtIn();
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(puzzle)), "b"));
        QVERIFY(!openAndWait(window, file));
        QVERIFY2(window.files().lastError().startsWith(QStringLiteral("bad.txt:2: ")),
                 qPrintable(window.files().lastError()));
        // Longer than the bare prefix, so some reason has to follow the file and line.
        QVERIFY(window.files().lastError().size() > QStringLiteral("bad.txt:2: ").size());
        // The box may be missing here, so findChild() and a null check are used before it is
        // touched. The box does not block the test, which goes on while it is visible.
        auto* box = window.findChild<QMessageBox*>();
        QVERIFY(box != nullptr && box->isVisible());
        QCOMPARE(box->text(), window.files().lastError());
        box->close();
        QCOMPARE(valuesOf(child<BoardView>(window, "board")->puzzle()), valuesOf(puzzle));

        // A missing file has no line to name, so the message only has to mention the file. The
        // board is checked again after this second failure.
        QVERIFY(!openAndWait(window, folder.filePath(QStringLiteral("missing.txt"))));
        QVERIFY(window.files().lastError().contains(QStringLiteral("missing.txt")));
        QCOMPARE(valuesOf(child<BoardView>(window, "board")->puzzle()), valuesOf(puzzle));
    }

    // Save As, then Open or a dropped file, bring the same board back.
    void saveOpenAndDrop() {
        // A board of another size is set before each way back, so the loading has to restore the
        // size as well as the cells. If the old board had stayed in place, the test could pass
        // without anything being read.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("saved.txt"));
        LabWindow window;
        window.show();
        const Sudoku puzzle = builtIn();
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(puzzle)), "b"));
        QVERIFY(window.files().saveFile(file));
        window.document().newPuzzle(4);
        QCOMPARE(window.side(), 4u);
        QVERIFY(openAndWait(window, file));
        QCOMPARE(valuesOf(child<BoardView>(window, "board")->puzzle()), valuesOf(puzzle));
        QCOMPARE(window.windowTitle(), QStringLiteral("saved.txt — Quadrel Lab"));

        window.document().newPuzzle(16);
        // The new puzzle has no file, so the name goes from the title; it has to come back with a
        // file, not linger.
        QCOMPARE(window.windowTitle(), QStringLiteral("Quadrel Lab"));
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        // The drag events are built by hand and sent straight to the window, the enter first as in
        // a real drag. A window that does not accept the enter event would not be offered the
        // drop.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Set before the drop is sent. The read goes on after the event has been handled, so the
        // end of it is awaited through the signal.
        QSignalSpy dropped(&window.files(), &PuzzleFiles::openFinished);
        QCoreApplication::sendEvent(&window, &drop);
        QVERIFY(dropped.wait(60000));
        QCOMPARE(dropped.at(0).at(0).toBool(), true);
        QCOMPARE(valuesOf(child<BoardView>(window, "board")->puzzle()), valuesOf(puzzle));
        // The folder does not exist, so the save fails and a message box opens, which the next
        // line closes.
        QVERIFY(!window.files().saveFile(folder.filePath(QStringLiteral("no/such/folder/x.txt"))));
        window.findChild<QMessageBox*>()->close();
    }

    // On a 1366 x 768 screen, less a title bar and a panel, and on the
    // smallest window the lab is made for, 1240 x 700, the whole 16x16 grid
    // shows with cells that still hold a letter.
    void sixteenFitsASmallScreen_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("1366 x 700") << 1366 << 700;
        QTest::newRow("1240 x 700") << 1240 << 700;
    }

    // The larger board is put in before the size is set, because the window's minimum depends on
    // what it shows. A minimum above the wanted size would make Qt enlarge the window and the test
    // would measure a screen that is too big.
    void sixteenFitsASmallScreen() {
        QFETCH(int, width);
        QFETCH(int, height);
        LabWindow window;
        window.document().newPuzzle(16);
        QVERIFY(window.minimumSizeHint().width() <= width);
        QVERIFY(window.minimumSizeHint().height() <= height);
        window.resize(width, height);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* board = child<BoardView>(window, "board");
        QVERIFY(board->rect().contains(board->cellRect(0, 0)));
        // The first and the last cell are opposite corners of the grid. If both lie inside the
        // widget, so does everything between them.
        QVERIFY(board->rect().contains(board->cellRect(15, 15)));
        QVERIFY(board->cellRect(0, 0).width() >= 24);
        // The replay tab beside it keeps room for the search tree and the
        // depth plot, and the board stays whole.
        child<QTabWidget>(window, "tabs")->setCurrentWidget(child<QWidget>(window, "replayTab"));
        auto* tree = child<SearchTreeView>(window, "searchTree");
        QVERIFY(tree->isVisible());
        // The tab was hidden until now, so these sizes are the ones the layout really gives beside
        // a full 16x16 board.
        QVERIFY2(tree->height() >= 140 && tree->width() >= 300,
                 qPrintable(QStringLiteral("%1 x %2").arg(tree->width()).arg(tree->height())));
        QVERIFY(child<DepthPlot>(window, "depthPlot")->height() >= 120);
        // Checked a second time because showing the replay tab can take width from the board.
        QVERIFY(board->rect().contains(board->cellRect(15, 15)));
        QVERIFY(board->cellRect(0, 0).width() >= 24);
    }

    // Under the board: the givens and how many solutions, counted in the
    // background and again after every edit.
    void solutionSummary_data() {
        // The second column is the start of the expected summary. One that ends in a colon and a
        // blank means that a reason has to come after it, and the test looks for that ending.
        QTest::addColumn<QString>("puzzle");
        QTest::addColumn<QString>("summary");
        Sudoku nine = builtIn();
        QTest::newRow("built-in 9x9")
            << QString::fromStdString(formatLine(nine)) << "Givens: 30 · one solution";
        QTest::newRow("empty 4x4") << "................"
                                   << "Givens: 0 · several solutions";
        QTest::newRow("a repeat") << "11.............."
                                  << "Givens: 2 · no solution: ";
        // No repeat, yet no number fits the last cell of line 1.
        QTest::newRow("a dead cell") << "123....4........"
                                     << "Givens: 4 · no solution";
    }

    // Counting runs in the background, so the summary is read after isCounting() has gone down.
    // Until then it could still be the text of an unfinished count.
    void solutionSummary() {
        QFETCH(QString, puzzle);
        QFETCH(QString, summary);
        LabWindow window;
        window.show();
        QVERIFY(window.files().loadPuzzleText(puzzle, "p"));
        QTRY_VERIFY_WITH_TIMEOUT(!window.boardPane().isCounting(), 60000);
        QVERIFY2(window.boardPane().summary().startsWith(summary),
                 qPrintable(window.boardPane().summary()));
        // The repeat row names its reason, while the dead cell row is expected without the colon,
        // as there the search simply finds nothing.
        if (summary.endsWith(QStringLiteral(": "))) {
            QVERIFY(window.boardPane().summary().size() > summary.size()); // the reason follows
        }
    }

    // Follows the summary through an edit made with the keyboard and through its removal. Each key
    // has to start a new count at once and replace the old result.
    void countFollowsEdits() {
        LabWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(builtIn())), "b"));
        QTRY_VERIFY_WITH_TIMEOUT(!window.boardPane().isCounting(), 60000);
        QVERIFY(window.boardPane().summary().endsWith(QStringLiteral("one solution")));
        auto* board = child<BoardView>(window, "board");
        board->setFocus();
        board->setCurrentCell(0, 0);
        QTest::keyClick(board, '9'); // the 9 of line 0 again
        QVERIFY(window.boardPane().isCounting());
        QTRY_VERIFY_WITH_TIMEOUT(!window.boardPane().isCounting(), 60000);
        // 30 givens and the typed 9 make 31. The 9 is already in that line, so there is no
        // solution, and a reason follows the colon.
        QVERIFY2(
            window.boardPane().summary().startsWith(QStringLiteral("Givens: 31 · no solution: ")),
            qPrintable(window.boardPane().summary()));
        // The cursor went on to an empty cell: back to clear the 9.
        QVERIFY(board->currentLine() != 0 || board->currentColumn() != 0);
        // Typing moves the cursor on, so Delete pressed straight away would hit another cell and
        // the 9 would stay.
        board->setCurrentCell(0, 0);
        QTest::keyClick(board, Qt::Key_Delete);
        QTRY_VERIFY_WITH_TIMEOUT(!window.boardPane().isCounting(), 60000);
        QCOMPARE(window.boardPane().summary(), QStringLiteral("Givens: 30 · one solution"));
    }

    // Stop right after an edit, before its count has started, still ends the
    // count: the summary says so, and the next edit counts again.
    void stopBeforeTheCountStarts() {
        // The first count is allowed to finish, so that the one pending after the edit is the only
        // one that Stop can meet.
        LabWindow window;
        window.show();
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(builtIn())), "b"));
        QTRY_VERIFY_WITH_TIMEOUT(!window.boardPane().isCounting(), 60000);
        auto* board = child<BoardView>(window, "board");
        board->setCurrentCell(0, 0);
        QVERIFY(board->setCell(0, 0, 5));
        QVERIFY(window.boardPane().isCounting());
        // Called directly after the edit, with no return to the event loop between them, so the
        // count is announced but has not begun. Stopping has to bring isCounting() down even so;
        // otherwise the next line would run into its time-out.
        window.stopAll();
        QTRY_VERIFY_WITH_TIMEOUT(!window.boardPane().isCounting(), 60000);
        QCOMPARE(window.boardPane().summary(), QStringLiteral("Givens: 31 · count stopped"));
        // Setting 0 empties the cell again. This edit shows that the stop applied to one count and
        // did not switch counting off.
        QVERIFY(board->setCell(0, 0, 0));
        QTRY_VERIFY_WITH_TIMEOUT(!window.boardPane().isCounting(), 60000);
        QCOMPARE(window.boardPane().summary(), QStringLiteral("Givens: 30 · one solution"));
    }

    // Generate gives a puzzle of the chosen size and number of givens with
    // exactly one solution; Stop during a long one leaves the board alone.
    void generate() {
        // First a generation that is left to finish, then one on a larger board that is stopped
        // halfway.
        LabWindow window;
        window.show();
        auto* givens = child<QSpinBox>(window, "givensBox");
        givens->setValue(32);
        child<QAbstractButton>(window, "generateButton")->click();
        QVERIFY(window.boardPane().isGenerating());
        QTRY_VERIFY_WITH_TIMEOUT(!window.boardPane().isGenerating(), 120000);
        auto* board = child<BoardView>(window, "board");
        QCOMPARE(board->puzzle().getDimension(), 9u);
        QCOMPARE(board->givens(), 32u);
        // The solutions are counted here directly, independent of the summary line that the window
        // shows and that is checked next.
        QCOMPARE(countSolutions(board->puzzle()).solutions, 1u);
        QTRY_VERIFY_WITH_TIMEOUT(!window.boardPane().isCounting(), 60000);
        QCOMPARE(window.boardPane().summary(), QStringLiteral("Givens: 32 · one solution"));

        // Kept to show at the end that the blank 16x16 board really differs from the generated
        // one, so that finding it unchanged after Stop says something.
        const Cells before = valuesOf(board->puzzle());
        window.document().newPuzzle(16);
        const Cells blank = valuesOf(board->puzzle());
        child<QSpinBox>(window, "givensBox")->setValue(120);
        window.boardPane().startGeneration(120);
        QVERIFY(window.boardPane().isGenerating());
        // The one Stop button of the window serves generation as well as comparisons, so it has to
        // be enabled for this run too.
        QVERIFY(child<QAbstractButton>(window, "stopButton")->isEnabled());
        child<QAbstractButton>(window, "stopButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window.boardPane().isGenerating(), 60000);
        QCOMPARE(valuesOf(board->puzzle()), blank);
        QVERIFY(before != blank);
    }

    // A 64 x 64 puzzle takes minutes: the status bar counts the seconds and
    // tells how to end it, and Stop ends it soon, the board as it was.
    void generateLargeSideShowsProgress() {
        LabWindow window;
        window.show();
        QVERIFY(
            window.files().loadPuzzleText(QString::fromStdString(formatLine(Sudoku(64))), "64"));
        QCOMPARE(window.side(), 64u);
        const Cells blank = valuesOf(child<BoardView>(window, "board")->puzzle());
        // 2048 givens are half of the 64 × 64 = 4096 cells. A puzzle of this size keeps the
        // generator busy well past the few seconds this test needs.
        window.boardPane().startGeneration(2048);
        QVERIFY(window.boardPane().isGenerating());
        auto* status = window.statusBar();
        QVERIFY(status->currentMessage().startsWith(
            QStringLiteral("Generating a 64 × 64 puzzle, givens: 2048…")));
        // The first message has no time in it; the seconds are added by later updates, hence the
        // wait of up to 5 seconds for the new ending.
        QTRY_VERIFY2_WITH_TIMEOUT(
            status->currentMessage().endsWith(QStringLiteral("s so far; Stop ends it")),
            qPrintable(status->currentMessage()), 5000);
        QElapsedTimer clock;
        clock.start();
        child<QAbstractButton>(window, "stopButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window.boardPane().isGenerating(), 10000);
        // The clock bounds the time from the click to the end, so Stop has to reach into the
        // generator and not wait for the puzzle to be finished.
        QVERIFY(clock.elapsed() < 10000);
        QCOMPARE(status->currentMessage(), QStringLiteral("Generation stopped"));
        QCOMPARE(valuesOf(child<BoardView>(window, "board")->puzzle()), blank);
    }

    // Each way the puzzle changes is one step: Ctrl+Z brings back the board,
    // its size and its title, Ctrl+Shift+Z the change again.
    void undoAndRedo_data() {
        QTest::addColumn<QString>("action");
        for (const char* action : {"type", "delete", "paste", "new", "open", "generate"}) {
            QTest::newRow(action) << QString::fromLatin1(action);
        }
    }

    // Every row does one change in its own way and then goes through the same undo and redo
    // checks, so each way of changing the puzzle has to land on the one undo stack.
    void undoAndRedo() {
        QFETCH(QString, action);
        QTemporaryDir folder;
        LabWindow window;
        window.show();
        // Key sequences reach the menu shortcuts only in an active window, so the test waits for
        // activation before it sends any.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(
            !window.document().undoStack().canUndo()); // the board of the last session is no step
        const Sudoku puzzle = builtIn();
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(puzzle)), "start"));
        auto* board = child<BoardView>(window, "board");
        board->setFocus();
        // Steps are counted from here because loading the start puzzle may have added one itself.
        // The change under test has to add exactly one more.
        const int steps = window.document().undoStack().count();
        if (action == "type") {
            board->setCurrentCell(0, 2); // empty in the built-in puzzle
            QTest::keyClick(board, '4');
        } else if (action == "delete") {
            const Cells cells = valuesOf(puzzle);
            const int given = int(
                std::find_if(cells.begin(), cells.end(), [](unsigned int v) { return v != 0; }) -
                cells.begin());
            board->setCurrentCell(given / 9, given % 9);
            QTest::keyClick(board, Qt::Key_Delete);
        } else if (action == "paste") {
            // Sixteen characters make a 4x4 puzzle, so this change also alters the size, which
            // undo then has to restore.
            QGuiApplication::clipboard()->setText(QStringLiteral("1..............."));
            QTest::keySequence(&window, QKeySequence::Paste);
        } else if (action == "new") {
            QTest::keySequence(&window, QKeySequence::New);
        } else if (action == "open") {
            const QString file = folder.filePath(QStringLiteral("sixteen.txt"));
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write((formatLine(Sudoku(16)) + "\n").c_str());
            // Closed by hand because `out` is still in scope when the file is opened; text left in
            // its buffer would not be on disk yet.
            out.close();
            QVERIFY(openAndWait(window, file));
        } else {
            window.boardPane().startGeneration(30);
            QTRY_VERIFY_WITH_TIMEOUT(!window.boardPane().isGenerating(), 60000);
        }
        QCOMPARE(window.document().undoStack().count(), steps + 1);
        const Cells after = valuesOf(board->puzzle());
        const QString afterTitle = window.windowTitle();
        const unsigned int afterSide = window.side();
        // The change has to be a real one; the checks of undo below would pass without any work if
        // the board had stayed the same.
        QVERIFY(after != valuesOf(puzzle));

        QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(valuesOf(board->puzzle()), valuesOf(puzzle));
        QCOMPARE(window.windowTitle(), QStringLiteral("start — Quadrel Lab"));
        // The size box has to follow undo too, as it is a control of its own and the "paste" and
        // "open" rows had moved it to another size.
        QCOMPARE(child<QComboBox>(window, "sizeBox")->currentData().toUInt(), 9u);
        QTRY_VERIFY_WITH_TIMEOUT(!window.boardPane().isCounting(), 60000);
        // Undo starts a new count just as an edit does, and the summary has to return to that of
        // the old board.
        QCOMPARE(window.boardPane().summary(), QStringLiteral("Givens: 30 · one solution"));

        QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        QCOMPARE(valuesOf(board->puzzle()), after);
        QCOMPARE(window.windowTitle(), afterTitle);
        QCOMPARE(window.side(), afterSide);
        QCOMPARE(child<QComboBox>(window, "sizeBox")->currentData().toUInt(), afterSide);
        QCOMPARE(window.document().undoStack().count(), steps + 1); // redo adds no step
    }

    // Results and the replay belong to the puzzle they were computed on: any
    // change of the board greys them with a line to compare again and keeps
    // their boards off it; undoing back makes them current, redoing stale.
    void resultsBelongToTheirPuzzle_data() {
        QTest::addColumn<QString>("change");
        for (const char* change : {"type", "new", "paste"}) {
            QTest::newRow(change) << QString::fromLatin1(change);
        }
    }

    // Makes two results and a recording, changes the puzzle, and checks the stale state; then undo
    // has to revive them, redo has to make them stale again, and a new comparison has to replace
    // them.
    void resultsBelongToTheirPuzzle() {
        QFETCH(QString, change);
        LabWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const Sudoku puzzle = builtIn();
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(puzzle)), "b"));
        auto* panel = child<StrategyPanel>(window, "strategies");
        for (int row = 0; row < panel->rowCount(); ++row) {
            // Two strategies give rows 0 and 1, so that one row can be selected before the change
            // and the other one after it.
            panel->setChecked(row,
                              row == registryIndex("mrv") || row == registryIndex("propagation"));
        }
        window.comparePane().startComparison();
        QTRY_VERIFY_WITH_TIMEOUT(!window.comparePane().isComparing(), 60000);
        auto* replay = child<ReplayPanel>(window, "replay");
        replay->setChosenStrategy(registryIndex("constraint"));
        window.startRecording();
        QTRY_VERIFY_WITH_TIMEOUT(!replay->isRecording(), 60000);
        auto* view = child<QTableView>(window, "resultsView");
        auto* label = child<QLabel>(window, "staleLabel");
        auto* board = child<BoardView>(window, "board");
        auto* slider = child<QSlider>(*replay, "slider");
        QVERIFY(window.comparePane().resultsCurrent());
        QVERIFY(label->isHidden());
        view->selectRow(0);
        QVERIFY(board->showingOverlay());

        if (change == "type") {
            board->setFocus();
            board->setCurrentCell(0, 2);
            QTest::keyClick(board, '4');
        } else if (change == "new") {
            QTest::keySequence(&window, QKeySequence::New);
        } else {
            // A blank board of the same size. Only the cells differ, so the check cannot rest on
            // the size alone.
            QGuiApplication::clipboard()->setText(QString::fromStdString(formatLine(Sudoku(9))));
            QTest::keySequence(&window, QKeySequence::Paste);
        }
        // The same checks are needed twice, after the change and after redo. QVERIFY in a lambda
        // returns from the lambda and not from the test, which is why currentTestFailed() is asked
        // after the first call.
        const auto stale = [&] {
            QVERIFY(!window.comparePane().resultsCurrent());
            QVERIFY(!label->isHidden()); // on the compare tab, above the table
            QVERIFY(label->text().startsWith(QStringLiteral("Results for the previous puzzle: ")));
            QVERIFY(label->text().contains(QStringLiteral("Compare again")));
            QVERIFY(!view->isEnabled());
            QVERIFY(!child<ResultsChart>(window, "chart")->isEnabled());
            QVERIFY(replay->isStale());
            QCOMPARE(replay->infoText(),
                     QStringLiteral("Recorded on the previous puzzle: Record again"));
            QVERIFY(!slider->isEnabled());
            QVERIFY(!board->showingOverlay());
            // Neither a row nor a replay step draws an old board over this one.
            view->selectRow(1);
            replay->showStep(3);
            QVERIFY(!board->showingOverlay());
            // The rows have to survive while they are stale, because undo makes them valid again
            // without a new run.
            QVERIFY(window.comparePane().results().rows().size() == 2); // kept, not cleared
        };
        stale();
        if (QTest::currentTestFailed()) {
            return;
        }

        // One undo takes the board back to the puzzle the results were computed on, and with it
        // every control that was greyed has to come back.
        QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(valuesOf(board->puzzle()), valuesOf(puzzle));
        QVERIFY(window.comparePane().resultsCurrent());
        QVERIFY(label->isHidden());
        QVERIFY(view->isEnabled());
        QVERIFY(!replay->isStale());
        QVERIFY(slider->isEnabled());
        // Row 1 was selected while the results were stale. Selecting it again would be no change
        // and would send no signal, so the selection is emptied first.
        view->clearSelection();
        view->selectRow(1);
        QVERIFY(board->showingOverlay());
        replay->showStep(3);
        QCOMPARE(replay->currentStep(), 3);
        QVERIFY(board->showingOverlay());

        QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        stale();
        // Compare again makes results of the board as it is.
        label->linkActivated(QStringLiteral("compare"));
        // The signal is sent by hand in place of a click on the link in the label. It has to start
        // the comparison at once, as the compare button does.
        QVERIFY(window.comparePane().isComparing());
        QTRY_VERIFY_WITH_TIMEOUT(!window.comparePane().isComparing(), 60000);
        QVERIFY(window.comparePane().resultsCurrent());
        QVERIFY(label->isHidden());
        QVERIFY(view->isEnabled());
    }

    // A file of several puzzles fills the list beside the board: number,
    // line, givens, solutions and rating; Page Down, Page Up and a click load one,
    // each an undoable step, and the list follows the board.
    void puzzleSet() {
        // The set mixes two sizes and a blank board, so that rows differ in givens, solutions and
        // rating, and moving between them changes the size of the board.
        const Sudoku nine = builtIn();
        Sudoku four(4);
        four.generateGame();
        Sudoku blank(9);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("set.txt"));
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(("# three puzzles and a bad line\n" + formatLine(nine) + "\n12345\n" +
                       formatLine(four) + "\n" + formatLine(blank) + "\n")
                          .c_str());
        }
        LabWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(openAndWait(window, file));
        auto* board = child<BoardView>(window, "board");
        auto* pane = child<SetPane>(window, "setPane");
        auto* tabs = child<QTabWidget>(window, "tabs");
        QVERIFY(tabs->isTabVisible(tabs->indexOf(pane)));
        QCOMPARE(pane->count(), 3);
        QCOMPARE(pane->current(), 0);
        auto* list = child<QTableView>(window, "puzzleList");
        // Reads a cell through the list's model as the user sees it. The columns are number, line,
        // givens, solutions and rating, from 0 to 4.
        const auto text = [list](int row, int column) {
            return list->model()->index(row, column).data().toString();
        };
        QCOMPARE(list->model()->rowCount(), 3);
        const QStringList lines = {"2", "4", "5"};
        QStringList givens;
        for (const Sudoku* b : std::initializer_list<const Sudoku*>{&nine, &four, &blank}) {
            const Cells cells = valuesOf(*b);
            givens << QString::number(
                std::count_if(cells.begin(), cells.end(), [](unsigned int v) { return v != 0; }));
        }
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(text(row, 0), QString::number(row + 1));
            QCOMPARE(text(row, 1), lines[row]);
            QCOMPARE(text(row, 2), givens[row]);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!pane->isCounting(), 60000);
        // The blank board has a great many solutions, and the list only says that there is more
        // than one. Rows are filled in as their counts come, so this cell is waited for.
        QTRY_COMPARE(text(2, 3), QStringLiteral("2+"));
        QCOMPARE(text(0, 3), QStringLiteral("1"));
        QCOMPARE(text(1, 3), QStringLiteral("1"));
        // The rating of each puzzle of one solution, the grader's own; none
        // for the blank one.
        QCOMPARE(list->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Rating"));
        for (int row = 0; row < 2; ++row) {
            // The grader is asked directly, so the list has to show its judgement and no other.
            // The shown name may start with a capital, hence the comparison in lower case.
            const logic::Rating rating = logic::ratePuzzle(row == 0 ? nine : four);
            QCOMPARE(rating.verdict, logic::Verdict::Rated);
            QCOMPARE(text(row, 4).toLower(), QString::fromLatin1(logic::levelName(rating.level)));
            QCOMPARE(pane->ratingText(row), text(row, 4));
        }
        QCOMPARE(text(2, 4), QString());

        board->setFocus();
        QTest::keyClick(&window, Qt::Key_PageDown);
        QCOMPARE(valuesOf(board->puzzle()), valuesOf(four));
        QCOMPARE(pane->current(), 1);
        QCOMPARE(window.windowTitle(), QStringLiteral("set.txt — Quadrel Lab"));
        // Page Down was a step of its own, so undo leads back to the first puzzle, and the marked
        // row of the list goes back with it.
        QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(valuesOf(board->puzzle()), valuesOf(nine));
        QCOMPARE(pane->current(), 0);
        tabs->setCurrentWidget(pane);
        // Clicks go to the viewport, because visualRect() gives coordinates relative to it. The
        // tab was made current just before; on a hidden tab the rows might not be laid out.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(2, 0)).center());
        QCOMPARE(valuesOf(board->puzzle()), valuesOf(blank));
        QCOMPARE(pane->current(), 2);
        QTest::keyClick(&window, Qt::Key_PageDown); // the last: nothing after it
        QCOMPARE(pane->current(), 2);
        QTest::keyClick(&window, Qt::Key_PageUp);
        QCOMPARE(valuesOf(board->puzzle()), valuesOf(four));
        // An edit leaves the list; Page Down goes on from the puzzle loaded last.
        const Cells fourCells = valuesOf(four);
        const int given = int(std::find_if(fourCells.begin(), fourCells.end(),
                                           [](unsigned int v) { return v != 0; }) -
                              fourCells.begin());
        board->setCurrentCell(given / 4, given % 4);
        QTest::keyClick(board, Qt::Key_Delete);
        // The edited board is none of the listed ones, and -1 says so. The place in the list is
        // remembered apart from it: the 4x4 puzzle was row 1, so the next Page Down loads row 2,
        // the blank board.
        QCOMPARE(pane->current(), -1);
        QTest::keyClick(&window, Qt::Key_PageDown);
        QCOMPARE(valuesOf(board->puzzle()), valuesOf(blank));
    }

    // Another file of several puzzles while a set run goes on: the run
    // stops, its end is told (the window's Stop follows it), and none of
    // its rows comes into the new list.
    void setRunEndsWhenAnotherSetComes() {
        // The pane is used on its own, without a window. The blind search with the highest limit
        // on 200 copies of the puzzle is sure to be still running when the second list arrives.
        const std::string line = formatLine(builtIn());
        std::vector<ListedPuzzle> many(200, ListedPuzzle{1, 30, line});
        SetPane pane;
        pane.setPuzzles(many, QStringLiteral("a.txt"), 200);
        QVERIFY(pane.compareSet({{findStrategy("blind"), kMaxLimit}}, 0, std::uint64_t(1) << 30));
        QVERIFY(pane.isComparing());
        // Made after the run has started, so that the start is not among the signals. The one
        // signal expected is the end of the old run.
        QSignalSpy busy(&pane, &SetPane::busyChanged);
        pane.setPuzzles(std::vector<ListedPuzzle>(3, ListedPuzzle{1, 30, line}),
                        QStringLiteral("b.txt"), 3);
        QTRY_VERIFY_WITH_TIMEOUT(!pane.isComparing(), 60000);
        QTRY_COMPARE(busy.count(), 1);
        // The old run may still deliver rows while it is stopping. They belong to the first list
        // and must not be stored against the three puzzles of the second.
        QVERIFY(pane.rows().empty());
        QCOMPARE(pane.count(), 3);
        // The button is ready again, so the end of the old run has not left the pane locked.
        QVERIFY(child<QAbstractButton>(pane, "compareSetButton")->isEnabled());
    }

    // Compare set runs the checked strategies over the list with the batch
    // runner of quadrel-compare: its rows are quadrel-compare's on the same
    // file, field for field but the seconds; the summary and the saved
    // report follow; Stop ends a long run with the rows of what ran.
    void setRunMatchesCompare() {
        // Builds a set file, runs it through the window and through the command-line program, and
        // compares the two row by row. Then come the list, the plot and the saved report, and at
        // the end a run that is stopped.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("set.txt"));
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // A fixed seed, so each run of the test works on the same puzzles, and the counts
            // expected of the blind search and of MRV below stay true.
            PuzzleRandom random(19);
            for (int k = 0; k < 8; ++k) {
                out.write((formatLine(*generatePuzzle(random, 9, 24, 30)) + "\n").c_str());
            }
            out.write((formatLine(*generatePuzzle(random, 4, 6, 6)) + "\n").c_str());
        }
        LabWindow window;
        window.show();
        QVERIFY(openAndWait(window, file));
        auto* panel = child<StrategyPanel>(window, "strategies");
        const std::vector<std::string> names = {"blind", "constraint", "mrv"};
        for (int row = 0; row < panel->rowCount(); ++row) {
            const std::string& name = strategyRegistry()[row].name;
            // Checks the three named strategies and unchecks the others. The limit is given to all
            // rows, which does no harm, as unchecked strategies are not run.
            panel->setChecked(row, std::find(names.begin(), names.end(), name) != names.end());
            panel->setLimit(row, 5000);
        }
        auto* compareSet = child<QAbstractButton>(window, "compareSetButton");
        compareSet->click();
        QVERIFY(window.setPane().isComparing());
        QTRY_VERIFY_WITH_TIMEOUT(!window.setPane().isComparing(), 120000);
        auto* pane = child<SetPane>(window, "setPane");
        const std::vector<ComparisonRow>& rows = pane->rows();
        QCOMPARE(rows.size(), std::size_t(9 * 3));

        QProcess compare;
        // The program runs inside the folder with the bare file name, so the origin it prints has
        // no path in front and can equal the origin in the window's rows.
        compare.setWorkingDirectory(folder.path());
        // The program's path is a macro that has to expand to a string literal. The strategies and
        // the limit on the command line have to stay the same as those set in the panel above.
        compare.start(QStringLiteral(QUADREL_COMPARE_PROGRAM),
                      {"--format", "jsonl", "-q", "-s", "blind,constraint,mrv", "--limit", "5000",
                       "set.txt"});
        QVERIFY(compare.waitForFinished(120000));
        QCOMPARE(compare.exitCode(), 0);
        // trimmed() removes the line end after the last row; split() would otherwise give an empty
        // piece at the end, and the count below would be one too high.
        const QList<QByteArray> lines = compare.readAllStandardOutput().trimmed().split('\n');
        QCOMPARE(std::size_t(lines.size()), rows.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            // Row k is compared with line k, so both programs have to report in the same order,
            // not merely the same rows.
            const nlohmann::json want = nlohmann::json::parse(lines[int(k)].toStdString());
            const ComparisonRow& got = rows[k];
            QCOMPARE(got.origin, want.at("origin").get<std::string>());
            QCOMPARE(got.side, want.at("side").get<unsigned int>());
            QCOMPARE(got.givens, want.at("givens").get<unsigned int>());
            QCOMPARE(got.strategy, want.at("strategy").get<std::string>());
            QCOMPARE(got.limit, want.at("limit").get<unsigned int>());
            QCOMPARE(got.status, want.at("status").get<std::string>());
            QCOMPARE(std::string(outcomeCode(got.outcome)), want.at("outcome").get<std::string>());
            QCOMPARE(got.iterations, want.at("iterations").get<unsigned int>());
            QCOMPARE(got.peakNodes, want.at("peak_nodes").get<unsigned int>());
            QCOMPARE(got.memoryBytes, want.at("memory_bytes").get<double>());
            QCOMPARE(got.boardBytes, want.at("board_bytes").get<std::uint64_t>());
            QCOMPARE(got.valid, want.at("valid").get<bool>());
        }
        // The outcome of each strategy in the list, the summary under it.
        auto* list = child<QTableView>(window, "puzzleList");
        // Five fixed columns and one for each strategy that was run: column 5 is blind, 6 is
        // constraint and 7 is MRV.
        QCOMPARE(list->model()->columnCount(), 5 + 3);
        QCOMPARE(list->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Blind"));
        // mrv on the first
        QCOMPARE(list->model()->index(0, 7).data().toString(), QStringLiteral("Solved"));
        for (const char* name : {"blind", "constraint", "mrv"}) {
            QVERIFY2(pane->summaryText().contains(QLatin1String(name)),
                     qPrintable(pane->summaryText()));
        }
        // The cactus plot: per strategy, its k-th solved puzzle at (cost, k),
        // costs in order, as many points as puzzles solved.
        const CactusPlot& cactus = pane->cactusPlot();
        QCOMPARE(cactus.lines().size(), names.size());
        for (std::size_t s = 0; s < names.size(); ++s) {
            const CactusPlot::Line& line = cactus.lines()[s];
            QCOMPARE(line.strategy, names[s]);
            // The expected points are worked out from the rows: puzzles that a strategy did not
            // solve are left out.
            std::vector<double> iterations, seconds;
            for (const ComparisonRow& row : rows) {
                if (row.strategy == names[s] && row.outcome == Outcome::Solved) {
                    iterations.push_back(row.iterations);
                    seconds.push_back(row.seconds);
                }
            }
            // Each list is sorted by itself, so point k in one need not be the same puzzle as
            // point k in the other. Puzzles solved in 40, 12 and 95 iterations give the points
            // (12, 1), (40, 2) and (95, 3).
            std::sort(iterations.begin(), iterations.end());
            std::sort(seconds.begin(), seconds.end());
            QCOMPARE(line.byIterations.size(), iterations.size());
            QCOMPARE(line.bySeconds.size(), seconds.size());
            for (std::size_t k = 0; k < iterations.size(); ++k) {
                QCOMPARE(line.byIterations[k], QPointF(iterations[k], double(k + 1)));
                QCOMPARE(line.bySeconds[k], QPointF(seconds[k], double(k + 1)));
            }
            // The drawn series has to agree with the lines kept beside it: same order, same number
            // of points, and the label of the strategy as its name.
            auto* series = static_cast<QXYSeries*>(cactus.iterationChart()->series().at(int(s)));
            QCOMPARE(series->count(), int(iterations.size()));
            QCOMPARE(series->name(), strategyLabel(names[s]));
        }
        QVERIFY(cactus.lines()[2].byIterations.size() == 9); // mrv solves every one
        QVERIFY(cactus.lines()[0].byIterations.size() < 9);  // blind, at 5000, does not

        const QString json = folder.filePath(QStringLiteral("set.json"));
        QVERIFY(window.setPane().saveResults(json));
        QCOMPARE(readJson(json).at("rows").size(), rows.size());
        QCOMPARE(readJson(json).at("interrupted").get<bool>(), false);

        // Stop: a long run ends with what ran, marked interrupted.
        for (int row = 0; row < panel->rowCount(); ++row) {
            // The blind search alone with the highest limit, so the run is far from its end when
            // Stop is clicked.
            panel->setChecked(row, strategyRegistry()[row].name == "blind");
            panel->setLimit(row, kMaxLimit);
        }
        window.comparePane().setMemoryLimit(std::uint64_t(1) << 30);
        compareSet->click();
        QVERIFY(window.setPane().isComparing());
        // Lets the run get going, so that Stop meets searches at work and not a run that has yet
        // to begin.
        QTest::qWait(200);
        child<QAbstractButton>(window, "stopButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window.setPane().isComparing(), 60000);
        QVERIFY(pane->wasStopped());
        for (const ComparisonRow& row : pane->rows()) {
            // Puzzles that were finished before the click keep their own outcome; those cut off
            // are marked interrupted. An outcome of the time or memory budget would mean that
            // something other than Stop had ended a search.
            QVERIFY(row.outcome == Outcome::Interrupted || row.outcome == Outcome::Solved ||
                    row.outcome == Outcome::Exhausted);
        }
        QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Set comparison stopped"));
    }

    // 1465 puzzles, every strategy, the default budget: the window keeps
    // answering, no frame frozen over 100 ms, from Compare set to its summary.
    void setRunStaysResponsive() {
#ifdef QUADREL_SANITIZED
        // The sanitizer build runs much slower, so it gets a smaller set; its frames are not
        // measured against the bound further down either.
        const int kSetSize = 100;
#else
        const int kSetSize = 1465;
#endif
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("many.txt"));
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // Seeded, so that the load on the window is the same from run to run and the longest
            // frame can be compared between them.
            PuzzleRandom random(1465);
            std::string text;
            for (int k = 0; k < kSetSize; ++k) {
                text += formatLine(*generatePuzzle(random, 9, 30, 36)) + "\n";
            }
            out.write(text.c_str());
        }
        LabWindow window;
        window.show();
        QVERIFY(openAndWait(window, file));
        auto* pane = child<SetPane>(window, "setPane");
        QCOMPARE(pane->count(), kSetSize);
        QCOMPARE(window.comparePane().results().rows().size(), std::size_t(0));
        FrameProbe probe;
        QVERIFY(window.setPane().startComparison());
        probe.start();
        QTRY_VERIFY_WITH_TIMEOUT(!window.setPane().isComparing(), 290000);
        // The probe sees a long frame at the tick after it. This wait lets the last drawing happen
        // and be counted before the timer is stopped.
        QTest::qWait(100); // the summary and the list drawn
        probe.stop();
        const std::size_t strategies =
            child<StrategyPanel>(window, "strategies")->checkedJobs().size();
        // Makes sure that the load is a real one: with few strategies checked, staying responsive
        // would be easy and the bound would say little.
        QVERIFY(strategies >= 6);
        // One row for each pair of puzzle and strategy. With the seven strategies of the registry
        // that is 1465 × 7 = 10255 rows passing through the window.
        QCOMPARE(pane->rows().size(), std::size_t(kSetSize) * strategies);
        qInfo("%d puzzles: the longest frame took %lld ms", kSetSize, probe.worst);
#ifdef QUADREL_SANITIZED
        QWARN("sanitizer build: the frames are not held to 100 ms");
#else
        QVERIFY2(probe.worst <= 100,
                 qPrintable(QStringLiteral("a frame took %1 ms").arg(probe.worst)));
#endif
    }

    // A file of 200,000 puzzles: the list holds its first 100,000 at a few
    // hundred bytes each, and neither the listing, nor the start of Compare
    // set, nor its rows coming in, hold the event loop up.
    void largeSetStaysResponsive() {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("large.txt"));
        {
            // The name goes through QFile::encodeName(), as the standard stream wants the path in
            // the encoding of the file system.
            std::ofstream out(QFile::encodeName(file).toStdString());
            const std::string line = formatLine(builtIn()) + "\n";
            for (int k = 0; k < 200000; ++k) {
                out << line;
            }
            // flush() tells whether the text was really written. On a full disk the file would be
            // short and the counts below would fail for no clear reason.
            QVERIFY(out.flush());
        }
        LabWindow window;
        window.show();
        auto* panel = child<StrategyPanel>(window, "strategies");
        for (int row = 0; row < panel->rowCount(); ++row) {
            // One strategy gives one row per puzzle, so the number of rows expected below equals
            // the number of puzzles listed.
            panel->setChecked(row, strategyRegistry()[row].name == "mrv");
        }
        FrameProbe probe;
        const long before = residentKiB();
        // Running before the file is opened, so the reading and listing are measured as well as
        // the start of the run and its rows.
        probe.start();
        QVERIFY(openAndWait(window, file));
        auto* pane = child<SetPane>(window, "setPane");
        QCOMPARE(pane->count(), 100000);
        QTest::qWait(300); // the list drawn
        // Taken before the comparison starts, so it is the cost of the list and not of the result
        // rows. The memory is that of the whole process, hence the difference to the value read
        // before opening.
        const long listed = residentKiB() - before;
        QVERIFY(window.setPane().startComparison());
        QTRY_VERIFY_WITH_TIMEOUT(!window.setPane().isComparing(), 250000);
        QTest::qWait(100);
        probe.stop();
        QCOMPARE(pane->rows().size(), std::size_t(100000));
        auto* list = child<QTableView>(window, "puzzleList");
        QCOMPARE(list->model()->rowCount(), 100000);
        // The last listed puzzle in column 5, the first one after the fixed five, which belongs to
        // the only strategy run.
        QCOMPARE(list->model()->index(99999, 5).data().toString(), QStringLiteral("Solved"));
        qInfo("100,000 listed: %ld KiB more, the longest frame took %lld ms", listed, probe.worst);
#ifdef QUADREL_SANITIZED
        QWARN("sanitizer build: neither the frames nor the memory are held to a bound");
#else
        // 100 × 1024 KiB over 100,000 puzzles is about 1049 bytes for each, which leaves room for
        // the text of a puzzle and little more than that.
        QVERIFY2(listed < 100 * 1024,
                 qPrintable(QStringLiteral("the list took %1 KiB").arg(listed)));
        QVERIFY2(probe.worst <= 250,
                 qPrintable(QStringLiteral("a frame took %1 ms").arg(probe.worst)));
#endif
    }

    // Help: the shortcuts of every action, the user guide, and About with
    // the version, the licence and Qt's version.
    void helpMenu() {
        // Triggers the menu's actions directly and reads the boxes they open. The boxes do not
        // block, so the test can look at their text and close them.
        LabWindow window;
        window.show();
        child<QAction>(window, "actionShortcuts")->trigger();
        auto* keys = child<QMessageBox>(window, "shortcutsBox");
        // The text for Undo is asked of Qt in the platform's own notation, because it is spelt
        // differently from system to system. The other entries are written out.
        for (const QString& shown :
             {QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText),
              QStringLiteral("Ctrl+Shift+Z"), QStringLiteral("Ctrl+R"), QStringLiteral("Compare"),
              QStringLiteral("next empty cell")}) {
            QVERIFY2(keys->text().contains(shown), qPrintable(shown));
        }
        keys->close();
        child<QAction>(window, "actionAbout")->trigger();
        auto* about = child<QMessageBox>(window, "aboutBox");
        // A test program may have no application version set. An empty string is contained in
        // every text, so the check would say nothing; the product name is looked for in that case.
        QVERIFY(about->text().contains(QCoreApplication::applicationVersion().isEmpty()
                                           ? QStringLiteral("Quadrel Lab")
                                           : QCoreApplication::applicationVersion()));
        QVERIFY(about->text().contains(QStringLiteral("GPL-3.0-or-later")));
        QVERIFY(about->text().contains(QString::fromLatin1(qVersion())));
        about->close();
        // The guide is the lab's own, and Help opens that file.
        const QString guide = LabHelp::userGuidePath();
        QVERIFY(guide.endsWith(QStringLiteral("/lab.md")));
        QFile text(guide);
        QVERIFY(text.open(QIODevice::ReadOnly));
        // The guide has to open with a Markdown heading, so an empty file in its place is noticed.
        QVERIFY(text.readLine().startsWith("# "));
        UrlCatcher catcher;
        // The handler holds for the whole process and points to a local object. It has to be
        // removed before `catcher` goes out of scope, and with it in place no other program is
        // started.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        child<QAction>(window, "actionUserGuide")->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // Exactly one URL, the file found above, so the guide opens once for one trigger.
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(guide)});
        QVERIFY(window.files().lastError().isEmpty());
    }

    // Copy puts the board on screen on the clipboard as one line, and
    // Paste of that line brings it back, size included.
    void copyAndPaste() {
        // The values 16 and 10 need more than one decimal digit, so the line has to write them in
        // a form that Paste can read back. One stands in the first line and one in the last.
        LabWindow window;
        window.show();
        Sudoku sixteen(16);
        sixteen(0, 0) = 16;
        sixteen(15, 3) = 10;
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(sixteen)), "s"));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        child<BoardView>(window, "board")->setFocus();
        QTest::keySequence(&window, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(formatLine(sixteen)));
        // The board is replaced by a smaller one between copying and pasting, so that the cells
        // and the size compared below can come only from the clipboard.
        window.document().newPuzzle(4);
        QTest::keySequence(&window, QKeySequence::Paste);
        QCOMPARE(window.side(), 16u);
        QCOMPARE(valuesOf(child<BoardView>(window, "board")->puzzle()), valuesOf(sixteen));
        QCOMPARE(child<QComboBox>(window, "sizeBox")->currentData().toUInt(), 16u);
    }

    // Paste takes every format of the reader and picks the matching size;
    // text it rejects changes nothing and names the line and the reason.
    void pasteFormats_data() {
        // Accepted texts and rejected ones share a table. A side of 0 marks a rejected text, for
        // which `where` is used, and the other rows use `cells`.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("side");      // 0: rejected
        QTest::addColumn<QString>("where"); // rejected: the start of the message
        QTest::addColumn<Cells>("cells");   // accepted: the board

        Sudoku nine = builtIn();
        Sudoku four(4);
        four.generateGame();
        Sudoku sixteen(16);
        sixteen(0, 15) = 16;
        sixteen(7, 7) = 11;
        sixteen(15, 0) = 1;
        const auto text = [](const std::string& s) { return QString::fromStdString(s); };
        QString zeros;
        // Builds the grid by hand from the numbers of the table, where an empty cell is 0: nine
        // lines of nine digits. The plain line format marks empty cells differently, so this tests
        // another reading.
        for (unsigned int i = 0; i < 9; ++i) {
            for (unsigned int j = 0; j < 9; ++j) {
                zeros += QString::number(nine.getTable().at(i, j));
            }
            zeros += QLatin1Char('\n');
        }
        QTest::newRow("one line") << text(formatLine(nine)) << 9 << QString() << valuesOf(nine);
        QTest::newRow("drawn grid") << text(formatGrid(nine)) << 9 << QString() << valuesOf(nine);
        QTest::newRow("grid of digits, 0 empty") << zeros << 9 << QString() << valuesOf(nine);
        QTest::newRow("numbers with commas")
            << text(formatNumbers(sixteen)) << 16 << QString() << valuesOf(sixteen);
        QTest::newRow("16x16 line")
            << text(formatLine(sixteen)) << 16 << QString() << valuesOf(sixteen);
        QTest::newRow("Solo game ID")
            << "2x2:a2a4_3a1b3_2_1a1b" << 4 << QString() << valuesOf(four);
        QTest::newRow("4x4 after a comment")
            << "# mine\n" + text(formatLine(four)) << 4 << QString() << valuesOf(four);
        QTest::newRow("too few cells") << "12345" << 0 << "clipboard:1: " << Cells();
        QTest::newRow("value above the side") << "# c\n" + text(formatLine(nine)).replace(0, 1, "A")
                                              << 0 << "clipboard:2:1: " << Cells();
        // An empty clipboard text has no line to name, so `where` is empty and the comparison with
        // it holds for whatever message comes. What counts for this row is that there is a message
        // at all.
        QTest::newRow("nothing") << "" << 0 << "" << Cells();
    }

    // Each row starts from a known 9x9 board, pastes the text through the shortcut, and then
    // follows one of two ways: a rejected text returns early after the checks that nothing
    // changed.
    void pasteFormats() {
        QFETCH(QString, text);
        QFETCH(int, side);
        QFETCH(QString, where);
        QFETCH(Cells, cells);
        LabWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // A 9x9 puzzle that a rejected paste must leave alone.
        Sudoku before(9);
        before(4, 4) = 5;
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(before)), "b"));
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(&window, QKeySequence::Paste);
        auto* board = child<BoardView>(window, "board");
        if (side == 0) {
            QCOMPARE(valuesOf(board->puzzle()), valuesOf(before));
            QVERIFY2(window.files().lastError().startsWith(where),
                     qPrintable(window.files().lastError()));
            // Needed besides the comparison above, which an empty expected start would pass even
            // without a message.
            QVERIFY(!window.files().lastError().isEmpty());
            QVERIFY(window.findChild<QMessageBox*>() != nullptr);
            return;
        }
        // Checked before the board, so that a text wrongly refused shows the reader's own reason
        // in the test's output.
        QVERIFY2(window.files().lastError().isEmpty(), qPrintable(window.files().lastError()));
        QCOMPARE(window.side(), unsigned(side));
        QCOMPARE(child<QComboBox>(window, "sizeBox")->currentData().toUInt(), unsigned(side));
        QCOMPARE(valuesOf(board->puzzle()), cells);
    }

    // Saved results, through the comparison writers, as the name says.
    void resultsSaved() {
        // Saves one comparison twice. The ending of the file name picks the writer, JSON or CSV,
        // and both files have to hold the same number of results as the window.
        LabWindow window;
        window.show();
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(builtIn())), "b"));
        window.comparePane().startComparison();
        QTRY_VERIFY_WITH_TIMEOUT(!window.comparePane().isComparing(), 120000);
        QTemporaryDir folder;
        const QString json = folder.filePath(QStringLiteral("r.json"));
        const QString csv = folder.filePath(QStringLiteral("r.csv"));
        QVERIFY(window.comparePane().saveResults(json));
        QVERIFY(window.comparePane().saveResults(csv));
        const nlohmann::json report = readJson(json);
        QCOMPARE(report.at("interrupted").get<bool>(), false);
        const auto& rows = window.comparePane().results().rows();
        QCOMPARE(report.at("rows").size(), rows.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const nlohmann::json& row = report.at("rows").at(k);
            QCOMPARE(row.at("strategy").get<std::string>(), rows[k].strategy);
            QCOMPARE(row.at("iterations").get<unsigned int>(), rows[k].iterations);
            QCOMPARE(row.at("peak_nodes").get<unsigned int>(), rows[k].peakNodes);
        }
        QFile in(csv);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = in.readAll().trimmed().split('\n');
        // One line more than there are results, for the header, which is checked by its first
        // column.
        QCOMPARE(lines.size(), int(rows.size()) + 1);
        QVERIFY(lines[0].startsWith("origin,"));
        // Saving moves the remembered folder too, and not just opening, so the next file dialog
        // can start from there.
        QCOMPARE(window.files().folder(), folder.path());
    }

    // The results go to the clipboard through the comparison writers.
    void resultsAsCsv() {
        LabWindow window;
        window.show();
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(builtIn())), "b"));
        window.comparePane().startComparison();
        QTRY_VERIFY_WITH_TIMEOUT(!window.comparePane().isComparing(), 120000);
        child<QAbstractButton>(window, "copyCsvButton")->click();
        // The text ends with a line end, and empty pieces are skipped so that it does not count as
        // one more line.
        const QStringList lines =
            QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), int(strategyRegistry().size()) + 1);
        QVERIFY(lines[0].contains(QStringLiteral("strategy")));
        for (std::size_t k = 0; k < strategyRegistry().size(); ++k) {
            QVERIFY(lines[int(k) + 1].contains(QString::fromStdString(strategyRegistry()[k].name)));
        }
    }

private:
    // A member, so it is set up together with the test object, before the first test builds a
    // window, and stays until the last test is over. The windows and the QSettings objects of the
    // tests therefore work on the temporary store throughout.
    support::TemporarySettings testSettings{QStringLiteral("quadrel-lab-test")};
};

// Makes the application object first and the test object after it, so widgets and settings can be
// used in the tests. The moc output is included below because the classes with Q_OBJECT are
// declared in this source and not in a header.
QTEST_MAIN(LabWindowTest)
#include "tst_labwindow.moc"
