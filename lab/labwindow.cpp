// The main window of quadrel-lab.
#include "labwindow.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QThread>
#include <QUndoStack>
#include <QUrl>

#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <sstream>

#include "batchrunner.h"
#include "boardpane.h"
#include "boardview.h"
#include "comparison.h"
#include "comparisonrunner.h"
#include "filesave.h"
#include "labels.h"
#include "labplugins.h"
#include "puzzledocument.h"
#include "puzzletext.h"
#include "replaypanel.h"
#include "resultschart.h"
#include "resultsmodel.h"
#include "setpane.h"
#include "stoppablejob.h"
#include "strategypanel.h"
#include "ui_labwindow.h"

namespace {

const unsigned int kSides[] = {4, 9, 16};

// The board and the tabs (compare, charts, replay) at the first start: at
// 1240 pixels wide the results table fits without scrolling and a 16 x 16
// board stays legible.
const QList<int> kPaneSizes = {540, 680};

QString sizeText(unsigned int side) {
    return QStringLiteral("%1 × %1").arg(side);
}

} // namespace

LabWindow::LabWindow(QWidget* parent)
    : QMainWindow(parent), ui(new Ui::LabWindow), comparison(new ComparisonRunner(this)),
      resultsModel(new ResultsModel(this)), sortedResults(new QSortFilterProxyModel(this)) {
    ui->setupUi(this);
    setAcceptDrops(true);
    boardPaneWidget = ui->boardPane;
    board = boardPaneWidget->board();
    document = new PuzzleDocument(board, this);
    boardPaneWidget->setDocument(document);
    ui->sizeRow->addWidget(boardPaneWidget->generationControls());
    connect(boardPaneWidget, &BoardPane::summaryChanged, this, &LabWindow::summaryChanged);
    connect(boardPaneWidget, &BoardPane::generationFinished, this, &LabWindow::generationFinished);
    connect(boardPaneWidget, &BoardPane::busyChanged, this, &LabWindow::updateActions);
    connect(boardPaneWidget, &BoardPane::statusMessage, this,
            [this](const QString& text, int timeout) { statusBar()->showMessage(text, timeout); });
    connect(document, &PuzzleDocument::aboutToReplace, this, &LabWindow::puzzleComing);
    connect(document, &PuzzleDocument::replaced, this, &LabWindow::puzzleShown);
    connect(document, &PuzzleDocument::openFinished, this, &LabWindow::fileRead);
    connect(document, &PuzzleDocument::readProgress, this,
            [this](const QString& name, qint64 bytes) {
                statusBar()->showMessage(
                    tr("Reading %1: %2").arg(name, QLocale().formattedDataSize(bytes)));
            });
    for (int k = 0; k < ui->splitter->count(); ++k) {
        ui->splitter->setStretchFactor(k, 1);
    }
    ui->splitter->setSizes(kPaneSizes);

    sortedResults->setSourceModel(resultsModel);
    sortedResults->setSortRole(ResultsModel::kSortRole);
    ui->resultsView->setModel(sortedResults);
    ui->resultsView->verticalHeader()->hide();
    ui->resultsView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->resultsView->horizontalHeader()->setStretchLastSection(true);
    ui->resultsView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    ui->resultsView->setMinimumHeight(140);
    ui->resultsView->setWordWrap(false);

    setUpActions();
    setUpSizes();
    setUpBudget();
    setUpSet();

    // Results of another puzzle are greyed, with this line above them.
    staleLabel = new QLabel(this);
    staleLabel->setObjectName(QStringLiteral("staleLabel"));
    staleLabel->setTextFormat(Qt::RichText);
    staleLabel->setVisible(false);
    connect(staleLabel, &QLabel::linkActivated, this, &LabWindow::startComparison);
    ui->compareLayout->insertWidget(ui->compareLayout->indexOf(ui->resultsView), staleLabel);

    connect(board, &BoardView::puzzleEdited, this, &LabWindow::puzzleEdited);
    connect(board, &BoardView::overlayDropped, this, [this] { ui->resultsView->clearSelection(); });
    connect(ui->backButton, &QPushButton::clicked, this, &LabWindow::backToPuzzle);
    connect(ui->compareButton, &QPushButton::clicked, ui->actionCompare, &QAction::trigger);
    connect(ui->stopButton, &QPushButton::clicked, ui->actionStop, &QAction::trigger);
    connect(ui->copyCsvButton, &QPushButton::clicked, this, &LabWindow::copyResultsCsv);
    connect(ui->saveResultsButton, &QPushButton::clicked, this, &LabWindow::saveResultsDialog);
    connect(ui->resultsView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &LabWindow::resultSelected);

    connect(comparison, &ComparisonRunner::jobFinished, this, &LabWindow::comparisonRowDone);
    connect(comparison, &ComparisonRunner::finished, this, &LabWindow::comparisonDone);
    livePoll.setInterval(100);
    connect(&livePoll, &QTimer::timeout, this, &LabWindow::pollLiveCounts);

    connect(ui->replay, &ReplayPanel::recordRequested, this, &LabWindow::replayRequested);
    connect(ui->replay, &ReplayPanel::stepShown, this,
            [this](const Sudoku& step, const std::vector<bool>& filled) {
                if (ui->replay->isStale()) {
                    return;
                }
                ui->resultsView->clearSelection();
                board->showOverlay(step, filled);
                showingResult = false;
                updateActions();
            });
    connect(ui->replay, &ReplayPanel::recordingStarted, this, &LabWindow::updateActions);
    connect(ui->replay, &ReplayPanel::recordingFinished, this, [this] {
        updateStale();
        updateActions();
    });

    loadSettings();
    document->forgetHistory(); // the board of the last session is no step to undo
    boardPaneWidget->restartCount();
    updateActions();
    board->setFocus();
}

