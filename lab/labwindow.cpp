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
#include "puzzlefiles.h"
#include "puzzletext.h"
#include "replaypanel.h"
#include "resultschart.h"
#include "setpane.h"
#include "stoppablejob.h"
#include "strategypanel.h"
#include "ui_labwindow.h"

namespace {

// The board and the tabs (compare, charts, replay) at the first start: at
// 1240 pixels wide the results table fits without scrolling and a 16 x 16
// board stays legible.
const QList<int> kPaneSizes = {540, 680};

} // namespace

LabWindow::LabWindow(QWidget* parent) : QMainWindow(parent), ui(new Ui::LabWindow) {
    ui->setupUi(this);
    setAcceptDrops(true);
    boardPaneWidget = ui->boardPane;
    board = boardPaneWidget->board();
    puzzleDocument = new PuzzleDocument(board, this);
    boardPaneWidget->setDocument(puzzleDocument);
    ui->sizeRow->addWidget(boardPaneWidget->generationControls());
    connect(boardPaneWidget, &BoardPane::summaryChanged, this, &LabWindow::summaryChanged);
    connect(boardPaneWidget, &BoardPane::generationFinished, this, &LabWindow::generationFinished);
    connect(boardPaneWidget, &BoardPane::busyChanged, this, &LabWindow::updateActions);
    connect(boardPaneWidget, &BoardPane::statusMessage, this,
            [this](const QString& text, int timeout) { statusBar()->showMessage(text, timeout); });
    boardPaneWidget->attachSizeBox(ui->sizeBox);
    connect(puzzleDocument, &PuzzleDocument::aboutToReplace, ui->comparePane,
            &ComparePane::clearSelection);
    connect(puzzleDocument, &PuzzleDocument::replaced, this, &LabWindow::puzzleShown);
    puzzleFiles = new PuzzleFiles(puzzleDocument, board, this);
    connect(puzzleFiles, &PuzzleFiles::busyChanged, this, &LabWindow::updateActions);
    connect(puzzleFiles, &PuzzleFiles::statusMessage, statusBar(), &QStatusBar::showMessage);
    for (int k = 0; k < ui->splitter->count(); ++k) {
        ui->splitter->setStretchFactor(k, 1);
    }
    ui->splitter->setSizes(kPaneSizes);

    ComparePane* compare = ui->comparePane;
    compare->attach(board, puzzleDocument);
    ui->chartTabLayout->addWidget(compare->chart());
    connect(compare, &ComparePane::stateChanged, this, &LabWindow::updateActions);
    connect(compare, &ComparePane::statusMessage, statusBar(), &QStatusBar::showMessage);
    connect(compare, &ComparePane::stopRequested, ui->actionStop, &QAction::trigger);
    connect(compare, &ComparePane::saveRequested, this, &LabWindow::saveResultsDialog);
    connect(new LabHelp(this), &LabHelp::failed, puzzleFiles, &PuzzleFiles::showError);

    setUpActions();
    setUpSet();

    connect(board, &BoardView::puzzleEdited, this, &LabWindow::puzzleEdited);
    connect(ui->backButton, &QPushButton::clicked, this, &LabWindow::backToPuzzle);

    ui->replay->attach(board, ui->comparePane);
    connect(ui->replay, &ReplayPanel::aboutToRecord, this,
            [this] { ui->tabs->setCurrentWidget(ui->replayTab); });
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
    puzzleDocument->forgetHistory(); // the board of the last session is no step to undo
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

    connect(ui->actionNew, &QAction::triggered, this,
            [this] { puzzleDocument->newPuzzle(side()); });
    connect(ui->actionOpen, &QAction::triggered, puzzleFiles, &PuzzleFiles::openDialog);
    connect(ui->actionSaveAs, &QAction::triggered, puzzleFiles, &PuzzleFiles::saveDialog);
    connect(ui->actionQuit, &QAction::triggered, this, &QWidget::close);
    connect(ui->actionCopy, &QAction::triggered, puzzleFiles, &PuzzleFiles::copyBoard);
    connect(ui->actionPaste, &QAction::triggered, puzzleFiles, &PuzzleFiles::pasteBoard);
    connect(ui->actionClear, &QAction::triggered, this,
            [this] { puzzleDocument->newPuzzle(side()); });
    connect(ui->actionGenerate, &QAction::triggered, boardPaneWidget, &BoardPane::generate);
    connect(ui->actionCompare, &QAction::triggered, ui->comparePane, &ComparePane::startComparison);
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
    plugins->folder = [this] { return puzzleFiles->folder(); };
    connect(plugins, &PluginMenu::strategiesAdded, this, [this] {
        ui->comparePane->addNewStrategies();
        ui->replay->addNewStrategies();
    });
    connect(plugins, &PluginMenu::failed, puzzleFiles, &PuzzleFiles::showError);
    connect(plugins, &PluginMenu::statusMessage, statusBar(), &QStatusBar::showMessage);

    QAction* first = ui->menuEdit->actions().value(0);
    ui->menuEdit->insertActions(first, puzzleDocument->createUndoActions(this));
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
    setPaneWidget = new SetPane(this);
    setPaneWidget->setObjectName(QStringLiteral("setPane"));
    setPaneWidget->attach(puzzleDocument, ui->comparePane, puzzleFiles);
    ui->tabs->addTab(setPaneWidget, tr("Puzzles"));
    ui->tabs->setTabVisible(ui->tabs->indexOf(setPaneWidget), false);
    connect(setPaneWidget, &SetPane::boardChosen, puzzleDocument, &PuzzleDocument::replace);
    connect(setPaneWidget, &SetPane::puzzlesListed, this,
            [this] { ui->tabs->setTabVisible(ui->tabs->indexOf(setPaneWidget), true); });
    connect(setPaneWidget, &SetPane::busyChanged, this, &LabWindow::updateActions);
    connect(setPaneWidget, &SetPane::statusMessage, statusBar(), &QStatusBar::showMessage);
    auto* previous = new QAction(tr("Previous puzzle"), this);
    previous->setObjectName(QStringLiteral("actionPreviousPuzzle"));
    previous->setShortcut(QKeySequence(Qt::Key_PageUp));
    connect(previous, &QAction::triggered, setPaneWidget, &SetPane::previous);
    auto* next = new QAction(tr("Next puzzle"), this);
    next->setObjectName(QStringLiteral("actionNextPuzzle"));
    next->setShortcut(QKeySequence(Qt::Key_PageDown));
    connect(next, &QAction::triggered, setPaneWidget, &SetPane::next);
    ui->menuFile->insertActions(ui->actionSaveAs, {previous, next});
}

