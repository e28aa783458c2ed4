// The lab's files under attack: saves on a full disk keep the old file and
// say why; opening reads only regular files of bounded size, off the GUI
// thread; a count that runs out of budget says so.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "blindsolver.h"
#include "boardpane.h"
#include "boardview.h"
#include "comparepane.h"
#include "filesave.h"
#include "labwindow.h"
#include "puzzledocument.h"
#include "puzzlefile.h"
#include "puzzlefiles.h"
#include "puzzletext.h"
#include "replaypanel.h"
#include "resultsmodel.h"
#include "setpane.h"
#include "strategypanel.h"
#include "strategyregistry.h"
#include "temporarysettings.h"

namespace {

Sudoku builtIn() {
    Sudoku board(9);
    board.generateGame();
    return board;
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Writes until the file system has no byte left.
void fillUp(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT, 0600);
    QVERIFY(fd >= 0);
    const std::string page(4096, 'x');
    while (::write(fd, page.data(), page.size()) > 0) {
    }
    // The last bytes of a page that did not fit whole.
    while (::write(fd, "x", 1) > 0) {
    }
    ::close(fd);
}

QString statusOf(LabWindow& window) {
    return window.statusBar()->currentMessage();
}

void closeBoxes(LabWindow& window) {
    for (QMessageBox* box : window.findChildren<QMessageBox*>()) {
        box->close();
    }
}

// The blind search that gives up with an exception in its third expansion.
class GivingUpSolver : public BlindSolver {
protected:
    Tree* expandNode(Sudoku* game) override {
        if (++expansions == 3) {
            throw std::runtime_error("gave up in the third expansion");
        }
        return BlindSolver::expandNode(game);
    }

private:
    int expansions = 0;
};

// "throws" cannot even be made; "gives-up" throws in its third expansion.
void registerThrowingStrategies() {
    if (findStrategy("throws") == nullptr) {
        StrategyInfo info{"throws", {}, "Throws", 1000, []() -> std::unique_ptr<Solver> {
                              throw std::runtime_error("no solver today");
                          }};
        QCOMPARE(registerStrategy(std::move(info)), std::string());
    }
    if (findStrategy("gives-up") == nullptr) {
        StrategyInfo info{
            "gives-up", {}, "Gives up", 1000, [] { return std::make_unique<GivingUpSolver>(); }};
        QCOMPARE(registerStrategy(std::move(info)), std::string());
    }
}

enum class Save { Board, ResultsJson, ResultsCsv };

} // namespace

Q_DECLARE_METATYPE(Save)

class LabFilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(testSettings.isValid()); }

    void init() { testSettings.clear(); }

    void cleanup() {
        setSaveFailureAfterBytes(-1);
        if (!mounted.isEmpty()) {
            ::umount2(QFile::encodeName(mounted).constData(), MNT_DETACH);
            mounted.clear();
        }
    }

    // Each save of the lab, on a disk that is full (a real tmpfs when the
    // test may mount one, and the seam that fails a write as ENOSPC does):
    // the old file stays byte for byte, the message names the file and the
    // reason, the status bar does not say "Saved", and once there is room
    // the same save goes through.
    void failedSaveKeepsTheOldFile_data() {
        QTest::addColumn<Save>("save");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("realDisk");
        for (const bool real : {true, false}) {
            const char* how = real ? "tmpfs" : "seam";
            QTest::addRow("board, %s", how) << Save::Board << "board.txt" << real;
            QTest::addRow("results JSON, %s", how) << Save::ResultsJson << "r.json" << real;
            QTest::addRow("results CSV, %s", how) << Save::ResultsCsv << "r.csv" << real;
        }
    }

    void failedSaveKeepsTheOldFile() {
        QFETCH(Save, save);
        QFETCH(QString, name);
        QFETCH(bool, realDisk);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(name);
        if (realDisk) {
            if (::geteuid() != 0) {
                QSKIP("mounting a small tmpfs needs root; the seam rows cover the rest");
            }
            if (::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0,
                        "size=256k") != 0) {
                QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs here: %1")
                                     .arg(QString::fromLocal8Bit(std::strerror(errno)))));
            }
            mounted = dir.path();
        }
        const QByteArray old("the old contents\n");
        QVERIFY(writeBytes(file, old));

        LabWindow window;
        window.show();
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(builtIn())), "b"));
        if (save != Save::Board) {
            auto* panel = window.findChild<StrategyPanel*>(QStringLiteral("strategies"));
            const auto& registry = strategyRegistry();
            for (int row = 0; row < panel->rowCount(); ++row) {
                panel->setChecked(row, registry[row].name == "mrv");
            }
            window.comparePane().startComparison();
            QTRY_VERIFY_WITH_TIMEOUT(!window.comparePane().isComparing(), 60000);
        }
        const auto doSave = [&] {
            return save == Save::Board ? window.files().saveFile(file)
                                       : window.comparePane().saveResults(file);
        };
        QVERIFY(doSave()); // a first save that works: its "Saved" must not stay
        QVERIFY(statusOf(window).startsWith(QStringLiteral("Saved")));
        const QByteArray good = contentsOf(file);
        QVERIFY(writeBytes(file, old));
        if (realDisk) {
            fillUp(dir.filePath(QStringLiteral("filler")));
        } else {
            setSaveFailureAfterBytes(10);
        }

        QVERIFY(!doSave());
        QCOMPARE(contentsOf(file), old);
        QVERIFY2(window.files().lastError().contains(name), qPrintable(window.files().lastError()));
        const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
        QVERIFY2(window.files().lastError().contains(reason),
                 qPrintable(window.files().lastError()));
        QVERIFY2(!statusOf(window).startsWith(QStringLiteral("Saved")),
                 qPrintable(statusOf(window)));
        QVERIFY(statusOf(window).contains(name));
        auto* box = window.findChild<QMessageBox*>();
        QVERIFY(box != nullptr && box->isVisible());
        QCOMPARE(box->text(), window.files().lastError());
        closeBoxes(window);
        // No temporary file is left behind.
        QStringList left = QDir(dir.path()).entryList(QDir::Files);
        left.removeAll(QStringLiteral("filler"));
        QCOMPARE(left, QStringList{name});

        if (realDisk) {
            QVERIFY(QFile::remove(dir.filePath(QStringLiteral("filler"))));
        } else {
            setSaveFailureAfterBytes(-1);
        }
        QVERIFY(doSave());
        QCOMPARE(contentsOf(file), good);
    }

    // A save over something that is not a regular file, or into a folder
    // that takes no file, is refused with the reason: a FIFO or a device
    // node stays what it was instead of being replaced by a file of text.
    void saveKeepsWhatIsThere_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO") << "fifo"
                              << "not a regular file";
        QTest::newRow("link to a FIFO") << "link"
                                        << "not a regular file";
        QTest::newRow("device node of /dev/full") << "device"
                                                  << "not a regular file";
        QTest::newRow("read-only folder")
            << "read-only" << QString::fromLocal8Bit(std::strerror(EROFS));
    }

    void saveKeepsWhatIsThere() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString path = dir.filePath(kind);
        const QByteArray encoded = QFile::encodeName(path);
        // Gone before the folder, which could not be removed over a mount.
        struct Mount {
            QByteArray path;
            ~Mount() {
                if (!path.isEmpty()) {
                    ::umount2(path.constData(), MNT_DETACH);
                }
            }
        } readOnly;
        mode_t type = S_IFIFO;
        if (kind == "fifo") {
            QCOMPARE(::mkfifo(encoded.constData(), 0600), 0);
        } else if (kind == "link") {
            const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("fifo")));
            QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
            QCOMPARE(::symlink(fifo.constData(), encoded.constData()), 0);
        } else if (kind == "device") {
            type = S_IFCHR;
            if (::mknod(encoded.constData(), S_IFCHR | 0600, makedev(1, 7)) != 0) {
                QSKIP(qPrintable(QStringLiteral("cannot make a device node here: %1")
                                     .arg(QString::fromLocal8Bit(std::strerror(errno)))));
            }
        } else {
            type = S_IFREG;
            QVERIFY(QDir(dir.path()).mkdir(kind));
            if (::geteuid() != 0) {
                QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner));
                reason = QString::fromLocal8Bit(std::strerror(EACCES));
            } else if (::mount("tmpfs", encoded.constData(), "tmpfs", MS_RDONLY, "size=64k") != 0) {
                QSKIP(qPrintable(QStringLiteral("cannot mount a read-only tmpfs here: %1")
                                     .arg(QString::fromLocal8Bit(std::strerror(errno)))));
            } else {
                readOnly.path = encoded;
            }
            path = dir.filePath(QStringLiteral("read-only/board.txt"));
        }
        LabWindow window;
        window.show();
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(builtIn())), "b"));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!window.files().saveFile(path));
        QVERIFY(clock.elapsed() < 2000); // nothing waited for a reader of the FIFO
        QVERIFY2(window.files().lastError().startsWith(QDir::toNativeSeparators(path)),
                 qPrintable(window.files().lastError()));
        QVERIFY2(window.files().lastError().contains(reason),
                 qPrintable(window.files().lastError()));
        QVERIFY(statusOf(window).startsWith(QStringLiteral("Not saved")));
        closeBoxes(window);
        struct stat info {};
        if (type == S_IFREG) {
            QVERIFY(!QFileInfo::exists(path));
        } else {
            QCOMPARE(
                ::lstat(QFile::encodeName(dir.filePath(kind == "link" ? "fifo" : kind)).constData(),
                        &info),
                0);
            QCOMPARE(info.st_mode & S_IFMT, type);
        }
    }

    // Files that must not freeze or abort the window: each is refused at
    // once with a message naming it, and the board stays.
    void unreadableFilesAreRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO with no writer") << "fifo"
                                             << "not a regular file";
        QTest::newRow("/dev/zero") << "zero"
                                   << "not a regular file";
        QTest::newRow("1 GB sparse file") << "big"
                                          << "larger than 64 MiB";
        QTest::newRow("folder") << "folder" << QString::fromLocal8Bit(std::strerror(EISDIR));
        QTest::newRow("missing") << "missing" << QString::fromLocal8Bit(std::strerror(ENOENT));
    }

    void unreadableFilesAreRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = kind == "zero" ? QStringLiteral("/dev/zero") : dir.filePath(kind);
        const QByteArray encoded = QFile::encodeName(path);
        if (kind == "fifo") {
            QCOMPARE(::mkfifo(encoded.constData(), 0600), 0);
        } else if (kind == "big") {
            QFile big(path);
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.resize(qint64(1) << 30)); // sparse: no disk space taken
        } else if (kind == "folder") {
            QVERIFY(QDir(dir.path()).mkdir(kind));
        }
        LabWindow window;
        window.show();
        const Sudoku puzzle = builtIn();
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(puzzle)), "b"));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!window.files().openFile(path));
        QVERIFY(clock.elapsed() < 2000);
        QVERIFY(!window.files().isOpening());
        QCOMPARE(window.files().lastError(),
                 QStringLiteral("cannot read '%1': %2").arg(path, reason));
        closeBoxes(window);
        QCOMPARE(formatLine(window.findChild<BoardView*>()->puzzle()), formatLine(puzzle));

        // The worker checks again after opening, without blocking, for a
        // file that changed after the first look.
        if (kind != "missing") {
            std::atomic<bool> stop{false};
            const PuzzleFileRead read = readPuzzleFile(encoded.toStdString(), "x", stop);
            QVERIFY(!read.board);
            QCOMPARE(QString::fromStdString(read.error), window.files().lastError());
        }
    }

    // A good file and the reader's own messages, UTF-16 among them, as
    // quadrel-compare gives them; the read reports every byte it took.
    void filesAreReadOffTheWindow_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error"); // empty: opened
        QTest::addColumn<unsigned int>("puzzles");
        const QByteArray line = QByteArray::fromStdString(formatLine(builtIn())) + '\n';
        QTest::newRow("one puzzle") << line << QString() << 1u;
        QTest::newRow("three puzzles, CRLF")
            << QByteArray(line).replace('\n', "\r\n").repeated(3) << QString() << 3u;
        QByteArray utf16("\xff\xfe");
        for (const char c : line) {
            utf16 += c;
            utf16 += '\0';
        }
        QTest::newRow("UTF-16") << utf16 << "f.txt:1: not text: UTF-16; save it as UTF-8 to read it"
                                << 0u;
        QTest::newRow("empty") << QByteArray() << "f.txt: no puzzle found" << 0u;
        QTest::newRow("comments only")
            << QByteArray("# one\n# two\n") << "f.txt: no puzzle found" << 0u;
    }

    void filesAreReadOffTheWindow() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QFETCH(unsigned int, puzzles);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        QVERIFY(writeBytes(path, bytes));
        std::atomic<bool> stop{false};
        std::atomic<std::int64_t> progress{0};
        const PuzzleFileRead read =
            readPuzzleFile(QFile::encodeName(path).toStdString(), "f.txt", stop, &progress);
        QCOMPARE(progress.load(), std::int64_t(bytes.size()));
        QCOMPARE(QString::fromStdString(read.error), error);
        QCOMPARE(read.puzzles, puzzles);
        QCOMPARE(read.board != nullptr, error.isEmpty());

        LabWindow window;
        window.show();
        QSignalSpy finished(&window.files(), &PuzzleFiles::openFinished);
        QVERIFY(window.files().openFile(path));
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.at(0).at(0).toBool(), error.isEmpty());
        QVERIFY(!window.files().isOpening());
        if (error.isEmpty()) {
            QCOMPARE(window.windowTitle(), QStringLiteral("f.txt — Quadrel Lab"));
            QCOMPARE(window.files().lastError(), QString());
        } else {
            QCOMPARE(window.files().lastError(), error);
            closeBoxes(window);
        }
    }

    // Closing asks first when the board holds a puzzle that would be lost:
    // typed, pasted or generated and not saved since. An untouched file,
    // one of the puzzles of the file opened, a blank board or a saved one
    // closes at once. Cancel keeps the window and the board.
    void closingAsksBeforeLosingAPuzzle_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("asks");
        QTest::newRow("a typed number") << "type" << true;
        QTest::newRow("pasted") << "paste" << true;
        QTest::newRow("generated") << "generate" << true;
        QTest::newRow("opened, untouched") << "open" << false;
        QTest::newRow("opened, then a number typed") << "open type" << true;
        QTest::newRow("typed, then undone") << "open type undo" << false;
        QTest::newRow("typed, then saved") << "type save" << false;
        QTest::newRow("typed, saved, typed again") << "type save type" << true;
        QTest::newRow("another puzzle of the set") << "open next" << false;
        QTest::newRow("a new blank puzzle after a paste") << "paste new" << false;
        QTest::newRow("a result shown over it, then saved") << "paste overlay save" << true;
    }

    void closingAsksBeforeLosingAPuzzle() {
        QFETCH(QString, steps);
        QFETCH(bool, asks);
        QTemporaryDir dir;
        const QString set = dir.filePath(QStringLiteral("set.txt"));
        const std::string line = formatLine(builtIn());
        QVERIFY(writeBytes(set, QByteArray::fromStdString(line + "\n" + line.substr(1) + "0\n")));
        LabWindow window;
        window.show();
        auto* board = window.findChild<BoardView*>(QStringLiteral("board"));
        unsigned int typed = 0;
        for (const QString& step : steps.split(' ')) {
            if (step == "type") {
                typed = typed == 4 ? 5 : 4; // a number the cell does not hold yet
                board->setCurrentCell(0, 1);
                QTest::keyClick(board, Qt::Key(Qt::Key_0 + typed));
                QCOMPARE(board->puzzle().getTable().at(0, 1), typed);
            } else if (step == "paste") {
                QVERIFY(window.files().loadPuzzleText(QString::fromStdString(line), "b"));
            } else if (step == "generate") {
                QSignalSpy done(&window, &LabWindow::generationFinished);
                window.boardPane().startGeneration(30);
                QVERIFY(done.wait(60000));
            } else if (step == "open") {
                QSignalSpy finished(&window.files(), &PuzzleFiles::openFinished);
                QVERIFY(window.files().openFile(set));
                QVERIFY(finished.wait(60000));
            } else if (step == "undo") {
                window.document().undo();
            } else if (step == "save") {
                QVERIFY(window.files().saveFile(dir.filePath(QStringLiteral("saved.txt"))));
            } else if (step == "next") {
                window.setPane().next();
                QCOMPARE(window.setPane().current(), 1);
            } else if (step == "new") {
                window.document().newPuzzle(9);
            } else if (step == "overlay") {
                // A save then writes the result drawn over the puzzle, not it.
                board->showOverlay(Sudoku(9), std::vector<bool>(81, false));
            }
        }
        const Sudoku before(board->puzzle());
        QCOMPARE(window.close(), !asks);
        auto* box = window.findChild<QMessageBox*>(QStringLiteral("unsavedBox"));
        QCOMPARE(box != nullptr, asks);
        if (!asks) {
            return;
        }
        QVERIFY(window.isVisible());
        QVERIFY(box->isVisible());
        QVERIFY(!window.close()); // asked once, not twice
        QCOMPARE(window.findChildren<QMessageBox*>(QStringLiteral("unsavedBox")).size(), 1);
        box->button(QMessageBox::Cancel)->click();
        QTest::qWait(10);
        QVERIFY(window.isVisible());
        QVERIFY(sameBoard(board->puzzle(), before));
        QVERIFY(window.asksBeforeClosing()); // and it asks again next time
    }

    // The answers of that box: Discard closes; Save asks for a file, writes
    // the puzzle there and closes; Save whose file dialog is cancelled stays.
    void closingAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Discard") << "discard" << true;
        QTest::newRow("Save, a file chosen") << "save" << true;
        QTest::newRow("Save, the dialog cancelled") << "save-cancel" << false;
    }

    void closingAnswers() {
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("kept.txt"));
        LabWindow window;
        window.show();
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(builtIn())), "b"));
        // A result over the puzzle: Save writes the puzzle, not it.
        window.findChild<BoardView*>(QStringLiteral("board"))
            ->showOverlay(Sudoku(9), std::vector<bool>(81, false));
        QVERIFY(!window.close());
        auto* box = window.findChild<QMessageBox*>(QStringLiteral("unsavedBox"));
        QVERIFY(box != nullptr);
        bool dialogSeen = false;
        if (answer != "discard") {
            QTimer::singleShot(0, [&] {
                QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                dialogSeen = true;
                if (answer == "save") {
                    dialog->selectFile(file);
                    QMetaObject::invokeMethod(dialog, "accept");
                } else {
                    dialog->reject();
                }
            });
        }
        box->button(answer == "discard" ? QMessageBox::Discard : QMessageBox::Save)->click();
        QTRY_COMPARE(window.isVisible(), !closes);
        QCOMPARE(dialogSeen, answer != "discard");
        if (answer == "save") {
            QCOMPARE(contentsOf(file), QByteArray::fromStdString(formatGrid(builtIn())));
        } else {
            QVERIFY(!QFile::exists(file));
        }
    }

    // A search that throws is a row of its own with the outcome Failed and
    // its reason, in the table, the report and the status bar, which does
    // not say "Comparison done"; the other strategies' rows are whole.
    void failedSearchIsARow() {
        registerThrowingStrategies();
        LabWindow window;
        window.show();
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(builtIn())), "b"));
        auto* panel = window.findChild<StrategyPanel*>(QStringLiteral("strategies"));
        const auto& registry = strategyRegistry();
        for (int row = 0; row < panel->rowCount(); ++row) {
            panel->setChecked(row, registry[row].name == "mrv" || registry[row].name == "throws");
        }
        window.comparePane().startComparison();
        QTRY_VERIFY_WITH_TIMEOUT(!window.comparePane().isComparing(), 60000);
        const auto& rows = window.comparePane().results().rows();
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[0].strategy, std::string("mrv"));
        QCOMPARE(rows[0].outcome, Outcome::Solved);
        const ComparisonRow& failed = rows[1];
        QCOMPARE(failed.strategy, std::string("throws"));
        QCOMPARE(failed.outcome, Outcome::Failed);
        QCOMPARE(failed.message, std::string("no solver today"));
        QCOMPARE(failed.side, 9u);
        QCOMPARE(failed.givens, 30u);
        auto* view = window.findChild<QTableView*>(QStringLiteral("resultsView"));
        const QModelIndex cell = view->model()->index(1, ResultsModel::Status);
        QCOMPARE(cell.data().toString(), QStringLiteral("Failed"));
        QCOMPARE(cell.data(Qt::ToolTipRole).toString(), QStringLiteral("no solver today"));
        QCOMPARE(view->model()->index(1, ResultsModel::Strategy).data().toString(),
                 QStringLiteral("Throws"));
        const QString status = statusOf(window);
        QVERIFY2(!status.contains(QStringLiteral("done")), qPrintable(status));
        QCOMPARE(status, QStringLiteral("Comparison ended; failed: Throws (no solver today)"));
        // The saved report has the row, its outcome code and its message.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("r.json"));
        QVERIFY(window.comparePane().saveResults(file));
        const QJsonObject row = QJsonDocument::fromJson(contentsOf(file))
                                    .object()
                                    .value("rows")
                                    .toArray()
                                    .at(1)
                                    .toObject();
        QCOMPARE(row.value("strategy").toString(), QStringLiteral("throws"));
        QCOMPARE(row.value("outcome").toString(), QStringLiteral("failed"));
        QCOMPARE(row.value("message").toString(), QStringLiteral("no solver today"));
    }

    // The replay of a strategy that throws says why it ends: at once, with
    // nothing recorded, or after the cycles it ran.
    void failedRecordingSaysWhy_data() {
        QTest::addColumn<QString>("strategy");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("shown");
        QTest::newRow("throws when made")
            << "throws" << 0 << "Nothing recorded: Search failed: no solver today";
        QTest::newRow("throws in its third expansion")
            << "gives-up" << 2 << " · Search failed: gave up in the third expansion";
    }

    void failedRecordingSaysWhy() {
        QFETCH(QString, strategy);
        QFETCH(int, steps);
        QFETCH(QString, shown);
        registerThrowingStrategies();
        LabWindow window;
        window.show();
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(builtIn())), "b"));
        auto* replay = window.findChild<ReplayPanel*>();
        QVERIFY(replay != nullptr);
        const StrategyInfo* info = findStrategy(strategy.toStdString());
        QVERIFY(replay->recordStrategy(int(info - strategyRegistry().data())));
        QTRY_VERIFY_WITH_TIMEOUT(!replay->isRecording(), 60000);
        QCOMPARE(replay->stepCount(), steps);
        if (steps > 0) {
            replay->showStep(steps - 1);
        }
        const QString line = replay->findChild<QLabel*>(QStringLiteral("infoLabel"))->text();
        QVERIFY2(line.endsWith(shown), qPrintable(line));
    }

    // A count that spends its node budget does not pass for an answer.
    void countOutOfBudgetSaysUnknown() {
        LabWindow window;
        window.boardPane().setCountBudget(3);
        window.show();
        window.document().newPuzzle(9);
        QTRY_VERIFY_WITH_TIMEOUT(!window.boardPane().isCounting(), 60000);
        QCOMPARE(window.boardPane().summary(),
                 QStringLiteral("Givens: 0 · solutions unknown: the count gave up"));
        // Within the budget, the answer is known again.
        window.boardPane().setCountBudget(1000000);
        QVERIFY(window.files().loadPuzzleText(QString::fromStdString(formatLine(builtIn())), "b"));
        QTRY_VERIFY_WITH_TIMEOUT(!window.boardPane().isCounting(), 60000);
        QCOMPARE(window.boardPane().summary(), QStringLiteral("Givens: 30 · one solution"));
    }

private:
    support::TemporarySettings testSettings{QStringLiteral("quadrel-lab-files-test")};
    QString mounted;
};

QTEST_MAIN(LabFilesTest)
#include "tst_labfiles.moc"
