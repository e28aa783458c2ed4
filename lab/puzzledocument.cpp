// The puzzle being worked on: the board that shows and edits it, where it
// came from, every change of it as a step to undo, and its files.
#include "puzzledocument.h"

#include <QAction>
#include <QFileInfo>
#include <QSettings>
#include <QUndoStack>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <sstream>

#include "boardview.h"
#include "filesave.h"
#include "puzzletext.h"
#include "puzzleundo.h"
#include "stoppablejob.h"

// Keeps the current puzzle in the board view and records changes to it on an undo stack. New,
// pasted and opened puzzles go through replace(), which shows them with apply() and pushes a step;
// edits made on the board arrive through cellEdited(). The applying flag, set by undo(), redo()
// and perform(), keeps the board changes of a running step from being pushed as further steps. A
// file is read by a worker into a shared FileJob, which readDone() picks up once the worker has
// ended.
bool sameBoard(const Sudoku& a, const Sudoku& b) {
    const unsigned int side = a.getDimension();
    // Tested first so that the loops index both tables within range: a 9 x 9 board against a 16 x
    // 16 one is false with no cell compared.
    if (side != b.getDimension()) {
        return false;
    }
    for (unsigned int i = 0; i < side; ++i) {
        for (unsigned int j = 0; j < side; ++j) {
            if (a.getTable().at(i, j) != b.getTable().at(i, j)) {
                return false;
            }
        }
    }
    return true;
}

// A file being read on the worker: its result and how far the read is.
struct PuzzleDocument::FileJob {
    QString path;
    PuzzleFileRead result;
    // Written by the worker while the constructor's timer reads it, hence atomic; result is read
    // only after the worker is done.
    std::atomic<std::int64_t> bytes{0};
};

PuzzleDocument::PuzzleDocument(BoardView* board, QObject* parent)
    : QObject(parent), board(board), edits(new QUndoStack(this)), reader(new StoppableJob(this)) {
    connect(board, &BoardView::cellEdited, this, &PuzzleDocument::cellEdited);
    connect(board, &BoardView::puzzleEdited, this, &PuzzleDocument::changed);
    connect(reader, &StoppableJob::done, this, &PuzzleDocument::readDone);
    readPoll.setInterval(200);
    connect(&readPoll, &QTimer::timeout, this, [this] {
        if (reading) {
            emit readProgress(QFileInfo(reading->path).fileName(), reading->bytes.load());
        }
    });
}

PuzzleDocument::~PuzzleDocument() {
    reader->stop();
}

const Sudoku& PuzzleDocument::puzzle() const {
    return board->puzzle();
}

const QString& PuzzleDocument::source() const {
    return from;
}

bool PuzzleDocument::isModified() const {
    return !edits->isClean();
}

QUndoStack& PuzzleDocument::undoStack() const {
    return *edits;
}

void PuzzleDocument::replace(const Sudoku& puzzle, const QString& source, const QString& action) {
    // A copy, since apply() changes the board's puzzle and the undo step needs the old one.
    const Sudoku before(board->puzzle());
    const QString beforeSource = from;
    apply(puzzle, source);
    // A changed source alone is a step too: the same grid opened from a.txt and then from b.txt
    // can be undone back to a.txt.
    if (!applying && (source != beforeSource || !sameBoard(before, puzzle))) {
        edits->push(new PuzzleChangeCommand(
            action, [this](const Sudoku& shown, const QString& origin) { apply(shown, origin); },
            before, beforeSource, puzzle, source));
    }
}

void PuzzleDocument::apply(const Sudoku& puzzle, const QString& source) {
    emit aboutToReplace(puzzle);
    board->setPuzzle(puzzle);
    // Set before replaced() and changed(), so their slots already see the new source().
    from = source;
    emit replaced();
    emit changed();
}

void PuzzleDocument::cellEdited(int line, int column, unsigned int before, unsigned int after) {
    if (!applying) {
        edits->push(new CellEditCommand(board, line, column, before, after));
    }
}

void PuzzleDocument::undo() {
    // While the step runs, cellEdited() and replace() must push nothing: a push in the middle of
    // an undo would delete the steps still to redo.
    applying = true;
    edits->undo();
    applying = false;
}

void PuzzleDocument::redo() {
    applying = true;
    edits->redo();
    applying = false;
}

void PuzzleDocument::perform(QUndoCommand* command) {
    applying = true;
    // push() takes ownership of the command and runs its redo() at once, so the flag must be up
    // before it.
    edits->push(command);
    applying = false;
}

void PuzzleDocument::forgetHistory() {
    edits->clear();
}