SetPane& LabWindow::setPane() const {
    return *setPaneWidget;
}

unsigned int LabWindow::side() const {
    return board->puzzle().getDimension();
}

PuzzleDocument& LabWindow::document() const {
    return *puzzleDocument;
}

void LabWindow::puzzleShown() {
    updateTitle();
    puzzleEdited();
}

void LabWindow::updateTitle() {
    const QString name = tr("Quadrel Lab");
    const QString& source = puzzleDocument->source();
    setWindowTitle(source.isEmpty() ? name : QStringLiteral("%1 — %2").arg(source, name));
}

void LabWindow::puzzleEdited() {
    updateStale();
    if (setPaneWidget->count() > 0) {
        setPaneWidget->follow(formatLine(board->puzzle()));
    }
}

BoardPane& LabWindow::boardPane() const {
    return *boardPaneWidget;
}

ComparePane& LabWindow::comparePane() const {
    return *ui->comparePane;
}

// Results and the replay belong to the puzzle they were computed on.
void LabWindow::updateStale() {
    ui->comparePane->puzzleChanged();
    ui->replay->puzzleChanged();
}

void LabWindow::backToPuzzle() {
    ui->comparePane->clearSelection();
    board->clearOverlay();
    updateActions();
}

void LabWindow::startRecording() {
    ui->replay->recordStrategy(ui->replay->chosenStrategy());
}

void LabWindow::stopAll() {
    ui->comparePane->stop();
    puzzleDocument->stopOpening();
    setPaneWidget->stop();
    boardPaneWidget->stop();
    ui->replay->stop();
    updateActions();
}

void LabWindow::updateActions() {
    const bool comparing = ui->comparePane->isComparing();
    const bool busy = comparing || boardPaneWidget->isBusy() || ui->replay->isRecording() ||
                      puzzleDocument->isOpening() || setPaneWidget->isComparing();
    ui->actionCompare->setEnabled(!comparing);
    ui->actionGenerate->setEnabled(!boardPaneWidget->isGenerating());
    ui->actionRecord->setEnabled(!ui->replay->isRecording());
    ui->actionStop->setEnabled(busy);
    ui->comparePane->setStopEnabled(busy);
    ui->backButton->setEnabled(board->showingOverlay());
}

PuzzleFiles& LabWindow::files() const {
    return *puzzleFiles;
}

bool LabWindow::loadPlugin(const QString& path) {
    return plugins->load(path);
}

void LabWindow::forgetRememberedPlugins() {
    plugins->forget();
}

void LabWindow::saveResultsDialog() {
    puzzleFiles->saveResultsDialog(
        tr("Save the results"), [this](bool json) { return ui->comparePane->resultsText(json); });
}

bool LabWindow::saveResults(const QString& path) {
    return puzzleFiles->saveResults(
        path, [this](bool json) { return ui->comparePane->resultsText(json); });
}

void LabWindow::dragEnterEvent(QDragEnterEvent* event) {
    QString path;
    if (PuzzleFiles::droppedFile(event->mimeData(), &path)) {
        event->acceptProposedAction();
    }
}

void LabWindow::dropEvent(QDropEvent* event) {
    QString path;
    if (PuzzleFiles::droppedFile(event->mimeData(), &path)) {
        event->acceptProposedAction();
        puzzleFiles->openFile(path);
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
    puzzleDocument->loadSettings(settings);
    boardPaneWidget->loadSettings(settings);
    ui->comparePane->loadSettings(settings);
    ui->replay->loadSettings(settings);
    puzzleFiles->loadSettings(settings);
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
    puzzleDocument->saveSettings(settings);
    ui->comparePane->saveSettings(settings);
    boardPaneWidget->saveSettings(settings);
    ui->replay->saveSettings(settings);
    puzzleFiles->saveSettings(settings);
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("splitter"), ui->splitter->saveState());
}
