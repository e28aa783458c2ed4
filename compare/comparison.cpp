// Runs one strategy on one puzzle within its budget and fills a comparison row.
#include "comparison.h"

#include <chrono>
#include <exception>
#include <new>

#include "solutioncheck.h"

namespace {

constexpr const char* kOutcomeCodes[] = {"solved",       "limit",       "exhausted", "time-limit",
                                         "memory-limit", "interrupted", "failed"};
static_assert(sizeof kOutcomeCodes / sizeof kOutcomeCodes[0] == kOutcomeCount,
              "one code per outcome");

// A block as the pool hands it out: rounded to its grain, or from the system
// allocator with its header when too big for the pool.
std::uint64_t blockBytes(std::uint64_t bytes) {
    const std::uint64_t grain = blockpool::kGrain;
    if (bytes > blockpool::kMaxBytes) {
        bytes += sizeof(std::size_t);
    }
    return (bytes + grain - 1) / grain * grain;
}

// Watches a search for its time and memory budgets and for the caller's stop
// flag, and raises a stop flag of its own, the one the solver reads, when one
// of them ends it. The caller's monitor, if any, still sees every cycle.
class BudgetMonitor : public SearchMonitor {
public:
    enum class Reason { None, Time, Memory, Stop };

    BudgetMonitor(const SearchBudget& budget, std::uint64_t perBoard,
                  const std::atomic<bool>* outer, SearchMonitor* next)
        : budget(budget), perBoard(perBoard), outer(outer), next(next),
          start(std::chrono::steady_clock::now()) {}

    void cycle(const SearchCycle& cycle) override {
        if (next != nullptr) {
            next->cycle(cycle);
        }
        if (why != Reason::None) {
            return;
        }
        if (outer != nullptr && outer->load(std::memory_order_relaxed)) {
            end(Reason::Stop);
        } else if (budget.memoryLimit != 0 &&
                   static_cast<std::uint64_t>(cycle.depth) * perBoard > budget.memoryLimit) {
            end(Reason::Memory);
        } else if (budget.timeLimit > 0 && cycle.cycle % kClockEvery == 0 &&
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
                       budget.timeLimit) {
            end(Reason::Time);
        }
    }

    const std::atomic<bool>* flag() const { return &raised; }
    Reason reason() const { return why; }

private:
    // Reading the clock costs more than a short cycle: every 16th cycle.
    static constexpr unsigned int kClockEvery = 16;

    void end(Reason reason) {
        why = reason;
        raised.store(true, std::memory_order_relaxed);
    }

    const SearchBudget budget;
    const std::uint64_t perBoard;
    const std::atomic<bool>* const outer;
    SearchMonitor* const next;
    const std::chrono::steady_clock::time_point start;
    std::atomic<bool> raised{false};
    Reason why = Reason::None;
};

Outcome outcomeOf(const std::string& status, BudgetMonitor::Reason reason) {
    if (status == kStatusSolved) {
        return Outcome::Solved;
    }
    if (status == kStatusEmptyStack) {
        return Outcome::Exhausted;
    }
    if (status == kStatusLimit) {
        return Outcome::Limit;
    }
    switch (reason) {
    case BudgetMonitor::Reason::Time:
        return Outcome::TimeLimit;
    case BudgetMonitor::Reason::Memory:
        return Outcome::MemoryLimit;
    default:
        return Outcome::Interrupted;
    }
}

} // namespace

const char* outcomeCode(Outcome outcome) {
    return kOutcomeCodes[static_cast<std::size_t>(outcome)];
}

std::optional<Outcome> outcomeFromCode(const std::string& code) {
    for (Outcome outcome : kOutcomes) {
        if (code == outcomeCode(outcome)) {
            return outcome;
        }
    }
    return std::nullopt;
}

std::uint64_t openBoardBytes(unsigned int side) {
    const std::uint64_t n = side;
    const std::uint64_t rows = n * sizeof(unsigned int*);
    const std::uint64_t cells = n * n * sizeof(unsigned int);
    return blockBytes(sizeof(Sudoku)) + blockBytes(rows + cells) + sizeof(Sudoku*);
}

ComparisonRow runComparison(const StrategyInfo& strategy, const Sudoku& puzzle,
                            const SearchBudget& budget, const std::string& origin,
                            const std::atomic<bool>* stop, SearchMonitor* monitor,
                            std::unique_ptr<Sudoku>* finalBoard) {
    ComparisonRow row;
    row.origin = origin;
    row.side = puzzle.getDimension();
    row.givens = countGivens(puzzle);
    row.strategy = strategy.name;
    row.limit = budget.limit;

    const std::uint64_t perBoard = openBoardBytes(row.side);
    // Without a time or memory budget the solver gets the caller's flag and
    // monitor as they are: nothing is added to its loop.
    std::optional<BudgetMonitor> guard; // on the stack: nothing allocated a row
    if (budget.timeLimit > 0 || budget.memoryLimit != 0) {
        guard.emplace(budget, perBoard, stop, monitor);
    }
    std::unique_ptr<Solver> solver;
    std::unique_ptr<Sudoku> result;
    try {
        solver = strategy.create();
        solver->setEcho(nullptr);
        solver->setMaxIterations(budget.limit);
        solver->setStopFlag(guard ? guard->flag() : stop);
        solver->setMonitor(guard ? &*guard : monitor);
        // solve works on a copy of its own and leaves `puzzle` as it is.
        result = std::make_unique<Sudoku>(solver->solve(puzzle));
        row.status = solver->getStatus();
        row.outcome = outcomeOf(row.status, guard ? guard->reason() : BudgetMonitor::Reason::None);
    } catch (const std::bad_alloc&) {
        row.outcome = Outcome::Failed;
        row.message = "out of memory";
    } catch (const std::exception& e) {
        row.outcome = Outcome::Failed;
        row.message = e.what();
    } catch (...) {
        row.outcome = Outcome::Failed;
        row.message = "unknown exception";
    }
    if (solver) {
        // After a failure: the figures of the search until it threw.
        row.iterations = solver->numberOfIterations();
        row.peakNodes = solver->numberOfNodesOfSolutionTree();
        row.memoryBytes = solver->usedMemoryToFindSolution();
        row.seconds = static_cast<double>(solver->timeUsedToSolve());
    }
    row.boardBytes = static_cast<std::uint64_t>(row.peakNodes) * perBoard;
    if (result) {
        row.valid = solvesPuzzle(puzzle, *result);
    }
    if (finalBoard != nullptr) {
        if (!result) {
            try {
                result = std::make_unique<Sudoku>(puzzle);
            } catch (const std::bad_alloc&) {
                // No board to hand back; the row says the search failed.
            }
        }
        *finalBoard = std::move(result);
    }
    return row;
}

ComparisonRow runComparison(const StrategyInfo& strategy, const Sudoku& puzzle, unsigned int limit,
                            const std::string& origin, const std::atomic<bool>* stop,
                            SearchMonitor* monitor, std::unique_ptr<Sudoku>* finalBoard) {
    SearchBudget budget;
    budget.limit = limit;
    return runComparison(strategy, puzzle, budget, origin, stop, monitor, finalBoard);
}
