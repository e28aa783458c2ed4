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
#include "comparepane.h"
#include "comparison.h"
#include "filesave.h"
#include "labhelp.h"
#include "pluginmenu.h"
#include "puzzledocument.h"
#include "puzzletext.h"
#include "replaypanel.h"
#include "resultschart.h"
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

LabWindow::LabWindow(QWidget* parent) : QMainWindow(parent), ui(new Ui::LabWindow) {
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

    ComparePane* compare = ui->comparePane;
    compare->attach(board, document);
    ui->chartTabLayout->addWidget(compare->chart());
    connect(compare, &ComparePane::stateChanged, this, &LabWindow::updateActions);
    connect(compare, &ComparePane::statusMessage, statusBar(), &QStatusBar::showMessage);
    connect(compare, &ComparePane::stopRequested, ui->actionStop, &QAction::trigger);
    connect(compare, &ComparePane::saveRequested, this, &LabWindow::saveResultsDialog);
    connect(new LabHelp(this), &LabHelp::failed, this, &LabWindow::showError);

    setUpActions();
    setUpSizes();
    setUpSet();

    connect(board, &BoardView::puzzleEdited, this, &LabWindow::puzzleEdited);
    connect(ui->backButton, &QPushButton::clicked, this, &LabWindow::backToPuzzle);

    connect(ui->replay, &ReplayPanel::recordRequested, this, &LabWindow::replayRequested);
    connect(ui->replay, &ReplayPanel::stepShown, this,
            [this](const Sudoku& step, const std::vector<bool>& filled) {
                if (ui->replay->isStale()) {
                    return;
                }
                ui->comparePane->clearSelection();
                board->showOverlay(step, filled);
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
    // Load and Forget strategy plugins, before the separator above Quit.
    const QList<QAction*> fileActions = ui->menuFile->actions();
    const int quit = static_cast<int>(fileActions.indexOf(ui->actionQuit));
    plugins = new PluginMenu(
        ui->menuFile,
        quit > 0 && fileActions[quit - 1]->isSeparator() ? fileActions[quit - 1] : ui->actionQuit,
        this);
    plugins->mayLoad = [this] {
        return !ui->comparePane->isComparing() && !ui->replay->isRecording();
    };
    plugins->folder = [this] { return lastFolder; };
    connect(plugins, &PluginMenu::strategiesAdded, this, [this] {
        ui->comparePane->addNewStrategies();
        ui->replay->addNewStrategies();
    });
    connect(plugins, &PluginMenu::failed, this, &LabWindow::showError);
    connect(plugins, &PluginMenu::statusMessage, statusBar(), &QStatusBar::showMessage);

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

    auto* reset = new QAction(tr("Reset limits"), this);
    reset->setObjectName(QStringLiteral("actionResetLimits"));
    connect(reset, &QAction::triggered, ui->comparePane, &ComparePane::resetLimits);
    ui->menuSearch->addSeparator();
    ui->menuSearch->addAction(reset);
    setUpBoardActions();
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
    // A hint is about the puzzle: a result or replayed board over it goes.
    connect(boardPaneWidget->hintAction(), &QAction::triggered, this, [this] {
        if (board->showingOverlay()) {
            backToPuzzle();
        }
    });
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
        const QString path = askResultsFile(this, tr("Save the set results"), lastFolder);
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
    for (const ComparisonJob& job : ui->comparePane->strategies().checkedJobs()) {
        strategies.push_back({job.strategy, job.limit});
    }
    if (strategies.empty()) {
        statusBar()->showMessage(tr("Check at least one strategy to compare"), 5000);
        return false;
    }
    const unsigned int jobs = static_cast<unsigned int>(std::max(1, QThread::idealThreadCount()));
    if (!setPane->compareSet(strategies, ui->comparePane->timeLimit(),
                             ui->comparePane->memoryLimitFor(jobs))) {
        return false;
    }
    updateActions();
    return true;
}

bool LabWindow::isComparingSet() const {
    return setPane->isComparing();
}

bool LabWindow::saveSetResults(const QString& path) {
    const bool json = path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
    return writeFile(path, setPane->resultsText(json), tr("Cannot save the results"));
}

void LabWindow::setPuzzleChosen(int index) {
    if (std::unique_ptr<Sudoku> chosen = setPane->board(index)) {
        document->replace(*chosen, setFile, tr("Puzzle %1").arg(index + 1));
    }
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
    ui->comparePane->clearSelection();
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

BoardPane& LabWindow::boardPane() const {
    return *boardPaneWidget;
}

void LabWindow::startComparison() {
    ui->comparePane->startComparison();
}

ComparePane& LabWindow::comparePane() const {
    return *ui->comparePane;
}

// Results and the replay belong to the puzzle they were computed on.
void LabWindow::updateStale() {
    ui->comparePane->puzzleChanged();
    const Sudoku* recorded = ui->replay->recordedPuzzle();
    ui->replay->setStale(recorded != nullptr && !sameBoard(*recorded, board->puzzle()));
}

void LabWindow::backToPuzzle() {
    ui->comparePane->clearSelection();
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
    ui->replay->record(board->puzzle(), registry[strategy],
                       ui->comparePane->strategies().limit(strategy));
}

void LabWindow::stopAll() {
    ui->comparePane->stop();
    document->stopOpening();
    setPane->stop();
    boardPaneWidget->stop();
    ui->replay->stop();
    updateActions();
}

void LabWindow::updateActions() {
    const bool comparing = ui->comparePane->isComparing();
    const bool busy = comparing || boardPaneWidget->isBusy() || ui->replay->isRecording() ||
                      document->isOpening() || setPane->isComparing();
    ui->actionCompare->setEnabled(!comparing);
    ui->actionGenerate->setEnabled(!boardPaneWidget->isGenerating());
    ui->actionRecord->setEnabled(!ui->replay->isRecording());
    ui->actionStop->setEnabled(busy);
    ui->comparePane->setStopEnabled(busy);
    ui->backButton->setEnabled(board->showingOverlay());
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

bool LabWindow::loadPlugin(const QString& path) {
    return plugins->load(path);
}

void LabWindow::forgetRememberedPlugins() {
    plugins->forget();
}

void LabWindow::saveDialog() {
    const QString path = QFileDialog::getSaveFileName(this, tr("Save the board"), lastFolder,
                                                      tr("Puzzles (*.txt);;All files (*)"));
    if (!path.isEmpty()) {
        saveFile(path);
    }
}

void LabWindow::saveResultsDialog() {
    const QString path = askResultsFile(this, tr("Save the results"), lastFolder);
    if (!path.isEmpty()) {
        saveResults(path);
    }
}

bool LabWindow::saveResults(const QString& path) {
    const bool json = path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
    return writeFile(path, ui->comparePane->resultsText(json), tr("Cannot save the results"));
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
        if (auto* view = findChild<QMenu*>(QStringLiteral("menuView"))) {
            view->setTitle(tr("&View"));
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
    ui->comparePane->loadSettings(settings);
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
    ui->comparePane->saveSettings(settings);
    boardPaneWidget->saveSettings(settings);
    settings.setValue(QStringLiteral("replayStrategy"), ui->replay->chosenStrategy());
    settings.setValue(QStringLiteral("lastFolder"), lastFolder);
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("splitter"), ui->splitter->saveState());
}
