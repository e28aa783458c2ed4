// The report writers: CSV quoting and records, JSON read back, table alignment.
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "comparison.h"
#include "csvreport.h"
#include "jsonreport.h"
#include "text.h"
#include "texttable.h"

namespace {

std::vector<ComparisonRow> sampleRows() {
    ComparisonRow a;
    a.origin = "my \"hard\", set.txt:3";
    a.side = 9;
    a.givens = 30;
    a.strategy = "most-restricted";
    a.limit = 1000;
    a.status = kStatusSolved;
    a.outcome = Outcome::Solved;
    a.iterations = 239;
    a.peakNodes = 12;
    a.memoryBytes = 4632;
    a.boardBytes = 12 * 400;
    a.seconds = 0.00125;
    a.valid = true;
    a.solution = "596817243";
    a.finalBoard = "596817243";
    a.solutions = 1;

    ComparisonRow b;
    b.origin = "line\nbreak.txt:12";
    b.side = 16;
    b.givens = 0;
    b.strategy = "blind";
    b.limit = 100000;
    b.status = kStatusLimit;
    b.outcome = Outcome::Limit;
    b.iterations = 100002;
    b.peakNodes = 3841;
    b.memoryBytes = 61456;
    b.boardBytes = 3841 * 1200;
    b.seconds = 1.5;
    b.valid = false;
    // No solution text and no count: written as empty / null.
    b.finalBoard = "1234";

    ComparisonRow c;
    c.origin = "x.txt:1";
    c.side = 4;
    c.strategy = "constraint";
    c.limit = 600;
    c.outcome = Outcome::Failed;
    c.message = "bad, \"odd\" board";
    c.seconds = 3.3189e-05;
    return {a, b, c};
}

// Splits RFC 4180 text into records of fields; every record must end in CRLF.
std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& field = records.back().back();
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            EXPECT_TRUE(field.empty()) << "a quote inside an unquoted field at " << i;
            quoted = true;
        } else if (c == ',') {
            records.back().emplace_back();
        } else if (c == '\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at " << i;
            records.emplace_back(1);
            ++i;
        } else {
            EXPECT_NE(c, '\n') << "bare LF at " << i;
            field += c;
        }
    }
    EXPECT_FALSE(quoted) << "unterminated quoted field";
    // The last CRLF opens an empty record that is not one.
    EXPECT_EQ(records.back(), std::vector<std::string>(1));
    records.pop_back();
    return records;
}

} // namespace

TEST(CsvField, QuotesOnlyWhatRfc4180Requires) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain"},
        {"", ""},
        {"with space", "with space"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"lf\nhere", "\"lf\nhere\""},
    };
    for (const auto& [text, field] : cases) {
        EXPECT_EQ(csvField(text), field) << text;
    }
}

TEST(CsvReport, HeaderThenOneRecordPerRowThatReadsBack) {
    ReportOptions options;
    options.solutions = true;
    options.countSolutions = true;
    options.finalBoards = true;
    std::ostringstream out;
    writeCsv(out, sampleRows(), options);
    const auto records = parseCsv(out.str());
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0], (std::vector<std::string>{
                              "origin", "side", "givens", "strategy", "limit", "status", "outcome",
                              "message", "iterations", "peak_nodes", "memory_bytes", "board_bytes",
                              "seconds", "valid", "solutions", "solution", "final_board"}));
    EXPECT_EQ(records[1], (std::vector<std::string>{
                              "my \"hard\", set.txt:3", "9", "30", "most-restricted", "1000",
                              kStatusSolved, "solved", "", "239", "12", "4632", "4800",
                              "0.001250000", "true", "1", "596817243", "596817243"}));
    EXPECT_EQ(records[2],
              (std::vector<std::string>{"line\nbreak.txt:12", "16", "0", "blind", "100000",
                                        kStatusLimit, "limit", "", "100002", "3841", "61456",
                                        "4609200", "1.500000000", "false", "", "", "1234"}));
    // Seconds never in exponent form; a failure's message is there, quoted.
    EXPECT_EQ(records[3], (std::vector<std::string>{"x.txt:1", "4", "0", "constraint", "600", "",
                                                    "failed", "bad, \"odd\" board", "0", "0", "0",
                                                    "0", "0.000033189", "false", "", "", ""}));
}

TEST(CsvReport, OptionalColumnsOnlyWhenAsked) {
    std::ostringstream out;
    writeCsv(out, sampleRows(), ReportOptions{});
    const auto records = parseCsv(out.str());
    ASSERT_EQ(records.size(), 4u);
    for (const auto& record : records) {
        EXPECT_EQ(record.size(), 14u);
    }
    EXPECT_EQ(records[0].back(), "valid");
}

