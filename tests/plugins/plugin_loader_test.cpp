// Loading strategy plugins: each fault refused with its file and reason, a good plugin's strategies
// run beside the built-in ones, and the search path's files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "boards.h"
#include "grid.h"
#include "rules.h"
#include "search_run.h"
#include "strategyplugin.h"
#include "strategyregistry.h"

using namespace support;

namespace {

// A fresh folder under the test's temporary folder, removed afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("quadrel-plugin-test-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    ASSERT_TRUE(out.good()) << path;
}

// The built-in strategies still search after whatever was loaded.
void expectBuiltInsWork() {
    for (const char* name : {"blind", "constraint", "most-restricted", "mrv"}) {
        const StrategyInfo* info = findStrategy(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(strategyPlugin(*info), "") << name;
        const SearchRun run = runStrategy(*info, builtin4(), info->defaultLimit);
        EXPECT_EQ(run.status, kStatusSolved) << name;
        EXPECT_EQ(run.result, completion4()) << name;
    }
}

struct Refusal {
    const char* what;
    std::string file;
    std::vector<std::string> reasons; // each must occur in the message
};

TEST(PluginLoader, RefusesEachFaultWithFileAndReason) {
    ScratchFolder scratch("refusals");
    const std::string text = scratch.file("text.so");
    writeFile(text, "not a shared library\n");

    const std::vector<Refusal> refusals = {
        {"no entry function",
         PLUGIN_NONE,
         {"no function quadrel_strategy_plugin", "not a Quadrel strategy plugin"}},
        {"another interface version",
         PLUGIN_WRONG_VERSION,
         {"plugin interface version " + std::to_string(QUADREL_PLUGIN_INTERFACE_VERSION + 98),
          "this program loads version " + std::to_string(QUADREL_PLUGIN_INTERFACE_VERSION)}},
        {"a factory that throws",
         PLUGIN_THROWING_FACTORY,
         {"entry 2", "strategy 'throwing'", "the factory threw: no solver today"}},
        {"a built-in name",
         PLUGIN_CLASHING_NAME,
         {"strategy 'mrv'", "the name 'mrv' is taken by the built-in strategy 'mrv'"}},
        {"a built-in alias, in another case", PLUGIN_CLASHING_ALIAS, {"the name 'Restringida'"}},
        {"a factory that returns no solver",
         PLUGIN_NULL_FACTORY,
         {"strategy 'empty-handed'", "the factory returned no solver"}},
        {"a name outside the rules",
         PLUGIN_BAD_NAME,
         {"the name 'Bad Name' is not lower-case letters"}},
        {"one name twice", PLUGIN_NAME_TWICE, {"the name 'twice' is given twice in the plugin"}},
        {"no such file", scratch.file("missing.so"), {"no such file"}},
        {"a folder", scratch.path().string(), {"not a file"}},
        {"a text file", text, {"cannot be opened as a shared library"}},
    };
    const std::size_t before = strategyRegistry().size();
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        const StrategyPluginLoad load = loadStrategyPlugin(refusal.file);
        EXPECT_FALSE(load.loaded);
        EXPECT_TRUE(load.strategies.empty());
        EXPECT_EQ(load.message.rfind(refusal.file + ": ", 0), 0u) << load.message;
        for (const std::string& reason : refusal.reasons) {
            EXPECT_NE(load.message.find(reason), std::string::npos) << load.message;
        }
        EXPECT_EQ(load.message.find('\n'), std::string::npos) << "one line: " << load.message;
        EXPECT_EQ(strategyRegistry().size(), before) << "a refused plugin registered something";
    }
    // Neither the refused plugin's good first entry nor anything else stays.
    EXPECT_EQ(findStrategy("fine-first"), nullptr);
    EXPECT_EQ(findStrategy("own-name"), nullptr);
    EXPECT_EQ(strategyPlugin(*findStrategy("mrv")), "");
    expectBuiltInsWork();
}

