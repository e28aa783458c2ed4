// The main window of quadrel-lab: its parts laid out, its menus, and the
// wiring between them.
#include "labwindow.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>

#include "boardpane.h"
#include "boardview.h"
#include "comparepane.h"
#include "labhelp.h"
#include "labmenus.h"
#include "pluginmenu.h"
#include "puzzledocument.h"
#include "puzzlefiles.h"
#include "replaypanel.h"
#include "resultschart.h"
#include "setpane.h"
#include "ui_labwindow.h"

namespace {

// The board and the tabs (compare, charts, replay) at the first start: at
// 1240 pixels wide the results table fits without scrolling and a 16 x 16
// board stays legible.
const QList<int> kPaneSizes = {540, 680};

} // namespace

// The order of the steps matters. The parts come first, because the help, the menus and the
// connections take pointers to them; the menus come before setUpActions and setUpStatus, which
// both call menus->plugins(). Settings are loaded once everything is connected, so what the parts
// report while loading reaches the window. The last steps then start from the loaded board.
LabWindow::LabWindow(QWidget* parent) : QMainWindow(parent), ui(new Ui::LabWindow) {
    ui->setupUi(this);
    // Without this the window gets no drag events, and dragEnterEvent and dropEvent would not run.
    setAcceptDrops(true);
    setUpParts();
    connect(new LabHelp(this), &LabHelp::failed, puzzleFiles, &PuzzleFiles::showError);
    menus =
        new LabMenus(this, *ui, puzzleDocument, boardPaneWidget, ui->comparePane, setPaneWidget);
    setUpActions();
    setUpStatus();

    loadSettings();
    puzzleDocument->forgetHistory(); // the board of the last session is no step to undo
    boardPaneWidget->restartCount();
    updateActions();
    board->setFocus();
}

// Repeats what closeEvent does, for a window destroyed without being closed. The form and the
// child widgets still exist while this body runs; they go only after it.
LabWindow::~LabWindow() {
    saveSettings();
    stopAll();
}

// The parts, each told of the others it works with, in their places.
void LabWindow::setUpParts() {
    boardPaneWidget = ui->boardPane;
    board = boardPaneWidget->board();
    // The document is built on the pane's board and then handed back to the pane, so the pane
    // works without a document until the next line.
    puzzleDocument = new PuzzleDocument(board, this);
    boardPaneWidget->setDocument(puzzleDocument);
    ui->sizeRow->addWidget(boardPaneWidget->generationControls());
    boardPaneWidget->attachSizeBox(ui->sizeBox);
    puzzleFiles = new PuzzleFiles(puzzleDocument, board, this);
    // Equal factors make the panes share the change in width when the window is resized.
    for (int k = 0; k < ui->splitter->count(); ++k) {
        ui->splitter->setStretchFactor(k, 1);
    }
    ui->splitter->setSizes(kPaneSizes);

    ComparePane* compare = ui->comparePane;
    compare->attach(board, puzzleDocument, puzzleFiles);
    ui->chartTabLayout->addWidget(compare->chart());
    ui->replay->attach(puzzleDocument, compare);

    // The puzzles of a file of several: a tab beside the board, shown only then.
    setPaneWidget = new SetPane(this);
    setPaneWidget->setObjectName(QStringLiteral("setPane"));
    setPaneWidget->attach(puzzleDocument, compare, puzzleFiles);
    ui->tabs->addTab(setPaneWidget, tr("Puzzles"));
    // The tab is looked up by its widget, not by a stored index, here and where puzzlesListed
    // shows it, so the order of the tabs may change.
    ui->tabs->setTabVisible(ui->tabs->indexOf(setPaneWidget), false);
}

void LabWindow::setUpActions() {
    // New and Clear share this step: both ask for a new puzzle of the side now on the board.
    auto newPuzzle = [this] { puzzleDocument->newPuzzle(side()); };
    connect(ui->actionNew, &QAction::triggered, this, newPuzzle);
    connect(ui->actionOpen, &QAction::triggered, puzzleFiles, &PuzzleFiles::openDialog);
    connect(ui->actionSaveAs, &QAction::triggered, puzzleFiles, &PuzzleFiles::saveDialog);
    connect(ui->actionQuit, &QAction::triggered, this, &QWidget::close);
    connect(ui->actionCopy, &QAction::triggered, puzzleFiles, &PuzzleFiles::copyBoard);
    connect(ui->actionPaste, &QAction::triggered, puzzleFiles, &PuzzleFiles::pasteBoard);
    connect(ui->actionClear, &QAction::triggered, this, newPuzzle);
    connect(ui->actionGenerate, &QAction::triggered, boardPaneWidget, &BoardPane::generate);
    connect(ui->actionCompare, &QAction::triggered, ui->comparePane, &ComparePane::startComparison);
    connect(ui->actionRecord, &QAction::triggered, this, &LabWindow::startRecording);
    connect(ui->actionStop, &QAction::triggered, this, &LabWindow::stopAll);
    // Going through the action gives the pane's stop button the same path as the menu, and a
    // disabled Stop action ignores the trigger.
    connect(ui->comparePane, &ComparePane::stopRequested, ui->actionStop, &QAction::trigger);
    connect(ui->backButton, &QPushButton::clicked, this, &LabWindow::backToPuzzle);
    // A hint is about the puzzle: a result or replayed board over it goes.
    connect(boardPaneWidget->hintAction(), &QAction::triggered, this, [this] {
        if (board->showingOverlay()) {
            backToPuzzle();
        }
    });

    PluginMenu& plugins = menus->plugins();
    // The function is kept and asks for the state when it is called, not now. Loading adds to the
    // strategy registry, which must not grow while a search reads it.
    plugins.mayLoad = [this] {
        return !ui->comparePane->isComparing() && !ui->replay->isRecording();
    };
    plugins.folder = [this] { return puzzleFiles->folder(); };
    // Both panes hold a list of strategies of their own, so each has to be told.
    connect(&plugins, &PluginMenu::strategiesAdded, this, [this] {
        ui->comparePane->addNewStrategies();
        ui->replay->addNewStrategies();
    });
    connect(&plugins, &PluginMenu::failed, puzzleFiles, &PuzzleFiles::showError);
}