LabWindow::~LabWindow() {
    saveSettings();
    stopAll();
}

void LabWindow::setUpActions() {
    ui->actionNew->setShortcut(QKeySequence::New);
    ui->actionOpen->setShortcut(QKeySequence::Open);
    ui->actionSaveAs->setShortcut(QKeySequence::SaveAs);
    ui->actionQuit->setShortcut(QKeySequence::Quit);
    ui->actionCopy->setShortcut(QKeySequence::Copy);
    ui->actionPaste->setShortcut(QKeySequence::Paste);
    ui->actionClear->setShortcut(QKeySequence::DeleteCompleteLine);
    ui->actionStop->setShortcut(QKeySequence::Cancel);
    ui->actionCompare->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    ui->actionGenerate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));

    connect(ui->actionNew, &QAction::triggered, this, [this] { newPuzzle(side()); });
    connect(ui->actionOpen, &QAction::triggered, this, &LabWindow::openDialog);
    connect(ui->actionSaveAs, &QAction::triggered, this, &LabWindow::saveDialog);
    connect(ui->actionQuit, &QAction::triggered, this, &QWidget::close);
    connect(ui->actionCopy, &QAction::triggered, this, &LabWindow::copyBoard);
    connect(ui->actionPaste, &QAction::triggered, this, &LabWindow::pasteBoard);
    connect(ui->actionClear, &QAction::triggered, this, [this] { newPuzzle(side()); });
    connect(ui->actionGenerate, &QAction::triggered, boardPaneWidget, &BoardPane::generate);
    connect(ui->actionCompare, &QAction::triggered, this, &LabWindow::startComparison);
    connect(ui->actionRecord, &QAction::triggered, this, &LabWindow::startRecording);
    connect(ui->actionStop, &QAction::triggered, this, &LabWindow::stopAll);
    setUpPluginActions();

    auto* undo = new QAction(tr("&Undo"), this);
    undo->setObjectName(QStringLiteral("actionUndo"));
    undo->setShortcut(QKeySequence::Undo);
    undo->setEnabled(false);
    auto* redo = new QAction(tr("&Redo"), this);
    redo->setObjectName(QStringLiteral("actionRedo"));
    // Ctrl+Shift+Z everywhere, beside the platform's own (Ctrl+Y elsewhere).
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo});
    redo->setEnabled(false);
    QUndoStack* edits = &document->undoStack();
    connect(undo, &QAction::triggered, document, &PuzzleDocument::undo);
    connect(redo, &QAction::triggered, document, &PuzzleDocument::redo);
    connect(edits, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(edits, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(edits, &QUndoStack::undoTextChanged, undo, [undo](const QString& text) {
        undo->setToolTip(text.isEmpty() ? tr("Undo") : tr("Undo: %1").arg(text));
    });
    connect(edits, &QUndoStack::redoTextChanged, redo, [redo](const QString& text) {
        redo->setToolTip(text.isEmpty() ? tr("Redo") : tr("Redo: %1").arg(text));
    });
    QAction* first = ui->menuEdit->actions().value(0);
    ui->menuEdit->insertActions(first, {undo, redo});
    ui->menuEdit->insertSeparator(first);
    setUpBoardActions();
    setUpHelp();
}

// Hint and Apply in the Search menu; pencil marks in a View menu.
void LabWindow::setUpBoardActions() {
    ui->menuSearch->insertActions(ui->actionCompare,
                                  {boardPaneWidget->hintAction(), boardPaneWidget->applyAction()});
    ui->menuSearch->insertSeparator(ui->actionCompare);
    QMenu* view = new QMenu(tr("&View"), this);
    view->setObjectName(QStringLiteral("menuView"));
    view->addAction(boardPaneWidget->pencilMarksAction());
    menuBar()->insertMenu(ui->menuSearch->menuAction(), view);
}

// One budget for every strategy: the iteration limits in the list, a time
// limit per search here, and Reset limits to go back to the defaults.
void LabWindow::setUpBudget() {
    auto* row = new QHBoxLayout();
    auto* label = new QLabel(tr("Time limit per search:"), this);
    timeLimitBox = new QDoubleSpinBox(this);
    timeLimitBox->setObjectName(QStringLiteral("timeLimitBox"));
    timeLimitBox->setRange(0, 24 * 3600);
    timeLimitBox->setDecimals(1);
    timeLimitBox->setSingleStep(1);
    timeLimitBox->setSuffix(QStringLiteral(" s"));
    timeLimitBox->setSpecialValueText(tr("none"));
    timeLimitBox->setToolTip(tr("A search that runs longer stops with the outcome Time limit"));
    label->setBuddy(timeLimitBox);
    auto* reset = new QPushButton(tr("Reset limits"), this);
    reset->setObjectName(QStringLiteral("resetLimitsButton"));
    reset->setToolTip(
        tr("Every strategy %1 iterations and no time limit, as quadrel-compare gives them")
            .arg(QLocale().toString(kDefaultLimit)));
    connect(reset, &QPushButton::clicked, this, &LabWindow::resetLimits);
    row->addWidget(label);
    row->addWidget(timeLimitBox);
    row->addStretch(1);
    row->addWidget(reset);
    ui->compareLayout->insertLayout(ui->compareLayout->indexOf(ui->strategies) + 1, row);

    auto* action = new QAction(tr("Reset limits"), this);
    action->setObjectName(QStringLiteral("actionResetLimits"));
    connect(action, &QAction::triggered, this, &LabWindow::resetLimits);
    ui->menuSearch->addSeparator();
    ui->menuSearch->addAction(action);
}

// The puzzles of a file of several: a tab beside the board, shown only then.
void LabWindow::setUpSet() {
    setPane = new SetPane(this);
    setPane->setObjectName(QStringLiteral("setPane"));
    ui->tabs->addTab(setPane, tr("Puzzles"));
    ui->tabs->setTabVisible(ui->tabs->indexOf(setPane), false);
    connect(setPane, &SetPane::puzzleChosen, this, &LabWindow::setPuzzleChosen);
    connect(setPane, &SetPane::compareRequested, this, &LabWindow::startSetComparison);
    connect(setPane, &SetPane::setRunFinished, this, [this] {
        statusBar()->showMessage(
            setPane->wasStopped() ? tr("Set comparison stopped") : tr("Set comparison done"), 5000);
        updateActions();
    });
    connect(setPane, &SetPane::saveRequested, this, [this] {
        QString filter;
        QString path = QFileDialog::getSaveFileName(this, tr("Save the set results"), lastFolder,
                                                    tr("CSV (*.csv);;JSON (*.json)"), &filter);
        if (!path.isEmpty()) {
            saveSetResults(path);
        }
    });
    auto* previous = new QAction(tr("Previous puzzle"), this);
    previous->setObjectName(QStringLiteral("actionPreviousPuzzle"));
    previous->setShortcut(QKeySequence(Qt::Key_PageUp));
    connect(previous, &QAction::triggered, setPane, &SetPane::previous);
    auto* next = new QAction(tr("Next puzzle"), this);
    next->setObjectName(QStringLiteral("actionNextPuzzle"));
    next->setShortcut(QKeySequence(Qt::Key_PageDown));
    connect(next, &QAction::triggered, setPane, &SetPane::next);
    ui->menuFile->insertActions(ui->actionSaveAs, {previous, next});
}

bool LabWindow::startSetComparison() {
    std::vector<BatchStrategy> strategies;
    for (const ComparisonJob& job : ui->strategies->checkedJobs()) {
        strategies.push_back({job.strategy, job.limit});
    }
    if (strategies.empty()) {
        statusBar()->showMessage(tr("Check at least one strategy to compare"), 5000);
        return false;
    }
    const unsigned int jobs = static_cast<unsigned int>(std::max(1, QThread::idealThreadCount()));
    if (!setPane->compareSet(strategies, timeLimitBox->value(), memoryLimitFor(jobs))) {
        return false;
    }
    updateActions();
    return true;
}

bool LabWindow::isComparingSet() const {
    return setPane->isComparing();
}

bool LabWindow::saveSetResults(const QString& path) {
    std::ostringstream out;
    ReportOptions options;
    options.interrupted = setPane->wasStopped();
    if (path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)) {
        writeJson(out, setPane->rows(), options);
    } else {
        writeCsv(out, setPane->rows(), options);
    }
    return writeFile(path, QByteArray::fromStdString(out.str()), tr("Cannot save the results"));
}

