// Google Benchmark of whole searches: reference workloads, every strategy, cost against the limit.
//
// Every benchmark iteration is one whole search by the same solver on the
// same board. The engine is deterministic, so each search does the same
// work; items are expansions (the solver's iteration count), so
// items_per_second is expansions per second and per_expansion its inverse.
// A search that ends with another status than its case expects, or reports
// a solution that fails check(), is an error; the program then exits with
// status 1.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "puzzletext.h"
#include "solutioncounter.h"
#include "strategyregistry.h"
#include "sudoku.h"

namespace {

enum class Board { BuiltIn9, Bench9, Empty9, Empty16, Blocked9, Hard9 };

// The built-in 9 x 9 puzzle with 5 at (0, 0), as quadrel-bench solves it.
Sudoku benchBoard() {
    Sudoku board(9);
    board.generateGame();
    board(0, 0) = 5;
    return board;
}

// A 9 x 9 board without a solution that the blind, constraint-checking and
// most-restricted searches cannot tell early: line 8 holds 1 to 4 and column
// 8 holds 5 to 9, so the corner (8, 8) has no number left, yet no line,
// column or block repeats a number. None of the three looks ahead at the
// corner, so such a search can only end by emptying a tree of partial boards
// far larger than 10^6 expansions: each search on it reaches its limit, which
// the growth cases check.
Sudoku blockedBoard() {
    Sudoku board(9);
    for (unsigned int j = 0; j < 4; ++j)
        board(8, j) = j + 1;
    for (unsigned int i = 0; i < 5; ++i)
        board(i, 8) = i + 5;
    return board;
}

// The sample puzzle that costs the most-remaining-values search the most
// (line 12 of data/9x9-fewest.txt, 22 givens, one solution); '.' is an empty
// cell.
Sudoku hardBoard() {
    const char* const cells =
        "....46...6......2..5.7....4..186...39.....1....82.....5...17.8.....8.....7.45....";
    Sudoku board(9);
    for (unsigned int k = 0; k < 81; ++k)
        board(k / 9, k % 9) = cells[k] == '.' ? 0 : static_cast<unsigned int>(cells[k] - '0');
    return board;
}

Sudoku makeBoard(Board which) {
    switch (which) {
    case Board::BuiltIn9: {
        Sudoku board(9);
        board.generateGame();
        return board;
    }
    case Board::Bench9:
        return benchBoard();
    case Board::Empty9:
        return Sudoku(9);
    case Board::Empty16:
        return Sudoku(16);
    case Board::Blocked9:
        return blockedBoard();
    case Board::Hard9:
        return hardBoard();
    }
    std::abort();
}

const StrategyInfo& strategy(const char* name) {
    const StrategyInfo* info = findStrategy(name);
    if (info == nullptr)
        std::abort(); // the names below are the registry's own
    return *info;
}

bool anyFailed = false;

void fail(benchmark::State& state, const std::string& why) {
    anyFailed = true;
    state.SkipWithError(why.c_str());
}

// Runs the search once per benchmark iteration and reports expansions. With
// no `expectedStatus`, any status of a finished search will do, but a board
// reported solved must pass check().
void search(benchmark::State& state, const StrategyInfo& info, Board which, unsigned int limit,
            const char* expectedStatus) {
    const Sudoku board = makeBoard(which);
    std::unique_ptr<Solver> solver = info.create();
    solver->setEcho(nullptr);
    solver->setMaxIterations(limit);
    for (auto _ : state) {
        Sudoku result = solver->solve(board);
        benchmark::DoNotOptimize(result(0, 0));
    }
    const std::string status = solver->getStatus();
    if (expectedStatus != nullptr && status != expectedStatus) {
        fail(state, "ended with \"" + status + "\", expected \"" + expectedStatus + "\"");
        return;
    }
    if (status != kStatusSolved && status != kStatusLimit && status != kStatusEmptyStack) {
        fail(state, "ended with the unknown status \"" + status + "\"");
        return;
    }
    if (status == kStatusSolved && !solver->getSolvedSudoku()->check()) {
        fail(state, "reported a solution that fails check()");
        return;
    }
    const unsigned int expansions = solver->numberOfIterations();
    state.SetItemsProcessed(static_cast<std::int64_t>(expansions) * state.iterations());
    state.SetComplexityN(expansions);
    state.counters["expansions"] = expansions;
    state.counters["peak_nodes"] = solver->numberOfNodesOfSolutionTree();
    state.counters["solved"] = solver->haveSolution() ? 1 : 0;
    state.counters["per_expansion"] = benchmark::Counter(
        expansions, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

struct Workload {
    const char* name;
    const char* strategy;
    Board board;
    const char* status;
};

// The reference workloads, each with the strategy's own limit.
const Workload workloads[] = {
    {"a_blind_empty16", "blind", Board::Empty16, kStatusLimit},
    {"b_blind_builtin9", "blind", Board::BuiltIn9, kStatusLimit},
    {"c_constraint_builtin9", "constraint", Board::BuiltIn9, kStatusSolved},
    {"d_most_restricted_bench9", "most-restricted", Board::Bench9, kStatusSolved},
    {"e_constraint_empty16", "constraint", Board::Empty16, kStatusSolved},
    {"f_most_restricted_empty16", "most-restricted", Board::Empty16, kStatusSolved},
    {"g1_constraint_empty9", "constraint", Board::Empty9, kStatusSolved},
    {"g2_most_restricted_empty9", "most-restricted", Board::Empty9, kStatusSolved},
};

// Strategies whose search on the blocked board is timed at limits 10^3 to 10^6.
const char* const growing[] = {"blind", "constraint", "most-restricted"};

// Every strategy of the registry, with its own limit, on these boards.
struct Sample {
    const char* name;
    Board board;
};
const Sample samples[] = {
    {"builtin9", Board::BuiltIn9},
    {"hard9", Board::Hard9},
    {"empty16", Board::Empty16},
};

void registerAll() {
    for (const Workload& w : workloads) {
        const StrategyInfo& info = strategy(w.strategy);
        benchmark::RegisterBenchmark(w.name, search, info, w.board, info.defaultLimit, w.status)
            ->Unit(benchmark::kMillisecond);
    }
    for (const char* name : growing) {
        const StrategyInfo& info = strategy(name);
        benchmark::RegisterBenchmark(("grow_" + info.name + "_blocked9").c_str(),
                                     [&info](benchmark::State& state) {
                                         search(state, info, Board::Blocked9,
                                                static_cast<unsigned int>(state.range(0)),
                                                kStatusLimit);
                                     })
            ->RangeMultiplier(10)
            ->Range(1000, 1000000)
            ->Complexity(benchmark::oN)
            ->Unit(benchmark::kMillisecond);
    }
    for (const StrategyInfo& info : strategyRegistry()) {
        for (const Sample& sample : samples) {
            benchmark::RegisterBenchmark(("all_" + info.name + "_" + sample.name).c_str(), search,
                                         info, sample.board, info.defaultLimit, nullptr)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

// The puzzles of one sample file of data/.
std::vector<std::unique_ptr<Sudoku>> samplePuzzles(const std::string& file) {
    std::vector<std::unique_ptr<Sudoku>> puzzles;
    std::ifstream in(std::string(QUADREL_DATA_DIR) + "/" + file);
    PuzzleReader reader(in, file);
    PuzzleEntry entry;
    while (reader.next(entry)) {
        if (entry.ok()) {
            puzzles.push_back(std::move(entry.board));
        }
    }
    return puzzles;
}

// One iteration searches every puzzle of a sample file with the strategy's
// own limit; per_puzzle is the mean time of one search.
void searchFile(benchmark::State& state, const StrategyInfo& info, const std::string& file) {
    const std::vector<std::unique_ptr<Sudoku>> puzzles = samplePuzzles(file);
    if (puzzles.empty()) {
        fail(state, "no puzzles in " + file);
        return;
    }
    std::unique_ptr<Solver> solver = info.create();
    solver->setEcho(nullptr);
    unsigned int solved = 0;
    for (auto _ : state) {
        solved = 0;
        for (const std::unique_ptr<Sudoku>& puzzle : puzzles) {
            Sudoku result = solver->solve(*puzzle);
            benchmark::DoNotOptimize(result(0, 0));
            solved += solver->haveSolution() ? 1 : 0;
        }
    }
    state.counters["puzzles"] = static_cast<double>(puzzles.size());
    state.counters["solved"] = solved;
    state.counters["per_puzzle"] = benchmark::Counter(
        static_cast<double>(puzzles.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One iteration counts the solutions (bound 2) of every puzzle of a sample
// file, each of which has exactly one.
void countFile(benchmark::State& state, const std::string& file) {
    const std::vector<std::unique_ptr<Sudoku>> puzzles = samplePuzzles(file);
    if (puzzles.empty()) {
        fail(state, "no puzzles in " + file);
        return;
    }
    for (auto _ : state) {
        for (const std::unique_ptr<Sudoku>& puzzle : puzzles) {
            const SolutionCount count = countSolutions(*puzzle);
            if (count.solutions != 1) {
                fail(state, "a sample of " + file + " without exactly one solution");
                return;
            }
            benchmark::DoNotOptimize(count.solutions);
        }
    }
    state.counters["per_puzzle"] = benchmark::Counter(
        static_cast<double>(puzzles.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The median over the puzzles of a file of each puzzle's fastest time, in
// microseconds: one iteration runs `once` on every puzzle, timing each.
// A per-puzzle figure, unlike the mean of the set_ cases: a few long
// searches do not hide how the typical puzzle fares.
template <class Once>
void medianOfFile(benchmark::State& state, const std::string& file, Once once) {
    const std::vector<std::unique_ptr<Sudoku>> puzzles = samplePuzzles(file);
    if (puzzles.empty()) {
        fail(state, "no puzzles in " + file);
        return;
    }
    std::vector<double> fastest(puzzles.size(), std::numeric_limits<double>::infinity());
    for (auto _ : state) {
        for (std::size_t k = 0; k < puzzles.size(); ++k) {
            const auto start = std::chrono::steady_clock::now();
            if (!once(*puzzles[k])) {
                fail(state, "a search of " + file + " did not give its expected result");
                return;
            }
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            fastest[k] = std::min(fastest[k], took.count());
        }
    }
    std::vector<double> sorted = fastest;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t half = sorted.size() / 2;
    const double median =
        sorted.size() % 2 == 1 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
    state.counters["puzzles"] = static_cast<double>(puzzles.size());
    state.counters["median_us"] = median * 1e6;
}

// A strategy's search with its own limit; every sample has a solution it finds.
void medianSearch(benchmark::State& state, const StrategyInfo& info, const std::string& file) {
    std::unique_ptr<Solver> solver = info.create();
    solver->setEcho(nullptr);
    medianOfFile(state, file, [&](const Sudoku& puzzle) {
        Sudoku result = solver->solve(puzzle);
        benchmark::DoNotOptimize(result(0, 0));
        return solver->haveSolution();
    });
}

// The count of solutions, bound 2, of samples that each have one.
void medianCount(benchmark::State& state, const std::string& file) {
    medianOfFile(state, file, [](const Sudoku& puzzle) {
        const SolutionCount count = countSolutions(puzzle);
        benchmark::DoNotOptimize(count.solutions);
        return count.solutions == 1;
    });
}

// The informed strategies and the counter on the hardest samples of each side.
const char* const kSetFiles[] = {"9x9-hard.txt", "9x9-fewest.txt", "16x16.txt",
                                 "16x16-minimal.txt"};
const char* const kSetStrategies[] = {"propagation", "mrv", "forward-checking"};

void registerSets() {
    for (const char* file : kSetFiles) {
        for (const char* name : kSetStrategies) {
            const StrategyInfo& info = strategy(name);
            benchmark::RegisterBenchmark(("set_" + info.name + "_" + file).c_str(), searchFile,
                                         info, std::string(file))
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark((std::string("set_count_") + file).c_str(), countFile,
                                     std::string(file))
            ->Unit(benchmark::kMillisecond);
    }
    // The per-puzzle medians of propagation and the counter.
    for (const char* file : kSetFiles) {
        benchmark::RegisterBenchmark((std::string("median_propagation_") + file).c_str(),
                                     medianSearch, strategy("propagation"), std::string(file))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("median_count_") + file).c_str(), medianCount,
                                     std::string(file))
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerAll();
    registerSets();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return anyFailed ? 1 : 0;
}
