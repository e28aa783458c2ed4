// The one description of a report row's fields that every writer walks.
#include "rowfields.h"

#include <cmath>

#include "numberformat.h"

namespace {

FieldValue text(const std::string& value) {
    FieldValue v;
    v.kind = FieldValue::Kind::Text;
    v.text = value;
    return v;
}

FieldValue whole(std::uint64_t value) {
    FieldValue v;
    v.kind = FieldValue::Kind::Whole;
    v.whole = value;
    return v;
}

FieldValue optionalText(const std::optional<std::string>& value) {
    return value ? text(*value) : FieldValue{};
}

bool always(const ReportOptions&) {
    return true;
}

} // namespace

const std::vector<RowField>& rowFields() {
    using Row = const ComparisonRow&;
    using Options = const ReportOptions&;
    static const std::vector<RowField> fields = {
        {"origin", false, always, [](Row r) { return text(r.origin); }, nullptr},
        {"side", true, always, [](Row r) { return whole(r.side); }, nullptr},
        {"givens", true, always, [](Row r) { return whole(r.givens); }, nullptr},
        {"strategy", false, always, [](Row r) { return text(r.strategy); }, nullptr},
        {"limit", true, always, [](Row r) { return whole(r.limit); }, nullptr},
        {"status", false, always, [](Row r) { return text(r.status); }, nullptr},
        {"outcome", false, always, [](Row r) { return text(outcomeCode(r.outcome)); }, nullptr},
        {"message", false, always,
         [](Row r) { return r.outcome == Outcome::Failed ? text(r.message) : FieldValue{}; },
         nullptr},
        {"iterations", true, always, [](Row r) { return whole(r.iterations); }, nullptr},
        {"peak_nodes", true, always, [](Row r) { return whole(r.peakNodes); }, nullptr},
        // The estimate is a whole number of bytes (16 a board); written as one.
        {"memory_bytes", true, always,
         [](Row r) { return whole(static_cast<std::uint64_t>(std::llround(r.memoryBytes))); },
         nullptr},
        {"board_bytes", true, always, [](Row r) { return whole(r.boardBytes); }, nullptr},
        {"seconds", true, always,
         [](Row r) {
             FieldValue v;
             v.kind = FieldValue::Kind::Seconds;
             v.seconds = r.seconds;
             return v;
         },
         nullptr},
        {"valid", false, always,
         [](Row r) {
             FieldValue v;
             v.kind = FieldValue::Kind::Flag;
             v.flag = r.valid;
             return v;
         },
         [](Row r) { return std::string(r.valid ? "yes" : "no"); }},
        {"solutions", true, [](Options o) { return o.countSolutions; },
         [](Row r) { return r.solutions ? whole(*r.solutions) : FieldValue{}; },
         // 2 stands for "two or more".
         [](Row r) {
             return !r.solutions        ? std::string()
                    : *r.solutions >= 2 ? std::string("2+")
                                        : std::to_string(*r.solutions);
         }},
        {"level", true, [](Options o) { return o.rate; },
         [](Row r) { return r.rating && r.rating->level ? whole(*r.rating->level) : FieldValue{}; },
         nullptr},
        {"level_name", false, [](Options o) { return o.rate; },
         [](Row r) {
             return r.rating && r.rating->level ? text(r.rating->levelName) : FieldValue{};
         },
         nullptr},
        {"techniques", false, [](Options o) { return o.rate; },
         [](Row r) {
             if (!r.rating || !r.rating->level) {
                 return FieldValue{};
             }
             FieldValue v;
             v.kind = FieldValue::Kind::Counts;
             for (const auto& [name, count] : r.rating->techniques) {
                 v.counts.emplace_back(name, count);
             }
             return v;
         },
         nullptr},
        {"solution", false, [](Options o) { return o.solutions; },
         [](Row r) { return optionalText(r.solution); }, nullptr},
        {"final_board", false, [](Options o) { return o.finalBoards; },
         [](Row r) { return optionalText(r.finalBoard); }, nullptr},
    };
    return fields;
}

const RowField* findRowField(const std::string& name) {
    for (const RowField& field : rowFields()) {
        if (name == field.name) {
            return &field;
        }
    }
    return nullptr;
}

std::vector<const RowField*> shownFields(const ReportOptions& options) {
    std::vector<const RowField*> shown;
    // Asked for once a row: one allocation, not one a growth.
    shown.reserve(rowFields().size());
    for (const RowField& field : rowFields()) {
        if (field.shown(options)) {
            shown.push_back(&field);
        }
    }
    return shown;
}

std::string plainText(FieldValue&& value) {
    if (value.kind == FieldValue::Kind::Text) {
        return std::move(value.text);
    }
    return plainText(static_cast<const FieldValue&>(value));
}

std::string plainText(const FieldValue& value) {
    switch (value.kind) {
    case FieldValue::Kind::Text:
        return value.text;
    case FieldValue::Kind::Whole:
        return std::to_string(value.whole);
    case FieldValue::Kind::Seconds:
        return formatSeconds(value.seconds);
    case FieldValue::Kind::Flag:
        return value.flag ? "true" : "false";
    case FieldValue::Kind::Counts: {
        std::string text;
        for (const auto& [name, count] : value.counts) {
            text += (text.empty() ? "" : ";") + name + "=" + std::to_string(count);
        }
        return text;
    }
    case FieldValue::Kind::Null:
        break;
    }
    return "";
}
