// The test table of quadrel-compare --self-test: the same rows as the test suites' table, passed
// by every built-in strategy, and failing the rows a faulty plugin strategy breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "puzzles.h"
#include "selftest.h"
#include "strategyplugin.h"
#include "strategyregistry.h"

using namespace support;

namespace {

SelfTestSolvable asSelfTest(Solvable solvable) {
    switch (solvable) {
    case Solvable::Yes:
        return SelfTestSolvable::Yes;
    case Solvable::No:
        return SelfTestSolvable::No;
    case Solvable::Unknown:
        break;
    }
    return SelfTestSolvable::Unknown;
}

// The program carries its own copy of the table; a row added to one and not
// to the other fails here.
TEST(SelfTestTable, HoldsTheTestSuitesRows) {
    const std::vector<SelfTestPuzzle>& mine = selfTestPuzzles();
    const std::vector<Puzzle>& suites = puzzleTable();
    ASSERT_EQ(mine.size(), suites.size());
    for (std::size_t k = 0; k < suites.size(); ++k) {
        SCOPED_TRACE(suites[k].name);
        EXPECT_EQ(mine[k].name, suites[k].name);
        EXPECT_EQ(mine[k].side, suites[k].board.side);
        EXPECT_EQ(mine[k].cells, suites[k].board.cells);
        EXPECT_EQ(mine[k].solvable, asSelfTest(suites[k].solvable));
        EXPECT_EQ(mine[k].solution, suites[k].solution.cells);
        EXPECT_EQ(mine[k].limitCap, suites[k].limitCap);
    }
}

class BuiltInSelfTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BuiltInSelfTest, PassesEveryRow) {
    const StrategyInfo* strategy = findStrategy(GetParam());
    ASSERT_NE(strategy, nullptr);
    for (const SelfTestPuzzle& puzzle : selfTestPuzzles()) {
        const SelfTestRow row = runSelfTestRow(*strategy, puzzle);
        EXPECT_TRUE(row.faults.empty()) << puzzle.name << ": " << row.faults.front();
        EXPECT_EQ(row.limit, puzzle.limitFor(strategy->defaultLimit));
    }
}

std::vector<std::string> builtInNames() {
    std::vector<std::string> names;
    for (const StrategyInfo& info : strategyRegistry()) {
        names.push_back(info.name);
    }
    return names;
}

std::string identifier(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param) {
        name += c == '-' ? '_' : c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Strategies, BuiltInSelfTest, ::testing::ValuesIn(builtInNames()),
                         identifier);

const SelfTestPuzzle& puzzleNamed(const std::string& name) {
    for (const SelfTestPuzzle& puzzle : selfTestPuzzles()) {
        if (puzzle.name == name) {
            return puzzle;
        }
    }
    throw std::invalid_argument(name);
}

TEST(PluginSelfTest, FailsTheRowsAFaultyStrategyBreaks) {
    const StrategyPluginLoad load = loadStrategyPlugin(PLUGIN_GOOD);
    ASSERT_TRUE(load.loaded) << load.message;

    // An exception ends the row as failed, with its message.
    const SelfTestRow threw =
        runSelfTestRow(*findStrategy("test-giving-up"), puzzleNamed("Builtin9"));
    EXPECT_EQ(threw.status, "failed");
    ASSERT_EQ(threw.faults.size(), 1u);
    EXPECT_EQ(threw.faults[0], "the search threw: gave up in the third expansion");
    // A search that needs fewer expansions is not touched by the fault.
    EXPECT_TRUE(
        runSelfTestRow(*findStrategy("test-giving-up"), puzzleNamed("Side1")).faults.empty());

    // A grid that breaks the givens is caught; where it keeps them it passes.
    const SelfTestRow cheated =
        runSelfTestRow(*findStrategy("test-cheating"), puzzleNamed("Builtin4"));
    EXPECT_EQ(cheated.status, kStatusSolved);
    EXPECT_EQ(cheated.faults, std::vector<std::string>{"the solution does not keep the givens"});
    EXPECT_TRUE(
        runSelfTestRow(*findStrategy("test-cheating"), puzzleNamed("Empty4")).faults.empty());
    // Side 4 with a repeat: the fixed grid is valid but an unsolvable
    // puzzle must stay unsolved.
    const SelfTestRow repeat =
        runSelfTestRow(*findStrategy("test-cheating"), puzzleNamed("LastTwoTakeFour"));
    EXPECT_NE(
        std::find(repeat.faults.begin(), repeat.faults.end(), "an unsolvable puzzle was solved"),
        repeat.faults.end());

    // The whole run: a line per row, a line per strategy, the verdict.
    std::ostringstream out;
    EXPECT_FALSE(runSelfTest({findStrategy("test-blind"), findStrategy("test-cheating")}, out));
    const std::string text = out.str();
    EXPECT_NE(text.find("ok   test-blind Builtin4: Solucao encontrada!, iterations "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("FAIL test-cheating Builtin4: Solucao encontrada!"), std::string::npos);
    EXPECT_NE(text.find("\n     the solution does not keep the givens\n"), std::string::npos);
    EXPECT_NE(text.find("\ntest-blind: " + std::to_string(selfTestPuzzles().size()) + " of " +
                        std::to_string(selfTestPuzzles().size()) + " puzzles pass\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.substr(text.size() - 17), "self-test failed\n");

    std::ostringstream good;
    EXPECT_TRUE(runSelfTest({findStrategy("test-blind")}, good));
    EXPECT_EQ(good.str().substr(good.str().size() - 17), "self-test passed\n");
}

} // namespace
