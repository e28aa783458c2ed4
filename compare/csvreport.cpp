// Comparison rows as CSV (RFC 4180), written whole or one record at a time.
#include "csvreport.h"

#include <ostream>
#include <vector>

#include "rowfields.h"

namespace {

// RFC 4180 ends every record with CRLF.
constexpr const char* kLineEnd = "\r\n";

// Appends one field, quoted when it needs to be.
void appendField(std::string& record, const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        record += text;
    } else {
        record += csvField(text);
    }
}

// The record is made whole, then written at once.
void writeRecord(std::ostream& out, const std::vector<std::string>& fields) {
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            record += ',';
        }
        appendField(record, fields[i]);
    }
    record += kLineEnd;
    out << record;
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
    const std::vector<const RowField*> shown = shownFields(options);
    std::vector<std::string> fields;
    fields.reserve(shown.size());
    for (const RowField* field : shown) {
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
