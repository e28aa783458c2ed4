// Comparison rows and summaries as JSON (nlohmann-json), whole or one line at a time.
#include "jsonreport.h"

#include <algorithm>
#include <ostream>
#include <string>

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
    // Written straight into the line, not built as an object first: the same
    // text as rowJson's dump, at a fraction of its cost a row.
    std::string line;
    line.reserve(320);
    line += '{';
    bool first = true;
    for (const RowField* field : shownFields(options)) {
        if (!first) {
            line += ',';
        }
        first = false;
        appendText(line, field->name);
        line += ':';
        const FieldValue value = field->value(row);
        switch (value.kind) {
        case FieldValue::Kind::Null:
            line += "null";
            break;
        case FieldValue::Kind::Text:
            appendText(line, value.text);
            break;
        case FieldValue::Kind::Whole:
            line += std::to_string(value.whole);
            break;
        case FieldValue::Kind::Seconds:
            // The library's shortest form of a double, and null when not finite.
            line += nlohmann::ordered_json(value.seconds).dump();
            break;
        case FieldValue::Kind::Flag:
            line += value.flag ? "true" : "false";
            break;
        case FieldValue::Kind::Counts: {
            nlohmann::ordered_json counts = nlohmann::ordered_json::object();
            for (const auto& [name, count] : value.counts) {
                counts[name] = count;
            }
            line += counts.dump(-1, ' ', false, kInvalidText);
            break;
        }
        }
    }
    line += "}\n";
    return line;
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
    out << (first ? "\n    " : ",\n    ")
        << rowJson(row, options).dump(-1, ' ', false, kInvalidText);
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
