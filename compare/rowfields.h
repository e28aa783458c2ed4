// The one description of a report row's fields that every writer walks.
#ifndef QUADREL_COMPARE_ROWFIELDS_H
#define QUADREL_COMPARE_ROWFIELDS_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "comparison.h"

// A field's value in a form every writer can render: nothing (JSON null, an
// empty CSV field, a blank cell), text, a whole number, seconds or a flag.
struct FieldValue {
    enum class Kind { Null, Text, Whole, Seconds, Flag, Counts };
    Kind kind = Kind::Null;
    std::string text;
    std::uint64_t whole = 0;
    double seconds = 0;
    bool flag = false;
    // Counts: named whole numbers, a JSON object, "name=count;..." elsewhere.
    std::vector<std::pair<std::string, std::uint64_t>> counts;
};

// Takes a field's value as it is, with nothing made or copied on the way:
// what the writers that go row by row use. The value stays valid until the
// row changes.
class FieldSink {
public:
    virtual void null() = 0;
    virtual void text(const std::string& value) = 0;
    virtual void whole(std::uint64_t value) = 0;
    virtual void seconds(double value) = 0;
    virtual void flag(bool value) = 0;
    virtual void counts(const std::vector<std::pair<std::string, unsigned int>>& value) = 0;

protected:
    ~FieldSink() = default;
};

struct RowField {
    const char* name;                    // JSON key, CSV header and table title
    bool number;                         // aligned right in the table
    bool (*shown)(const ReportOptions&); // whether the report has the field
    // The value, handed to a sink; `value` makes a FieldValue of it.
    void (*send)(const ComparisonRow&, FieldSink&);
    FieldValue (*value)(const ComparisonRow&);
    // The table's own text where it differs from the plain one, or null.
    std::string (*tableText)(const ComparisonRow&);
};

// Every field, in report order: origin, side, givens, strategy, limit,
// status, outcome, message, iterations, peak_nodes, memory_bytes,
// board_bytes, seconds, valid, then solutions (--count-solutions), level,
// level_name, techniques and verdict (--rate), solution (--solutions) and
// final_board (--final-boards), the wide ones last.
const std::vector<RowField>& rowFields();

// The field called `name`, or nullptr when there is none.
const RowField* findRowField(const std::string& name);

// The fields a report with `options` has, in report order.
std::vector<const RowField*> shownFields(const ReportOptions& options);

// A value as CSV and the table write it: whole numbers in decimal, seconds
// fixed-point with 9 decimals, flags "true"/"false", counts as
// "name=count;name=count", nothing as "".
std::string plainText(const FieldValue& value);
// The same, taking the text of a value that is no longer needed.
std::string plainText(FieldValue&& value);

// Appends a field's value of `row` to `out` as plainText writes it (the
// table's own text where the field has one, when `table`), without a
// FieldValue or a string of its own.
void appendPlainText(std::string& out, const RowField& field, const ComparisonRow& row,
                     bool table = false);

#endif