void LabWindow::setPuzzleChosen(int index) {
    if (index < 0 || index >= setPane->count()) {
        return;
    }
    std::istringstream in(setPane->puzzle(index).text);
    PuzzleReader reader(in, setFile.toStdString());
    PuzzleEntry entry;
    if (reader.next(entry) && entry.ok()) {
        document->replace(*entry.board, setFile, tr("Puzzle %1").arg(index + 1));
    }
}

void LabWindow::resetLimits() {
    if (comparison->isRunning()) {
        return; // the limits of a running comparison stay as they were
    }
    ui->strategies->resetLimits();
    timeLimitBox->setValue(0);
}

void LabWindow::setMemoryLimit(std::uint64_t bytes) {
    memoryLimit = bytes;
}

std::uint64_t LabWindow::memoryLimitFor(std::size_t searches) const {
    if (memoryLimit != 0) {
        return memoryLimit;
    }
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) {
        return 0; // unknown: no bound
    }
    const std::uint64_t physical =
        static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    return physical / 2 / std::max<std::uint64_t>(searches, 1);
}

ReportOptions LabWindow::reportOptions() const {
    ReportOptions options = lastBudget;
    options.interrupted = comparisonStopped;
    return options;
}

void LabWindow::setUpHelp() {
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    QAction* keys = help->addAction(tr("&Keyboard shortcuts"), this, &LabWindow::showShortcuts);
    keys->setObjectName(QStringLiteral("actionShortcuts"));
    QAction* guide = help->addAction(tr("&User guide"), this, &LabWindow::showUserGuide);
    guide->setObjectName(QStringLiteral("actionUserGuide"));
    guide->setShortcut(QKeySequence::HelpContents);
    help->addSeparator();
    QAction* about = help->addAction(tr("&About Quadrel"), this, &LabWindow::showAbout);
    about->setObjectName(QStringLiteral("actionAbout"));
}

