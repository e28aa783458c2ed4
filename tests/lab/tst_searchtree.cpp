// The search tree of a recorded search: each cycle's parent and place from
// the stack the cycles imply, the layered layout, real searches of every
// strategy, a 20,000-node tree painted, and the replay runner that records.
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "replayrecorder.h"
#include "replayrunner.h"
#include "searchtree.h"
#include "searchtreeview.h"
#include "strategyregistry.h"

namespace {

// One cycle as the search reports it.
struct Cycle {
    unsigned int depth;
    unsigned int children;
    bool solution;
};

// Feeds `cycles` with one board each; the boards do not matter here.
void feed(ReplayRecorder& recorder, const std::vector<Cycle>& cycles) {
    const Sudoku board(4);
    unsigned int n = 0;
    for (const Cycle& c : cycles) {
        recorder.cycle({n++, &board, c.depth, c.children, c.solution});
    }
}

char kindLetter(SearchTree::Kind kind) {
    switch (kind) {
    case SearchTree::Kind::DeadEnd:
        return 'D';
    case SearchTree::Kind::Solution:
        return 'S';
    case SearchTree::Kind::Expanded:
        break;
    }
    return 'E';
}

bool extends(const Sudoku& parent, const Sudoku& child, unsigned int* more) {
    *more = 0;
    const unsigned int n = parent.getDimension();
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            const unsigned int p = parent.getTable().at(i, j);
            const unsigned int c = child.getTable().at(i, j);
            if (p != 0 && p != c) {
                return false;
            }
            *more += p == 0 && c != 0 ? 1 : 0;
        }
    }
    return true;
}

// The layout's promises on any tree: levels in order one unit apart at
// least, parents over their children, every child one level down.
void checkLayout(const SearchTree& tree) {
    int counted = 0;
    for (unsigned int d = 0; d < tree.levels(); ++d) {
        const std::vector<int>& row = tree.levelNodes(d);
        counted += static_cast<int>(row.size());
        for (std::size_t k = 0; k < row.size(); ++k) {
            QCOMPARE(tree.level(row[k]), d);
            QVERIFY(tree.x(row[k]) >= 0 && tree.x(row[k]) <= tree.width());
            if (k > 0) {
                QVERIFY2(tree.x(row[k]) - tree.x(row[k - 1]) >= 1,
                         qPrintable(QStringLiteral("level %1: nodes %2 and %3 overlap")
                                        .arg(d)
                                        .arg(row[k - 1])
                                        .arg(row[k])));
                QVERIFY(tree.spanBegin(row[k]) > tree.spanEnd(row[k - 1]));
            }
        }
    }
    QCOMPARE(counted, tree.size());
    for (int n = 0; n < tree.size(); ++n) {
        const std::vector<int> children = tree.children(n);
        if (children.empty()) {
            continue;
        }
        QVERIFY(tree.x(n) >= tree.x(children.front()) && tree.x(n) <= tree.x(children.back()));
        for (const int c : children) {
            QCOMPARE(tree.parent(c), n);
            QCOMPARE(tree.level(c), tree.level(n) + 1);
        }
    }
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Cycle>)
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(std::vector<unsigned int>)
Q_DECLARE_METATYPE(std::vector<double>)

class SearchTreeTest : public QObject {
    Q_OBJECT

private slots:
    // Small searches whose trees are drawn by hand in the comments.
    void knownTrees_data() {
        QTest::addColumn<std::vector<Cycle>>("cycles");
        QTest::addColumn<std::vector<int>>("parents");
        QTest::addColumn<std::vector<unsigned int>>("pushSlots");
        QTest::addColumn<std::vector<unsigned int>>("levels");
        QTest::addColumn<std::vector<double>>("xs");
        QTest::addColumn<QString>("kinds");

        // 0 pushes a, b, c (slots 0-2); c is popped first: 1. 1 pushes two:
        // its second is popped (2, a dead end), then its first (3), whose one
        // child (4) is a dead end. Then 0's slot 1 (5) solves. Slot 0 of 0
        // is never popped. In push order: 0 -> [5, 1], 1 -> [3, 2], 3 -> [4].
        QTest::newRow("branches, dead ends, a solution")
            << std::vector<Cycle>{{3, 3, false}, {4, 2, false}, {3, 0, false},
                                  {3, 1, false}, {2, 0, false}, {1, 0, true}}
            << std::vector<int>{-1, 0, 1, 1, 3, 0} << std::vector<unsigned int>{0, 2, 1, 0, 0, 1}
            << std::vector<unsigned int>{0, 1, 2, 2, 3, 1}
            << std::vector<double>{0.75, 1.5, 2, 1, 1, 0} << QStringLiteral("EEDEDS");
        // A start that pushed two boards: the first cycle pops the second.
        QTest::newRow("two starting boards")
            << std::vector<Cycle>{{2, 1, false}, {1, 0, false}, {1, 1, false}, {0, 0, false}}
            << std::vector<int>{-1, 0, -1, 2} << std::vector<unsigned int>{1, 0, 0, 0}
            << std::vector<unsigned int>{0, 1, 0, 1} << std::vector<double>{1, 1, 0, 0}
            << QStringLiteral("EDED");
        QTest::newRow("one line down to the solution")
            << std::vector<Cycle>{{1, 1, false}, {1, 1, false}, {0, 0, true}}
            << std::vector<int>{-1, 0, 1} << std::vector<unsigned int>{0, 0, 0}
            << std::vector<unsigned int>{0, 1, 2} << std::vector<double>{0, 0, 0}
            << QStringLiteral("EES");
    }

