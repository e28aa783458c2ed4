// The compare pane: strategy list and budget, runner, results table and charts.
#include "comparepane.h"

#include <QClipboard>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "boardview.h"
#include "comparisonrunner.h"
#include "labels.h"
#include "puzzledocument.h"
#include "puzzlefiles.h"
#include "resultschart.h"
#include "resultsmodel.h"
#include "strategypanel.h"

// Runs the checked strategies on the board's puzzle and collects their results in a sortable table
// and bar charts. startComparison takes the jobs from the strategy panel and hands them to the
// runner, whose signals bring each result to rowDone and the end to comparisonDone, while a timer
// refreshes the live counts. Selecting a row lays its final board over the puzzle. The results
// remember the puzzle they came from, and puzzleChanged greys them while the board holds another
// one. attach has to supply the board before a comparison can start.
ComparePane::ComparePane(QWidget* parent)
    : QWidget(parent), comparison(new ComparisonRunner(this)), resultsModel(new ResultsModel(this)),
      sortedResults(new QSortFilterProxyModel(this)), panel(new StrategyPanel(this)),
      resultsView(new QTableView(this)), barCharts(new ResultsChart(this)),
      timeLimitLabel(new QLabel(this)), timeLimitBox(new QDoubleSpinBox(this)),
      resetButton(new QPushButton(this)), compareButton(new QPushButton(this)),
      stopButton(new QPushButton(this)), copyCsvButton(new QPushButton(this)),
      saveResultsButton(new QPushButton(this)), staleLabel(new QLabel(this)) {
    panel->setObjectName(QStringLiteral("strategies"));
    resultsView->setObjectName(QStringLiteral("resultsView"));
    barCharts->setObjectName(QStringLiteral("chart"));
    timeLimitBox->setObjectName(QStringLiteral("timeLimitBox"));
    resetButton->setObjectName(QStringLiteral("resetLimitsButton"));
    compareButton->setObjectName(QStringLiteral("compareButton"));
    stopButton->setObjectName(QStringLiteral("stopButton"));
    copyCsvButton->setObjectName(QStringLiteral("copyCsvButton"));
    saveResultsButton->setObjectName(QStringLiteral("saveResultsButton"));
    staleLabel->setObjectName(QStringLiteral("staleLabel"));

    // One budget for every strategy: the iteration limits in the list, a
    // time limit per search here, and Reset limits to go back to the defaults.
    timeLimitBox->setRange(0, 24 * 3600);
    timeLimitBox->setDecimals(1);
    timeLimitBox->setSingleStep(1);
    timeLimitBox->setSuffix(QStringLiteral(" s"));
    timeLimitLabel->setBuddy(timeLimitBox);
    auto* budgetRow = new QHBoxLayout();
    budgetRow->addWidget(timeLimitLabel);
    budgetRow->addWidget(timeLimitBox);
    budgetRow->addStretch(1);
    budgetRow->addWidget(resetButton);

    auto* compareRow = new QHBoxLayout();
    compareRow->addWidget(compareButton);
    compareRow->addWidget(stopButton);
    compareRow->addStretch(1);
    compareRow->addWidget(copyCsvButton);
    compareRow->addWidget(saveResultsButton);

    // Results of another puzzle are greyed, with this line above them.
    staleLabel->setTextFormat(Qt::RichText);
    staleLabel->setVisible(false);

    sortedResults->setSourceModel(resultsModel);
    sortedResults->setSortRole(ResultsModel::kSortRole);
    resultsView->setModel(sortedResults);
    resultsView->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultsView->setSelectionMode(QAbstractItemView::SingleSelection);
    resultsView->setSortingEnabled(true);
    resultsView->setAlternatingRowColors(true);
    resultsView->verticalHeader()->hide();
    resultsView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    resultsView->horizontalHeader()->setStretchLastSection(true);
    // Section -1 means no sort column: the rows keep the model's order until a header is clicked.
    // It comes after setSortingEnabled, which sorts by the current indicator at once.
    resultsView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    resultsView->setMinimumHeight(140);
    resultsView->setWordWrap(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    layout->addLayout(budgetRow);
    layout->addLayout(compareRow);
    layout->addWidget(staleLabel);
    layout->addWidget(resultsView);

    connect(resetButton, &QPushButton::clicked, this, &ComparePane::resetLimits);
    connect(compareButton, &QPushButton::clicked, this, &ComparePane::startComparison);
    // The button only emits stopRequested and does not call stop() itself, since Stop also covers
    // work outside this pane.
    connect(stopButton, &QPushButton::clicked, this, &ComparePane::stopRequested);
    connect(copyCsvButton, &QPushButton::clicked, this, &ComparePane::copyResultsCsv);
    connect(saveResultsButton, &QPushButton::clicked, this, &ComparePane::saveRequested);
    connect(staleLabel, &QLabel::linkActivated, this, &ComparePane::startComparison);
    // The view gets its selection model from setModel, so this connection has to come after that
    // call; setting another model later would leave it on the old selection.
    connect(resultsView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ComparePane::resultSelected);
    connect(comparison, &ComparisonRunner::jobFinished, this, &ComparePane::rowDone);
    connect(comparison, &ComparisonRunner::finished, this, &ComparePane::comparisonDone);
    livePoll.setInterval(100);
    connect(&livePoll, &QTimer::timeout, this, &ComparePane::pollLiveCounts);
    retranslate();
    updateButtons();
}

// Stops the runner while the pane is still whole. The runner is a child object, deleted only by
// the base class destructor, when the pane's own members are already gone.
ComparePane::~ComparePane() {
    comparison->stop();
}

// Meant to be called once, as a second call would double the connections. The document and the
// files may be null: the origin of a comparison is then "board", and saveResults returns false.
// The view is used without a check.
void ComparePane::attach(BoardView* view, const PuzzleDocument* puzzleDocument,
                         PuzzleFiles* puzzleFiles) {
    board = view;
    document = puzzleDocument;
    files = puzzleFiles;
    connect(board, &BoardView::overlayDropped, this, &ComparePane::clearSelection);
    if (document != nullptr) {
        connect(document, &PuzzleDocument::changed, this, &ComparePane::puzzleChanged);
    }
    if (files != nullptr) {
        // The text is built when the callback runs, so it holds the results of that moment in the
        // format passed to it.
        connect(this, &ComparePane::saveRequested, this, [this] {
            files->saveResultsDialog(tr("Save the results"),
                                     [this](bool json) { return resultsText(json); });
        });
    }
}

bool ComparePane::saveResults(const QString& path) {
    return files != nullptr &&
           files->saveResults(path, [this](bool json) { return resultsText(json); });
}

ResultsChart* ComparePane::chart() const {
    return barCharts;
}

StrategyPanel& ComparePane::strategies() const {
    return *panel;
}

void ComparePane::retranslate() {
    timeLimitLabel->setText(tr("Time limit per search:"));
    // Shown in place of the number at the box's minimum, 0, which stands for no time limit.
    timeLimitBox->setSpecialValueText(tr("none"));
    timeLimitBox->setToolTip(tr("A search that runs longer stops with the outcome Time limit"));
    resetButton->setText(tr("Reset limits"));
    resetButton->setToolTip(
        tr("Every strategy %1 iterations and no time limit, as quadrel-compare gives them")
            .arg(QLocale().toString(kDefaultLimit)));
    compareButton->setText(tr("Compare"));
    compareButton->setToolTip(tr("Run every checked strategy on a copy of the puzzle"));
    stopButton->setText(tr("Stop"));
    stopButton->setToolTip(tr("Stop every running search, generation and count"));
    copyCsvButton->setText(tr("Copy as CSV"));
    saveResultsButton->setText(tr("Save results…"));
    saveResultsButton->setToolTip(tr("Save the results as CSV or JSON"));
    // The link target is not used: linkActivated is connected to startComparison, which takes no
    // argument.
    staleLabel->setText(
        tr("Results for the previous puzzle: <a href=\"compare\">Compare again</a>"));
}

void ComparePane::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

// Called when a comparison starts and ends, not for each row, so copying and saving become
// available again at the end of a run. The Stop button is left to setStopEnabled.
void ComparePane::updateButtons() {
    const bool comparing = comparison->isRunning();
    compareButton->setEnabled(!comparing);
    timeLimitBox->setEnabled(!comparing);
    resetButton->setEnabled(!comparing);
    const bool haveResults = resultsModel->rowCount() > 0;
    copyCsvButton->setEnabled(haveResults);
    saveResultsButton->setEnabled(haveResults);
}

void ComparePane::setStopEnabled(bool enabled) {
    stopButton->setEnabled(enabled);
}

// Returns false, with the old results untouched, when a comparison is running, no board is
// attached, nothing is checked or the runner refuses. Only after the runner has started are the
// old results dropped.
bool ComparePane::startComparison() {
    std::vector<int> rows;
    // `rows` receives the panel row of each job, in job order; kept as comparedRows, it leads from
    // a job index back to its line in the list.
    const std::vector<ComparisonJob> jobs = panel->checkedJobs(&rows);
    if (comparison->isRunning() || board == nullptr) {
        return false;
    }
    if (jobs.empty()) {
        emit statusMessage(tr("Check at least one strategy to compare"), 5000);
        return false;
    }
    const QString source = document != nullptr ? document->source() : QString();
    const std::string origin = source.isEmpty() ? std::string("board") : source.toStdString();
    const double seconds = timeLimitBox->value();
    const std::uint64_t memory = memoryLimitFor(jobs.size());
    if (!comparison->start(board->puzzle(), jobs, origin, seconds, memory)) {
        return false;
    }
    // A copy of the budget as the run got it, so that a report still names the right limits after
    // the user has changed them in the list.
    lastBudget = ReportOptions();
    for (const ComparisonJob& job : jobs) {
        lastBudget.limits.push_back({job.strategy->name, job.limit});
    }
    lastBudget.timeLimit = seconds;
    lastBudget.memoryLimit = memory;
    comparedRows = rows;
    comparisonStopped = false;
    // A copy, not a reference: puzzleChanged compares it with the board after later edits.
    resultsPuzzle = std::make_unique<Sudoku>(board->puzzle());
    board->clearOverlay();
    showingResult = false;
    resultsModel->clear();
    barCharts->setRows({});
    // Takes the greying off results that were stale. It must follow the new resultsPuzzle, which
    // now equals the board.
    puzzleChanged();
    // Every row is set to -1 first, so that a strategy left out of this run does not keep its
    // count from the last one; pollLiveCounts then fills in the compared rows.
    for (int row = 0; row < panel->rowCount(); ++row) {
        panel->setLiveCount(row, -1);
    }
    panel->setLocked(true);
    livePoll.start();
    pollLiveCounts();
    emit statusMessage(tr("Strategies running: %1").arg(jobs.size()), 0);
    updateButtons();
    emit stateChanged();
    return true;
}

void ComparePane::stop() {
    // Read before the runner is stopped, and only ever raised here: a stop after the run has ended
    // does not mark complete results as interrupted. The next start lowers it.
    comparisonStopped = comparisonStopped || comparison->isRunning();
    comparison->stop();
}

bool ComparePane::isComparing() const {
    return comparison->isRunning();
}

const ComparisonRunner& ComparePane::runner() const {
    return *comparison;
}

const ResultsModel& ComparePane::results() const {
    return *resultsModel;
}

bool ComparePane::resultsCurrent() const {
    return !resultsStale;
}

void ComparePane::pollLiveCounts() {
    for (int job = 0; job < comparison->jobCount(); ++job) {
        panel->setLiveCount(comparedRows.at(job), comparison->liveIterations(job));
    }
}

void ComparePane::rowDone(int index) {
    // The final board may be null. Otherwise the model gets its own copy, independent of the
    // runner's.
    const Sudoku* final = comparison->finalBoard(index);
    resultsModel->addResult(comparison->row(index),
                            final ? std::make_unique<Sudoku>(*final) : nullptr,
                            comparedRows.at(index));
    panel->setLiveCount(comparedRows.at(index), comparison->liveIterations(index));
    barCharts->setRows(resultsModel->rows());
    // The header sizes its columns lazily; a row that came in above the
    // others may be wider than the ones it measured.
    resultsView->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
}

void ComparePane::comparisonDone() {
    // The timer may have last fired up to 100 ms ago, so one more poll after it stops shows the
    // final counts.
    livePoll.stop();
    pollLiveCounts();
    panel->setLocked(false);
    // "Done" only when every search ran: a failed one is named with its reason.
    QStringList failed;
    for (const ComparisonRow& row : resultsModel->rows()) {
        if (row.outcome == Outcome::Failed) {
            failed << QStringLiteral("%1 (%2)").arg(strategyLabel(row.strategy),
                                                    QString::fromStdString(row.message));
        }
    }
    // A failure goes before the other messages, even when the run was also stopped.
    if (!failed.isEmpty()) {
        emit statusMessage(tr("Comparison ended; failed: %1").arg(failed.join(", ")), 0);
    } else {
        emit statusMessage(comparisonStopped ? tr("Comparison stopped") : tr("Comparison done"),
                           5000);
    }
    updateButtons();
    emit stateChanged();
}

// Results belong to the puzzle they were computed on: on another one they
// are greyed and their boards are not drawn over it, and undoing back to
// that puzzle makes them current again.
void ComparePane::puzzleChanged() {
    if (board == nullptr) {
        return;
    }
    // Without a comparison so far resultsPuzzle is null and nothing counts as stale.
    const bool old = resultsPuzzle && !sameBoard(*resultsPuzzle, board->puzzle());
    // Most edits do not change the state; leaving here avoids a new opacity effect for each of
    // them.
    if (old == resultsStale) {
        return;
    }
    // Set before the selection is cleared, because that runs resultSelected, which reads the flag
    // and takes a shown result off the board.
    resultsStale = old;
    if (old) {
        resultsView->clearSelection();
    }
    resultsView->setEnabled(!old);
    barCharts->setEnabled(!old);
    QGraphicsOpacityEffect* fade = nullptr;
    if (old) {
        fade = new QGraphicsOpacityEffect(barCharts);
        fade->setOpacity(0.35);
    }
    barCharts->setGraphicsEffect(fade); // the widget owns it; null takes it away
    staleLabel->setVisible(old);
}

// Runs when an edit drops the overlay. With the row unselected, a click on the same row is a
// change of selection again and can bring its board back.
void ComparePane::clearSelection() {
    resultsView->clearSelection();
}

void ComparePane::resultSelected() {
    const QModelIndexList selected = resultsView->selectionModel()->selectedRows();
    if (selected.isEmpty() || resultsStale) {
        // A replayed board stays; a result goes with its row.
        if (showingResult) {
            board->clearOverlay();
            showingResult = false;
        }
        emit stateChanged();
        return;
    }
    // The table is sorted through a proxy, so its first line may be, say, row 3 of the model;
    // finalBoard needs the model's row.
    const int row = sortedResults->mapToSource(selected.first()).row();
    if (const Sudoku* final = resultsModel->finalBoard(row)) {
        board->showOverlay(*final);
        showingResult = board->showingOverlay();
    }
    emit stateChanged();
}

ReportOptions ComparePane::reportOptions() const {
    ReportOptions options = lastBudget;
    options.interrupted = comparisonStopped;
    return options;
}

// Writes the rows in the model's order, whatever sorting the table shows, with the budget of the
// last run and whether it was stopped.
QByteArray ComparePane::resultsText(bool json) const {
    std::ostringstream out;
    if (json) {
        writeJson(out, resultsModel->rows(), reportOptions());
    } else {
        writeCsv(out, resultsModel->rows(), reportOptions());
    }
    return QByteArray::fromStdString(out.str());
}

void ComparePane::copyResultsCsv() {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(resultsText(false)));
}

