// The test table every strategy is held to, and the run of it against chosen strategies.
#ifndef QUADREL_COMPARE_SELFTEST_H
#define QUADREL_COMPARE_SELFTEST_H

#include <iosfwd>
#include <string>
#include <vector>

#include "strategyregistry.h"

enum class SelfTestSolvable { Yes, No, Unknown };

// One puzzle of the table, with what is known of it whatever strategy
// searches it.
struct SelfTestPuzzle {
    std::string name;
    unsigned int side = 0;
    std::vector<unsigned int> cells; // line * side + column; 0 is an empty cell
    SelfTestSolvable solvable = SelfTestSolvable::Unknown;
    // The only solution; empty when there are several or none, or the
    // board's values leave the rule open.
    std::vector<unsigned int> solution;
    // A cap on every strategy's iteration limit; 0 for none.
    unsigned int limitCap = 0;

    // The strategy's own limit, lowered to the cap.
    unsigned int limitFor(unsigned int defaultLimit) const;
};

// The table: built-in puzzles, empty and full boards, boards that break a
// rule, odd sides and values out of range.
const std::vector<SelfTestPuzzle>& selfTestPuzzles();

// What one strategy did on one puzzle, and every rule it broke.
struct SelfTestRow {
    std::string puzzle, strategy;
    unsigned int limit = 0;
    std::string status; // the solver's status text, or "failed" when it threw
    unsigned int iterations = 0, peak = 0;
    double memory = 0;
    std::vector<std::string> faults; // empty: the row passes
};

// One search of `puzzle` by a fresh solver of `strategy`, held to what any
// strategy must give: one status line with one of the three outcomes, the
// outcome flag, the result board kept, the input unchanged, at most limit + 2
// iterations (exactly that at the limit), a memory estimate of at least 16
// bytes per board of the peak, a solution that is complete, valid, keeps the
// givens and is the only one where there is one, a solvable puzzle never
// running out of open boards and an unsolvable one never solved. An
// exception ends the row as "failed" with its message.
SelfTestRow runSelfTestRow(const StrategyInfo& strategy, const SelfTestPuzzle& puzzle);

// Every puzzle of the table against each strategy: one line per row, then a
// line per strategy and a verdict. True when every row passes.
bool runSelfTest(const std::vector<const StrategyInfo*>& strategies, std::ostream& out);

#endif
