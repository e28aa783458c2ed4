// quadrel-bench: solves the built-in 9 x 9 puzzle, with one more given, by
// the most-restricted-cell strategy and reports the board and statistics.
#include <iostream>

#include "restrictionsatisfactionsolverplus.h"
#include "sudoku.h"

int main() {
    Sudoku sudoku(9);
    sudoku.generateGame();
    sudoku(0, 0) = 5;

    std::cout << sudoku(0, 0) << std::endl;
    std::cout << sudoku.getErrorLine() << std::endl;
    std::cout << sudoku.getErrorColumn() << std::endl;

    Solver* solver = new RestrictionSatisfactionSolverPlus();
    Sudoku solved = solver->solve(sudoku);

    const long double time = solver->timeUsedToSolve();
    const int nodes = static_cast<int>(solver->numberOfNodesOfSolutionTree());
    const double memory = solver->usedMemoryToFindSolution();
    const unsigned int iterations = solver->numberOfIterations();
    delete solver;

    const bool ok = solved.check();

    std::cout << solved;
    std::cout << std::endl;
    std::cout << "em tempo: " << time << " segundos." << std::endl;
    std::cout << "maior quantidade de nodos na arvore de busca: " << nodes << std::endl;
    std::cout << "maior memoria utilizada: " << memory << " bytes." << std::endl;
    std::cout << "iteracoes: " << iterations << std::endl;
    std::cout << std::endl;
    std::cout << (ok ? "ok" : "!ok") << std::endl;
    return 0;
}
