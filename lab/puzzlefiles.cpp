// The lab's files as the user meets them: dialogs, messages and the last folder.
#include "puzzlefiles.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QUrl>

#include <QUndoStack>

#include "boardview.h"
#include "filesave.h"
#include "puzzledocument.h"
#include "puzzletext.h"

// Connects file and clipboard actions to the document and reports their outcome through status
// messages and error boxes. A paste is finished when the call returns, but openFile() only starts
// a read: progress arrives as messages and the result in fileRead(), which ends with
// openFinished(). Writes of boards and results share writeFile(). A successful file read or write
// updates the folder in which the next dialog starts.
PuzzleFiles::PuzzleFiles(PuzzleDocument* document, BoardView* board, QWidget* window)
    : QObject(window), document(document), board(board), window(window) {
    connect(document, &PuzzleDocument::openFinished, this, &PuzzleFiles::fileRead);
    connect(document, &PuzzleDocument::readProgress, this,
            [this](const QString& name, qint64 bytes) {
                emit statusMessage(
                    tr("Reading %1: %2").arg(name, QLocale().formattedDataSize(bytes)), 0);
            });
}

bool PuzzleFiles::loadPuzzleText(const QString& text, const QString& source) {
    QString error;
    bool more = false;
    if (!document->loadText(text, source, &error, &more)) {
        showError(tr("Cannot read the puzzle"), error);
        return false;
    }
    if (more) {
        emit statusMessage(tr("%1 holds more than one puzzle: the first was opened").arg(source),
                           5000);
    }
    return true;
}

bool PuzzleFiles::openFile(const QString& path) {
    QString error;
    // A refusal here is told at once and openFinished() does not follow; true means only that the
    // read has begun.
    if (!document->open(path, &error)) {
        showError(tr("Cannot open the file"), error);
        return false;
    }
    emit busyChanged();
    return true;
}

bool PuzzleFiles::isOpening() const {
    return document->isOpening();
}

void PuzzleFiles::fileRead(const QString& path, unsigned int puzzles, const QString& error,
                           bool stopped) {
    emit busyChanged();
    if (stopped) {
        emit statusMessage(tr("Reading stopped"), 5000);
        emit openFinished(false);
        return;
    }
    // The empty text takes the place of the last progress note, which was sent with a timeout of
    // 0.
    emit statusMessage(QString(), 0);
    if (puzzles == 0) {
        showError(tr("Cannot read the puzzle"), error);
        emit openFinished(false);
        return;
    }
    rememberFolder(path);
    // A file of several puzzles fills the list; one alone leaves it as it was.
    const QString name = QFileInfo(path).fileName();
    if (puzzles > 1) {
        // A directly connected slot can call takeListedPuzzles() during this signal; the call
        // below then drops whatever is left.
        emit severalRead(name, puzzles);
    }
    document->takeListedPuzzles(); // what no list took is not kept
    if (puzzles > 1) {
        emit statusMessage(tr("%1 holds %2 puzzles: the first was opened").arg(name).arg(puzzles),
                           5000);
    }
    emit openFinished(true);
}

bool PuzzleFiles::writeFile(const QString& path, const QByteArray& bytes, const QString& failure) {
    const QString reason = saveFileAtomically(path, bytes);
    const QString shown = QDir::toNativeSeparators(path);
    // An empty reason means success; the folder is remembered only then.
    if (!reason.isEmpty()) {
        emit statusMessage(tr("Not saved: %1").arg(shown), 0);
        showError(failure, tr("%1: %2\nThe file on disk is as it was.").arg(shown, reason));
        return false;
    }
    rememberFolder(path);
    emit statusMessage(tr("Saved %1").arg(shown), 5000);
    return true;
}

bool PuzzleFiles::saveFile(const QString& path) {
    // Asked before writing. With an overlay showing, the saved board need not be the puzzle, so
    // the undo stack's clean mark stays where it was.
    const bool puzzle = !board->showingOverlay();
    if (!writeFile(path, QByteArray::fromStdString(formatGrid(board->shownBoard())),
                   tr("Cannot save the file"))) {
        return false;
    }
    if (puzzle) {
        document->undoStack().setClean();
    }
    return true;
}

bool PuzzleFiles::saveResults(const QString& path,
                              const std::function<QByteArray(bool json)>& text) {
    // The suffix chooses the form: run.JSON asks for JSON, while run.csv or a name with no suffix
    // calls text(false).
    const bool json = path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
    return writeFile(path, text(json), tr("Cannot save the results"));
}

void PuzzleFiles::saveResultsDialog(const QString& title,
                                    const std::function<QByteArray(bool json)>& text) {
    const QString path = askResultsFile(window, title, lastFolder);
    // With no path chosen text is not called, so no results are built for nothing.
    if (!path.isEmpty()) {
        saveResults(path, text);
    }
}

void PuzzleFiles::copyBoard() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(formatLine(board->shownBoard())));
}

void PuzzleFiles::pasteBoard() {
    // Takes the same way as other text, so a clipboard without a puzzle ends in an error box and
    // the board stays.
    loadPuzzleText(QGuiApplication::clipboard()->text(), tr("clipboard"));
}

void PuzzleFiles::openDialog() {
    const QString path =
        QFileDialog::getOpenFileName(window, tr("Open a puzzle"), lastFolder,
                                     tr("Puzzles (*.txt *.sdk *.sudoku);;All files (*)"));
    if (!path.isEmpty()) {
        openFile(path);
    }
}

bool PuzzleFiles::saveDialog() {
    const QString path = QFileDialog::getSaveFileName(window, tr("Save the board"), lastFolder,
                                                      tr("Puzzles (*.txt);;All files (*)"));
    // A cancelled dialog and a failed write both give false; only the failure shows a message.
    return !path.isEmpty() && saveFile(path);
}

bool PuzzleFiles::droppedFile(const QMimeData* data, QString* path) {
    const QList<QUrl> urls = data->urls();
    // Only the first URL counts: of two files dropped together the second is ignored, and path is
    // left untouched on false.
    if (urls.isEmpty() || !urls.first().isLocalFile()) {
        return false;
    }
    *path = urls.first().toLocalFile();
    return true;
}

void PuzzleFiles::showError(const QString& title, const QString& text) {
    // Kept for lastError(), as the box is gone once closed.
    errorText = text;
    // Window-modal and not waited for, so that nothing else stops meanwhile.
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Close, window);
    // open() returns at once, so the box must live on the heap and delete itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

const QString& PuzzleFiles::folder() const {
    return lastFolder;
}

const QString& PuzzleFiles::lastError() const {
    return errorText;
}

void PuzzleFiles::rememberFolder(const QString& path) {
    // For /data/set/x.txt this keeps /data/set; a relative path is made absolute first.
    lastFolder = QFileInfo(path).absolutePath();
}

void PuzzleFiles::loadSettings(const QSettings& settings) {
    lastFolder = settings.value(QStringLiteral("lastFolder")).toString();
}

void PuzzleFiles::saveSettings(QSettings& settings) const {
    settings.setValue(QStringLiteral("lastFolder"), lastFolder);
}
