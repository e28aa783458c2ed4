// quadrel-compare from its arguments to its exit status.
#include "compareapp.h"

#include <csignal>
#include <iostream>
#include <map>
#include <mutex>
#include <new>
#include <sys/resource.h>
#include <unistd.h>

#include "compareoptions.h"
#include "grader.h"
#include "interruptsignal.h"
#include "progressline.h"
#include "puzzleinput.h"
#include "puzzletext.h"
#include "reportstream.h"
#include "selftest.h"
#include "solutioncounter.h"

namespace {

constexpr const char* kProgram = "quadrel-compare";
constexpr const char* kOutOfMemory =
    "quadrel-compare: out of memory: a search needs more than this machine gives; "
    "lower --limit or --memory-limit, or leave out the blind strategy for large sides\n";

// Under an address-space cap every worker's stack (its RLIMIT_STACK, 8 MiB
// as a rule) takes a share of it. Threads that would leave the searches less
// than half the cap are not started, since one that starts but leaves no
// room ends the program in the C library, with no message of ours.
std::size_t workersTheAddressSpaceHolds() {
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY) {
        return SIZE_MAX;
    }
    rlimit stack{};
    rlim_t perThread = rlim_t{8} << 20;
    if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY &&
        stack.rlim_cur > perThread) {
        perThread = stack.rlim_cur;
    }
    return static_cast<std::size_t>(space.rlim_cur / 2 / perThread);
}

// The puzzle's rating for --rate: no level for a puzzle without exactly one
// solution, one whose count used up its budget, or when the run was stopped
// meanwhile; the verdict says which. The rows show no search effort, so
// none is searched for.
RowRating rowRating(const Sudoku& board, const std::atomic<bool>* stop, std::uint64_t countBudget) {
    logic::RatingOptions options;
    options.stop = stop;
    options.searchEffort = false;
    options.countBudget = countBudget;
    const logic::Rating rating = logic::ratePuzzle(board, options);
    RowRating row;
    row.verdict = logic::verdictName(rating.verdict);
    if (rating.verdict == logic::Verdict::Rated) {
        row.level = rating.level;
        row.levelName = logic::levelName(rating.level);
        for (logic::Technique t : logic::allTechniques()) {
            const unsigned int count = rating.counts[static_cast<unsigned int>(t)];
            if (count != 0) {
                row.techniques.emplace_back(logic::keyOf(t), count);
            }
        }
    }
    return row;
}

