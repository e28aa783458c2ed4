// Comparison rows as CSV (RFC 4180), written whole or one record at a time.
#include "csvreport.h"

#include <ostream>
#include <vector>

#include "numberformat.h"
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

bool needsQuotes(const std::string& text) {
    for (char c : text) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            return true;
        }
    }
    return false;
}

// Appends each value as plainText writes it, quoted where it needs to be:
// only text can need it, numbers and flags never do.
class CsvSink final : public FieldSink {
public:
    CsvSink(std::string& out, std::string& scratch) : out(out), scratch(scratch) {}

    void null() override {}
    void text(const std::string& text) override {
        if (needsQuotes(text)) {
            out += csvField(text);
        } else {
            out += text;
        }
    }
    void whole(std::uint64_t whole) override { appendWhole(out, whole); }
    void seconds(double seconds) override { appendSeconds(out, seconds); }
    void flag(bool flag) override { flag ? out.append("true", 4) : out.append("false", 5); }
    void counts(const std::vector<std::pair<std::string, unsigned int>>& counts) override {
        scratch.clear();
        for (const auto& [name, count] : counts) {
            if (!scratch.empty()) {
                scratch += ';';
            }
            scratch += name;
            scratch += '=';
            appendWhole(scratch, count);
        }
        text(scratch);
    }

private:
    std::string& out;
    std::string& scratch;
};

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

void appendCsvRecord(std::string& out, const ComparisonRow& row,
                     const std::vector<const RowField*>& fields, std::string& scratch) {
    // An absent value is an empty field.
    CsvSink sink(out, scratch);
    bool first = true;
    for (const RowField* field : fields) {
        if (!first) {
            out += ',';
        }
        first = false;
        field->send(row, sink);
    }
    out.append(kLineEnd, 2);
}

void writeCsvRecord(std::ostream& out, const ComparisonRow& row, const ReportOptions& options) {
    std::string record;
    std::string scratch;
    appendCsvRecord(record, row, shownFields(options), scratch);
    out << record;
}

void writeCsv(std::ostream& out, const std::vector<ComparisonRow>& rows,
              const ReportOptions& options) {
    writeCsvHeader(out, options);
    for (const ComparisonRow& row : rows) {
        writeCsvRecord(out, row, options);
    }
}