double ComparePane::timeLimit() const {
    return timeLimitBox->value();
}

void ComparePane::resetLimits() {
    if (comparison->isRunning()) {
        return; // the limits of a running comparison stay as they were
    }
    panel->resetLimits();
    timeLimitBox->setValue(0);
}

// A value other than 0 goes to each search as it is, not divided among them; 0 returns to the
// share of physical memory. It takes effect at the next start.
void ComparePane::setMemoryLimit(std::uint64_t bytes) {
    memoryLimit = bytes;
}

// Half of the physical memory, split evenly among the searches: with 16 GiB and 4 searches each
// gets 2 GiB.
std::uint64_t ComparePane::memoryLimitFor(std::size_t searches) const {
    if (memoryLimit != 0) {
        return memoryLimit;
    }
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf reports failure as -1, which has to be caught before the cast to unsigned would turn
    // it into a huge number.
    if (pages <= 0 || pageSize <= 0) {
        return 0; // unknown: no bound
    }
    // Both factors are widened before the product, which can exceed a 32-bit long: 4194304 pages
    // of 4096 bytes are 2^34 bytes.
    const std::uint64_t physical =
        static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    // The lower bound of 1 keeps a count of 0 from dividing by zero.
    return physical / 2 / std::max<std::uint64_t>(searches, 1);
}

void ComparePane::addNewStrategies() {
    panel->addNewStrategies();
}

void ComparePane::loadSettings(const QSettings& settings) {
    panel->loadSettings(settings);
    // A missing entry gives 0, no limit. The box clamps what it is given to its range, so a stored
    // 100000 becomes 86400.
    timeLimitBox->setValue(settings.value(QStringLiteral("timeLimit"), 0.0).toDouble());
}

void ComparePane::saveSettings(QSettings& settings) const {
    panel->saveSettings(settings);
    // The key and the unit, seconds, have to match what loadSettings reads.
    settings.setValue(QStringLiteral("timeLimit"), timeLimitBox->value());
}
