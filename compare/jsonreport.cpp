// Comparison rows and summaries as JSON (nlohmann-json), whole or one line at a time.
#include "jsonreport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>

#include "numberformat.h"
#include "rowfields.h"

namespace {

// A file name need not be UTF-8; its bad bytes become U+FFFD rather than an
// exception halfway through a report.
constexpr auto kInvalidText = nlohmann::ordered_json::error_handler_t::replace;

// Appends `text` as a JSON string: printable ASCII with nothing to escape as
// it is, any other text through nlohmann-json, which escapes it and replaces
// bad bytes just as in a whole document.
void appendText(std::string& out, const std::string& text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\';
    });
    if (plain) {
        out += '"';
        out += text;
        out += '"';
    } else {
        out += nlohmann::ordered_json(text).dump(-1, ' ', false, kInvalidText);
    }
}

// Appends each value as nlohmann-json's compact dump writes it.
class JsonSink final : public FieldSink {
public:
    explicit JsonSink(std::string& out) : out(out) {}

    void null() override { out += "null"; }
    void text(const std::string& text) override { appendText(out, text); }
    void whole(std::uint64_t whole) override { appendWhole(out, whole); }
    void seconds(double seconds) override {
        // The library's own shortest form of a double (what its dump
        // writes), and null when not finite, without a serializer a value.
        if (!std::isfinite(seconds)) {
            out += "null";
            return;
        }
        std::array<char, 64> text{};
        char* end = nlohmann::detail::to_chars(text.data(), text.data() + text.size(), seconds);
        out.append(text.data(), static_cast<std::size_t>(end - text.data()));
    }
    void flag(bool flag) override { out += flag ? "true" : "false"; }
    void counts(const std::vector<std::pair<std::string, unsigned int>>& counts) override {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const auto& [name, count] : counts) {
            object[name] = count;
        }
        out += object.dump(-1, ' ', false, kInvalidText);
    }

private:
    std::string& out;
};

} // namespace

nlohmann::ordered_json rowJson(const ComparisonRow& row, const ReportOptions& options) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const RowField* field : shownFields(options)) {
        const FieldValue value = field->value(row);
        nlohmann::ordered_json& slot = json[field->name];
        switch (value.kind) {
        case FieldValue::Kind::Null:
            slot = nullptr;
            break;
        case FieldValue::Kind::Text:
            slot = value.text;
            break;
        case FieldValue::Kind::Whole:
            slot = value.whole;
            break;
        case FieldValue::Kind::Seconds:
            slot = value.seconds;
            break;
        case FieldValue::Kind::Flag:
            slot = value.flag;
            break;
        case FieldValue::Kind::Counts:
            slot = nlohmann::ordered_json::object();
            for (const auto& [name, count] : value.counts) {
                slot[name] = count;
            }
            break;
        }
    }
    return json;
}

nlohmann::ordered_json summaryJson(const StrategySummary& summary) {
    nlohmann::ordered_json json;
    json["strategy"] = summary.strategy;
    json["runs"] = summary.runs;
    json["solved"] = summary.solved;
    json["limit_reached"] = summary.limitReached;
    json["stack_exhausted"] = summary.stackExhausted;
    json["interrupted"] = summary.interrupted;
    nlohmann::ordered_json& outcomes = json["outcomes"];
    for (Outcome outcome : kOutcomes) {
        outcomes[outcomeCode(outcome)] = summary.outcomes[static_cast<std::size_t>(outcome)];
    }
    json["iterations_median"] = summary.iterationsMedian;
    json["iterations_p90"] = summary.iterationsP90;
    json["iterations_max"] = summary.iterationsMax;
    json["seconds_median"] = summary.secondsMedian;
    json["seconds_p90"] = summary.secondsP90;
    json["seconds_max"] = summary.secondsMax;
    json["seconds_total"] = summary.secondsTotal;
    return json;
}

nlohmann::ordered_json limitsJson(const ReportOptions& options) {
    nlohmann::ordered_json json;
    json["iterations"] = nlohmann::ordered_json::object();
    for (const UsedLimit& limit : options.limits) {
        json["iterations"][limit.strategy] = limit.limit;
    }
    json["time_limit_seconds"] =
        options.timeLimit > 0 ? nlohmann::ordered_json(options.timeLimit) : nullptr;
    json["memory_limit_bytes"] =
        options.memoryLimit != 0 ? nlohmann::ordered_json(options.memoryLimit) : nullptr;
    return json;
}

std::string jsonLine(const ComparisonRow& row, const ReportOptions& options) {
    std::string line;
    appendJsonRow(line, row, shownFields(options));
    line += '\n';
    return line;
}

void appendJsonRow(std::string& out, const ComparisonRow& row,
                   const std::vector<const RowField*>& fields) {
    // Written straight into the text, not built as an object first: the same
    // text as rowJson's dump, at a fraction of its cost a row.
    // Each key with the comma before it, made once: the keys are this
    // program's own plain names, with nothing to escape.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (const RowField& field : rowFields()) {
            all.push_back(std::string(",\"") + field.name + "\":");
        }
        return all;
    }();
    const RowField* const base = rowFields().data();
    JsonSink sink(out);
    out += '{';
    bool first = true;
    for (const RowField* field : fields) {
        const std::string& key = keys[static_cast<std::size_t>(field - base)];
        out.append(key, first ? 1 : 0, std::string::npos);
        first = false;
        field->send(row, sink);
    }
    out += '}';
}

void writeJsonLine(std::ostream& out, const ComparisonRow& row, const ReportOptions& options) {
    out << jsonLine(row, options);
}

void writeJsonLines(std::ostream& out, const std::vector<ComparisonRow>& rows,
                    const ReportOptions& options) {
    for (const ComparisonRow& row : rows) {
        writeJsonLine(out, row, options);
    }
}

void writeJsonStart(std::ostream& out) {
    out << "{\n  \"rows\": [";
}

void writeJsonRow(std::ostream& out, const ComparisonRow& row, const ReportOptions& options,
                  bool first) {
    std::string text = first ? "\n    " : ",\n    ";
    appendJsonRow(text, row, shownFields(options));
    out << text;
}

void writeJsonEnd(std::ostream& out, const std::vector<StrategySummary>& summaries,
                  const ReportOptions& options) {
    nlohmann::ordered_json rest;
    rest["summary"] = nlohmann::ordered_json::array();
    for (const StrategySummary& summary : summaries) {
        rest["summary"].push_back(summaryJson(summary));
    }
    rest["limits"] = limitsJson(options);
    rest["interrupted"] = options.interrupted;
    // The rest's own opening brace is the document's, already written.
    out << "\n  ],\n" << rest.dump(2, ' ', false, kInvalidText).substr(2) << '\n';
}

void writeJson(std::ostream& out, const std::vector<ComparisonRow>& rows,
               const ReportOptions& options) {
    writeJsonStart(out);
    bool first = true;
    for (const ComparisonRow& row : rows) {
        writeJsonRow(out, row, options, first);
        first = false;
    }
    writeJsonEnd(out, summarize(rows), options);
}