// A box that does not hold up the window.
static void openInfoBox(QWidget* parent, const QString& title, const QString& text,
                        const char* name) {
    auto* box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Close, parent);
    box->setObjectName(QLatin1String(name));
    box->setTextFormat(Qt::RichText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void LabWindow::showShortcuts() {
    QString rows;
    const auto row = [&rows](const QString& keys, const QString& what) {
        rows += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(keys.toHtmlEscaped(), what.toHtmlEscaped());
    };
    row(tr("1–9, A–G"), tr("write a number; the cursor goes on to the next empty cell"));
    row(tr("0, Space, Delete, Backspace"), tr("clear the cell"));
    row(tr("Arrows"), tr("move; left and right go on into the next or previous line"));
    row(tr("Tab, Shift+Tab"), tr("next or previous cell in reading order"));
    for (QAction* action : findChildren<QAction*>()) {
        if (!action->shortcut().isEmpty() && !action->text().isEmpty()) {
            row(action->shortcut().toString(QKeySequence::NativeText),
                action->text().remove(QLatin1Char('&')));
        }
    }
    openInfoBox(this, tr("Keyboard shortcuts"), QStringLiteral("<table>%1</table>").arg(rows),
                "shortcutsBox");
}

QString LabWindow::userGuidePath() {
    const QStringList places = {
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral(QUADREL_DOC_FROM_BIN "/lab.md")),
        QStringLiteral(QUADREL_SOURCE_DOCS "/lab.md"),
    };
    for (const QString& place : places) {
        if (QFileInfo(place).isFile()) {
            return QDir::cleanPath(place);
        }
    }
    return QString();
}

void LabWindow::showUserGuide() {
    const QString guide = userGuidePath();
    if (guide.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(guide))) {
        showError(tr("No user guide"), guide.isEmpty()
                                           ? tr("The user guide lab.md is not installed.")
                                           : tr("No program here opens %1.").arg(guide));
    }
}

void LabWindow::showAbout() {
    openInfoBox(this, tr("About Quadrel"),
                tr("<h3>Quadrel Lab %1</h3>"
                   "<p>Compares Sudoku search strategies with the exact figures of each "
                   "search.</p><p>Licence: GNU General Public License, version 3 or later "
                   "(GPL-3.0-or-later).</p><p>Qt %2</p>")
                    .arg(QStringLiteral(QUADREL_VERSION), QString::fromLatin1(qVersion())),
                "aboutBox");
}

QUndoStack& LabWindow::undoStack() const {
    return document->undoStack();
}

