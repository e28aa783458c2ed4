// quadrel-rate end to end: tables, JSON Lines, the explained path, verdicts, bad input and options,
// and an output that cannot be written.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "subprocess.h"
#include "text.h"

namespace {

const std::string kRate = QUADREL_RATE_PATH;
const std::string kData = QUADREL_DATA_DIR;

// The built-in 9 x 9 puzzle of the desktop program, easy.
const char* kBuiltin9 =
    ".9.81..4.8..4.5..6.2....18..8...3..9....6..2.3.7.52.1...9...43.....3..714.1...5..";

TEST(Rate, TableOfADataFile) {
    const ProcessResult r = runProcess(kRate, {"--language", "en", kData + "/4x4.txt"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = support::splitLines(r.out);
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0].rfind("puzzle", 0), 0u);
    for (std::size_t k = 1; k < lines.size(); ++k) {
        EXPECT_NE(lines[k].find("4x4.txt:" + std::to_string(k) + " "), std::string::npos);
        EXPECT_NE(lines[k].find(" easy "), std::string::npos) << lines[k];
    }
}

TEST(Rate, JsonLinesWithThePath) {
    const ProcessResult r =
        runProcess(kRate, {"--format", "jsonl", "--steps", kData + "/9x9-hard.txt"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const std::vector<std::string> lines = support::splitLines(r.out);
    ASSERT_EQ(lines.size(), 20u);
    bool sawSearch = false;
    for (const std::string& line : lines) {
        const nlohmann::json row = nlohmann::json::parse(line);
        EXPECT_EQ(row.at("verdict"), "rated");
        EXPECT_EQ(row.at("side"), 9);
        const unsigned int level = row.at("level");
        ASSERT_GE(level, 1u);
        ASSERT_LE(level, 5u);
        const char* names[] = {"easy", "medium", "hard", "expert", "search"};
        EXPECT_EQ(row.at("level_name"), names[level - 1]);
        unsigned int total = 0;
        for (const auto& item : row.at("techniques").items()) {
            total += item.value().get<unsigned int>();
        }
        EXPECT_EQ(total, row.at("steps"));
        EXPECT_EQ(row.at("path").size(), row.at("steps"));
        unsigned int hardest = 1;
        for (const auto& step : row.at("path")) {
            hardest = std::max(hardest, step.at("level").get<unsigned int>());
            EXPECT_FALSE(step.at("explanation").get<std::string>().empty());
            EXPECT_FALSE(step.at("placements").empty() && step.at("eliminations").empty());
        }
        if (level == 5) {
            sawSearch = true;
            EXPECT_GE(row.at("search_iterations").get<unsigned int>(), 1u);
        } else {
            EXPECT_EQ(hardest, level);
            EXPECT_EQ(row.at("search_iterations"), 0);
        }
    }
    EXPECT_TRUE(sawSearch);
}

TEST(Rate, TheStepsOfTheTable) {
    const ProcessResult r =
        runProcess(kRate, {"--steps", "--language", "en", "-"}, std::string(kBuiltin9) + "\n");
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const std::vector<std::string> lines = support::splitLines(r.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[1].find("-:1 "), std::string::npos);
    EXPECT_EQ(lines[2].rfind("    1. ", 0), 0u) << lines[2];
    // One numbered line a step: the last number is the step count of the row.
    const std::string last = lines.back();
    EXPECT_EQ(last.rfind("    " + std::to_string(lines.size() - 2) + ". ", 0), 0u) << last;
}

TEST(Rate, PuzzlesWithoutOneSolutionAndBadTextBesideGoodOnes) {
    const std::string input = std::string("................\n") + // several solutions
                              "11..............\n" +              // a repeat
                              "12345\n" +                         // not a puzzle
                              kBuiltin9 + "\n";
    const ProcessResult r = runProcess(kRate, {"--format", "jsonl", "-"}, input);
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.err.rfind("quadrel-rate: -:3: ", 0), 0u) << r.err;
    const std::vector<std::string> lines = support::splitLines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    const nlohmann::json several = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(several.at("verdict"), "several solutions");
    EXPECT_TRUE(several.at("level").is_null());
    const nlohmann::json none = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(none.at("verdict"), "no solution");
    EXPECT_EQ(none.at("reason"), "1 repeats in line 1");
    EXPECT_EQ(nlohmann::json::parse(lines[2]).at("level_name"), "easy");
}

TEST(Rate, AFileThatCannotBeOpenedLeavesTheOthersRated) {
    const ProcessResult r =
        runProcess(kRate, {"--format", "jsonl", "no-such-file.txt", kData + "/4x4.txt"});
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.err, "quadrel-rate: no-such-file.txt: cannot be opened\n");
    EXPECT_EQ(support::splitLines(r.out).size(), 20u);
}

TEST(Rate, LevelNamesInTheUsersLanguage) {
    const std::string command = "LC_ALL= LC_MESSAGES= LANG=pt_BR.UTF-8 '" + kRate + "' -";
    ProcessResult r = runProcess("/bin/sh", {"-c", command}, std::string(kBuiltin9) + "\n");
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_NE(r.out.find(" fácil "), std::string::npos) << r.out;
    r = runProcess("/bin/sh", {"-c", command + " --language en"}, std::string(kBuiltin9) + "\n");
    EXPECT_NE(r.out.find(" easy "), std::string::npos) << r.out;
    // JSON keeps the English names whatever the language.
    r = runProcess("/bin/sh", {"-c", command + " --format jsonl"}, std::string(kBuiltin9) + "\n");
    EXPECT_NE(r.out.find("\"level_name\":\"easy\""), std::string::npos) << r.out;
}

TEST(Rate, BadOptionsExitTwoWithAMessage) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--format", "xml", "x.txt"},
        {"--language", "fr", "x.txt"},
        {"--bogus", "x.txt"},
    };
    for (const std::vector<std::string>& args : cases) {
        const ProcessResult r = runProcess(kRate, args);
        EXPECT_EQ(r.exitStatus, 2) << args.size();
        EXPECT_EQ(r.err.rfind("quadrel-rate: ", 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST(Rate, HelpAndVersion) {
    ProcessResult r = runProcess(kRate, {"--help"});
    EXPECT_EQ(r.exitStatus, 0);
    for (const char* option : {"--format", "--steps", "--language", "--version", "FILE"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
    r = runProcess(kRate, {"--version"});
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.out.rfind("quadrel-rate ", 0), 0u);
}

TEST(Rate, AnOutputThatCannotBeWritten) {
    const ProcessResult r =
        runProcess("/bin/sh", {"-c", "'" + kRate + "' '" + kData + "/4x4.txt' > /dev/full"});
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.err, "quadrel-rate: the output cannot be written\n");
}

} // namespace
