// Google Benchmark of the grader, the logic strategy against propagation on puzzles rated search,
// and generation by rating.
//
// rate/9x9: one full rating (solution count, techniques, and the search
// effort when the techniques stop short) of a generated minimal 9 x 9
// puzzle, cycling through 64 of them. solve/STRATEGY/FILE/K: one whole
// search of puzzle K of a sample rated search (the -hardest- files keep the
// puzzles where search does real work, the -climbed- files were climbed
// to be hard for search); logic and propagation run on the
// same puzzles in the same run. generate/expert9x9: one generated
// puzzle rated expert, a new seed each time. generate/climb9x9: one puzzle
// rated search climbed for 2000 rounds, a new seed each time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "climb.h"
#include "difficulty.h"
#include "grader.h"
#include "puzzlegenerator.h"
#include "puzzletext.h"
#include "strategyregistry.h"

namespace {

std::vector<std::unique_ptr<Sudoku>> sample(const std::string& file) {
    std::ifstream in(std::string(QUADREL_DATA_DIR) + "/" + file);
    PuzzleReader reader(in, file);
    std::vector<std::unique_ptr<Sudoku>> puzzles;
    PuzzleEntry entry;
    while (reader.next(entry)) {
        if (!entry.ok()) {
            std::abort();
        }
        puzzles.push_back(std::move(entry.board));
    }
    return puzzles;
}

void rateGenerated(benchmark::State& state) {
    std::vector<std::unique_ptr<Sudoku>> puzzles;
    for (std::uint64_t seed = 1; seed <= 64; ++seed) {
        PuzzleRandom random(seed);
        puzzles.push_back(generatePuzzle(random, 9, 0, 0));
    }
    std::size_t k = 0;
    for (auto _ : state) {
        const logic::Rating rating = logic::ratePuzzle(*puzzles[k]);
        benchmark::DoNotOptimize(rating.level);
        if (rating.verdict != logic::Verdict::Rated) {
            state.SkipWithError("a generated puzzle was not rated");
            break;
        }
        k = (k + 1) % puzzles.size();
    }
}
BENCHMARK(rateGenerated)->Name("rate/9x9")->Unit(benchmark::kMicrosecond);

void solveOne(benchmark::State& state, const char* strategy, const Sudoku* puzzle) {
    std::unique_ptr<Solver> solver = findStrategy(strategy)->create();
    solver->setEcho(nullptr);
    for (auto _ : state) {
        solver->solve(*puzzle);
        if (!solver->haveSolution()) {
            state.SkipWithError("no solution found");
            break;
        }
    }
    state.counters["iterations"] = solver->numberOfIterations();
}

void generateExpert(benchmark::State& state) {
    std::uint64_t seed = 1;
    for (auto _ : state) {
        PuzzleRandom random(seed++);
        unsigned int level = 0;
        const std::unique_ptr<Sudoku> puzzle =
            generateRated(random, 9, 0, 0, Symmetry::None, LevelRange{4, 4}, 1000, &level);
        if (!puzzle) {
            state.SkipWithError("no expert puzzle in 1000 attempts");
            break;
        }
    }
}
BENCHMARK(generateExpert)->Name("generate/expert9x9")->Unit(benchmark::kMillisecond);

// One puzzle rated search climbed for 2000 rounds, as quadrel-generate
// --difficulty search --climb 2000 makes it, a new seed each time.
void climbSearch(benchmark::State& state) {
    std::uint64_t seed = 1;
    std::uint64_t effort = 0;
    for (auto _ : state) {
        PuzzleRandom random(seed++);
        unsigned int level = 0;
        const std::unique_ptr<Sudoku> start =
            generateRated(random, 9, 0, 0, Symmetry::None, LevelRange{5, 5}, 1000, &level);
        ClimbOptions options;
        options.rounds = 2000;
        options.levels = LevelRange{5, 5};
        const ClimbResult climbed = start ? climbPuzzle(random, *start, options) : ClimbResult();
        if (!climbed.puzzle) {
            state.SkipWithError("no puzzle to climb");
            break;
        }
        effort += climbed.effort;
    }
    state.counters["effort"] =
        benchmark::Counter(static_cast<double>(effort), benchmark::Counter::kAvgIterations);
}
BENCHMARK(climbSearch)->Name("generate/climb9x9")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Kept for the life of the run: the cases point at them.
    static std::vector<std::unique_ptr<Sudoku>> held;
    for (const char* file : {"rated-9x9-search.txt", "rated-16x16-search.txt",
                             "rated-9x9-hardest-search.txt", "rated-16x16-hardest-search.txt",
                             "rated-9x9-climbed-search.txt", "rated-16x16-climbed-search.txt"}) {
        for (std::unique_ptr<Sudoku>& puzzle : sample(file)) {
            held.push_back(std::move(puzzle));
            const std::size_t index = held.size();
            for (const char* strategy : {"logic", "propagation"}) {
                const std::string name =
                    std::string("solve/") + strategy + "/" + file + "/" + std::to_string(index);
                benchmark::RegisterBenchmark(name.c_str(), solveOne, strategy, held.back().get())
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