// What the parts report: the status bar, the actions that may run, the
// title, and results that belong to another puzzle.
void LabWindow::setUpStatus() {
    // The parts share one status bar, where a new message replaces the one before it.
    QStatusBar* status = statusBar();
    connect(boardPaneWidget, &BoardPane::statusMessage, status, &QStatusBar::showMessage);
    connect(puzzleFiles, &PuzzleFiles::statusMessage, status, &QStatusBar::showMessage);
    connect(ui->comparePane, &ComparePane::statusMessage, status, &QStatusBar::showMessage);
    connect(setPaneWidget, &SetPane::statusMessage, status, &QStatusBar::showMessage);
    connect(&menus->plugins(), &PluginMenu::statusMessage, status, &QStatusBar::showMessage);

    // updateActions reads each state afresh and takes no arguments, so signals with different
    // meanings can all lead to it. A part with a new kind of long work needs a connection here as
    // well as a term in updateActions.
    connect(boardPaneWidget, &BoardPane::busyChanged, this, &LabWindow::updateActions);
    connect(puzzleFiles, &PuzzleFiles::busyChanged, this, &LabWindow::updateActions);
    connect(ui->comparePane, &ComparePane::stateChanged, this, &LabWindow::updateActions);
    connect(setPaneWidget, &SetPane::busyChanged, this, &LabWindow::updateActions);
    connect(ui->replay, &ReplayPanel::recordingStarted, this, &LabWindow::updateActions);
    connect(boardPaneWidget, &BoardPane::summaryChanged, this, &LabWindow::summaryChanged);
    connect(boardPaneWidget, &BoardPane::generationFinished, this, &LabWindow::generationFinished);

    connect(puzzleDocument, &PuzzleDocument::aboutToReplace, ui->comparePane,
            &ComparePane::clearSelection);
    connect(puzzleDocument, &PuzzleDocument::replaced, this, &LabWindow::updateTitle);
    connect(setPaneWidget, &SetPane::boardChosen, puzzleDocument, &PuzzleDocument::replace);
    connect(setPaneWidget, &SetPane::puzzlesListed, this,
            [this] { ui->tabs->setTabVisible(ui->tabs->indexOf(setPaneWidget), true); });
    connect(ui->replay, &ReplayPanel::aboutToRecord, this,
            [this] { ui->tabs->setCurrentWidget(ui->replayTab); });
    connect(ui->replay, &ReplayPanel::stepShown, this,
            [this](const Sudoku& step, const std::vector<bool>& filled) {
                // A stale replay must not draw its steps over the board, so its step is dropped
                // before anything changes.
                if (ui->replay->isStale()) {
                    return;
                }
                // The selection is cleared before the step is drawn, so that what the clearing
                // sets off cannot wipe the step.
                ui->comparePane->clearSelection();
                board->showOverlay(step, filled);
                updateActions();
            });
    connect(ui->replay, &ReplayPanel::recordingFinished, this, [this] {
        ui->comparePane->puzzleChanged();
        updateActions();
    });
}

void LabWindow::updateTitle() {
    const QString name = tr("Quadrel Lab");
    const QString& source = puzzleDocument->source();
    // Both values are filled in by one arg call, so a "%2" inside a file name is left as it is. A
    // source of a.txt gives "a.txt — Quadrel Lab"; an empty one gives the name alone.
    setWindowTitle(source.isEmpty() ? name : QStringLiteral("%1 — %2").arg(source, name));
}

// Takes away whatever is drawn over the puzzle, be it a chosen result or a replayed step. The
// selection goes too, or the compare pane would still mark a result that the board no longer
// shows.
void LabWindow::backToPuzzle() {
    ui->comparePane->clearSelection();
    board->clearOverlay();
    updateActions();
}

void LabWindow::startRecording() {
    ui->replay->recordStrategy(ui->replay->chosenStrategy());
}