void LabWindow::setUpSizes() {
    for (unsigned int s : kSides) {
        ui->sizeBox->addItem(sizeText(s), s);
    }
    ui->sizeBox->setCurrentIndex(1);
    connect(ui->sizeBox, qOverload<int>(&QComboBox::activated), this, &LabWindow::sizeChosen);
}

unsigned int LabWindow::side() const {
    return board->puzzle().getDimension();
}

void LabWindow::newPuzzle(unsigned int s) {
    document->replace(Sudoku(s), QString(), tr("New puzzle"));
}

// Every way a new puzzle reaches the board: the size choice follows it.
void LabWindow::puzzleComing(const Sudoku& next) {
    const unsigned int s = next.getDimension();
    int index = ui->sizeBox->findData(s);
    if (index < 0) {
        ui->sizeBox->addItem(sizeText(s), s); // another side the engine takes
        index = ui->sizeBox->count() - 1;
    }
    ui->sizeBox->setCurrentIndex(index);
    ui->resultsView->clearSelection();
}

void LabWindow::puzzleShown() {
    updateTitle();
    puzzleEdited();
}

void LabWindow::updateTitle() {
    const QString name = tr("Quadrel Lab");
    const QString& source = document->source();
    setWindowTitle(source.isEmpty() ? name : QStringLiteral("%1 — %2").arg(source, name));
}

void LabWindow::sizeChosen(int index) {
    const unsigned int s = ui->sizeBox->itemData(index).toUInt();
    if (s != side()) {
        newPuzzle(s);
    }
}

void LabWindow::puzzleEdited() {
    updateStale();
    if (setPane->count() > 0) {
        setPane->follow(formatLine(board->puzzle()));
    }
}

QString LabWindow::summary() const {
    return boardPaneWidget->summary();
}

bool LabWindow::isCounting() const {
    return boardPaneWidget->isCounting();
}

void LabWindow::setCountBudget(std::uint64_t nodes) {
    boardPaneWidget->setCountBudget(nodes);
}

void LabWindow::startGeneration(unsigned int givens) {
    boardPaneWidget->startGeneration(givens);
}

bool LabWindow::isGenerating() const {
    return boardPaneWidget->isGenerating();
}

BoardPane& LabWindow::boardPane() const {
    return *boardPaneWidget;
}

void LabWindow::startComparison() {
    std::vector<int> rows;
    const std::vector<ComparisonJob> jobs = ui->strategies->checkedJobs(&rows);
    if (comparison->isRunning()) {
        return;
    }
    if (jobs.empty()) {
        statusBar()->showMessage(tr("Check at least one strategy to compare"), 5000);
        return;
    }
    const std::string origin =
        document->source().isEmpty() ? std::string("board") : document->source().toStdString();
    const double timeLimit = timeLimitBox->value();
    const std::uint64_t memory = memoryLimitFor(jobs.size());
    if (!comparison->start(board->puzzle(), jobs, origin, timeLimit, memory)) {
        return;
    }
    lastBudget = ReportOptions();
    for (const ComparisonJob& job : jobs) {
        lastBudget.limits.push_back({job.strategy->name, job.limit});
    }
    lastBudget.timeLimit = timeLimit;
    lastBudget.memoryLimit = memory;
    comparedRows = rows;
    comparisonStopped = false;
    resultsPuzzle = std::make_unique<Sudoku>(board->puzzle());
    board->clearOverlay();
    resultsModel->clear();
    ui->chart->setRows({});
    updateStale();
    for (int row = 0; row < ui->strategies->rowCount(); ++row) {
        ui->strategies->setLiveCount(row, -1);
    }
    ui->strategies->setLocked(true);
    livePoll.start();
    pollLiveCounts();
    statusBar()->showMessage(tr("Strategies running: %1").arg(jobs.size()));
    updateActions();
}

bool LabWindow::isComparing() const {
    return comparison->isRunning();
}

void LabWindow::pollLiveCounts() {
    for (int job = 0; job < comparison->jobCount(); ++job) {
        ui->strategies->setLiveCount(comparedRows.at(job), comparison->liveIterations(job));
    }
}

void LabWindow::comparisonRowDone(int index) {
    const Sudoku* final = comparison->finalBoard(index);
    resultsModel->addResult(comparison->row(index),
                            final ? std::make_unique<Sudoku>(*final) : nullptr,
                            comparedRows.at(index));
    ui->strategies->setLiveCount(comparedRows.at(index), comparison->liveIterations(index));
    ui->chart->setRows(resultsModel->rows());
    // The header sizes its columns lazily; a row that came in above the
    // others may be wider than the ones it measured.
    ui->resultsView->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
}

