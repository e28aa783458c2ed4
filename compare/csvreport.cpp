// Comparison rows as CSV (RFC 4180), written whole or one record at a time.
#include "csvreport.h"

#include <ostream>
#include <vector>

#include "rowfields.h"

namespace {

// RFC 4180 ends every record with CRLF.
constexpr const char* kLineEnd = "\r\n";

void writeRecord(std::ostream& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out << ',';
        }
        out << csvField(fields[i]);
    }
    out << kLineEnd;
}

} // namespace

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

void writeCsvHeader(std::ostream& out, const ReportOptions& options) {
    std::vector<std::string> names;
    for (const RowField* field : shownFields(options)) {
        names.emplace_back(field->name);
    }
    writeRecord(out, names);
}

void writeCsvRecord(std::ostream& out, const ComparisonRow& row, const ReportOptions& options) {
    // An absent value is an empty field.
    std::vector<std::string> fields;
    for (const RowField* field : shownFields(options)) {
        fields.push_back(plainText(field->value(row)));
    }
    writeRecord(out, fields);
}

void writeCsv(std::ostream& out, const std::vector<ComparisonRow>& rows,
              const ReportOptions& options) {
    writeCsvHeader(out, options);
    for (const ComparisonRow& row : rows) {
        writeCsvRecord(out, row, options);
    }
}
