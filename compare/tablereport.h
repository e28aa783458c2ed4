// The pieces of the table report that a report written row by row uses too.
#ifndef QUADREL_COMPARE_TABLEREPORT_H
#define QUADREL_COMPARE_TABLEREPORT_H

#include <iosfwd>
#include <string>
#include <vector>

#include "comparison.h"
#include "summary.h"
#include "texttable.h"

// A table with the columns of the rows that `options` show.
TextTable rowTable(const ReportOptions& options);
// The cells of one row in that table.
std::vector<std::string> tableCells(const ComparisonRow& row, const ReportOptions& options);
// What follows the rows: the summary by strategy and outcome, and the limits used.
void writeTableEnd(std::ostream& out, const std::vector<StrategySummary>& summaries,
                   const ReportOptions& options);

#endif
