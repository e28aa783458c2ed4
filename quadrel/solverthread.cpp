#include "solverthread.h"

#include "solver.h"
#include "sudoku.h"

SolverThread::SolverThread() : QThread(nullptr), solver(nullptr), toSolve(nullptr) {}

SolverThread::~SolverThread() {
    wait();
}

void SolverThread::setToSolve(Sudoku* sudoku) {
    toSolve = sudoku;
}

void SolverThread::setSolver(Solver* solver) {
    this->solver = solver;
}

Sudoku SolverThread::getSolved() {
    const Sudoku* solved = solver != nullptr ? solver->getSolvedSudoku() : nullptr;
    if (solved == nullptr) {
        return Sudoku(0);
    }
    return Sudoku(*solved);
}

void SolverThread::run() {
    if (solver == nullptr || toSolve == nullptr) {
        return;
    }
    // The result stays in the solver; getSolved copies it from there.
    solver->solve(*toSolve);
}
