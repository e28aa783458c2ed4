// One row of a strategy comparison, its outcome codes, the run that fills it, and the report
// writers.
#ifndef QUADREL_COMPARE_COMPARISON_H
#define QUADREL_COMPARE_COMPARISON_H

#include <atomic>
#include <climits>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "solver.h"
#include "strategyregistry.h"
#include "sudoku.h"

// How a search ended, for scripts: the status text is the solver's own, the
// outcome is stable. A search stopped by its time or memory budget, or by a
// stop request, has the solver's status "Busca interrompida".
enum class Outcome {
    Solved,      // "solved": the search found a solution
    Limit,       // "limit": the iteration limit was reached
    Exhausted,   // "exhausted": the stack ran empty, no solution below the start
    TimeLimit,   // "time-limit": the search ran longer than its time budget
    MemoryLimit, // "memory-limit": its open boards outgrew its memory budget
    Interrupted, // "interrupted": the caller's stop flag ended it
    Failed,      // "failed": the search threw; the row's message says why
};

// Every outcome, in the order reports list them.
inline constexpr Outcome kOutcomes[] = {
    Outcome::Solved,      Outcome::Limit,       Outcome::Exhausted, Outcome::TimeLimit,
    Outcome::MemoryLimit, Outcome::Interrupted, Outcome::Failed};
inline constexpr std::size_t kOutcomeCount = sizeof kOutcomes / sizeof kOutcomes[0];

// "solved", "limit", "exhausted", "time-limit", "memory-limit", "interrupted", "failed".
const char* outcomeCode(Outcome outcome);
// The outcome of a code above, or nothing.
std::optional<Outcome> outcomeFromCode(const std::string& code);

// The iteration limit every strategy gets unless told otherwise.
inline constexpr unsigned int kDefaultLimit = 1000000;
// The largest limit the solver's counter honours: its loop runs limit + 2
// cycles and counts them in an unsigned int, so that a larger limit would
// wrap the count (limit UINT_MAX - 1) or never be reached (UINT_MAX).
inline constexpr unsigned int kMaxLimit = UINT_MAX - 2;

// What one search may spend. 0 means no bound for the time and the memory.
struct SearchBudget {
    unsigned int limit = kDefaultLimit; // iterations, at most kMaxLimit
    double timeLimit = 0;               // wall-clock seconds
    std::uint64_t memoryLimit = 0;      // bytes of open boards (see openBoardBytes)
};

// The bytes one open board of side `side` really holds: the board object and
// its cell block as the block pool rounds them, and its pointer on the stack.
std::uint64_t openBoardBytes(unsigned int side);

// The outcome of one strategy on one puzzle.
// A puzzle's rating (the grader of grader.h), the same for each of its rows.
struct RowRating {
    // 1..5 when the puzzle has one solution; none for no solution or several.
    std::optional<unsigned int> level;
    std::string levelName; // "easy" .. "search"; empty when not rated
    // The techniques used, simplest first: ("naked-single", 40), ...
    std::vector<std::pair<std::string, unsigned int>> techniques;
    // Why there is a level or not, as quadrel-rate's verdict: "rated", "no
    // solution", "several solutions", "unsupported", "undecided" (the solution
    // count used up --count-budget) or "stopped".
    std::string verdict;
};

struct ComparisonRow {
    std::string origin; // where the puzzle came from: "FILE:LINE"
    unsigned int side = 0, givens = 0;
    std::string strategy; // registry name
    unsigned int limit = 0;
    std::string status; // the solver's status text; empty when the search failed
    Outcome outcome = Outcome::Failed;
    std::string message; // why the search failed; empty otherwise
    unsigned int iterations = 0, peakNodes = 0;
    double memoryBytes = 0; // the solver's estimate
    // The bytes the open boards held at the peak: peakNodes * openBoardBytes(side).
    std::uint64_t boardBytes = 0;
    double seconds = 0;
    // The final board is a complete valid grid that keeps every given.
    bool valid = false;
    // Filled by the caller when it wants them: the solution in the one-line
    // form (solved rows only), the final board in that form (every row), and
    // the number of solutions of the puzzle (0, 1, or 2 for "two or more";
    // empty when the count gave up).
    std::optional<std::string> solution;
    std::optional<std::string> finalBoard;
    std::optional<unsigned int> solutions;
    // Filled by the caller for --rate.
    std::optional<RowRating> rating;
};

// Runs a fresh solver of `strategy` with its echo off on a copy of `puzzle`
// within `budget`, and returns its figures. `stop` (raised by another
// thread) and `monitor` are handed to the solver; when `finalBoard` is given
// it receives the solver's final board (the puzzle itself after a failure).
// An exception of the search becomes the outcome Failed with its message
// ("out of memory" for std::bad_alloc); it is never thrown on.
ComparisonRow runComparison(const StrategyInfo& strategy, const Sudoku& puzzle,
                            const SearchBudget& budget, const std::string& origin,
                            const std::atomic<bool>* stop = nullptr,
                            SearchMonitor* monitor = nullptr,
                            std::unique_ptr<Sudoku>* finalBoard = nullptr);

// The same with the iteration limit `limit` and no time or memory budget.
ComparisonRow runComparison(const StrategyInfo& strategy, const Sudoku& puzzle, unsigned int limit,
                            const std::string& origin, const std::atomic<bool>* stop = nullptr,
                            SearchMonitor* monitor = nullptr,
                            std::unique_ptr<Sudoku>* finalBoard = nullptr);

// One strategy's iteration limit, for the report's note of the limits used.
struct UsedLimit {
    std::string strategy;
    unsigned int limit;
};

// What a report shows besides the figures of every row.
struct ReportOptions {
    bool solutions = false;      // the solution column
    bool finalBoards = false;    // the final_board column
    bool countSolutions = false; // the solutions column
    bool rate = false;           // the level, level_name and techniques columns
    bool interrupted = false;    // the run was cut short; the summary says so
    // The budgets of the run, for the table's footer and the JSON document.
    std::vector<UsedLimit> limits;
    double timeLimit = 0;
    std::uint64_t memoryLimit = 0;
};

// Rows and the per-strategy summary, aligned for a terminal.
void writeTable(std::ostream& out, const std::vector<ComparisonRow>& rows,
                const ReportOptions& options);
// RFC 4180: one header line, then one record per row, CRLF line ends.
void writeCsv(std::ostream& out, const std::vector<ComparisonRow>& rows,
              const ReportOptions& options);
// One JSON object per row, one per line.
void writeJsonLines(std::ostream& out, const std::vector<ComparisonRow>& rows,
                    const ReportOptions& options);
// One document: {"rows": [...], "summary": [...], "limits": {...}, "interrupted": bool}.
void writeJson(std::ostream& out, const std::vector<ComparisonRow>& rows,
               const ReportOptions& options);

#endif
