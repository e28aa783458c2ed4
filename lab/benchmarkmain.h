// The main of the lab's benchmark programs: their benchmarks registered, then run as asked.
#ifndef QUADREL_LAB_BENCHMARKMAIN_H
#define QUADREL_LAB_BENCHMARKMAIN_H

#include <benchmark/benchmark.h>

// Registers the benchmarks with `registerAll` and runs those that Google
// Benchmark's flags in `argv` pick; the program's exit status, 1 when an
// argument is no such flag. `argc` is main's own, which a QApplication may
// hold on to, and is left as the flags are taken out of `argv`.
inline int runBenchmarks(int& argc, char** argv, void (*registerAll)()) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#endif