TEST(JsonReport, DocumentReadsBackFieldByField) {
    ReportOptions options;
    options.solutions = true;
    options.countSolutions = true;
    options.interrupted = true;
    std::ostringstream out;
    writeJson(out, sampleRows(), options);
    const nlohmann::json doc = nlohmann::json::parse(out.str());

    ASSERT_EQ(doc.at("rows").size(), 3u);
    const nlohmann::json& a = doc["rows"][0];
    EXPECT_EQ(a.size(), 16u);
    EXPECT_EQ(a.at("origin"), "my \"hard\", set.txt:3");
    EXPECT_EQ(a.at("side"), 9);
    EXPECT_EQ(a.at("givens"), 30);
    EXPECT_EQ(a.at("strategy"), "most-restricted");
    EXPECT_EQ(a.at("limit"), 1000);
    EXPECT_EQ(a.at("status"), kStatusSolved);
    EXPECT_EQ(a.at("iterations"), 239);
    EXPECT_EQ(a.at("peak_nodes"), 12);
    EXPECT_EQ(a.at("outcome"), "solved");
    EXPECT_TRUE(a.at("message").is_null());
    // Whole numbers are JSON integers, not 4632.0.
    EXPECT_TRUE(a.at("memory_bytes").is_number_integer());
    EXPECT_EQ(a.at("memory_bytes"), 4632);
    EXPECT_EQ(a.at("board_bytes"), 4800);
    EXPECT_DOUBLE_EQ(a.at("seconds").get<double>(), 0.00125);
    EXPECT_EQ(a.at("valid"), true);
    EXPECT_EQ(a.at("solution"), "596817243");
    EXPECT_EQ(a.at("solutions"), 1);

    const nlohmann::json& b = doc["rows"][1];
    EXPECT_EQ(b.at("origin"), "line\nbreak.txt:12");
    EXPECT_EQ(b.at("iterations"), 100002);
    EXPECT_EQ(b.at("valid"), false);
    EXPECT_TRUE(b.at("solution").is_null());
    EXPECT_TRUE(b.at("solutions").is_null());
    EXPECT_EQ(b.at("outcome"), "limit");
    EXPECT_EQ(doc["rows"][2].at("outcome"), "failed");
    EXPECT_EQ(doc["rows"][2].at("message"), "bad, \"odd\" board");

    ASSERT_EQ(doc.at("summary").size(), 3u);
    const nlohmann::json& s = doc["summary"][1];
    EXPECT_EQ(s.at("outcomes"), nlohmann::json::parse(R"({"solved": 0, "limit": 1,
        "exhausted": 0, "time-limit": 0, "memory-limit": 0, "interrupted": 0, "failed": 0})"));
    EXPECT_EQ(s.at("strategy"), "blind");
    EXPECT_EQ(s.at("runs"), 1);
    EXPECT_EQ(s.at("solved"), 0);
    EXPECT_EQ(s.at("limit_reached"), 1);
    EXPECT_EQ(s.at("stack_exhausted"), 0);
    EXPECT_EQ(s.at("interrupted"), 0);
    EXPECT_DOUBLE_EQ(s.at("iterations_median").get<double>(), 100002);
    EXPECT_DOUBLE_EQ(s.at("iterations_p90").get<double>(), 100002);
    EXPECT_DOUBLE_EQ(s.at("iterations_max").get<double>(), 100002);
    EXPECT_DOUBLE_EQ(s.at("seconds_total").get<double>(), 1.5);
    EXPECT_EQ(doc.at("interrupted"), true);
}

TEST(JsonReport, OptionalKeysOnlyWhenAskedAndAnEmptySetIsAValidDocument) {
    std::ostringstream rows;
    writeJson(rows, sampleRows(), ReportOptions{});
    const nlohmann::json doc = nlohmann::json::parse(rows.str());
    EXPECT_FALSE(doc["rows"][0].contains("solution"));
    EXPECT_FALSE(doc["rows"][0].contains("solutions"));
    EXPECT_EQ(doc.at("interrupted"), false);

    std::ostringstream empty;
    writeJson(empty, {}, ReportOptions{});
    EXPECT_EQ(nlohmann::json::parse(empty.str()),
              nlohmann::json::parse(R"({"rows": [], "summary": [], "limits": {"iterations": {},
                  "time_limit_seconds": null, "memory_limit_bytes": null}, "interrupted": false})"));
}

TEST(JsonLinesReport, OneObjectPerLineInRowOrder) {
    std::ostringstream out;
    writeJsonLines(out, sampleRows(), ReportOptions{});
    const std::vector<std::string> text = support::splitLines(out.str());
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(text[0]).at("origin"), "my \"hard\", set.txt:3");
    EXPECT_EQ(nlohmann::json::parse(text[1]).at("origin"), "line\nbreak.txt:12");
    EXPECT_EQ(nlohmann::json::parse(text[1]).at("peak_nodes"), 3841);
}

