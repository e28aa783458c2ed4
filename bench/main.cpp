// quadrel-bench: solves the built-in 9 x 9 puzzle, with one more given, by
// the most-restricted-cell strategy and reports the board and statistics.
#include <iostream>
#include <optional>

#include <CLI/CLI.hpp>

#include "optionparsing.h"
#include "restrictionsatisfactionsolverplus.h"
#include "sudoku.h"

#ifndef QUADREL_VERSION
#define QUADREL_VERSION "unknown"
#endif

namespace {

int report() {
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

// A report or a help text that did not reach standard output (a full disk,
// a closed output) is told and is not a success; the report itself is as
// ever.
int written(int status) {
    return status != 0 ? status : writtenOrFailed("quadrel-bench", std::cout, std::cerr, 1);
}

} // namespace

int main(int argc, char** argv) {
    // Without arguments: the report, exactly as ever.
    if (argc <= 1) {
        return written(report());
    }
    CLI::App app("Solves the built-in 9 x 9 puzzle, with a 5 added at line 1, column 1, by the "
                 "most-restricted-cell strategy and reports the board and the statistics of the "
                 "search.",
                 "quadrel-bench");
    app.set_version_flag("--version", std::string("quadrel-bench ") + QUADREL_VERSION);
    if (const std::optional<int> status =
            parseOptions(app, argc, argv, "quadrel-bench", std::cout, std::cerr, 1)) {
        return *status;
    }
    return written(report());
}