int compare(int argc, const char* const* argv, std::istream& in, std::ostream& out,
            std::ostream& err) {
    CompareOptions options;
    if (const std::optional<int> status = parseCompareOptions(argc, argv, options, out, err)) {
        return *status;
    }
    if (options.listStrategies) {
        writeStrategyList(out);
        out.flush();
        if (!out) {
            err << kProgram << ": cannot write the list\n";
            return 2;
        }
        return options.pluginRefused ? 1 : 0;
    }
    if (options.selfTest) {
        // A refused plugin leaves nothing of it to test.
        if (options.pluginRefused) {
            return 2;
        }
        const bool passed = runSelfTest(options.selfTestStrategies, out);
        if (!out) {
            err << kProgram << ": cannot write the report\n";
            return 2;
        }
        return passed ? 0 : 1;
    }

    const std::atomic<bool>& stop = interruptFlag();
    std::unique_ptr<PuzzleStream> input;
    try {
        input = std::make_unique<PuzzleStream>(options.files, in, &stop);
    } catch (const InputError& e) {
        err << kProgram << ": " << e.what() << '\n';
        return 2;
    }

    // Until here Ctrl+C ends the program at once: nothing has been run.
    catchInterrupt();

    ReportOptions report;
    report.solutions = options.solutions;
    report.finalBoards = options.finalBoards;
    report.countSolutions = options.countSolutions;
    report.rate = options.rate;
    for (const BatchStrategy& strategy : options.strategies) {
        report.limits.push_back({strategy.info->name, strategy.limit});
    }
    report.timeLimit = options.timeLimit;
    report.memoryLimit = options.memoryLimit;

    BatchSettings settings;
    settings.jobs = options.jobs;
    if (const std::size_t fit = workersTheAddressSpaceHolds(); fit < options.jobs) {
        settings.mayStartThread = [fit](std::size_t index) { return index < fit; };
    }
    settings.stop = &stop;
    settings.timeLimit = options.timeLimit;
    settings.memoryLimit = options.memoryLimit;
    if (options.solutions || options.finalBoards) {
        settings.formatSolution = [](const Sudoku& board) { return formatLine(board); };
        settings.finalBoards = options.finalBoards;
    }
    if (options.countSolutions) {
        // Counting to 2 tells none, one and several apart; a stopped count,
        // or one that used up its node budget, is unknown.
        const std::uint64_t budget = options.countBudget;
        settings.countSolutions = [budget](const Sudoku& board, const std::atomic<bool>* stop) {
            bool gaveUp = false;
            const SolutionCount count = countSolutionsWithin(board, 2, stop, budget, &gaveUp);
            return count.stopped || gaveUp ? std::nullopt
                                           : std::optional<unsigned int>(count.solutions);
        };
    }

    ProgressLine progress(err, !options.quiet && isatty(STDERR_FILENO) == 1);
    settings.warning = [&](const std::string& warning) {
        progress.finish();
        err << kProgram << ": warning: " << warning << '\n';
    };

    ReportStream writer(out, options.format, report);
    writer.begin();
    std::size_t failed = 0;
    bool outOfMemory = false;
    bool writeFailed = false;
    // --rate: each puzzle is rated as it is read, and its rating waits here
    // for its rows, by origin, with the number of rows still to come.
    std::mutex ratingsGuard;
    std::map<std::string, std::pair<RowRating, std::size_t>> ratings;
    ComparisonRow rated; // a row with its rating, for --rate; the others go as they come
    const RowSink sink = [&](const ComparisonRow& searched) {
        const ComparisonRow* shown = &searched;
        if (options.rate) {
            rated = searched;
            shown = &rated;
            std::lock_guard<std::mutex> lock(ratingsGuard);
            const auto found = ratings.find(rated.origin);
            if (found != ratings.end()) {
                rated.rating = found->second.first;
                if (--found->second.second == 0) {
                    ratings.erase(found);
                }
            }
        }
        const ComparisonRow& row = *shown;
        // Every failed search is told as it comes, whatever the format.
        if (row.outcome == Outcome::Failed) {
            ++failed;
            outOfMemory = outOfMemory || row.message == "out of memory";
            progress.finish();
            err << kProgram << ": " << row.origin << ": " << row.strategy
                << ": the search failed: " << row.message << '\n';
        }
        writer.add(row);
    };
    const MessageSink rejected = [&](const std::string& message) {
        progress.finish();
        err << kProgram << ": " << message << '\n';
    };
    const PuzzleSource source = [&](StreamPuzzle& puzzle, std::vector<std::string>& notes) {
        if (!input->next(puzzle, notes)) {
            return false;
        }
        if (options.rate) {
            RowRating rating = rowRating(*puzzle.board, &stop, options.countBudget);
            std::lock_guard<std::mutex> lock(ratingsGuard);
            auto& slot = ratings[puzzle.origin];
            slot.first = std::move(rating);
            slot.second += options.strategies.size();
        }
        return true;
    };
    try {
        runStream(source, options.strategies, settings, sink, rejected,
                  [&](std::size_t done, std::size_t total) {
                      // The rows gathered go out a few times a second; a
                      // failed write ends the run rather than searching on
                      // for nobody.
                      if (!writer.flush() && !writeFailed) {
                          writeFailed = true;
                          requestStop();
                      }
                      progress.update(done, total);
                  });
    } catch (const InputError& e) {
        progress.finish();
        writer.flush();
        err << kProgram << ": " << e.what() << '\n';
        return 2;
    }
    progress.finish();
    if (outOfMemory) {
        // A search whose open boards outgrow the memory (a blind search of a
        // large side with a high limit, say) ends the run with a message.
        writer.flush();
        err << kOutOfMemory;
        return 2;
    }

    const int signal = interruptSignal();
    writer.end(signal != 0);
    out.flush();
    if (writeFailed || !out) {
        err << kProgram << ": cannot write the report\n";
        return 2;
    }
    if (signal != 0) {
        err << kProgram << ": "
            << (signal == SIGTERM  ? "terminated"
                : signal == SIGHUP ? "hung up"
                                   : "interrupted")
            << "; the report holds the searches run until then\n";
        return 128 + signal;
    }
    return input->rejected() == 0 && failed == 0 && !options.pluginRefused ? 0 : 1;
}

} // namespace

int runCompare(int argc, const char* const* argv, std::istream& in, std::ostream& out,
               std::ostream& err) {
    try {
        return compare(argc, argv, in, out, err);
    } catch (const std::bad_alloc&) {
        // Anywhere: reading, counting, writing. What went out stays out.
        out.flush();
        err << kOutOfMemory;
        return 2;
    }
}