void LabWindow::comparisonDone() {
    livePoll.stop();
    pollLiveCounts();
    ui->strategies->setLocked(false);
    // "Done" only when every search ran: a failed one is named with its reason.
    QStringList failed;
    for (const ComparisonRow& row : resultsModel->rows()) {
        if (row.outcome == Outcome::Failed) {
            failed << QStringLiteral("%1 (%2)").arg(strategyLabel(row.strategy),
                                                    QString::fromStdString(row.message));
        }
    }
    if (!failed.isEmpty()) {
        statusBar()->showMessage(tr("Comparison ended; failed: %1").arg(failed.join(", ")));
    } else {
        statusBar()->showMessage(
            comparisonStopped ? tr("Comparison stopped") : tr("Comparison done"), 5000);
    }
    updateActions();
}

const ComparisonRunner& LabWindow::runner() const {
    return *comparison;
}

const ResultsModel& LabWindow::results() const {
    return *resultsModel;
}

bool LabWindow::resultsCurrent() const {
    return !resultsStale;
}

// Results and the replay belong to the puzzle they were computed on: on
// another one they are greyed and their boards are not drawn over it, and
// undoing back to that puzzle makes them current again.
void LabWindow::updateStale() {
    const Sudoku& shown = board->puzzle();
    const bool old = resultsPuzzle && !sameBoard(*resultsPuzzle, shown);
    if (old != resultsStale) {
        resultsStale = old;
        if (old) {
            ui->resultsView->clearSelection();
        }
        ui->resultsView->setEnabled(!old);
        ui->chart->setEnabled(!old);
        QGraphicsOpacityEffect* fade = nullptr;
        if (old) {
            fade = new QGraphicsOpacityEffect(ui->chart);
            fade->setOpacity(0.35);
        }
        ui->chart->setGraphicsEffect(fade); // the widget owns it; null takes it away
    }
    staleLabel->setText(
        tr("Results for the previous puzzle: <a href=\"compare\">Compare again</a>"));
    staleLabel->setVisible(old);
    const Sudoku* recorded = ui->replay->recordedPuzzle();
    ui->replay->setStale(recorded != nullptr && !sameBoard(*recorded, shown));
}

void LabWindow::resultSelected() {
    const QModelIndexList selected = ui->resultsView->selectionModel()->selectedRows();
    if (selected.isEmpty() || resultsStale) {
        // A replayed board stays; a result goes with its row.
        if (showingResult) {
            board->clearOverlay();
            showingResult = false;
        }
        updateActions();
        return;
    }
    const int row = sortedResults->mapToSource(selected.first()).row();
    if (const Sudoku* final = resultsModel->finalBoard(row)) {
        board->showOverlay(*final);
        showingResult = board->showingOverlay();
    }
    updateActions();
}

void LabWindow::backToPuzzle() {
    ui->resultsView->clearSelection();
    board->clearOverlay();
    updateActions();
}

void LabWindow::startRecording() {
    replayRequested(ui->replay->chosenStrategy());
}

void LabWindow::replayRequested(int strategy) {
    const auto& registry = strategyRegistry();
    if (strategy < 0 || strategy >= static_cast<int>(registry.size())) {
        return;
    }
    ui->tabs->setCurrentWidget(ui->replayTab);
    ui->replay->setChosenStrategy(strategy);
    ui->replay->record(board->puzzle(), registry[strategy], ui->strategies->limit(strategy));
}

void LabWindow::stopAll() {
    comparisonStopped = comparisonStopped || comparison->isRunning();
    comparison->stop();
    document->stopOpening();
    setPane->stop();
    boardPaneWidget->stop();
    ui->replay->stop();
    updateActions();
}

void LabWindow::updateActions() {
    const bool comparing = comparison->isRunning();
    const bool busy = comparing || boardPaneWidget->isBusy() || ui->replay->isRecording() ||
                      document->isOpening() || setPane->isComparing();
    ui->actionCompare->setEnabled(!comparing);
    ui->compareButton->setEnabled(!comparing);
    ui->actionGenerate->setEnabled(!boardPaneWidget->isGenerating());
    ui->actionRecord->setEnabled(!ui->replay->isRecording());
    ui->actionStop->setEnabled(busy);
    timeLimitBox->setEnabled(!comparing);
    findChild<QPushButton*>(QStringLiteral("resetLimitsButton"))->setEnabled(!comparing);
    ui->stopButton->setEnabled(busy);
    ui->backButton->setEnabled(board->showingOverlay());
    const bool haveResults = resultsModel->rowCount() > 0;
    ui->copyCsvButton->setEnabled(haveResults);
    ui->saveResultsButton->setEnabled(haveResults);
}