TEST(PluginLoader, GoodPluginJoinsTheRegistryAndRuns) {
    const std::size_t before = strategyRegistry().size();
    const StrategyPluginLoad load = loadStrategyPlugin(PLUGIN_GOOD);
    ASSERT_TRUE(load.loaded) << load.message;
    EXPECT_EQ(load.message, "");
    EXPECT_EQ(load.strategies,
              (std::vector<std::string>{"test-blind", "test-giving-up", "test-cheating"}));
    ASSERT_EQ(strategyRegistry().size(), before + 3);
    EXPECT_EQ(strategyRegistry()[before].name, "test-blind") << "plugins come after the others";

    const StrategyInfo* blind = findStrategy("TEST-CEGA");
    ASSERT_NE(blind, nullptr) << "aliases are found in any case";
    EXPECT_EQ(blind->name, "test-blind");
    EXPECT_EQ(blind->label, "Test blind");
    EXPECT_EQ(blind->defaultLimit, 100000u);
    EXPECT_EQ(strategyPlugin(*blind), PLUGIN_GOOD);

    // The plugin's blind search agrees with the built-in one on every figure.
    const SearchRun mine = runStrategy(*blind, builtin4(), 100000);
    const SearchRun builtIn = runStrategy(*findStrategy("blind"), builtin4(), 100000);
    EXPECT_EQ(mine.status, kStatusSolved);
    EXPECT_EQ(mine.result, completion4());
    EXPECT_EQ(mine.iterations, builtIn.iterations);
    EXPECT_EQ(mine.peak, builtIn.peak);
    EXPECT_DOUBLE_EQ(mine.memory, builtIn.memory);

    // A strategy's exception leaves the search through solve.
    const StrategyInfo* givingUp = findStrategy("test-giving-up");
    ASSERT_NE(givingUp, nullptr);
    std::unique_ptr<Solver> solver = givingUp->create();
    const Sudoku board = toSudoku(builtin9());
    try {
        solver->setEcho(nullptr);
        solver->solve(board);
        ADD_FAILURE() << "the search did not throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "gave up in the third expansion");
    }
    // The solver stays usable: a search of a full board needs no expansion.
    solver->setEcho(nullptr);
    EXPECT_EQ(toGrid(solver->solve(toSudoku(completion4()))), completion4());

    // The same file again adds nothing and names what it added before.
    const StrategyPluginLoad again = loadStrategyPlugin(PLUGIN_GOOD);
    EXPECT_TRUE(again.loaded) << again.message;
    EXPECT_EQ(again.strategies, load.strategies);
    EXPECT_EQ(strategyRegistry().size(), before + 3);

    // A copy of it under another name clashes with the loaded one.
    ScratchFolder scratch("copy");
    const std::string copy = scratch.file("copy.so");
    std::filesystem::copy_file(PLUGIN_GOOD, copy);
    const StrategyPluginLoad clash = loadStrategyPlugin(copy);
    EXPECT_FALSE(clash.loaded);
    EXPECT_NE(clash.message.find(copy + ": strategy 'test-blind': the name 'test-blind' is taken "
                                        "by the strategy 'test-blind' of " PLUGIN_GOOD),
              std::string::npos)
        << clash.message;
    EXPECT_EQ(strategyRegistry().size(), before + 3);
    expectBuiltInsWork();
}

TEST(StrategyRegistry, RegistersAfterTheOthersUnderUniqueNames) {
    const std::size_t before = strategyRegistry().size();
    const StrategyInfo* first = &strategyRegistry().front();
    const auto make = []() -> std::unique_ptr<Solver> { return nullptr; };
    EXPECT_EQ(registerStrategy({"Extra", {"Extra-Alias"}, "Extra", 5, make}, "x.so"), "");
    ASSERT_EQ(strategyRegistry().size(), before + 1);
    EXPECT_EQ(&strategyRegistry().front(), first) << "an entry moved";
    const StrategyInfo* extra = findStrategy("EXTRA-alias");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->name, "extra");
    EXPECT_EQ(strategyPlugin(*extra), "x.so");

    const std::vector<std::pair<StrategyInfo, std::string>> refused = {
        {{"cega", {}, "Cega again", 5, make},
         "the name 'cega' is taken by a built-in strategy "
         "('blind')"},
        {{"other", {"extra-alias"}, "Other", 5, make},
         "the name 'extra-alias' is taken by a strategy of x.so ('extra')"},
        {{"twin", {"TWIN"}, "Twin", 5, make}, "the name 'twin' is given twice"},
    };
    for (const auto& [info, message] : refused) {
        EXPECT_EQ(registerStrategy(info), message);
    }
    EXPECT_EQ(strategyRegistry().size(), before + 1);
}

TEST(PluginSearchPath, FilesAndFoldersInOrder) {
    ScratchFolder scratch("path");
    std::filesystem::create_directories(scratch.path() / "folder" / "inner.so");
    for (const char* name : {"b.so", "a.so", "notes.txt", "c.so.1"}) {
        writeFile(scratch.file(std::string("folder/") + name), "x");
    }
    const std::string folder = scratch.file("folder");
    const std::string missing = scratch.file("missing.so");
    EXPECT_EQ(strategyPluginFiles(""), std::vector<std::string>());
    EXPECT_EQ(strategyPluginFiles("one.so"), std::vector<std::string>{"one.so"});
    EXPECT_EQ(strategyPluginFiles("::" + missing + "::" + folder + ":last.so:"),
              (std::vector<std::string>{missing, folder + "/a.so", folder + "/b.so", "last.so"}));
}

} // namespace
