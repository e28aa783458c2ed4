// quadrel-compare --rate end to end: every row carries its puzzle's rating in JSON, CSV and the
// table, the same for every strategy and as the grader gives it; nothing for a puzzle without one
// solution, and no such fields without the option.
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "grader.h"
#include "puzzletext.h"
#include "subprocess.h"

namespace {

// Both paths come from macros that must be defined as string literals at compile time. The tests
// run the program as a child process and see only its output and exit status.
const std::string kCompare = QUADREL_COMPARE_PATH;
const std::string kData = QUADREL_DATA_DIR;

// Drops a trailing carriage return, so output with either kind of line end compares the same. A
// final newline adds no extra entry but a blank line inside the text does, so the row counts
// checked below are exact.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// The grader's rating of every puzzle of a file, by origin.
std::map<std::string, logic::Rating> ratingsOf(const std::string& path) {
    std::ifstream in(path);
    PuzzleReader reader(in, path);
    std::map<std::string, logic::Rating> ratings;
    PuzzleEntry entry;
    while (reader.next(entry)) {
        // Keyed by origin, so a repeated origin would overwrite the earlier rating and make the
        // map smaller than the number of puzzles.
        ratings[entry.origin()] = logic::ratePuzzle(*entry.board);
    }
    return ratings;
}

TEST(CompareRate, JsonRowsCarryTheGradersRating) {
    const std::vector<std::string> files = {kData + "/rated-9x9-medium.txt",
                                            kData + "/rated-9x9-search.txt", kData + "/4x4.txt"};
    // Three strategies give three rows per puzzle, and all three must carry the same rating. Each
    // row is looked up by its origin, so the check doesn't depend on the order in which four jobs
    // write them.
    std::vector<std::string> args = {"--rate", "--format", "jsonl", "-q",
                                     "--jobs", "4",        "-s",    "propagation,logic,mrv"};
    args.insert(args.end(), files.begin(), files.end());
    const ProcessResult r = runProcess(kCompare, args);
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    std::map<std::string, logic::Rating> expected;
    for (const std::string& file : files) {
        for (auto& [origin, rating] : ratingsOf(file)) {
            expected[origin] = rating;
        }
    }
    const std::vector<std::string> lines = linesOf(r.out);
    // Also catches origins that collide between files: they would merge in the map and leave more
    // rows than three times its size.
    ASSERT_EQ(lines.size(), 3 * expected.size());
    for (const std::string& line : lines) {
        const nlohmann::json row = nlohmann::json::parse(line);
        // An origin the reader did not produce makes at() throw, which fails the test.
        const logic::Rating& want = expected.at(row.at("origin").get<std::string>());
        EXPECT_EQ(row.at("level"), want.level) << line;
        EXPECT_EQ(row.at("level_name"), logic::levelName(want.level)) << line;
        const nlohmann::json& techniques = row.at("techniques");
        ASSERT_TRUE(techniques.is_object()) << line;
        unsigned int total = 0;
        for (logic::Technique t : logic::allTechniques()) {
            // The counts are indexed by the numeric value of the technique.
            const unsigned int count = want.counts[static_cast<unsigned int>(t)];
            if (count != 0) {
                EXPECT_EQ(techniques.at(logic::keyOf(t)), count) << line;
            } else {
                // A technique that was not used must be missing from the object, not written as 0.
                EXPECT_FALSE(techniques.contains(logic::keyOf(t))) << line;
            }
            total += count;
        }
        // Each step counts towards exactly one technique, so the counts add up to the steps.
        EXPECT_EQ(total, want.steps);
    }
}

TEST(CompareRate, CsvAndTableFields) {
    const ProcessResult csv = runProcess(
        kCompare, {"--rate", "--count-solutions", "--format", "csv", "-q", "-s", "logic", "-"},
        "1...\n................\n");
    // "1..." is not a puzzle: rejected, and the other row still written.
    EXPECT_EQ(csv.exitStatus, 1) << csv.err;
    const std::vector<std::string> lines = linesOf(csv.out);
    // The header and one row: the rejected line leaves no row of its own. The empty 4x4 board has
    // 288 solutions, yet its field reads 2, as the count goes no further than showing there are
    // several.
    ASSERT_EQ(lines.size(), 2u);
    const std::string header = lines[0];
    EXPECT_NE(header.find(",valid,solutions,level,level_name,techniques,verdict"),
              std::string::npos)
        << header;
    // Several solutions: no rating, and the verdict says why.
    EXPECT_EQ(lines[1].substr(lines[1].size() - 23), ",2,,,,several solutions") << lines[1];

    const ProcessResult one = runProcess(
        kCompare, {"--rate", "--format", "csv", "-q", "-s", "logic", kData + "/4x4.txt"});
    ASSERT_EQ(one.exitStatus, 0) << one.err;
    const std::vector<std::string> rows = linesOf(one.out);
    // A header and one row for each of 20 puzzles, as a single strategy runs.
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_NE(rows[1].find(",1,easy,naked-single="), std::string::npos) << rows[1];
    EXPECT_EQ(rows[1].substr(rows[1].size() - 6), ",rated") << rows[1];

    const ProcessResult table =
        runProcess(kCompare, {"--rate", "-q", "-s", "logic", kData + "/rated-9x9-hard.txt"});
    ASSERT_EQ(table.exitStatus, 0) << table.err;
    EXPECT_NE(table.out.find("level_name"), std::string::npos);
    // The spaces matter: the file name holds "hard" too, between a dash and a dot, so the bare
    // word could match the origin instead of the level.
    EXPECT_NE(table.out.find(" hard "), std::string::npos);
}

// A puzzle not rated says why, in JSON and CSV alike, without --count-solutions.
TEST(CompareRate, APuzzleNotRatedSaysWhy) {
    struct Case {
        const char* puzzle;
        const char* verdict;
    };
    // The first puzzle repeats 1 in its top row, the second is empty, and the third has one
    // solution.
    const Case cases[] = {
        {"11..............", "no solution"},
        {"................", "several solutions"},
        {".2.43.1..321.1..", "rated"},
    };
    std::string input;
    for (const Case& c : cases) {
        input += std::string(c.puzzle) + "\n";
    }
    const ProcessResult json =
        runProcess(kCompare, {"--rate", "--format", "jsonl", "-q", "-s", "logic", "-"}, input);
    // An unsolvable or ambiguous puzzle is still a well-formed one, so unlike a malformed line it
    // leaves the exit status at 0.
    ASSERT_EQ(json.exitStatus, 0) << json.err;
    const std::vector<std::string> rows = linesOf(json.out);
    ASSERT_EQ(rows.size(), 3u);
    const ProcessResult csv =
        runProcess(kCompare, {"--rate", "--format", "csv", "-q", "-s", "logic", "-"}, input);
    ASSERT_EQ(csv.exitStatus, 0) << csv.err;
    const std::vector<std::string> lines = linesOf(csv.out);
    ASSERT_EQ(lines.size(), 4u);
    // The verdict has to be the last column, because the loop compares only the end of each CSV
    // line.
    ASSERT_EQ(lines[0].substr(lines[0].size() - 8), ",verdict") << lines[0];
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(cases[k].puzzle);
        const nlohmann::json row = nlohmann::json::parse(rows[k]);
        EXPECT_EQ(row.at("origin"), "<stdin>:" + std::to_string(k + 1));
        EXPECT_EQ(row.at("verdict"), cases[k].verdict);
        // The level of an unrated puzzle is present but null; at() would throw if the key were
        // left out.
        EXPECT_EQ(row.at("level").is_null(), k < 2);
        EXPECT_FALSE(row.contains("solutions"));
        // The leading comma makes the whole last field match, not just its tail.
        const std::string ending = std::string(",") + cases[k].verdict;
        EXPECT_EQ(lines[k + 1].substr(lines[k + 1].size() - ending.size()), ending) << lines[k + 1];
    }
    // valid, then level, level_name and techniques empty.
    EXPECT_EQ(lines[1].substr(lines[1].size() - 21), ",false,,,,no solution") << lines[1];
}

