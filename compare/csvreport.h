// Comparison rows as CSV (RFC 4180), written whole or one record at a time.
#ifndef QUADREL_COMPARE_CSVREPORT_H
#define QUADREL_COMPARE_CSVREPORT_H

#include <iosfwd>
#include <string>
#include <vector>

#include "comparison.h"
#include "rowfields.h"

// A field as RFC 4180 wants it: quoted, with its quotes doubled, when it
// holds a comma, a quote, CR or LF; as it is otherwise.
std::string csvField(const std::string& text);

// The header line: the JSON key names of a row, in the same order.
void writeCsvHeader(std::ostream& out, const ReportOptions& options);
// One record appended to `out`: the values of `fields` (shownFields) of
// `row`; `scratch` holds each field's text on the way, so that nothing is
// allocated once both have room.
void appendCsvRecord(std::string& out, const ComparisonRow& row,
                     const std::vector<const RowField*>& fields, std::string& scratch);
void writeCsvRecord(std::ostream& out, const ComparisonRow& row, const ReportOptions& options);

#endif
