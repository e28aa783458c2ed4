// quadrel-compare with plugins: --plugin and QUADREL_PLUGIN_PATH, a refused plugin, the strategies
// in the list and the report, and --self-test.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "compareapp.h"

namespace {

// What one in-process call of runCompare leaves behind: its return value and the text it wrote to
// each stream. The tests judge these in place of a real process's exit code, and stream them into
// failure messages.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// The one-line form of the built-in 4 x 4 puzzle.
const char* const kBuiltin4 = ".2.43.1..321.1..\n";

// Takes args by value because it adds to them: the program name goes in at index 0, where a
// C-style argument list has it, and -q goes after the test's own options. Input stands in for
// standard input.
Outcome run(std::vector<std::string> args, const std::string& input = kBuiltin4) {
    args.insert(args.begin(), "quadrel-compare");
    args.push_back("-q");
    // These pointers borrow the strings' own buffers, so args must be complete before the loop and
    // stay untouched until runCompare returns; a later push_back could move the strings and leave
    // argv dangling.
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    std::istringstream in(input);
    std::ostringstream out, err;
    Outcome result;
    result.status = runCompare(static_cast<int>(argv.size()), argv.data(), in, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// Matches only at the start of the text or right after a newline. A plain find would not do:
// "blind " also occurs inside "test-blind ", so a missing built-in entry would go unnoticed.
bool hasLineStarting(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0 || text.find("\n" + start) != std::string::npos;
}

TEST(ComparePlugins, StrategiesJoinTheListAndTheReport) {
    const Outcome list = run({"--plugin", PLUGIN_GOOD, "--list-strategies"});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_TRUE(hasLineStarting(list.out, "blind ")) << list.out;
    EXPECT_TRUE(hasLineStarting(list.out, "test-blind ")) << list.out;
    EXPECT_NE(list.out.find("Test cheating"), std::string::npos);

    // The name given to -s need not be the one reported: test-cega comes back as test-blind. The
    // rows follow the order of the -s list.
    const Outcome report =
        run({"--plugin", PLUGIN_GOOD, "-s", "test-cega,mrv", "--format", "json"});
    ASSERT_EQ(report.status, 0) << report.err;
    const nlohmann::json rows = nlohmann::json::parse(report.out).at("rows");
    // Must stop the test on a mismatch, since indexing a const JSON array past its end is
    // undefined.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("strategy"), "test-blind");
    EXPECT_EQ(rows[1].at("strategy"), "mrv");
    for (const nlohmann::json& row : rows) {
        EXPECT_EQ(row.at("status"), "Solucao encontrada!");
        EXPECT_EQ(row.at("valid"), true);
    }
}

// A plugin strategy that throws ends its own row as failed, with the
// message; the other strategies' rows are whole.
TEST(ComparePlugins, ThrowingSearchEndsItsRowAsFailed) {
    // The strategy throws only in its third expansion, so the search has to last that long.
    const char* builtin9 =
        ".9.81..4.8..4.5..6.2....18..8...3..9....6..2.3.7.52.1...9...43.....3..714.1...5..\n";
    const Outcome report =
        run({"--plugin", PLUGIN_GOOD, "-s", "test-giving-up,mrv", "--format", "jsonl"}, builtin9);
    // One failed row is enough for status 1, even though mrv solves the same puzzle.
    EXPECT_EQ(report.status, 1);
    EXPECT_EQ(report.err, "quadrel-compare: <stdin>:1: test-giving-up: the search failed: gave up "
                          "in the third expansion\n");
    std::istringstream lines(report.out);
    std::string line;
    std::vector<nlohmann::json> rows;
    // Each line is parsed alone, so a record split over two lines would throw here.
    while (std::getline(lines, line)) {
        rows.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(rows.size(), 2u) << report.out;
    EXPECT_EQ(rows[0].at("strategy"), "test-giving-up");
    EXPECT_EQ(rows[0].at("outcome"), "failed");
    EXPECT_EQ(rows[0].at("message"), "gave up in the third expansion");
    EXPECT_EQ(rows[0].at("valid"), false);
    EXPECT_EQ(rows[1].at("strategy"), "mrv");
    EXPECT_EQ(rows[1].at("outcome"), "solved");
    EXPECT_EQ(rows[1].at("valid"), true);
}

TEST(ComparePlugins, SearchPathNamesFilesAndFolders) {
    ASSERT_EQ(setenv("QUADREL_PLUGIN_PATH", PLUGIN_GOOD, 1), 0);
    const Outcome list = run({"--list-strategies"});
    // Unset before the expectations, so that later tests in this process do not pick up the plugin
    // from the environment.
    unsetenv("QUADREL_PLUGIN_PATH");
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_TRUE(hasLineStarting(list.out, "test-giving-up ")) << list.out;
}

TEST(ComparePlugins, RefusedPluginIsOneLineAndTheRestRuns) {
    const Outcome report = run({"--plugin", PLUGIN_WRONG_VERSION, "-s", "mrv", "--format", "csv"});
    EXPECT_EQ(report.status, 1);
    EXPECT_EQ(report.err, std::string("quadrel-compare: ") + PLUGIN_WRONG_VERSION +
                              ": plugin interface version 99, but this program loads version 1 "
                              "(rebuild the plugin against this Quadrel)\n");
    EXPECT_NE(report.out.find("mrv"), std::string::npos) << "the built-in strategy still ran";

    // Its strategy is no name then.
    const Outcome unknown = run({"--plugin", PLUGIN_WRONG_VERSION, "-s", "wrong-version"});
    // Status 2 here, against 1 above, where mrv could still run.
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown strategy 'wrong-version'"), std::string::npos);
}

TEST(ComparePlugins, SelfTestOfThePluginsStrategies) {
    // The faulty strategies of the test plugin fail their rows.
    const Outcome all = run({"--plugin", PLUGIN_GOOD, "--self-test"});
    EXPECT_EQ(all.status, 1);
    EXPECT_NE(all.out.find("\ntest-blind: 21 of 21 puzzles pass\n"), std::string::npos) << all.out;
    EXPECT_NE(all.out.find("FAIL test-giving-up Builtin9: failed\n"
                           "     the search threw: gave up in the third expansion\n"),
              std::string::npos)
        << all.out;
    // Without -s the self-test leaves built-in strategies out; naming mrv below brings it in, and
    // leaving out the faulty ones turns the status to 0.
    EXPECT_EQ(all.out.find("ok   mrv "), std::string::npos) << "only the plugin's strategies";

    const Outcome chosen = run({"--plugin", PLUGIN_GOOD, "--self-test", "-s", "test-blind,mrv"});
    EXPECT_EQ(chosen.status, 0) << chosen.out;
    EXPECT_NE(chosen.out.find("\nmrv: 21 of 21 puzzles pass\nself-test passed\n"),
              std::string::npos);

    const Outcome refused = run({"--plugin", PLUGIN_NONE, "--self-test"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("no function quadrel_strategy_plugin"), std::string::npos);
    EXPECT_EQ(refused.out, "");
}

} // namespace