    void knownTrees() {
        QFETCH(std::vector<Cycle>, cycles);
        QFETCH(std::vector<int>, parents);
        QFETCH(std::vector<unsigned int>, pushSlots);
        QFETCH(std::vector<unsigned int>, levels);
        QFETCH(std::vector<double>, xs);
        QFETCH(QString, kinds);
        ReplayRecorder recorder;
        feed(recorder, cycles);
        QVERIFY(recorder.stackAgrees());
        const std::vector<ReplayStep>& steps = recorder.steps();
        QCOMPARE(steps.size(), cycles.size());
        const SearchTree tree(steps);
        QCOMPARE(tree.size(), int(cycles.size()));
        QString seen;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            QCOMPARE(steps[k].parent, parents[k]);
            QCOMPARE(steps[k].slot, pushSlots[k]);
            QCOMPARE(steps[k].level, levels[k]);
            QCOMPARE(tree.parent(int(k)), parents[k]);
            QCOMPARE(tree.level(int(k)), levels[k]);
            QCOMPARE(tree.x(int(k)), xs[k]);
            seen += QLatin1Char(kindLetter(tree.kind(int(k))));
        }
        QCOMPARE(seen, kinds);
        checkLayout(tree);
        // The tooltip numbers a node as the replay's line numbers its cycle.
        SearchTreeView view;
        view.setTree(std::make_shared<const SearchTree>(steps));
        for (int n = 0; n < tree.size(); ++n) {
            const QString text = view.describe(n);
            const QString level = QStringLiteral(" · level %1").arg(levels[std::size_t(n)]);
            QVERIFY2(text.contains(level), qPrintable(text));
            QVERIFY2(tree.kind(n) == SearchTree::Kind::Solution
                         ? text.startsWith(QStringLiteral("Solution after %1 iterations").arg(n))
                         : text.startsWith(QStringLiteral("Iteration %1 ").arg(n + 1)),
                     qPrintable(text));
            QCOMPARE(text.endsWith(QStringLiteral("dead end")),
                     tree.kind(n) == SearchTree::Kind::DeadEnd);
        }
        // Children in push order: by slot, whatever order they were popped in.
        for (int n = 0; n < tree.size(); ++n) {
            const std::vector<int> children = tree.children(n);
            for (std::size_t k = 1; k < children.size(); ++k) {
                QVERIFY(steps[children[k - 1]].slot < steps[children[k]].slot);
            }
        }
    }

    // A depth that the pops and pushes do not give is noticed, not trusted.
    void disagreeingDepthIsNoticed() {
        ReplayRecorder recorder;
        feed(recorder, {{2, 2, false}, {5, 0, false}});
        QVERIFY(!recorder.stackAgrees());
        // A search that pops more than it pushed still gets a tree.
        ReplayRecorder over;
        feed(over, {{0, 0, false}, {0, 0, false}});
        QVERIFY(!over.stackAgrees());
        QCOMPARE(SearchTree(over.steps()).size(), 2);
    }

    // Every strategy's real search: each node's board is its parent's with
    // more cells filled, siblings have distinct slots among their parent's
    // children, dead ends are leaves and a solution ends the recording.
    void realSearches_data() {
        QTest::addColumn<QString>("strategy");
        for (const StrategyInfo& info : strategyRegistry()) {
            QTest::newRow(info.name.c_str()) << QString::fromStdString(info.name);
        }
    }

    void realSearches() {
        QFETCH(QString, strategy);
        const StrategyInfo* info = findStrategy(strategy.toStdString());
        QVERIFY(info != nullptr);
        Sudoku puzzle(9);
        puzzle.generateGame();
        ReplayRunner runner;
        QSignalSpy finished(&runner, &ReplayRunner::recordingFinished);
        QVERIFY(runner.record(puzzle, *info, info->defaultLimit, 3000));
        QVERIFY(finished.wait(60000));
        const ReplayRecorder& recorded = *runner.recording();
        QVERIFY(recorded.stackAgrees());
        const std::vector<ReplayStep>& steps = recorded.steps();
        QVERIFY(!steps.empty());
        const SearchTree& tree = *runner.tree();
        QCOMPARE(tree.size(), int(steps.size()));
        QCOMPARE(steps.front().parent, -1);
        for (std::size_t k = 1; k < steps.size(); ++k) {
            const int p = steps[k].parent;
            QVERIFY2(p >= 0 && p < int(k), qPrintable(QStringLiteral("cycle %1").arg(k)));
            unsigned int more = 0;
            QVERIFY2(extends(recorded.board(std::size_t(p)), recorded.board(k), &more),
                     qPrintable(QStringLiteral("cycle %1 from %2").arg(k).arg(p)));
            QVERIFY(more >= 1);
            QVERIFY(steps[k].slot < steps[std::size_t(p)].children);
            // The cells the board shows as just filled are those it fills
            // beyond its parent in the tree.
            const Sudoku parent = recorded.board(std::size_t(p));
            const Sudoku child = recorded.board(k);
            const std::vector<bool> filled = recorded.filledFlags(k);
            for (unsigned int c = 0; c < 81; ++c) {
                QCOMPARE(bool(filled[c]), parent.getTable().at(c / 9, c % 9) == 0 &&
                                              child.getTable().at(c / 9, c % 9) != 0);
            }
        }
        for (int n = 0; n < tree.size(); ++n) {
            std::set<unsigned int> slotsSeen;
            for (const int c : tree.children(n)) {
                QVERIFY(slotsSeen.insert(steps[std::size_t(c)].slot).second);
            }
            if (tree.kind(n) == SearchTree::Kind::DeadEnd) {
                QVERIFY(tree.children(n).empty());
            }
            if (tree.kind(n) == SearchTree::Kind::Solution) {
                QCOMPARE(n, tree.size() - 1);
                QCOMPARE(runner.status(), std::string(kStatusSolved));
            }
        }
        checkLayout(tree);
    }

    // The recording cut at 20,000 cycles: laid out without overlap, and
    // painted with one mark per pixel column and kind, not one per node.
    void twentyThousandNodes() {
        Sudoku puzzle(9);
        puzzle.generateGame();
        ReplayRunner runner;
        QSignalSpy finished(&runner, &ReplayRunner::recordingFinished);
        QSignalSpy progressed(&runner, &ReplayRunner::recordingProgressed);
        QVERIFY(runner.record(puzzle, *findStrategy("blind"), 1000000));
        QVERIFY(finished.wait(60000));
        QCOMPARE(runner.stepCount(), 20000);
        // The last figure before the end is the recording's length.
        QVERIFY(!progressed.isEmpty());
        QCOMPARE(progressed.last().at(0).toInt(), 20000);
        QVERIFY(runner.recording()->isFull());
        const std::shared_ptr<const SearchTree> tree = runner.tree();
        QCOMPARE(tree->size(), 20000);
        QVERIFY(tree->levels() > 10);
        QVERIFY(tree->width() > 1000);
        checkLayout(*tree);

        SearchTreeView view;
        view.resize(800, 400);
        view.setTree(tree);
        const int last = tree->size() - 1;
        view.setCurrent(last);
        const QImage fitted = view.grab().toImage();
        QVERIFY(view.paintedMarks() > 0);
        // Each level holds at most one mark per pixel column and kind.
        QVERIFY2(view.paintedMarks() <= int(tree->levels()) * (800 + 1) * 6,
                 qPrintable(QString::number(view.paintedMarks())));
        QVERIFY(view.paintedMarks() < tree->size());
        const QPoint at = view.nodePosition(last).toPoint();
        QVERIFY(view.rect().contains(at));
        QCOMPARE(fitted.pixelColor(at), SearchTreeView::pathColour());
        // The whole tree is in the view.
        for (const int n : {0, last, tree->levelNodes(tree->levels() - 1).front()}) {
            QVERIFY(view.rect().contains(view.nodePosition(n).toPoint()));
        }

        // Zoomed in, only the nodes near the current one are drawn, each
        // one its own mark, and a node is found where it is drawn.
        for (int k = 0; k < 30; ++k) {
            view.zoomIn();
        }
        QVERIFY(view.scaleX() > 20);
        QVERIFY(view.rect().contains(view.nodePosition(last).toPoint()));
        view.grab();
        QVERIFY(view.paintedMarks() > 0 && view.paintedMarks() < 2000);
        const std::vector<int> path = tree->pathTo(last);
        const int near = path[path.size() - 2];
        QCOMPARE(view.nodeAt(view.nodePosition(last)), last);
        if (view.rect().contains(view.nodePosition(near).toPoint())) {
            QCOMPARE(view.nodeAt(view.nodePosition(near)), near);
        }
        QCOMPARE(view.nodeAt(view.nodePosition(last) + QPointF(0, view.scaleY() / 2)), -1);
        view.fit();
        view.grab();
        QCOMPARE(view.paintedMarks() > 0, true);
        QVERIFY(view.rect().contains(view.nodePosition(0).toPoint()));
    }

    // The wheel zooms about the cursor, a drag moves the tree with the
    // mouse, the keys zoom and fit, and the scales stay within bounds.
    void zoomAndPan() {
        ReplayRecorder recorder;
        feed(recorder, {{3, 3, false},
                        {4, 2, false},
                        {3, 0, false},
                        {3, 1, false},
                        {2, 0, false},
                        {1, 0, true}});
        SearchTreeView view;
        view.resize(120, 300); // narrow, so that the fit is not the closest zoom
        view.setTree(std::make_shared<const SearchTree>(recorder.steps()));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const double fittedX = view.scaleX();
        const QPointF node = view.nodePosition(3);
        QWheelEvent wheel(node, view.mapToGlobal(node), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &wheel);
        QVERIFY(view.scaleX() > fittedX);
        QVERIFY((view.nodePosition(3) - node).manhattanLength() < 0.5);

        const QPointF before = view.nodePosition(4);
        const QPoint from(60, 150);
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(&view, from + QPoint(30, 20));
        QTest::mouseMove(&view, from + QPoint(50, -10));
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, from + QPoint(50, -10));
        QCOMPARE(view.nodePosition(4), before + QPointF(50, -10));

        QTest::keyClick(&view, Qt::Key_0);
        QCOMPARE(view.scaleX(), fittedX);
        for (int k = 0; k < 100; ++k) {
            QTest::keyClick(&view, Qt::Key_Plus);
        }
        QCOMPARE(view.scaleX(), 80.0);
        for (int k = 0; k < 100; ++k) {
            QTest::keyClick(&view, Qt::Key_Minus);
        }
        QVERIFY(view.scaleX() > 0 && view.scaleX() < fittedX);
        // However far out, a fit shows every node again.
        view.fit();
        for (int n = 0; n < view.tree()->size(); ++n) {
            QVERIFY(view.rect().contains(view.nodePosition(n).toPoint()));
        }
    }

    // Stop ends the recording: what it holds is kept, and the search ends
    // interrupted.
    void stopKeepsWhatWasRecorded() {
        Sudoku puzzle(9);
        puzzle.generateGame();
        ReplayRunner runner;
        QSignalSpy finished(&runner, &ReplayRunner::recordingFinished);
        // Room and iterations for far more than the test waits for.
        const std::size_t room = 5000000;
        QVERIFY(runner.record(puzzle, *findStrategy("blind"), 100000000, room));
        QVERIFY(runner.isRecording());
        QVERIFY(runner.recordedPuzzle() == nullptr);
        // A second request while one runs is refused.
        QVERIFY(!runner.record(puzzle, *findStrategy("blind"), 1000000));
        runner.stop();
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.count(), 1);
        QVERIFY(!runner.isRecording());
        QCOMPARE(runner.status(), std::string(kStatusInterrupted));
        QVERIFY(runner.stepCount() >= 1 && std::size_t(runner.stepCount()) < room);
        QVERIFY(!runner.recording()->isFull());
        QCOMPARE(runner.tree()->size(), runner.stepCount());
        QVERIFY(runner.recordedPuzzle() != nullptr);
        QCOMPARE(runner.currentStep(), -1);
        // Steps move within the recording; a stale one does not move.
        QSignalSpy moved(&runner, &ReplayRunner::currentStepChanged);
        QVERIFY(runner.setCurrentStep(runner.stepCount() + 5));
        QCOMPARE(runner.currentStep(), runner.stepCount() - 1);
        QVERIFY(runner.setCurrentStep(-3));
        QCOMPARE(runner.currentStep(), 0);
        runner.setStale(true);
        QVERIFY(!runner.setCurrentStep(0));
        QCOMPARE(moved.count(), 2);
    }
};

QTEST_MAIN(SearchTreeTest)
#include "tst_searchtree.moc"
