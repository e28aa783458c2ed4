#ifndef QUADREL_SOLVERTHREAD_H
#define QUADREL_SOLVERTHREAD_H

#include <QThread>

class Solver;
class Sudoku;

// Carries a solver and a board so that a search can run off the thread that
// asks for it. Owns neither: the setters only overwrite their pointer, and
// whoever sets them keeps both alive while the thread may use them.
//
// Read getSolved() and the solver's statistics only after the thread has
// finished: nothing here locks.
class SolverThread : public QThread {
    Q_OBJECT

public:
    SolverThread();
    // Waits for a search still running: a QThread destroyed while it runs
    // aborts the process.
    ~SolverThread() override;

    void setToSolve(Sudoku* sudoku);
    void setSolver(Solver* solver);
    // Deep copy of the carried solver's result board. With no solver, or a
    // solver that has not completed a solve yet, returns a board of side 0
    // (no cells), which getDimension() tells apart from any real result.
    Sudoku getSolved();

protected:
    // Runs the solver's solve on the board; does nothing unless both are set.
    void run() override;

private:
    Solver* solver;
    Sudoku* toSolve;
};

#endif
