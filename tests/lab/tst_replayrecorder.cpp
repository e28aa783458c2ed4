// The replay recorder: each cycle's board and figures, the cell a board
// filled relative to its parent (not merely to the board before it), and the
// end of the recording at its capacity.
#include <QTest>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "replayrecorder.h"

namespace {

// A 4x4 board from 16 characters, '.' empty.
Sudoku board(const char* cells) {
    Sudoku b(4);
    for (unsigned int k = 0; k < 16; ++k) {
        b(k / 4, k % 4) = cells[k] == '.' ? 0 : static_cast<unsigned int>(cells[k] - '0');
    }
    return b;
}

// A board of any side from its cells in reading order, '.' empty, '1'-'9'
// and 'A'-'G' for 1 to 16.
Sudoku boardOf(unsigned int side, const std::string& cells) {
    Sudoku b(side);
    for (unsigned int k = 0; k < side * side && k < cells.size(); ++k) {
        const char c = cells[k];
        b(k / side, k % side) = c == '.'   ? 0u
                                : c <= '9' ? static_cast<unsigned int>(c - '0')
                                           : static_cast<unsigned int>(c - 'A' + 10);
    }
    return b;
}

bool sameCells(const Sudoku& a, const Sudoku& b) {
    const unsigned int n = a.getDimension();
    if (n != b.getDimension()) {
        return false;
    }
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            if (a.getTable().at(i, j) != b.getTable().at(i, j)) {
                return false;
            }
        }
    }
    return true;
}

void feed(ReplayRecorder& recorder, const std::vector<std::string>& boards) {
    unsigned int n = 0;
    for (const std::string& cells : boards) {
        const Sudoku b = board(cells.c_str());
        recorder.cycle({n, &b, n + 1, 2, false});
        ++n;
    }
}

} // namespace

Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(std::vector<int>)

class ReplayRecorderTest : public QObject {
    Q_OBJECT

private slots:
    void filledCells_data() {
        QTest::addColumn<std::vector<std::string>>("boards"); // popped, in order
        QTest::addColumn<std::vector<int>>("filled");         // of the last board

        QTest::newRow("first board: nothing")
            << std::vector<std::string>{"1..............."} << std::vector<int>{};
        QTest::newRow("a child") << std::vector<std::string>{"1...............", "12.............."}
                                 << std::vector<int>{1};
        // After a dead end deeper down, the next board is a sibling: its
        // parent is the first board, not the dead end just before it.
        QTest::newRow("back from a dead end")
            << std::vector<std::string>{"................", "1...............", "12..............",
                                        "123.............", "2..............."}
            << std::vector<int>{0};
        QTest::newRow("back two levels, then down")
            << std::vector<std::string>{"................", "1...............", "12..............",
                                        "13..............", "134.............", "2...............",
                                        "21.............."}
            << std::vector<int>{1};
        // A strategy that fills several cells at once marks them all.
        QTest::newRow("several cells at once")
            << std::vector<std::string>{"1...............", "1.3..........4.2"}
            << std::vector<int>{2, 13, 15};
    }

    void filledCells() {
        QFETCH(std::vector<std::string>, boards);
        QFETCH(std::vector<int>, filled);
        ReplayRecorder recorder;
        feed(recorder, boards);
        QCOMPARE(recorder.steps().size(), boards.size());
        const std::size_t last = boards.size() - 1;
        std::vector<bool> want(16, false);
        for (int k : filled) {
            want[k] = true;
        }
        QCOMPARE(recorder.filledFlags(last), want);
        // Every step keeps its own board and figures.
        for (std::size_t k = 0; k < boards.size(); ++k) {
            const Sudoku b = recorder.board(k);
            for (unsigned int c = 0; c < 16; ++c) {
                const char ch = boards[k][c];
                QCOMPARE(b.getTable().at(c / 4, c % 4),
                         ch == '.' ? 0u : static_cast<unsigned int>(ch - '0'));
            }
            QCOMPARE(recorder.steps()[k].depth, unsigned(k + 1));
        }
    }

    // A plugin's strategy may push a board of another side than the puzzle's.
    // Each step keeps its own board, side and flags, no filled cell is
    // taken from a board of another side, and a later board of the
    // puzzle's side finds its parent past them.
    void boardsOfAnotherSide() {
        const std::vector<Sudoku> popped = {
            boardOf(4, "1..............."),
            boardOf(9, std::string(81, '.').replace(0, 3, "123")),
            boardOf(16, std::string(256, '.').replace(0, 2, "GA")),
            boardOf(4, "12.............."),
        };
        ReplayRecorder recorder;
        unsigned int n = 0;
        for (const Sudoku& b : popped) {
            recorder.cycle({n, &b, n + 1, 1, false});
            ++n;
        }
        QCOMPARE(recorder.steps().size(), popped.size());
        QCOMPARE(recorder.side(), 4u); // the puzzle's
        for (std::size_t k = 0; k < popped.size(); ++k) {
            const unsigned int side = popped[k].getDimension();
            QVERIFY2(sameCells(recorder.board(k), popped[k]), qPrintable(QString::number(k)));
            const std::vector<bool> flags = recorder.filledFlags(k);
            QCOMPARE(flags.size(), std::size_t(side) * side);
            if (k == 1 || k == 2) {
                QCOMPARE(std::count(flags.begin(), flags.end(), true), 0L);
            }
        }
        std::vector<bool> want(16, false);
        want[1] = true; // relative to the first board, not to the 16 x 16 before it
        QCOMPARE(recorder.filledFlags(3), want);
    }

    void outcomes() {
        ReplayRecorder recorder;
        const Sudoku a = board("1...............");
        recorder.cycle({0, &a, 3, 3, false});
        recorder.cycle({1, &a, 2, 0, false});
        recorder.cycle({2, &a, 2, 0, true});
        QVERIFY(!recorder.steps()[0].deadEnd());
        QVERIFY(recorder.steps()[1].deadEnd());
        QVERIFY(!recorder.steps()[2].deadEnd());
        QVERIFY(recorder.steps()[2].solution);
    }

    // At capacity the recorder keeps nothing more and raises the flag a
    // search watches as its stop flag.
    void capacityEndsTheRecording() {
        std::atomic<bool> full{false};
        ReplayRecorder recorder(3, &full);
        feed(recorder, {"1...............", "12.............."});
        QVERIFY(!full.load());
        QVERIFY(!recorder.isFull());
        feed(recorder, {"123.............", "1234............"});
        QVERIFY(full.load());
        QVERIFY(recorder.isFull());
        QCOMPARE(recorder.steps().size(), std::size_t(3));
    }
};

QTEST_MAIN(ReplayRecorderTest)
#include "tst_replayrecorder.moc"