bool PuzzleDocument::loadText(const QString& text, const QString& source, QString* error,
                              bool* more) {
    std::istringstream in(text.toStdString());
    PuzzleReader puzzles(in, source.toStdString());
    PuzzleEntry entry;
    if (!puzzles.next(entry)) {
        *error = tr("%1: no puzzle found").arg(source);
        return false;
    }
    if (!entry.ok()) {
        *error = QString::fromStdString(entry.message());
        return false;
    }
    // Reached only with a good first entry, so a failed paste leaves the board and the history
    // alone.
    replace(*entry.board, source, tr("Paste"));
    PuzzleEntry next;
    *more = puzzles.next(next);
    return true;
}

bool PuzzleDocument::open(const QString& path, QString* error) {
    // Told at once, without opening: a missing file, a FIFO, a device, a huge file.
    const std::string fault = checkPuzzleFile(path.toStdString());
    if (!fault.empty()) {
        *error = QString::fromStdString(fault);
        return false;
    }
    auto job = std::make_shared<FileJob>();
    job->path = path;
    reading = job;
    const std::string file = path.toStdString();
    const std::string name = QFileInfo(path).fileName().toStdString();
    // The lambda shares ownership of the job and holds its own copies of the names, so the worker
    // thread touches no member of this object.
    reader->start([job, file, name](const std::atomic<bool>& stop) {
        job->result = readPuzzleFile(file, name, stop, &job->bytes);
    });
    readPoll.start();
    return true;
}

bool PuzzleDocument::isOpening() const {
    return reader->isRunning();
}

void PuzzleDocument::stopOpening() {
    reader->stop();
}

void PuzzleDocument::readDone() {
    readPoll.stop();
    // The move leaves reading empty, so the poll reports nothing more and a second call returns
    // below.
    const std::shared_ptr<FileJob> job = std::move(reading);
    if (!job) {
        return;
    }
    PuzzleFileRead& read = job->result;
    if (read.stopped || !read.board) {
        emit openFinished(job->path, 0, QString::fromStdString(read.error), read.stopped);
        return;
    }
    const QString name = QFileInfo(job->path).fileName();
    listed = std::move(read.listed);
    replace(*read.board, name, tr("Open %1").arg(name));
    // After replace(), so the clean mark sits on the opened puzzle: one edit makes isModified()
    // true, undoing it makes it false again.
    edits->setClean();
    emit openFinished(job->path, read.puzzles, QString(), false);
}

std::vector<ListedPuzzle> PuzzleDocument::takeListedPuzzles() {
    return std::move(listed);
}

QString PuzzleDocument::save(const QString& path) {
    const QString reason =
        saveFileAtomically(path, QByteArray::fromStdString(formatGrid(board->shownBoard())));
    if (reason.isEmpty()) {
        edits->setClean();
    }
    return reason;
}

namespace {

bool isNewPuzzleSide(unsigned int side) {
    return std::find(std::begin(kNewPuzzleSides), std::end(kNewPuzzleSides), side) !=
           std::end(kNewPuzzleSides);
}

} // namespace

QList<QAction*> PuzzleDocument::createUndoActions(QObject* parent) {
    auto* undo = new QAction(tr("&Undo"), parent);
    undo->setObjectName(QStringLiteral("actionUndo"));
    undo->setShortcut(QKeySequence::Undo);
    undo->setEnabled(false);
    auto* redo = new QAction(tr("&Redo"), parent);
    redo->setObjectName(QStringLiteral("actionRedo"));
    // Ctrl+Shift+Z everywhere, beside the platform's own (Ctrl+Y elsewhere).
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo});
    redo->setEnabled(false);
    // Goes to this class's undo() and redo() rather than the stack's own slots, which would not
    // set applying.
    connect(undo, &QAction::triggered, this, &PuzzleDocument::undo);
    connect(redo, &QAction::triggered, this, &PuzzleDocument::redo);
    connect(edits, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(edits, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(edits, &QUndoStack::undoTextChanged, undo, [undo](const QString& text) {
        undo->setToolTip(text.isEmpty() ? tr("Undo") : tr("Undo: %1").arg(text));
    });
    connect(edits, &QUndoStack::redoTextChanged, redo, [redo](const QString& text) {
        redo->setToolTip(text.isEmpty() ? tr("Redo") : tr("Redo: %1").arg(text));
    });
    return {undo, redo};
}

void PuzzleDocument::newPuzzle(unsigned int side) {
    replace(Sudoku(side), QString(), tr("New puzzle"));
}

void PuzzleDocument::loadSettings(const QSettings& settings) {
    const unsigned int side = settings.value(QStringLiteral("size"), 9).toUInt();
    // A stored 12, or a text that is no number (toUInt gives 0), becomes 9; a stored 16 stays 16.
    newPuzzle(isNewPuzzleSide(side) ? side : 9);
}

void PuzzleDocument::saveSettings(QSettings& settings) const {
    const unsigned int side = puzzle().getDimension();
    // A side outside the list, such as 25, leaves the size stored earlier in place.
    if (isNewPuzzleSide(side)) {
        settings.setValue(QStringLiteral("size"), side);
    }
}
