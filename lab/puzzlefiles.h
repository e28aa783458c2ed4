// The lab's files as the user meets them: Open and Save with their dialogs,
// Copy, Paste and a dropped file, the message boxes that say what went
// wrong, and the folder of the last file.
#ifndef QUADREL_LAB_PUZZLEFILES_H
#define QUADREL_LAB_PUZZLEFILES_H

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class BoardView;
class PuzzleDocument;
class QMimeData;
class QSettings;
class QWidget;

class PuzzleFiles : public QObject {
    Q_OBJECT

public:
    // Reads into and writes from `document`, whose board is `board`; the
    // dialogs and message boxes belong to `window`.
    PuzzleFiles(PuzzleDocument* document, BoardView* board, QWidget* window);

    // Loads the first puzzle of a file, read on a worker thread: only a
    // regular file of at most 64 MiB. False, with a message box, when the
    // file cannot be read at all; otherwise true, and openFinished tells the
    // result. On an error the board stays as it was and a message box gives
    // the file, line and reason.
    bool openFile(const QString& path);
    bool isOpening() const;
    // The same for text from the clipboard or a test; `source` names it.
    bool loadPuzzleText(const QString& text, const QString& source);
    // Writes the board on screen as a grid; the puzzle itself, once
    // written, counts as saved.
    bool saveFile(const QString& path);
    // The one way the lab writes a file: whole or not at all. On failure a
    // message box titled `failure` names the file and the reason.
    bool writeFile(const QString& path, const QByteArray& bytes, const QString& failure);
    // Results through the comparison writers: JSON when the name ends in
    // .json, CSV otherwise; `text` gives the bytes of either.
    bool saveResults(const QString& path, const std::function<QByteArray(bool json)>& text);
    // Asks for a CSV or JSON file in the last folder, then saves there.
    void saveResultsDialog(const QString& title, const std::function<QByteArray(bool json)>& text);

    void openDialog();
    // Asks for a file and saves the board there; false when cancelled or not saved.
    bool saveDialog();
    void copyBoard();
    void pasteBoard();
    // The local file a drag carries, when it carries one (the first URL).
    static bool droppedFile(const QMimeData* data, QString* path);

    // A window-modal warning, not waited for; lastError keeps its text.
    void showError(const QString& title, const QString& text);
    // The folder of the last file opened or saved.
    const QString& folder() const;
    // The last error shown in a message box; empty when none.
    const QString& lastError() const;

    // The last folder, under "lastFolder".
    void loadSettings(const QSettings& settings);
    void saveSettings(QSettings& settings) const;

signals:
    // A file given to openFile has been read: whether its puzzle is shown.
    void openFinished(bool ok);
    // The file read holds `puzzles` puzzles: the document lists them
    // (PuzzleDocument::takeListedPuzzles) until a slot of this takes them.
    void severalRead(const QString& fileName, unsigned int puzzles);
    // A read started or ended.
    void busyChanged();
    // A line for the status bar; an empty text clears it.
    void statusMessage(const QString& text, int timeout);

private:
    void fileRead(const QString& path, unsigned int puzzles, const QString& error, bool stopped);
    void rememberFolder(const QString& path);

    PuzzleDocument* document;
    BoardView* board;
    QWidget* window;
    QString lastFolder;
    QString errorText;
};

#endif