// Each part is told to stop without a check whether it is at work, so their stop methods must
// accept being called when idle. The Stop action, closeEvent and the destructor all come here,
// which means it can run twice in one shutdown.
void LabWindow::stopAll() {
    ui->comparePane->stop();
    puzzleDocument->stopOpening();
    setPaneWidget->stop();
    boardPaneWidget->stop();
    ui->replay->stop();
    updateActions();
}

// Compare, Generate and Record are each disabled by their own work only: during a generation,
// Compare stays enabled. Stop is enabled while at least one kind of work runs, including the
// opening of a file and the comparison over a set.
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

unsigned int LabWindow::side() const {
    return board->puzzle().getDimension();
}

BoardPane& LabWindow::boardPane() const {
    return *boardPaneWidget;
}

ComparePane& LabWindow::comparePane() const {
    return *ui->comparePane;
}

SetPane& LabWindow::setPane() const {
    return *setPaneWidget;
}

PuzzleDocument& LabWindow::document() const {
    return *puzzleDocument;
}

PuzzleFiles& LabWindow::files() const {
    return *puzzleFiles;
}

// Usable only once the constructor has made the menus.
PluginMenu& LabWindow::plugins() const {
    return menus->plugins();
}

// Qt delivers the drop only if the drag was accepted here. The path is found just to decide that;
// dropEvent works it out again from its own data.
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

// Changes count only when no puzzle of a set is current, which current() tells by an index of 0 or
// more. The scan then ends at the first filled cell, so a 9 x 9 board is read through all 81 cells
// only when the first 80 are blank.
bool LabWindow::hasUnsavedPuzzle() const {
    if (!puzzleDocument->isModified() || setPaneWidget->current() >= 0) {
        return false;
    }
    const Sudoku& puzzle = puzzleDocument->puzzle();
    const unsigned int n = puzzle.getDimension();
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            if (puzzle.getTable().at(i, j) != 0) {
                return true;
            }
        }
    }
    return false; // a blank board loses nothing
}

// closeConfirmed is set by the answer in askBeforeClosing; it lets the second close through
// although the puzzle may still count as unsaved after Discard.
bool LabWindow::asksBeforeClosing() const {
    return !closeConfirmed && hasUnsavedPuzzle();
}

// The question spans two closes. closeEvent refuses the first one and calls this, which returns as
// soon as the box is open; the answer arrives later in the finished handler, which closes the
// window again if the user agreed. The object name is how a second attempt finds the box that is
// already open.
void LabWindow::askBeforeClosing() {
    if (findChild<QMessageBox*>(QStringLiteral("unsavedBox")) != nullptr) {
        return; // asked already
    }
    auto* box =
        new QMessageBox(QMessageBox::Warning, tr("Unsaved puzzle"),
                        tr("The puzzle on the board has changes that are not saved."),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box->setObjectName(QStringLiteral("unsavedBox"));
    box->setInformativeText(tr("Save it before closing?"));
    box->setDefaultButton(QMessageBox::Save);
    // The box deletes itself when closed, so after Cancel the search by name finds nothing and the
    // next close asks again.
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this, box] {
        const QMessageBox::StandardButton answer = box->standardButton(box->clickedButton());
        if (answer == QMessageBox::Save) {
            backToPuzzle(); // the puzzle is saved, not a result drawn over it
            // A save that did not happen leaves closeConfirmed false and the window open, so the
            // puzzle is kept.
            if (!puzzleFiles->saveDialog()) {
                return;
            }
        } else if (answer != QMessageBox::Discard) {
            // Cancel, or dismissing the box in another way, ends here and nothing changes.
            return;
        }
        closeConfirmed = true;
        // Queued, so that the close runs from the event loop after the box has finished its own
        // closing, not inside its signal. The flag above must be set first, or closeEvent would
        // ask once more.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    });
    box->open();
}

void LabWindow::closeEvent(QCloseEvent* event) {
    // Nothing typed, pasted or generated is lost without a word.
    if (asksBeforeClosing()) {
        event->ignore();
        askBeforeClosing();
        return;
    }
    // The settings are written before the work is stopped, and only on a close that goes ahead; a
    // refused close has returned above and leaves running work alone.
    saveSettings();
    stopAll();
    QMainWindow::closeEvent(event);
}

void LabWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The title is built from the document's source, so it has to be set again after the form
        // has rewritten its own texts.
        updateTitle();
        if (menus != nullptr) {
            menus->retranslate();
        }
    }
    QMainWindow::changeEvent(event);
}

// Each part keeps its own keys; the window its size and the split.
void LabWindow::loadSettings() {
    QSettings settings;
    puzzleDocument->loadSettings(settings);
    boardPaneWidget->loadSettings(settings);
    ui->comparePane->loadSettings(settings);
    ui->replay->loadSettings(settings);
    puzzleFiles->loadSettings(settings);
    // At the first start there is no saved value; the window then keeps the form's size, and the
    // splitter the sizes given in setUpParts.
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

// The two keys written at the end must match those read in loadSettings. The parts share this one
// settings object, so their own keys must differ from these and from each other's.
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
