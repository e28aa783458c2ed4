// The lab's puzzle document: its source, its steps to undo and whether it
// has changed since it was opened or saved.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <functional>

#include "boardview.h"
#include "filesave.h"
#include "puzzledocument.h"
#include "puzzletext.h"

namespace {

QString line(const Sudoku& board) {
    return QString::fromStdString(formatLine(board));
}

} // namespace

class PuzzleDocumentTest : public QObject {
    Q_OBJECT

private slots:
    // A step for each change, none for the same board from the same source;
    // undo and redo walk them with the source; open and save mark the
    // document unmodified, a failed save does not.
    void stepsAndModifiedState() {
        BoardView board;
        PuzzleDocument document(&board);
        QSignalSpy replaced(&document, &PuzzleDocument::replaced);
        QVERIFY(!document.isModified());
        Sudoku first(4);
        first(0, 0) = 1;
        QString error;
        bool more = true;
        QVERIFY(document.loadText(line(first), QStringLiteral("clipboard"), &error, &more));
        QVERIFY(!more);
        QCOMPARE(document.source(), QStringLiteral("clipboard"));
        QCOMPARE(document.undoStack().count(), 1);
        QCOMPARE(replaced.count(), 1);
        document.replace(first, QStringLiteral("clipboard"), QStringLiteral("again"));
        QCOMPARE(document.undoStack().count(), 1); // nothing changed: no step
        QVERIFY(board.setCell(1, 1, 3));
        QCOMPARE(document.undoStack().count(), 2);
        QVERIFY(document.isModified());

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("p.txt"));
        setSaveFailureAfterBytes(0);
        QVERIFY(!document.save(file).isEmpty());
        setSaveFailureAfterBytes(-1);
        QVERIFY(document.isModified());
        QCOMPARE(document.save(file), QString());
        QVERIFY(!document.isModified());

        document.undo(); // the typed 3
        QCOMPARE(board.puzzle().getTable().at(1, 1), 0u);
        QVERIFY(document.isModified());
        document.undo(); // the paste
        QCOMPARE(board.puzzle().getDimension(), 9u);
        QCOMPARE(document.source(), QString());
        document.redo();
        QCOMPARE(line(board.puzzle()), line(first));
        QCOMPARE(document.source(), QStringLiteral("clipboard"));

        QVERIFY(
            !document.loadText(QStringLiteral("# nothing"), QStringLiteral("x"), &error, &more));
        QCOMPARE(error, QStringLiteral("x: no puzzle found"));
        QCOMPARE(line(board.puzzle()), line(first));

        // Opening: the saved board, unmodified, its name as the source.
        QSignalSpy opened(&document, &PuzzleDocument::openFinished);
        QVERIFY(document.open(file, &error));
        QVERIFY(opened.wait(30000));
        QCOMPARE(opened.at(0).at(1).toUInt(), 1u);
        QCOMPARE(document.source(), QStringLiteral("p.txt"));
        QVERIFY(!document.isModified());
        QCOMPARE(board.puzzle().getTable().at(1, 1), 3u);
    }

    // The parts that follow the puzzle (results, replay, set list) hear of
    // every change once: a typed number, a new puzzle, a paste, undo and
    // redo of each; a new puzzle after the window heard of it (replaced).
    void changedOncePerChange() {
        BoardView board;
        PuzzleDocument document(&board);
        QStringList heard;
        connect(&document, &PuzzleDocument::replaced, this,
                [&heard] { heard << QStringLiteral("replaced"); });
        connect(&document, &PuzzleDocument::changed, this,
                [&heard] { heard << QStringLiteral("changed"); });
        const QStringList edit = {QStringLiteral("changed")};
        const QStringList shown = {QStringLiteral("replaced"), QStringLiteral("changed")};
        auto after = [&heard](const std::function<void()>& action) {
            heard.clear();
            action();
            return heard;
        };
        QCOMPARE(after([&] { QVERIFY(board.setCell(0, 0, 5)); }), edit);
        QCOMPARE(after([&] { document.undo(); }), edit);
        QCOMPARE(after([&] { document.redo(); }), edit);
        QCOMPARE(after([&] { document.newPuzzle(4); }), shown);
        QCOMPARE(board.puzzle().getDimension(), 4u);
        QString error;
        bool more = false;
        QCOMPARE(after([&] {
                     QVERIFY(document.loadText(QStringLiteral("1..."
                                                              "...."
                                                              "...."
                                                              "...."),
                                               QStringLiteral("c"), &error, &more));
                 }),
                 shown);
        QCOMPARE(after([&] { document.undo(); }), shown);
        QCOMPARE(board.puzzle().getTable().at(0, 0), 0u);
        QCOMPARE(after([&] { document.redo(); }), shown);
        QCOMPARE(board.puzzle().getTable().at(0, 0), 1u);
    }
};

QTEST_MAIN(PuzzleDocumentTest)
#include "tst_puzzledocument.moc"
