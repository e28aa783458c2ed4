// Google Benchmark of what the lab's search monitors add to a search: none,
// the live cycle counter of a comparison, and the replay recorder.
//
// Every benchmark iteration is one whole blind search of the blank 9 x 9 or
// 16 x 16 board, cut at 20,000 expansions (the replay's length); items are
// expansions, so items_per_second is expansions per second.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>

#include "benchmarkmain.h"
#include "cyclecounter.h"
#include "replayrecorder.h"
#include "strategyregistry.h"
#include "sudoku.h"

namespace {

enum class Monitor { None, Counter, Recorder };

constexpr unsigned int kCycles = 20000;

void search(benchmark::State& state, Monitor kind, unsigned int side) {
    const Sudoku board(side);
    auto solver = findStrategy("blind")->create();
    solver->setEcho(nullptr);
    solver->setMaxIterations(kCycles);
    std::int64_t expansions = 0;
    for (auto _ : state) {
        // A fresh monitor per search, as the lab makes one per run.
        std::unique_ptr<SearchMonitor> monitor;
        if (kind == Monitor::Counter) {
            monitor = std::make_unique<CycleCounter>();
        } else if (kind == Monitor::Recorder) {
            monitor = std::make_unique<ReplayRecorder>(kCycles + 2);
        }
        solver->setMonitor(monitor.get());
        benchmark::DoNotOptimize(solver->solve(board));
        expansions += solver->numberOfIterations();
    }
    state.SetItemsProcessed(expansions);
}

void registerAll() {
    const struct {
        const char* name;
        Monitor kind;
    } monitors[] = {
        {"none", Monitor::None}, {"counter", Monitor::Counter}, {"recorder", Monitor::Recorder}};
    for (const unsigned int side : {9u, 16u}) {
        for (const auto& m : monitors) {
            const std::string name =
                std::string("BlindSearch/side:") + std::to_string(side) + "/monitor:" + m.name;
            benchmark::RegisterBenchmark(name.c_str(), search, m.kind, side)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv, registerAll);
}
