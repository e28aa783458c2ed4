// Speed of one whole search per strategy and puzzle (Google Benchmark).
// The searches are deterministic, so every run does the same work; the
// iteration count is reported as a counter to make that visible.
#include <benchmark/benchmark.h>

#include <iostream>
#include <streambuf>

#include "blindsolver.h"
#include "restrictionsatisfactionsolver.h"
#include "restrictionsatisfactionsolverplus.h"

namespace {

// Each solve echoes its status line; keep it out of the benchmark report.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

Sudoku builtIn(unsigned int side) {
    Sudoku board(side);
    board.generateGame();
    return board;
}

template <class Strategy> void solveBoard(benchmark::State& state, unsigned int side) {
    const Sudoku board = builtIn(side);
    Strategy solver;
    NullBuffer sink;
    std::streambuf* saved = std::cout.rdbuf(&sink);
    for (auto _ : state) {
        Sudoku result = solver.solve(board);
        unsigned int corner = result(0, 0);
        benchmark::DoNotOptimize(corner);
    }
    std::cout.rdbuf(saved);
    state.counters["iterations"] = solver.numberOfIterations();
    state.counters["peak_nodes"] = solver.numberOfNodesOfSolutionTree();
}

} // namespace

void blind(benchmark::State& state, unsigned int side) {
    solveBoard<BlindSolver>(state, side);
}
void restriction(benchmark::State& state, unsigned int side) {
    solveBoard<RestrictionSatisfactionSolver>(state, side);
}
void restrictionPlus(benchmark::State& state, unsigned int side) {
    solveBoard<RestrictionSatisfactionSolverPlus>(state, side);
}

BENCHMARK_CAPTURE(blind, builtin4, 4u);
BENCHMARK_CAPTURE(blind, builtin9_limit, 9u)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(restriction, builtin4, 4u);
BENCHMARK_CAPTURE(restriction, builtin9, 9u);
BENCHMARK_CAPTURE(restrictionPlus, builtin4, 4u);
BENCHMARK_CAPTURE(restrictionPlus, builtin9, 9u);
BENCHMARK_CAPTURE(restrictionPlus, empty16, 16u);

BENCHMARK_MAIN();
