// The pieces of the table report that a report written row by row uses too.
#ifndef QUADREL_COMPARE_TABLEREPORT_H
#define QUADREL_COMPARE_TABLEREPORT_H

#include <iosfwd>
#include <string>
#include <vector>

#include "comparison.h"
#include "rowfields.h"
#include "summary.h"
#include "texttable.h"

// A table with the columns of the rows that `options` show.
TextTable rowTable(const ReportOptions& options);
// The cells of one row in that table.
std::vector<std::string> tableCells(const ComparisonRow& row, const ReportOptions& options);
// One line of a row appended to `out` at the widths `table` fixed
// (TextTable::writeStart): the cells of `fields` (shownFields), each made in
// `scratch` on the way.
void appendTableLine(std::string& out, const TextTable& table, const ComparisonRow& row,
                     const std::vector<const RowField*>& fields, std::string& scratch);

// What follows the rows: the summary by strategy and outcome, and the limits used.
void writeTableEnd(std::ostream& out, const std::vector<StrategySummary>& summaries,
                   const ReportOptions& options);

#endif
