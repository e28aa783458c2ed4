// Drives the real lab window through a comparison of every strategy on the
// built-in 9x9 puzzle and saves a picture of it, chart included, with the
// first solution found shown over the puzzle; then, when asked, a set
// comparison and a replay with its search tree.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

#include <fstream>

#include "boardpane.h"
#include "comparepane.h"
#include "comparisonrunner.h"
#include "labstartup.h"
#include "labwindow.h"
#include "puzzlefiles.h"
#include "puzzletext.h"
#include "replaypanel.h"
#include "resultsmodel.h"
#include "setpane.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    setLabApplicationNames(app);
    // The picture shows a first start: no settings of the user's are read or kept.
    QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    const QStringList args = QApplication::arguments();
    if (args.size() < 2 || args.size() > 8 || args.size() == 4 || args.size() == 7) {
        QTextStream(stderr) << "usage: quadrel-lab-screenshot <output.png> [<charts.png> "
                               "[<set.png> <puzzles> [<replay.png> [<hint.png> <puzzles>]]]]\n";
        return 2;
    }
    LabWindow window;
    // The smallest window the lab is made for.
    window.resize(1240, 700);
    window.show();
    Sudoku puzzle(9);
    puzzle.generateGame();
    if (!window.files().loadPuzzleText(QString::fromStdString(formatLine(puzzle)),
                                       QStringLiteral("built-in"))) {
        return 1;
    }
    window.comparePane().startComparison();
    // The blind search runs to its limit; everything ends within seconds.
    while (window.comparePane().isComparing() || window.boardPane().isCounting()) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // The final board of the first strategy that solved it, over the puzzle.
    const std::vector<ComparisonRow>& rows = window.comparePane().results().rows();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (rows[k].valid) {
            window.findChild<QTableView*>(QStringLiteral("resultsView"))->selectRow(int(k));
            break;
        }
    }
    // Let the charts lay out their new axes before the picture.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (!window.grab().save(args.at(1))) {
        QTextStream(stderr) << "cannot write " << args.at(1) << "\n";
        return 1;
    }
    if (args.size() >= 3) {
        // The same comparison on the charts tab.
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabs"));
        tabs->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("chartTab")));
        settle.restart();
        while (settle.elapsed() < 500) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        if (!window.grab().save(args.at(2))) {
            QTextStream(stderr) << "cannot write " << args.at(2) << "\n";
            return 1;
        }
    }
    if (args.size() >= 5) {
        // A set comparison of a file of puzzles, its cactus plot shown.
        QSignalSpy opened(&window.files(), &PuzzleFiles::openFinished);
        if (!window.files().openFile(args.at(4)) || !opened.wait(60000) ||
            !opened.at(0).at(0).toBool()) {
            QTextStream(stderr) << "cannot open " << args.at(4) << "\n";
            return 1;
        }
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabs"));
        tabs->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("setPane")));
        window.setPane().startComparison();
        while (window.setPane().isComparing()) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        auto* results = window.findChild<QTabWidget*>(QStringLiteral("setResultTabs"));
        results->setCurrentIndex(1);
        settle.restart();
        while (settle.elapsed() < 500) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        if (!window.grab().save(args.at(3))) {
            QTextStream(stderr) << "cannot write " << args.at(3) << "\n";
            return 1;
        }
    }
    if (args.size() >= 6) {
        // The constraint-checking search of the built-in puzzle, replayed to
        // a cycle deep in its tree.
        if (!window.files().loadPuzzleText(QString::fromStdString(formatLine(puzzle)),
                                           QStringLiteral("built-in"))) {
            return 1;
        }
        auto* replay = window.findChild<ReplayPanel*>(QStringLiteral("replay"));
        replay->setChosenStrategy(
            static_cast<int>(findStrategy("constraint") - strategyRegistry().data()));
        window.startRecording();
        while (replay->isRecording()) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        replay->showStep(replay->stepCount() * 3 / 5);
        settle.restart();
        while (settle.elapsed() < 500) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        if (!window.grab().save(args.at(5))) {
            QTextStream(stderr) << "cannot write " << args.at(5) << "\n";
            return 1;
        }
    }
    if (args.size() == 8) {
        // A hint with pencil marks: the first step of locked candidates on
        // a medium puzzle, after its singles were applied.
        std::ifstream in(args.at(7).toStdString());
        PuzzleReader reader(in, args.at(7).toStdString());
        PuzzleEntry entry;
        if (!reader.next(entry) || !entry.ok()) {
            QTextStream(stderr) << "cannot read " << args.at(7) << "\n";
            return 1;
        }
        window.findChild<QTabWidget*>(QStringLiteral("tabs"))->setCurrentIndex(0);
        window.files().loadPuzzleText(QString::fromStdString(formatLine(*entry.board)),
                                      QFileInfo(args.at(7)).fileName());
        BoardPane& pane = window.boardPane();
        pane.setPencilMarks(true);
        for (int step = 0; step < 200; ++step) {
            pane.requestHint();
            while (pane.isHinting()) {
                QApplication::processEvents(QEventLoop::AllEvents, 50);
            }
            if (!pane.hintShown() || pane.hint().placements.empty()) {
                break;
            }
            pane.applyHint();
        }
        settle.restart();
        while (settle.elapsed() < 500 || pane.isBusy()) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        if (!window.grab().save(args.at(6))) {
            QTextStream(stderr) << "cannot write " << args.at(6) << "\n";
            return 1;
        }
    }
    return 0;
}
