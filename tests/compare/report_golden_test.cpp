// Every report format held byte for byte to texts recorded from the writers
// before they were rewritten for speed, on a table of rows with every kind of
// value: awkward text, the widest numbers, seconds at rounding edges.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "comparison.h"
#include "jsonreport.h"
#include "numberformat.h"
#include "reportstream.h"

#ifndef QUADREL_GOLDEN_DIR
#error "QUADREL_GOLDEN_DIR names the folder of the recorded reports"
#endif

namespace {

// Seconds that printf's and the shortest round-trip forms round or write
// each in their own way: ties at the ninth decimal (k / 1024), values just
// off a tie, tiny and huge ones, those with an exponent in JSON.
const double kSeconds[] = {0, 1.0 / 1024, 3.0 / 1024, 5.0 / 2048, 0.0009765625000000001,
                           0.000000000499999, 0.0000000005, 0.0000000015, 1.5e-7, 1e-7, 2.5e-5,
                           0.000012345678901, 0.1, 0.3, 1.0, 9.9999999995, 12.345678912500001,
                           123456.7890123456, 1e15,
                           // 53 digits before the point: the widest that earlier
                           // writers wrote in full.
                           9.876543210987654e52, std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::min()};

const char* const kOrigins[] = {
    "data/9x9-easy.txt:", "my \"hard\", set.txt:",
    "line\nbreak.txt:",   "tab\there.txt:",
    "esc\x1b[31m.txt:",   "caf\xc3\xa9.txt:",
    "bad\xff\xfe.txt:",   "cr\r.txt:",
    "back\\slash.txt:",   "-:",
    "del\x7f.txt:",       "",
};

const char* const kStrategies[] = {"blind", "propagation", "most-restricted", "forward-checking",
                                   "a-strategy-with-a-long-name"};

// A fixed sequence of pseudo-random numbers: the same rows on every machine.
struct Sequence {
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    std::uint64_t next() {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return state >> 11;
    }
};

std::vector<ComparisonRow> goldenRows(std::size_t count) {
    Sequence random;
    std::vector<ComparisonRow> rows;
    for (std::size_t i = 0; i < count; ++i) {
        ComparisonRow row;
        row.origin = std::string(kOrigins[i % std::size(kOrigins)]) + std::to_string(i + 1);
        row.side = i % 7 == 0 ? 16 : i % 3 == 0 ? 4 : 9;
        row.givens = static_cast<unsigned int>(random.next() % (row.side * row.side + 1));
        row.strategy = kStrategies[(i / 3) % std::size(kStrategies)];
        row.limit = i % 11 == 0 ? kMaxLimit : static_cast<unsigned int>(random.next() % 2000000);
        row.outcome = kOutcomes[(i / 2) % kOutcomeCount];
        switch (row.outcome) {
        case Outcome::Solved:
            row.status = kStatusSolved;
            break;
        case Outcome::Limit:
            row.status = kStatusLimit;
            break;
        case Outcome::Exhausted:
            row.status = kStatusEmptyStack;
            break;
        case Outcome::Failed:
            row.message = i % 4 == 0 ? "out of memory" : "a \"quoted\", odd\nmessage\x01";
            break;
        default:
            row.status = kStatusInterrupted;
            break;
        }
        row.iterations = i % 13 == 0 ? UINT_MAX : static_cast<unsigned int>(random.next());
        row.peakNodes = static_cast<unsigned int>(random.next() % 100000);
        // Halves round away from zero (llround); a large estimate too.
        row.memoryBytes = i % 5 == 0   ? 2.5 + static_cast<double>(i)
                          : i % 9 == 0 ? 9.0e15
                                       : static_cast<double>(random.next() % 10000000) * 16;
        row.boardBytes = i % 17 == 0 ? UINT64_MAX : random.next();
        row.seconds = i < std::size(kSeconds)
                          ? kSeconds[i]
                          : static_cast<double>(random.next() % 100000000) * 1e-9 *
                                static_cast<double>(1 + random.next() % 3);
        row.valid = i % 3 != 1;
        // Short boards keep the recorded texts small; the writers do not read them.
        const std::string board(row.side + 3, static_cast<char>('1' + i % 9));
        if (row.outcome == Outcome::Solved) {
            row.solution = board;
        }
        if (i % 6 != 5) {
            row.finalBoard = board;
        }
        if (i % 4 != 3) {
            row.solutions = static_cast<unsigned int>(i % 3);
        }
        if (i % 5 != 4) {
            RowRating rating;
            rating.verdict = i % 5 == 3 ? "several solutions" : "rated";
            if (i % 5 != 3) {
                rating.level = 1 + static_cast<unsigned int>(i % 5);
                rating.levelName = "level, \"" + std::to_string(*rating.level) + "\"";
                rating.techniques = {{"naked-single", static_cast<unsigned int>(i)},
                                     {"hidden-single", 3}};
                if (i % 2 == 0) {
                    rating.techniques.emplace_back("x-wing", 1);
                }
            }
            row.rating = rating;
        }
        rows.push_back(row);
    }
    return rows;
}

ReportOptions goldenOptions(bool everything) {
    ReportOptions options;
    options.solutions = everything;
    options.finalBoards = everything;
    options.countSolutions = everything;
    options.rate = everything;
    options.limits = {{"blind", 1000}, {"propagation", kMaxLimit}};
    options.timeLimit = everything ? 2.5 : 0;
    options.memoryLimit = everything ? 536870912 : 0;
    return options;
}

std::string streamed(const std::vector<ComparisonRow>& rows, ReportFormat format,
                     const ReportOptions& options, bool interrupted) {
    std::ostringstream out;
    {
        ReportStream stream(out, format, options);
        stream.begin();
        for (const ComparisonRow& row : rows) {
            stream.add(row);
        }
        stream.end(interrupted);
    }
    return out.str();
}

std::string whole(const std::vector<ComparisonRow>& rows, ReportFormat format,
                  const ReportOptions& options) {
    std::ostringstream out;
    switch (format) {
    case ReportFormat::Table:
        writeTable(out, rows, options);
        break;
    case ReportFormat::Csv:
        writeCsv(out, rows, options);
        break;
    case ReportFormat::JsonLines:
        writeJsonLines(out, rows, options);
        break;
    case ReportFormat::Json:
        writeJson(out, rows, options);
        break;
    }
    return out.str();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

struct GoldenCase {
    const char* name; // the recorded file, in QUADREL_GOLDEN_DIR
    ReportFormat format;
    bool everything;   // every optional column shown
    bool streamedRows; // through ReportStream, else the whole-report writer
    std::size_t rows;  // more than ReportStream::kTableHeadRows streams table lines
    bool interrupted;
};

// QUADREL_WRITE_GOLDEN=DIR records the texts into DIR instead of checking them.
TEST(ReportGolden, EveryFormatIsByteForByteTheRecordedText) {
    const GoldenCase cases[] = {
        {"table-stream-all.txt", ReportFormat::Table, true, true, 1010, true},
        {"table-whole-all.txt", ReportFormat::Table, true, false, 60, false},
        {"csv-stream.csv", ReportFormat::Csv, false, true, 300, false},
        {"csv-stream-all.csv", ReportFormat::Csv, true, true, 300, false},
        {"csv-whole-all.csv", ReportFormat::Csv, true, false, 60, false},
        {"jsonl-stream.jsonl", ReportFormat::JsonLines, false, true, 300, false},
        {"jsonl-stream-all.jsonl", ReportFormat::JsonLines, true, true, 300, false},
        {"jsonl-whole-all.jsonl", ReportFormat::JsonLines, true, false, 60, false},
        {"json-stream-all.json", ReportFormat::Json, true, true, 60, true},
        {"json-whole.json", ReportFormat::Json, false, false, 60, false},
    };
    const char* record = std::getenv("QUADREL_WRITE_GOLDEN");
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ComparisonRow> rows = goldenRows(c.rows);
        const ReportOptions options = goldenOptions(c.everything);
        const std::string text = c.streamedRows ? streamed(rows, c.format, options, c.interrupted)
                                                : whole(rows, c.format, options);
        ASSERT_FALSE(text.empty());
        if (record != nullptr) {
            std::ofstream(std::string(record) + "/" + c.name, std::ios::binary) << text;
            continue;
        }
        const std::string recorded = readFile(std::string(QUADREL_GOLDEN_DIR) + "/" + c.name);
        ASSERT_FALSE(recorded.empty()) << "no recorded text";
        if (text != recorded) {
            std::size_t at = 0;
            while (at < text.size() && at < recorded.size() && text[at] == recorded[at]) {
                ++at;
            }
            const std::size_t from = at < 80 ? 0 : at - 80;
            ADD_FAILURE() << "differs from byte " << at
                          << ":\nrecorded: " << recorded.substr(from, 200)
                          << "\nwritten:  " << text.substr(from, 200);
        }
    }
}

// The seconds of the table and CSV are printf's "%.9f" of every double, the
// huge ones in full; JSON's are the library's dump of the double.
TEST(ReportGolden, SecondsAreWrittenAsPrintfAndTheJsonLibraryWriteThem) {
    std::vector<double> values(std::begin(kSeconds), std::end(kSeconds));
    values.push_back(std::numeric_limits<double>::max());
    values.push_back(std::numeric_limits<double>::infinity());
    values.push_back(std::numeric_limits<double>::quiet_NaN());
    values.push_back(-0.0);
    Sequence random;
    for (int i = 0; i < 20000; ++i) {
        // Any bit pattern of a positive double, and the nanoseconds near ties.
        std::uint64_t bits = random.next() << 11 >> 1;
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        values.push_back(any);
        values.push_back((static_cast<double>(random.next() % 2000000000) + 0.5) * 1e-9);
    }
    ReportOptions options;
    ComparisonRow row;
    for (double seconds : values) {
        char want[400];
        std::snprintf(want, sizeof want, "%.9f", seconds);
        ASSERT_EQ(formatSeconds(seconds), want) << "bits of " << seconds;
        row.seconds = seconds;
        ASSERT_EQ(jsonLine(row, options),
                  rowJson(row, options)
                          .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
                      "\n");
    }
}

} // namespace
