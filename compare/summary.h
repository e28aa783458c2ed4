// The per-strategy summary of a set of comparison rows.
#ifndef QUADREL_COMPARE_SUMMARY_H
#define QUADREL_COMPARE_SUMMARY_H

#include <array>
#include <string>
#include <vector>

#include "comparison.h"

// How one strategy did over every row that names it.
struct StrategySummary {
    std::string strategy;
    unsigned int runs = 0;
    unsigned int solved = 0;
    unsigned int limitReached = 0;
    unsigned int stackExhausted = 0;
    unsigned int interrupted = 0;
    // Rows by outcome, indexed by the Outcome value.
    std::array<unsigned int, kOutcomeCount> outcomes{};
    double iterationsMedian = 0, iterationsP90 = 0, iterationsMax = 0;
    double secondsMedian = 0, secondsP90 = 0, secondsMax = 0;
    double secondsTotal = 0;
};

// Gathers the summary row by row. It keeps the counts and, per row, only
// its iterations and seconds for the medians and percentiles: 12 bytes a
// row, whatever the row holds.
class SummaryBuilder {
public:
    void add(const ComparisonRow& row);
    // One summary per strategy, in the order the strategies first appeared.
    std::vector<StrategySummary> summaries() const;

private:
    struct Figures {
        StrategySummary counts;
        std::vector<unsigned int> iterations;
        std::vector<double> seconds;
    };
    std::vector<Figures> strategies;
};

// One summary per strategy, in the order the strategies first appear in `rows`.
std::vector<StrategySummary> summarize(const std::vector<ComparisonRow>& rows);

// The `fraction` quantile (0..1) of `values`, interpolated linearly between
// the two nearest ranks, so that 0.5 is the usual median; 0 for no values.
double quantile(std::vector<double> values, double fraction);

#endif