// The solution count of --rate keeps to --count-budget: a board it cannot
// decide within it is undecided, and the next puzzle follows.
TEST(CompareRate, AnUndecidedCountIsSaid) {
    // A completion of bands of shifted lines with half its cells (648), in
    // a scattered order, cleared.
    std::vector<unsigned int> cells(36 * 36);
    for (unsigned int cell = 0; cell < cells.size(); ++cell) {
        const unsigned int line = cell / 36, column = cell % 36;
        cells[cell] = (line % 6 * 6 + line / 6 + column) % 36 + 1;
    }
    for (unsigned int k = 0, cell = 0; k < 648; ++k) {
        // 7919 shares no factor with 1296, so the walk meets no cell twice within 1296 steps and
        // 648 steps clear exactly 648 cells. It begins at 143, then 286.
        cell = (cell + 7919) % 1296;
        cells[cell] = 0;
    }
    std::string sparse;
    for (unsigned int value : cells) {
        // Values go up to 36, so cells are separated by commas; 0 is an empty cell.
        sparse += (sparse.empty() ? "" : ",") + std::to_string(value);
    }
    const ProcessResult r = runProcess(kCompare,
                                       {"--rate", "--format", "jsonl", "-q", "-s", "logic",
                                        "--limit", "1", "--count-budget", "20000", "-"},
                                       sparse + "\n.2.43.1..321.1..\n");
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const std::vector<std::string> rows = linesOf(r.out);
    ASSERT_EQ(rows.size(), 2u);
    const nlohmann::json undecided = nlohmann::json::parse(rows[0]);
    EXPECT_EQ(undecided.at("side"), 36);
    EXPECT_EQ(undecided.at("verdict"), "undecided");
    EXPECT_TRUE(undecided.at("level").is_null());
    // The budget used up by the first board does not keep the second from being counted and rated.
    EXPECT_EQ(nlohmann::json::parse(rows[1]).at("verdict"), "rated");
}

TEST(CompareRate, NoRatingFieldsWithoutTheOption) {
    const ProcessResult r =
        runProcess(kCompare, {"--format", "jsonl", "-q", "-s", "logic", kData + "/4x4.txt"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    // With no output at all, at(0) throws and the test fails instead of reading past the end.
    const nlohmann::json row = nlohmann::json::parse(linesOf(r.out).at(0));
    EXPECT_FALSE(row.contains("level"));
    EXPECT_FALSE(row.contains("techniques"));
    EXPECT_FALSE(row.contains("verdict"));
    const ProcessResult help = runProcess(kCompare, {"--help"});
    EXPECT_NE(help.out.find("--rate"), std::string::npos);
}

} // namespace