bool LabWindow::loadPuzzleText(const QString& text, const QString& source) {
    QString error;
    bool more = false;
    if (!document->loadText(text, source, &error, &more)) {
        showError(tr("Cannot read the puzzle"), error);
        return false;
    }
    if (more) {
        statusBar()->showMessage(
            tr("%1 holds more than one puzzle: the first was opened").arg(source), 5000);
    }
    return true;
}

bool LabWindow::openFile(const QString& path) {
    QString error;
    if (!document->open(path, &error)) {
        showError(tr("Cannot open the file"), error);
        return false;
    }
    updateActions();
    return true;
}

bool LabWindow::isOpening() const {
    return document->isOpening();
}

void LabWindow::fileRead(const QString& path, unsigned int puzzles, const QString& error,
                         bool stopped) {
    updateActions();
    if (stopped) {
        statusBar()->showMessage(tr("Reading stopped"), 5000);
        emit openFinished(false);
        return;
    }
    statusBar()->clearMessage();
    if (puzzles == 0) {
        showError(tr("Cannot read the puzzle"), error);
        emit openFinished(false);
        return;
    }
    rememberFolder(path);
    // A file of several puzzles fills the list; one alone leaves it as it was.
    std::vector<ListedPuzzle> listed = document->takeListedPuzzles();
    if (puzzles > 1) {
        setFile = QFileInfo(path).fileName();
        setPane->setPuzzles(std::move(listed), setFile, puzzles);
        setPane->follow(formatLine(board->puzzle()));
        ui->tabs->setTabVisible(ui->tabs->indexOf(setPane), true);
    }
    if (puzzles > 1) {
        statusBar()->showMessage(tr("%1 holds %2 puzzles: the first was opened")
                                     .arg(QFileInfo(path).fileName())
                                     .arg(puzzles),
                                 5000);
    }
    emit openFinished(true);
}

// The one way the lab writes a file: whole or not at all.
bool LabWindow::writeFile(const QString& path, const QByteArray& bytes, const QString& failure) {
    const QString reason = saveFileAtomically(path, bytes);
    const QString shown = QDir::toNativeSeparators(path);
    if (!reason.isEmpty()) {
        statusBar()->showMessage(tr("Not saved: %1").arg(shown));
        showError(failure, tr("%1: %2\nThe file on disk is as it was.").arg(shown, reason));
        return false;
    }
    rememberFolder(path);
    statusBar()->showMessage(tr("Saved %1").arg(shown), 5000);
    return true;
}

bool LabWindow::saveFile(const QString& path) {
    return writeFile(path, QByteArray::fromStdString(formatGrid(board->shownBoard())),
                     tr("Cannot save the file"));
}

void LabWindow::copyBoard() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(formatLine(board->shownBoard())));
}

void LabWindow::pasteBoard() {
    loadPuzzleText(QGuiApplication::clipboard()->text(), tr("clipboard"));
}

void LabWindow::openDialog() {
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Open a puzzle"), lastFolder, tr("Puzzles (*.txt *.sdk *.sudoku);;All files (*)"));
    if (!path.isEmpty()) {
        openFile(path);
    }
}

// File -> Load strategy plugin… and Forget strategy plugins, before the
// separator above Quit.
void LabWindow::setUpPluginActions() {
    auto* load = new QAction(tr("Load strategy &plugin…"), this);
    load->setObjectName(QStringLiteral("actionLoadPlugin"));
    auto* forget = new QAction(tr("&Forget strategy plugins"), this);
    forget->setObjectName(QStringLiteral("actionForgetPlugins"));
    const QList<QAction*> actions = ui->menuFile->actions();
    const int quit = static_cast<int>(actions.indexOf(ui->actionQuit));
    QAction* before =
        quit > 0 && actions[quit - 1]->isSeparator() ? actions[quit - 1] : ui->actionQuit;
    ui->menuFile->insertActions(before, {load, forget});
    connect(load, &QAction::triggered, this, &LabWindow::loadPluginDialog);
    connect(forget, &QAction::triggered, this, &LabWindow::forgetRememberedPlugins);
}

void LabWindow::loadPluginDialog() {
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Load a strategy plugin"), lastFolder,
                                     tr("Strategy plugins (*.so);;All files (*)"));
    if (!path.isEmpty()) {
        loadPlugin(path);
    }
}

bool LabWindow::loadPlugin(const QString& path) {
    if (comparison->isRunning() || ui->replay->isRecording()) {
        showError(tr("Strategy plugin not loaded"),
                  tr("%1: load strategy plugins while no comparison or recording runs").arg(path));
        return false;
    }
    const LabPluginLoad load = loadLabPlugins({path}, false);
    if (!load.messages.isEmpty()) {
        showError(tr("Strategy plugin not loaded"), load.messages.join(QLatin1Char('\n')));
        return false;
    }
    ui->strategies->addNewStrategies();
    ui->replay->addNewStrategies();
    QSettings settings;
    rememberPlugin(settings, path);
    statusBar()->showMessage(
        tr("Strategies of %1: %2").arg(QFileInfo(path).fileName(), load.strategies.join(", ")),
        5000);
    return true;
}

