// The one description of a report row's fields that every writer walks.
#include "rowfields.h"

#include <cmath>

#include "numberformat.h"

namespace {

using Row = const ComparisonRow&;
using Options = const ReportOptions&;

// Makes the FieldValue of what a field sends.
class ValueSink final : public FieldSink {
public:
    // Starts as Null with every other member at its default; one send sets `kind` and the one
    // member that goes with it.
    FieldValue value;

    void null() override { value.kind = FieldValue::Kind::Null; }
    void text(const std::string& text) override {
        value.kind = FieldValue::Kind::Text;
        value.text = text;
    }
    void whole(std::uint64_t whole) override {
        value.kind = FieldValue::Kind::Whole;
        value.whole = whole;
    }
    void seconds(double seconds) override {
        value.kind = FieldValue::Kind::Seconds;
        value.seconds = seconds;
    }
    void flag(bool flag) override {
        value.kind = FieldValue::Kind::Flag;
        value.flag = flag;
    }
    // Appends without clearing, which works because valueOf makes a new sink for each value. The
    // entries are made one by one since FieldValue holds 64-bit counts and the row's are unsigned
    // int.
    void counts(const std::vector<std::pair<std::string, unsigned int>>& counts) override {
        value.kind = FieldValue::Kind::Counts;
        for (const auto& [name, count] : counts) {
            value.counts.emplace_back(name, count);
        }
    }
};

// Turns a send function into one that returns a FieldValue. As `Send` is a template argument, each
// instance is a plain function that fits the RowField::value pointer.
template <void (*Send)(Row, FieldSink&)> FieldValue valueOf(Row row) {
    ValueSink sink;
    Send(row, sink);
    // The value is a member of the local sink, not a local itself, so without the move its string
    // and counts would be copied.
    return std::move(sink.value);
}

// Appends the plain text of a value (see plainText).
class PlainSink final : public FieldSink {
public:
    // Keeps a reference, so `out` must outlive the sink. Everything is added after what `out`
    // already holds, which lets one buffer gather many cells.
    explicit PlainSink(std::string& out) : out(out) {}

