// The per-strategy summary of a set of comparison rows.
#include "summary.h"

#include <algorithm>
#include <cmath>

double quantile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const double position = fraction * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(position));
    const std::size_t above = std::min(below + 1, values.size() - 1);
    const double weight = position - static_cast<double>(below);
    return values[below] + (values[above] - values[below]) * weight;
}

void SummaryBuilder::add(const ComparisonRow& row) {
    auto found = std::find_if(strategies.begin(), strategies.end(),
                              [&](const Figures& f) { return f.counts.strategy == row.strategy; });
    if (found == strategies.end()) {
        strategies.emplace_back();
        strategies.back().counts.strategy = row.strategy;
        found = strategies.end() - 1;
    }
    StrategySummary& summary = found->counts;
    ++summary.runs;
    ++summary.outcomes[static_cast<std::size_t>(row.outcome)];
    if (row.status == kStatusSolved) {
        ++summary.solved;
    } else if (row.status == kStatusLimit) {
        ++summary.limitReached;
    } else if (row.status == kStatusEmptyStack) {
        ++summary.stackExhausted;
    } else if (row.status == kStatusInterrupted) {
        ++summary.interrupted;
    }
    found->iterations.push_back(row.iterations);
    found->seconds.push_back(row.seconds);
    summary.secondsTotal += row.seconds;
}

std::vector<StrategySummary> SummaryBuilder::summaries() const {
    std::vector<StrategySummary> result;
    for (const Figures& figures : strategies) {
        StrategySummary summary = figures.counts;
        const std::vector<double> iterations(figures.iterations.begin(), figures.iterations.end());
        summary.iterationsMedian = quantile(iterations, 0.5);
        summary.iterationsP90 = quantile(iterations, 0.9);
        summary.iterationsMax = *std::max_element(iterations.begin(), iterations.end());
        summary.secondsMedian = quantile(figures.seconds, 0.5);
        summary.secondsP90 = quantile(figures.seconds, 0.9);
        summary.secondsMax = *std::max_element(figures.seconds.begin(), figures.seconds.end());
        result.push_back(summary);
    }
    return result;
}

std::vector<StrategySummary> summarize(const std::vector<ComparisonRow>& rows) {
    SummaryBuilder builder;
    for (const ComparisonRow& row : rows) {
        builder.add(row);
    }
    return builder.summaries();
}
