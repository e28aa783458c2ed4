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

std::vector<StrategySummary> summarize(const std::vector<ComparisonRow>& rows) {
    std::vector<std::string> order;
    for (const ComparisonRow& row : rows) {
        if (std::find(order.begin(), order.end(), row.strategy) == order.end()) {
            order.push_back(row.strategy);
        }
    }

    std::vector<StrategySummary> summaries;
    for (const std::string& strategy : order) {
        StrategySummary summary;
        summary.strategy = strategy;
        std::vector<double> iterations;
        std::vector<double> seconds;
        for (const ComparisonRow& row : rows) {
            if (row.strategy != strategy) {
                continue;
            }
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
            iterations.push_back(row.iterations);
            seconds.push_back(row.seconds);
            summary.secondsTotal += row.seconds;
        }
        summary.iterationsMedian = quantile(iterations, 0.5);
        summary.iterationsP90 = quantile(iterations, 0.9);
        summary.iterationsMax = *std::max_element(iterations.begin(), iterations.end());
        summary.secondsMedian = quantile(seconds, 0.5);
        summary.secondsP90 = quantile(seconds, 0.9);
        summary.secondsMax = *std::max_element(seconds.begin(), seconds.end());
        summaries.push_back(summary);
    }
    return summaries;
}