TEST(JsonLinesReport, WritesEveryRowAsTheLibraryDumpsIt) {
    // Rows whose texts need escapes or replacements, seconds of every form,
    // and every optional field, with all columns shown and with none of them.
    std::vector<ComparisonRow> rows = sampleRows();
    const std::vector<std::string> texts = {"plain.txt:1",
                                            "tab\there:2",
                                            "back\\slash:3",
                                            "caf\xe9.txt:4",
                                            "caf\xc3\xa9.txt:5",
                                            "del\x7f:6",
                                            "nul" + std::string(1, '\0') + ":7",
                                            "\"quoted\":8",
                                            "",
                                            "\x01\x1f:9"};
    const std::vector<double> seconds = {0,
                                         1e-9,
                                         3.3189e-05,
                                         0.1,
                                         123456.789,
                                         1e300,
                                         -0.0,
                                         std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity()};
    for (std::size_t k = 0; k < texts.size(); ++k) {
        ComparisonRow row = sampleRows()[k % 3];
        row.origin = texts[k];
        row.strategy = texts[(k + 1) % texts.size()];
        row.status = texts[(k + 2) % texts.size()];
        row.message = texts[(k + 3) % texts.size()];
        row.seconds = seconds[k % seconds.size()];
        row.memoryBytes = seconds[(k + 4) % seconds.size()];
        if (k % 2 == 0) {
            row.rating = RowRating{};
            if (k % 4 == 0) {
                row.rating->level = 3;
                row.rating->levelName = "hard";
                row.rating->techniques = {{"naked-single", 40}, {texts[k], 2}, {"naked-single", 1}};
            }
        }
        row.iterations = k % 3 == 0 ? 4294967295u : static_cast<unsigned int>(k);
        rows.push_back(row);
    }
    ReportOptions all;
    all.solutions = all.finalBoards = all.countSolutions = all.rate = true;
    for (const ReportOptions& options : {ReportOptions{}, all}) {
        for (const ComparisonRow& row : rows) {
            SCOPED_TRACE(row.origin);
            const std::string want =
                rowJson(row, options)
                    .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
                "\n";
            EXPECT_EQ(jsonLine(row, options), want);
            std::ostringstream out;
            writeJsonLine(out, row, options);
            EXPECT_EQ(out.str(), want);
        }
    }
}

TEST(JsonReport, ANameThatIsNotUtf8DoesNotBreakTheReport) {
    std::vector<ComparisonRow> rows = sampleRows();
    rows[0].origin = "caf\xe9.txt:1"; // Latin-1 file name
    std::ostringstream out;
    ASSERT_NO_THROW(writeJson(out, rows, ReportOptions{}));
    EXPECT_EQ(nlohmann::json::parse(out.str())["rows"][0].at("origin"), "caf\xef\xbf\xbd.txt:1");
}

TEST(TextTable, PadsTextRightAndNumbersLeftCountingCharactersNotBytes) {
    TextTable table;
    table.addColumn("name", TextTable::Align::Left);
    table.addColumn("n", TextTable::Align::Right);
    table.addColumn("note", TextTable::Align::Left);
    table.addRow({"restrição", "7", "a"});
    table.addRow({"x", "12345", ""});
    table.addRow({"short"});
    // A control character would break the line or move the cursor.
    table.addRow({"a\tb\nc", "", "\x1b[2J"});
    std::ostringstream out;
    table.write(out);
    EXPECT_EQ(out.str(), "name           n  note\n"
                         "---------  -----  -------\n"
                         "restrição      7  a\n"
                         "x          12345\n"
                         "short\n"
                         "a\\tb\\nc           \\x1b[2J\n");
}

TEST(TableReport, RowsAlignUnderTheirTitlesAndTheSummaryFollows) {
    ReportOptions options;
    options.interrupted = true;
    std::ostringstream out;
    writeTable(out, sampleRows(), options);
    const std::vector<std::string> text = support::splitLines(out.str());
    ASSERT_GE(text.size(), 4u);
    const std::string& header = text[0];
    // Right-aligned figures end where their title ends.
    for (const char* title : {"limit", "iterations", "peak_nodes"}) {
        const std::size_t end = header.find(title) + std::string(title).size();
        ASSERT_NE(header.find(title), std::string::npos) << title;
        for (std::size_t line = 2; line <= 3; ++line) {
            EXPECT_NE(text[line].at(end - 1), ' ') << title << " in line " << line;
            EXPECT_EQ(text[line].at(end), ' ') << title << " in line " << line;
        }
    }
    EXPECT_EQ(text[2].find("most-restricted"), header.find("strategy"));
    EXPECT_NE(text[3].find(std::string("100000  ") + kStatusLimit), std::string::npos);
    for (const std::string& line : text) {
        EXPECT_TRUE(line.empty() || line.back() != ' ') << "trailing blank: " << line;
    }
    EXPECT_NE(out.str().find("interrupted"), std::string::npos);
}
