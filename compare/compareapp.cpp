// quadrel-compare from its arguments to its exit status.
#include "compareapp.h"

#include <csignal>
#include <iostream>
#include <new>
#include <unistd.h>

#include "compareoptions.h"
#include "csvreport.h"
#include "interruptsignal.h"
#include "jsonreport.h"
#include "progressline.h"
#include "puzzleinput.h"
#include "puzzletext.h"
#include "solutioncounter.h"

namespace {

constexpr const char* kProgram = "quadrel-compare";
constexpr const char* kOutOfMemory =
    "quadrel-compare: out of memory: a search needs more than this machine gives; "
    "lower --limit or --memory-limit, or leave out the blind strategy for large sides\n";

// Streams rows as they come for the formats that can, keeps them for the
// others. The stream is flushed with each progress call, not after each row.
RowSink streamingSink(ReportFormat format, const ReportOptions& report, std::ostream& out) {
    switch (format) {
    case ReportFormat::Csv:
        return [&out, report](const ComparisonRow& row) { writeCsvRecord(out, row, report); };
    case ReportFormat::JsonLines:
        return [&out, report](const ComparisonRow& row) { writeJsonLine(out, row, report); };
    default:
        return nullptr;
    }
}

} // namespace

int runCompare(int argc, const char* const* argv, std::istream& in, std::ostream& out,
               std::ostream& err) {
    CompareOptions options;
    if (const std::optional<int> status = parseCompareOptions(argc, argv, options, out, err)) {
        return *status;
    }
    if (options.listStrategies) {
        writeStrategyList(out);
        return 0;
    }

    PuzzleInput input;
    try {
        input = readPuzzles(options.files, in);
    } catch (const InputError& e) {
        err << kProgram << ": " << e.what() << '\n';
        return 2;
    }
    for (const std::string& message : input.rejected) {
        err << kProgram << ": " << message << '\n';
    }

    // Until here Ctrl+C ends the program at once: nothing has been run.
    catchInterrupt();
    const std::atomic<bool>& stop = interruptFlag();

    ReportOptions report;
    report.solutions = options.solutions;
    report.finalBoards = options.finalBoards;
    report.countSolutions = options.countSolutions;
    for (const BatchStrategy& strategy : options.strategies) {
        report.limits.push_back({strategy.info->name, strategy.limit});
    }
    report.timeLimit = options.timeLimit;
    report.memoryLimit = options.memoryLimit;

    BatchSettings settings;
    settings.jobs = options.jobs;
    settings.stop = &stop;
    settings.timeLimit = options.timeLimit;
    settings.memoryLimit = options.memoryLimit;
    if (options.solutions || options.finalBoards) {
        settings.formatSolution = [](const Sudoku& board) { return formatLine(board); };
        settings.finalBoards = options.finalBoards;
    }
    settings.warning = [&err](const std::string& warning) {
        err << kProgram << ": warning: " << warning << '\n';
    };
    if (options.countSolutions) {
        // Counting to 2 tells none, one and several apart; a stopped count is unknown.
        settings.countSolutions = [](const Sudoku& board, const std::atomic<bool>* stop) {
            const SolutionCount count = countSolutions(board, 2, stop);
            return count.stopped ? std::nullopt : std::optional<unsigned int>(count.solutions);
        };
    }

    std::vector<BatchPuzzle> puzzles;
    for (const InputPuzzle& puzzle : input.puzzles) {
        puzzles.push_back({puzzle.origin, puzzle.board.get()});
    }

    if (options.format == ReportFormat::Csv) {
        writeCsvHeader(out, report);
    }
    ProgressLine progress(err, !options.quiet && isatty(STDERR_FILENO) == 1);
    std::vector<ComparisonRow> rows;
    std::size_t failed = 0;
    bool outOfMemory = false;
    const RowSink write = streamingSink(options.format, report, out);
    // Every failed search is told as it comes, whatever the format.
    const RowSink sink = [&](const ComparisonRow& row) {
        if (row.outcome == Outcome::Failed) {
            ++failed;
            outOfMemory = outOfMemory || row.message == "out of memory";
            progress.finish();
            err << kProgram << ": " << row.origin << ": " << row.strategy
                << ": the search failed: " << row.message << '\n';
        }
        if (write) {
            write(row);
        }
    };
    try {
        rows = runBatch(puzzles, options.strategies, settings, sink,
                        [&](std::size_t done, std::size_t total) {
                            out.flush();
                            progress.update(done, total);
                        });
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    progress.finish();
    if (outOfMemory) {
        // A search whose open boards outgrow the memory (a blind search of a
        // large side with a high limit, say) ends the run with a message.
        out.flush();
        err << kOutOfMemory;
        return 2;
    }

    report.interrupted = stop.load();
    if (options.format == ReportFormat::Table) {
        writeTable(out, rows, report);
    } else if (options.format == ReportFormat::Json) {
        writeJson(out, rows, report);
    }
    out.flush();
    if (!out) {
        err << kProgram << ": cannot write the report\n";
        return 2;
    }
    if (report.interrupted) {
        const int signal = interruptSignal();
        err << kProgram << ": "
            << (signal == SIGTERM  ? "terminated"
                : signal == SIGHUP ? "hung up"
                                   : "interrupted")
            << "; the report holds the searches run until then\n";
        return 128 + (signal != 0 ? signal : SIGINT);
    }
    return input.rejected.empty() && failed == 0 ? 0 : 1;
}
