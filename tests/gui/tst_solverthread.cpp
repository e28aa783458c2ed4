#include <QTest>

#include "blindsolver.h"
#include "restrictionsatisfactionsolver.h"
#include "restrictionsatisfactionsolverplus.h"
#include "solverthread.h"
#include "sudoku.h"

#include <memory>

Q_DECLARE_METATYPE(std::shared_ptr<Solver>)

namespace {

// The completion of the built-in 9x9 puzzle, line by line.
const unsigned int solution9[9][9] = {
    {5, 9, 6, 8, 1, 7, 2, 4, 3}, {8, 1, 3, 4, 2, 5, 7, 9, 6}, {7, 2, 4, 3, 9, 6, 1, 8, 5},
    {1, 8, 2, 7, 4, 3, 6, 5, 9}, {9, 4, 5, 1, 6, 8, 3, 2, 7}, {3, 6, 7, 9, 5, 2, 8, 1, 4},
    {6, 7, 9, 5, 8, 1, 4, 3, 2}, {2, 5, 8, 6, 3, 4, 9, 7, 1}, {4, 3, 1, 2, 7, 9, 5, 6, 8},
};

Sudoku puzzle(unsigned int side) {
    Sudoku board(side);
    board.generateGame();
    return board;
}

bool equal(const Sudoku& a, const Sudoku& b) {
    if (a.getDimension() != b.getDimension()) {
        return false;
    }
    for (unsigned int i = 0; i < a.getDimension(); ++i) {
        for (unsigned int j = 0; j < a.getDimension(); ++j) {
            if (a.getTable().at(i, j) != b.getTable().at(i, j)) {
                return false;
            }
        }
    }
    return true;
}

bool isSolution9(const Sudoku& board) {
    if (board.getDimension() != 9) {
        return false;
    }
    for (int i = 0; i < 9; ++i) {
        for (int j = 0; j < 9; ++j) {
            if (board.getTable().at(i, j) != solution9[i][j]) {
                return false;
            }
        }
    }
    return true;
}

// Runs the thread to its end.
bool runToEnd(SolverThread& thread) {
    thread.start();
    return thread.wait(QDeadlineTimer(QDeadlineTimer::Forever)) && thread.isFinished();
}

} // namespace

class TestSolverThread : public QObject {
    Q_OBJECT

private slots:
    // A fresh thread carries neither pointer: running it does nothing and
    // there is no result to copy.
    void freshThreadCarriesNothing() {
        SolverThread thread;
        QVERIFY(runToEnd(thread));
        QCOMPARE(thread.getSolved().getDimension(), 0u);
    }

    void missingHalf_data() {
        QTest::addColumn<bool>("withSolver");
        QTest::addColumn<bool>("withBoard");
        QTest::newRow("no solver") << false << true;
        QTest::newRow("no board") << true << false;
    }
    void missingHalf() {
        QFETCH(bool, withSolver);
        QFETCH(bool, withBoard);
        BlindSolver solver;
        Sudoku board = puzzle(4);
        SolverThread thread;
        if (withSolver) {
            thread.setSolver(&solver);
        }
        if (withBoard) {
            thread.setToSolve(&board);
        }
        QVERIFY(runToEnd(thread));
        QVERIFY(solver.getSolvedSudoku() == nullptr);
        QVERIFY(solver.getStatus().empty());
        QCOMPARE(thread.getSolved().getDimension(), 0u);
        QVERIFY(equal(board, puzzle(4)));
    }

    // Each strategy runs on the thread and leaves its result in the solver.
    void runSolvesTheCarriedBoard_data() {
        QTest::addColumn<std::shared_ptr<Solver>>("solver");
        QTest::addColumn<unsigned int>("iterations");
        QTest::newRow("constraint")
            << std::shared_ptr<Solver>(new RestrictionSatisfactionSolver) << 490u;
        QTest::newRow("most restricted")
            << std::shared_ptr<Solver>(new RestrictionSatisfactionSolverPlus) << 239u;
    }
    void runSolvesTheCarriedBoard() {
        QFETCH(std::shared_ptr<Solver>, solver);
        QFETCH(unsigned int, iterations);
        Sudoku board = puzzle(9);
        SolverThread thread;
        thread.setSolver(solver.get());
        thread.setToSolve(&board);
        QVERIFY(runToEnd(thread));

        QCOMPARE(solver->getStatus(), std::string("Solucao encontrada!"));
        QCOMPARE(solver->numberOfIterations(), iterations);
        const Sudoku solved = thread.getSolved();
        QVERIFY(isSolution9(solved));
        QVERIFY(equal(solved, *solver->getSolvedSudoku()));
        // The carried board itself is left as it was.
        QVERIFY(equal(board, puzzle(9)));
    }

    void getSolvedReturnsIndependentCopies() {
        RestrictionSatisfactionSolver solver;
        Sudoku board = puzzle(9);
        SolverThread thread;
        thread.setSolver(&solver);
        thread.setToSolve(&board);
        QVERIFY(runToEnd(thread));

        Sudoku first = thread.getSolved();
        const Sudoku second = thread.getSolved();
        QVERIFY(equal(first, second));
        QVERIFY(solver.getSolvedSudoku() != nullptr);
        QVERIFY(&first != solver.getSolvedSudoku());
        first(0, 0) = 0;
        QVERIFY(isSolution9(*solver.getSolvedSudoku()));
        QVERIFY(isSolution9(thread.getSolved()));
        QVERIFY(isSolution9(second));
    }

    // Setting a second solver or board replaces the pointer only: the first
    // objects are neither used nor released.
    void replacingAPointerLeavesTheOldObject() {
        RestrictionSatisfactionSolver unused;
        RestrictionSatisfactionSolver used;
        Sudoku firstBoard = puzzle(4);
        Sudoku secondBoard = puzzle(9);
        SolverThread thread;
        thread.setSolver(&unused);
        thread.setToSolve(&firstBoard);
        thread.setSolver(&used);
        thread.setToSolve(&secondBoard);
        QVERIFY(runToEnd(thread));

        QVERIFY(unused.getSolvedSudoku() == nullptr);
        QVERIFY(unused.getStatus().empty());
        QVERIFY(equal(firstBoard, puzzle(4)));
        QVERIFY(isSolution9(thread.getSolved()));
        // Both replaced objects are still whole and usable.
        Sudoku again = unused.solve(firstBoard);
        QCOMPARE(unused.getStatus(), std::string("Solucao encontrada!"));
        QVERIFY(again.check());
    }

    // A solver that has not finished a solve has no result to copy yet.
    void getSolvedBeforeAnySolve() {
        BlindSolver solver;
        SolverThread thread;
        thread.setSolver(&solver);
        QCOMPARE(thread.getSolved().getDimension(), 0u);
    }

    // Destroying the thread while its search runs waits for the search.
    void destroyingARunningThreadWaits() {
        BlindSolver solver; // the blind 9x9 search runs to its limit
        Sudoku board = puzzle(9);
        {
            SolverThread thread;
            thread.setSolver(&solver);
            thread.setToSolve(&board);
            thread.start();
        }
        QCOMPARE(solver.getStatus(), std::string("Atingiu o numero maximo de iteracoes"));
        QCOMPARE(solver.numberOfIterations(), 100002u);
        QVERIFY(solver.getSolvedSudoku() != nullptr);
    }
};

QTEST_GUILESS_MAIN(TestSolverThread)
#include "tst_solverthread.moc"