    void null() override {}
    void text(const std::string& text) override { out += text; }
    void whole(std::uint64_t whole) override { appendWhole(out, whole); }
    void seconds(double seconds) override { appendSeconds(out, seconds); }
    void flag(bool flag) override { out += flag ? "true" : "false"; }
    void counts(const std::vector<std::pair<std::string, unsigned int>>& counts) override {
        // A flag marks the first entry, as `out` may already hold earlier cells and its being
        // empty would tell nothing. Entries a with 2 and b with 1 append "a=2;b=1".
        bool first = true;
        for (const auto& [name, count] : counts) {
            if (!first) {
                out += ';';
            }
            first = false;
            out += name;
            out += '=';
            appendWhole(out, count);
        }
    }

private:
    std::string& out;
};

// Takes the options only to fit the signature of RowField::shown.
bool always(Options) {
    return true;
}

void sendOrigin(Row r, FieldSink& s) {
    s.text(r.origin);
}
void sendSide(Row r, FieldSink& s) {
    s.whole(r.side);
}
void sendGivens(Row r, FieldSink& s) {
    s.whole(r.givens);
}
void sendStrategy(Row r, FieldSink& s) {
    s.text(r.strategy);
}
void sendLimit(Row r, FieldSink& s) {
    s.whole(r.limit);
}
void sendStatus(Row r, FieldSink& s) {
    s.text(r.status);
}
void sendOutcome(Row r, FieldSink& s) {
    // The codes are few and short: made once each, not once a row.
    static const std::vector<std::string> codes = [] {
        // Filled in the order of kOutcomes but read by enum value below, so kOutcomes must list
        // the outcomes in the order of their values, starting at 0.
        std::vector<std::string> all;
        for (Outcome outcome : kOutcomes) {
            all.emplace_back(outcomeCode(outcome));
        }
        return all;
    }();
    s.text(codes[static_cast<std::size_t>(r.outcome)]);
}
// The message goes out for a failed row only; with any other outcome the field is null even if the
// row holds some text.
void sendMessage(Row r, FieldSink& s) {
    if (r.outcome == Outcome::Failed) {
        s.text(r.message);
    } else {
        s.null();
    }
}
void sendIterations(Row r, FieldSink& s) {
    s.whole(r.iterations);
}
void sendPeakNodes(Row r, FieldSink& s) {
    s.whole(r.peakNodes);
}
// The estimate is a whole number of bytes (16 a board); written as one.
void sendMemoryBytes(Row r, FieldSink& s) {
    // Rounds to the nearest whole number, where a cast alone would cut 47.9999 down to 47. The
    // estimate must not be negative, as the unsigned cast would wrap it to a huge number.
    s.whole(static_cast<std::uint64_t>(std::llround(r.memoryBytes)));
}
void sendBoardBytes(Row r, FieldSink& s) {
    s.whole(r.boardBytes);
}
void sendSeconds(Row r, FieldSink& s) {
    s.seconds(r.seconds);
}
void sendValid(Row r, FieldSink& s) {
    s.flag(r.valid);
}
// A count that was not made is null, while a count of 0 is sent as the number 0, so a reader can
// tell the two apart.
void sendSolutions(Row r, FieldSink& s) {
    if (r.solutions) {
        s.whole(*r.solutions);
    } else {
        s.null();
    }
}
// Needs both a rating and a level in it; a rating without a level gives null here, as it does for
// the level's name and the techniques.
void sendLevel(Row r, FieldSink& s) {
    if (r.rating && r.rating->level) {
        s.whole(*r.rating->level);
    } else {
        s.null();
    }
}
void sendLevelName(Row r, FieldSink& s) {
    if (r.rating && r.rating->level) {
        s.text(r.rating->levelName);
    } else {
        s.null();
    }
}
// Tied to the level rather than to the list: without a level the field is null whatever the list
// holds, and with one an empty list is still sent as counts.
void sendTechniques(Row r, FieldSink& s) {
    if (r.rating && r.rating->level) {
        s.counts(r.rating->techniques);
    } else {
        s.null();
    }
}
// Does not look at the level, so a rating that reached none can still show its verdict. An empty
// verdict counts as no value.
void sendVerdict(Row r, FieldSink& s) {
    if (r.rating && !r.rating->verdict.empty()) {
        s.text(r.rating->verdict);
    } else {
        s.null();
    }
}
void sendSolution(Row r, FieldSink& s) {
    if (r.solution) {
        s.text(*r.solution);
    } else {
        s.null();
    }
}
void sendFinalBoard(Row r, FieldSink& s) {
    if (r.finalBoard) {
        s.text(*r.finalBoard);
    } else {
        s.null();
    }
}

// Used by the table alone; the other writers get the flag through sendValid.
std::string validTable(Row r) {
    return r.valid ? "yes" : "no";
}
// 2 stands for "two or more".
std::string solutionsTable(Row r) {
    // No count gives a blank cell, 0 and 1 are written as they are, and 2 or 5 both become "2+".
    return !r.solutions        ? std::string()
           : *r.solutions >= 2 ? std::string("2+")
                               : std::to_string(*r.solutions);
}

// Fills two neighbouring members of RowField, `send` and `value`, from the same function, so the
// two cannot disagree about a field.
#define QUADREL_FIELD(send) send, valueOf<send>

} // namespace