void LabWindow::forgetRememberedPlugins() {
    QSettings settings;
    forgetPlugins(settings);
    statusBar()->showMessage(tr("No strategy plugin will be loaded at the next start"), 5000);
}

void LabWindow::saveDialog() {
    const QString path = QFileDialog::getSaveFileName(this, tr("Save the board"), lastFolder,
                                                      tr("Puzzles (*.txt);;All files (*)"));
    if (!path.isEmpty()) {
        saveFile(path);
    }
}

void LabWindow::copyResultsCsv() {
    std::ostringstream out;
    writeCsv(out, resultsModel->rows(), reportOptions());
    QGuiApplication::clipboard()->setText(QString::fromStdString(out.str()));
}

void LabWindow::saveResultsDialog() {
    QString filter;
    QString path = QFileDialog::getSaveFileName(this, tr("Save the results"), lastFolder,
                                                tr("CSV (*.csv);;JSON (*.json)"), &filter);
    if (path.isEmpty()) {
        return;
    }
    // A name without a known ending gets the one of the chosen filter.
    if (!path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) &&
        !path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
        path += filter.contains(QLatin1String("json"), Qt::CaseInsensitive)
                    ? QStringLiteral(".json")
                    : QStringLiteral(".csv");
    }
    saveResults(path);
}

bool LabWindow::saveResults(const QString& path) {
    std::ostringstream out;
    const ReportOptions options = reportOptions();
    if (path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)) {
        writeJson(out, resultsModel->rows(), options);
    } else {
        writeCsv(out, resultsModel->rows(), options);
    }
    return writeFile(path, QByteArray::fromStdString(out.str()), tr("Cannot save the results"));
}

void LabWindow::showError(const QString& title, const QString& text) {
    errorText = text;
    // Window-modal and not waited for, so that nothing else stops meanwhile.
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Close, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

const QString& LabWindow::folder() const {
    return lastFolder;
}

const QString& LabWindow::lastError() const {
    return errorText;
}

void LabWindow::rememberFolder(const QString& path) {
    lastFolder = QFileInfo(path).absolutePath();
}

void LabWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void LabWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile()) {
        event->acceptProposedAction();
        openFile(urls.first().toLocalFile());
    }
}

void LabWindow::closeEvent(QCloseEvent* event) {
    saveSettings();
    stopAll();
    QMainWindow::closeEvent(event);
}

void LabWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        updateTitle();
        if (staleLabel != nullptr) {
            updateStale();
        }
    }
    QMainWindow::changeEvent(event);
}

void LabWindow::loadSettings() {
    QSettings settings;
    unsigned int s = settings.value(QStringLiteral("size"), 9).toUInt();
    if (std::find(std::begin(kSides), std::end(kSides), s) == std::end(kSides)) {
        s = 9;
    }
    newPuzzle(s);
    boardPaneWidget->loadSettings(settings);
    ui->strategies->loadSettings(settings);
    timeLimitBox->setValue(settings.value(QStringLiteral("timeLimit"), 0.0).toDouble());
    ui->replay->setChosenStrategy(settings.value(QStringLiteral("replayStrategy"), 0).toInt());
    lastFolder = settings.value(QStringLiteral("lastFolder")).toString();
    const QByteArray geometry = settings.value(QStringLiteral("geometry")).toByteArray();
    if (!geometry.isEmpty()) {
        restoreGeometry(geometry);
    }
    const QByteArray split = settings.value(QStringLiteral("splitter")).toByteArray();
    // A state from another layout may hide a pane: then the default sizes.
    if (!split.isEmpty() &&
        (!ui->splitter->restoreState(split) || ui->splitter->sizes().contains(0))) {
        ui->splitter->setSizes(kPaneSizes);
    }
}

void LabWindow::saveSettings() {
    QSettings settings;
    const unsigned int s = side();
    if (std::find(std::begin(kSides), std::end(kSides), s) != std::end(kSides)) {
        settings.setValue(QStringLiteral("size"), s);
    }
    ui->strategies->saveSettings(settings);
    boardPaneWidget->saveSettings(settings);
    settings.setValue(QStringLiteral("timeLimit"), timeLimitBox->value());
    settings.setValue(QStringLiteral("replayStrategy"), ui->replay->chosenStrategy());
    settings.setValue(QStringLiteral("lastFolder"), lastFolder);
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("splitter"), ui->splitter->saveState());
}
