// Comparison rows and summaries as JSON (nlohmann-json), whole or one line at a time.
#ifndef QUADREL_COMPARE_JSONREPORT_H
#define QUADREL_COMPARE_JSONREPORT_H

#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "comparison.h"
#include "rowfields.h"
#include "summary.h"

// The keys of rowFields() that the options show, in that order; a field
// without a value is null.
nlohmann::ordered_json rowJson(const ComparisonRow& row, const ReportOptions& options);

// strategy, runs, solved, limit_reached, stack_exhausted, interrupted,
// iterations_median, iterations_p90, iterations_max, seconds_median,
// seconds_p90, seconds_max, seconds_total, outcomes (a count per outcome code).
nlohmann::ordered_json summaryJson(const StrategySummary& summary);

// The budgets of the run: {"iterations": {STRATEGY: N, ...},
// "time_limit_seconds": S or null, "memory_limit_bytes": B or null}.
nlohmann::ordered_json limitsJson(const ReportOptions& options);

// The JSON document written as its rows come: the opening, each row (the
// first one told so), then the summary, limits and interrupted flag.
void writeJsonStart(std::ostream& out);
void writeJsonRow(std::ostream& out, const ComparisonRow& row, const ReportOptions& options,
                  bool first);
void writeJsonEnd(std::ostream& out, const std::vector<StrategySummary>& summaries,
                  const ReportOptions& options);

// One row as one line of JSON Lines, its newline included: the same text as
// rowJson's compact dump.
std::string jsonLine(const ComparisonRow& row, const ReportOptions& options);
// One row's object appended to `out`, without a newline: the values of
// `fields` (shownFields), the same text as rowJson's compact dump.
void appendJsonRow(std::string& out, const ComparisonRow& row,
                   const std::vector<const RowField*>& fields);
// One row as one line of JSON Lines.
void writeJsonLine(std::ostream& out, const ComparisonRow& row, const ReportOptions& options);

#endif