// Built on the first call and kept until the program ends. The vector never changes afterwards, so
// the pointers to its elements that findRowField and shownFields hand out stay valid.
const std::vector<RowField>& rowFields() {
    // Each entry lists its values in the member order of RowField. The lambdas capture nothing,
    // which is what lets them turn into the plain function pointer `shown`.
    static const std::vector<RowField> fields = {
        {"origin", false, always, QUADREL_FIELD(sendOrigin), nullptr},
        {"side", true, always, QUADREL_FIELD(sendSide), nullptr},
        {"givens", true, always, QUADREL_FIELD(sendGivens), nullptr},
        {"strategy", false, always, QUADREL_FIELD(sendStrategy), nullptr},
        {"limit", true, always, QUADREL_FIELD(sendLimit), nullptr},
        {"status", false, always, QUADREL_FIELD(sendStatus), nullptr},
        {"outcome", false, always, QUADREL_FIELD(sendOutcome), nullptr},
        {"message", false, always, QUADREL_FIELD(sendMessage), nullptr},
        {"iterations", true, always, QUADREL_FIELD(sendIterations), nullptr},
        {"peak_nodes", true, always, QUADREL_FIELD(sendPeakNodes), nullptr},
        {"memory_bytes", true, always, QUADREL_FIELD(sendMemoryBytes), nullptr},
        {"board_bytes", true, always, QUADREL_FIELD(sendBoardBytes), nullptr},
        {"seconds", true, always, QUADREL_FIELD(sendSeconds), nullptr},
        {"valid", false, always, QUADREL_FIELD(sendValid), validTable},
        {"solutions", true, [](Options o) { return o.countSolutions; },
         QUADREL_FIELD(sendSolutions), solutionsTable},
        {"level", true, [](Options o) { return o.rate; }, QUADREL_FIELD(sendLevel), nullptr},
        {"level_name", false, [](Options o) { return o.rate; }, QUADREL_FIELD(sendLevelName),
         nullptr},
        {"techniques", false, [](Options o) { return o.rate; }, QUADREL_FIELD(sendTechniques),
         nullptr},
        {"verdict", false, [](Options o) { return o.rate; }, QUADREL_FIELD(sendVerdict), nullptr},
        {"solution", false, [](Options o) { return o.solutions; }, QUADREL_FIELD(sendSolution),
         nullptr},
        {"final_board", false, [](Options o) { return o.finalBoards; },
         QUADREL_FIELD(sendFinalBoard), nullptr},
    };
    return fields;
}

#undef QUADREL_FIELD

// Compares the whole name, case included, and does not ask whether a report shows the field:
// "level" is found without any rating option.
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
    // Walking the table from front to back is what gives the result its report order.
    for (const RowField& field : rowFields()) {
        if (field.shown(options)) {
            shown.push_back(&field);
        }
    }
    return shown;
}

// Only text has a buffer worth taking; other kinds are built anew by the const overload. The
// caller's value is left with an unspecified text afterwards.
std::string plainText(FieldValue&& value) {
    if (value.kind == FieldValue::Kind::Text) {
        return std::move(value.text);
    }
    // A named rvalue reference is an lvalue, so the const overload would be picked without the
    // cast too; the cast spells the choice out.
    return plainText(static_cast<const FieldValue&>(value));
}

// Goes through the same PlainSink as appendPlainText, so whole numbers, seconds and flags read the
// same by either way.
std::string plainText(const FieldValue& value) {
    std::string text;
    PlainSink sink(text);
    switch (value.kind) {
    case FieldValue::Kind::Text:
        return value.text;
    case FieldValue::Kind::Whole:
        sink.whole(value.whole);
        break;
    case FieldValue::Kind::Seconds:
        sink.seconds(value.seconds);
        break;
    case FieldValue::Kind::Flag:
        sink.flag(value.flag);
        break;
    case FieldValue::Kind::Counts:
        // Written out here because PlainSink::counts takes unsigned int counts and these are
        // 64-bit. The form must stay equal to the sink's. `text` starts empty in this function, so
        // its being empty does mark the first entry.
        for (const auto& [name, count] : value.counts) {
            text += (text.empty() ? "" : ";") + name + "=" + std::to_string(count);
        }
        break;
    case FieldValue::Kind::Null:
        break;
    }
    return text;
}

void appendPlainText(std::string& out, const RowField& field, const ComparisonRow& row,
                     bool table) {
    // The table's own text wins where the field has one: a valid row adds "yes" with `table` set
    // and "true" without it. Fields without such text fall through to the plain form.
    if (table && field.tableText != nullptr) {
        out += field.tableText(row);
        return;
    }
    PlainSink sink(out);
    field.send(row, sink);
}
