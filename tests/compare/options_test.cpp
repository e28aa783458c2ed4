// The command line of quadrel-compare, the strategy list and the progress text.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compareoptions.h"
#include "comparison.h"
#include "progressline.h"
#include "strategyregistry.h"

namespace {

// An empty status means that the options are good and the program goes on; a value is the exit
// code to end with, 0 included.
struct Parsed {
    std::optional<int> status;
    CompareOptions options;
    std::string out, err;
};

// Takes the list by value, so that the program name can be put in front without touching the
// caller's cases.
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "quadrel-compare");
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        // The pointers are collected after the insertion, which may move the strings, and args
        // must stay as it is for as long as argv is used.
        argv.push_back(arg.c_str());
    }
    Parsed parsed;
    std::ostringstream out, err;
    parsed.status =
        parseCompareOptions(static_cast<int>(argv.size()), argv.data(), parsed.options, out, err);
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

// "name=limit" for every chosen strategy, in order.
std::vector<std::string> chosen(const CompareOptions& options) {
    std::vector<std::string> result;
    for (const BatchStrategy& s : options.strategies) {
        result.push_back(s.info->name + "=" + std::to_string(s.limit));
    }
    return result;
}

struct GoodCase {
    std::vector<std::string> args;
    std::vector<std::string> strategies;
};

struct BadCase {
    std::vector<std::string> args;
    std::string message; // a part of the error text
};

} // namespace

// Every strategy of the registry, with `limit` (the common default when not
// given), or with its constructor's limit.
std::vector<std::string> everyStrategy(std::optional<unsigned int> limit = kDefaultLimit) {
    std::vector<std::string> result;
    for (const StrategyInfo& info : strategyRegistry()) {
        result.push_back(info.name + "=" + std::to_string(limit.value_or(info.defaultLimit)));
    }
    return result;
}

TEST(CompareOptions, StrategiesAndLimits) {
    std::vector<std::string> blind7 = everyStrategy(50);
    // Relies on blind being the first strategy of the registry, as the edit at index 1 relies on
    // constraint being the second.
    blind7.front() = "blind=7";
    std::vector<std::string> constraint0 = everyStrategy();
    constraint0[1] = "constraint=0";
    // An explicit nullopt asks for each strategy's own limit; leaving the argument out would give
    // the common default.
    std::vector<std::string> ownBlind9 = everyStrategy(std::nullopt);
    ownBlind9.front() = "blind=9";
    // Guards the index used for constraint0, so a changed registry order is reported here and not
    // as a puzzling list of limits.
    ASSERT_EQ(strategyRegistry()[1].name, "constraint");
    // The chosen strategies keep the order of the command line and add up over several -s options,
    // while "all" anywhere in a list selects the whole registry. Aliases and other letter cases
    // come out under the main name. Of two limits for all strategies the later one wins.
    const std::vector<GoodCase> cases = {
        {{}, everyStrategy()},
        {{"-s", "all"}, everyStrategy()},
        {{"-s", "blind,ALL"}, everyStrategy()},
        {{"-s", "restringida,blind"}, {"most-restricted=1000000", "blind=1000000"}},
        {{"--strategy", "CEGA", "-s", "blind,Restricao"}, {"blind=1000000", "constraint=1000000"}},
        // Each strategy's own constructor limit, today's defaults of the engine.
        {{"--limit", "defaults"}, everyStrategy(std::nullopt)},
        {{"-s", "restringida,blind", "--limit", "DEFAULTS"},
         {"most-restricted=1000", "blind=100000"}},
        {{"--limit", "blind=9", "--limit", "defaults"}, ownBlind9},
        {{"--limit", "defaults", "--limit", "7"}, everyStrategy(7)},
        {{"-s", "constraint", "--limit", "500"}, {"constraint=500"}},
        // A limit for one strategy wins over the limit for all, in any order.
        {{"--limit", "blind=7", "--limit", "50"}, blind7},
        {{"--limit", "restricao=0"}, constraint0},
        // The largest limit the search loop's counter honours.
        {{"-s", "blind", "--limit", "4294967293"}, {"blind=4294967293"}},
        {{"-s", "blind", "--limit", "0004294967293"}, {"blind=4294967293"}},
        // A limit for a strategy not chosen is harmless.
        {{"-s", "blind", "--limit", "constraint=3"}, {"blind=1000000"}},
    };
    for (const GoodCase& c : cases) {
        const Parsed parsed = parse(c.args);
        EXPECT_FALSE(parsed.status.has_value()) << parsed.err;
        EXPECT_EQ(chosen(parsed.options), c.strategies) << testing::PrintToString(c.args);
        EXPECT_EQ(parsed.err, "");
    }
}

TEST(CompareOptions, FilesFormatAndFlags) {
    Parsed parsed = parse({});
    // Without a file argument the list holds a single "-" and is not left empty.
    EXPECT_EQ(parsed.options.files, std::vector<std::string>{"-"});
    EXPECT_EQ(parsed.options.format, ReportFormat::Table);
    EXPECT_FALSE(parsed.options.solutions);
    EXPECT_FALSE(parsed.options.countSolutions);
    EXPECT_FALSE(parsed.options.quiet);
    // The default number of jobs may depend on the machine, so just its lower bound is tested.
    EXPECT_GE(parsed.options.jobs, 1u);

    parsed = parse({"a.txt", "-", "--format", "jsonl", "--solutions", "--count-solutions", "-q",
                    "--jobs", "3", "b", "-s", "blind", "c", "--limit", "7", "d"});
    ASSERT_FALSE(parsed.status.has_value()) << parsed.err;
    // An option of a list takes one value; the next word is a file again.
    EXPECT_EQ(parsed.options.files, (std::vector<std::string>{"a.txt", "-", "b", "c", "d"}));
    EXPECT_EQ(chosen(parsed.options), std::vector<std::string>{"blind=7"});
    EXPECT_EQ(parsed.options.format, ReportFormat::JsonLines);
    EXPECT_TRUE(parsed.options.solutions);
    EXPECT_TRUE(parsed.options.countSolutions);
    EXPECT_TRUE(parsed.options.quiet);
    EXPECT_EQ(parsed.options.jobs, 3u);

    // The fourth format, jsonl, is covered by the long command line above.
    for (const auto& [name, format] :
         std::vector<std::pair<std::string, ReportFormat>>{{"table", ReportFormat::Table},
                                                           {"csv", ReportFormat::Csv},
                                                           {"json", ReportFormat::Json}}) {
        EXPECT_EQ(parse({"--format", name}).options.format, format) << name;
    }
}

TEST(CompareOptions, UsageErrorsExitWith2AndSayWhy) {
    // The rejected 4294967294 is one above the largest limit. The search loop counts up to the
    // limit plus 2, which for this value is 2^32 and would wrap an unsigned 32-bit counter to 0.
    const std::vector<BadCase> cases = {
        {{"-s", "nope"}, "unknown strategy 'nope'; valid names: blind (cega), constraint"},
        {{"--limit", "x"}, "'x' is not a whole number"},
        {{"--limit", "blind=-1"}, "'-1' is not a whole number"},
        {{"--limit", "4294967294"}, "4294967294 is too large; the largest limit is 4294967293"},
        {{"--limit", "blind=4294967295"}, "the largest limit is 4294967293"},
        {{"--limit", "99999999999999999999"}, "the largest limit is 4294967293"},
        {{"--time-limit", "0"}, "--time-limit 0: not a number of seconds above 0"},
        {{"--time-limit", "soon"}, "--time-limit soon"},
        {{"--memory-limit", "lots"}, "--memory-limit lots: not a size"},
        {{"--memory-limit", "12Q"}, "--memory-limit 12Q"},
        {{"--memory-limit", "0"}, "--memory-limit 0"},
        // An empty value (an unset variable in a script) is no value, not the default.
        {{"--time-limit", ""}, "--time-limit : not a number of seconds above 0"},
        {{"--memory-limit", ""}, "--memory-limit : not a size"},
        {{"--limit", "foo=3"}, "unknown strategy 'foo'"},
        {{"--format", "xml"}, "xml"},
        {{"--jobs", "0"}, "--jobs"},
        {{"--jobs", "many"}, "--jobs"},
        {{"--bogus"}, "--bogus"},
    };
    for (const BadCase& c : cases) {
        const Parsed parsed = parse(c.args);
        EXPECT_EQ(parsed.status, 2) << testing::PrintToString(c.args);
        // Every message, the option parser's too, names the program.
        EXPECT_EQ(parsed.err.rfind("quadrel-compare: ", 0), 0u) << parsed.err;
        EXPECT_NE(parsed.err.find(c.message), std::string::npos)
            << testing::PrintToString(c.args) << " gave: " << parsed.err;
        // Errors must stay off the standard output, where a script would take them for part of the
        // report.
        EXPECT_EQ(parsed.out, "");
    }
}

TEST(CompareOptions, ParserFaultsNameTheOptionThenWhereTheOptionsAreTold) {
    // The texts are compared whole, so a second message or a line without the program's name would
    // fail, which the partial matches above would let through.
    const std::string seeHelp = "quadrel-compare: run 'quadrel-compare --help' for the options\n";
    EXPECT_EQ(parse({"--bogus"}).err,
              "quadrel-compare: The following argument was not expected: --bogus\n" + seeHelp);
    EXPECT_EQ(parse({"--format", "xml"}).err,
              "quadrel-compare: --format: xml not in {table,csv,jsonl,json}\n" + seeHelp);
}

TEST(CompareOptions, HelpAndVersionExitWith0) {
    const Parsed help = parse({"--help"});
    // Success, but still a value: the program has to end after the help and not go on to run
    // searches.
    EXPECT_EQ(help.status, 0);
    for (const char* option :
         {"--strategy", "--list-strategies", "--limit", "--format", "--solutions",
          "--count-solutions", "--quiet", "--jobs", "--version"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const Parsed version = parse({"--version"});
    EXPECT_EQ(version.status, 0);
    // The trailing space shows that something is to follow the name; the version itself is not
    // checked, so a release does not break the test.
    EXPECT_EQ(version.out.rfind("quadrel-compare ", 0), 0u) << version.out;
}

TEST(CompareOptions, BudgetsAndFinalBoards) {
    Parsed parsed = parse({"--jobs", "2"});
    ASSERT_FALSE(parsed.status.has_value()) << parsed.err;
    EXPECT_EQ(parsed.options.timeLimit, 0);
    EXPECT_FALSE(parsed.options.finalBoards);
    // The default depends on the number of jobs, so the test fixes it at 2 instead of taking the
    // machine's.
    EXPECT_EQ(parsed.options.memoryLimit, defaultMemoryLimit(2));
    EXPECT_GT(defaultMemoryLimit(1), 0u);
    // The memory is shared out among the jobs: four of them get a quarter each, so together they
    // stay within what one job alone would be allowed.
    EXPECT_EQ(defaultMemoryLimit(4), defaultMemoryLimit(1) / 4);

    parsed = parse({"--time-limit", "0.25", "--memory-limit", "512M", "--final-boards"});
    ASSERT_FALSE(parsed.status.has_value()) << parsed.err;
    EXPECT_DOUBLE_EQ(parsed.options.timeLimit, 0.25);
    // 512 * 2^20 is 536870912, which still fits an unsigned int.
    EXPECT_EQ(parsed.options.memoryLimit, 512u << 20);
    EXPECT_TRUE(parsed.options.finalBoards);
    // The word "none" switches the memory budget off and is stored as 0. A typed 0 is refused as a
    // usage error, so it cannot switch the budget off by accident.
    EXPECT_EQ(parse({"--memory-limit", "none"}).options.memoryLimit, 0u);
}

TEST(ParseSize, UnitsOf1024) {
    // Fractions are allowed: 1.5GiB is 1.5 * 2^30 = 3 * 2^29 = 1610612736 bytes. "MB" counts in
    // 1024s like "M", an "iB" needs a unit letter before it, and 99999999T is about 1.1e20 bytes,
    // more than 64 bits can hold, so it is refused instead of wrapped.
    const std::vector<std::pair<std::string, std::optional<std::uint64_t>>> cases = {
        {"4096", 4096},
        {"1k", 1024},
        {"512M", 512ull << 20},
        {"2G", 2ull << 30},
        {"1.5GiB", 3ull << 29},
        {"1T", 1ull << 40},
        {"2 MB", 2ull << 20},
        {"", std::nullopt},
        {"M", std::nullopt},
        {"-1G", std::nullopt},
        {"3X", std::nullopt},
        {"1iB", std::nullopt},
        {"99999999T", std::nullopt},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(parseSize(text), bytes) << text;
    }
}

TEST(StrategyList, OneLinePerStrategyNameFirst) {
    std::ostringstream out;
    writeStrategyList(out);
    std::istringstream in(out.str());
    std::string line;
    for (const StrategyInfo& info : strategyRegistry()) {
        ASSERT_TRUE(std::getline(in, line));
        // The space after the name is part of the comparison, so a longer name that merely begins
        // with this one does not pass.
        EXPECT_EQ(line.substr(0, info.name.size() + 1), info.name + " ") << line;
        EXPECT_NE(line.find(info.label), std::string::npos) << line;
        // Both limits: the common one it runs at, and its constructor's.
        EXPECT_NE(line.find("limit " + std::to_string(kDefaultLimit) + "  defaults "),
                  std::string::npos)
            << line;
        // The spaces on both sides make the whole number match: a limit of 1000 is not found
        // inside 1000000.
        EXPECT_NE(line.find(" " + std::to_string(info.defaultLimit) + "  "), std::string::npos)
            << line;
        for (const std::string& alias : info.aliases) {
            EXPECT_NE(line.find(alias), std::string::npos) << line;
        }
    }
    // Every line must belong to a strategy, so after the last one the stream has to be at its end.
    EXPECT_FALSE(std::getline(in, line)) << "extra line: " << line;
}

TEST(ProgressText, DoneOfTotalRateAndTimeLeft) {
    struct Case {
        std::size_t done, total;
        double elapsed;
        const char* text;
    };
    // The time left is the open searches divided by the rate so far. For 100 of 7300 in one second
    // that is 7200 / 100 = 72 s, shown as 1 min 12 s; for 1 of 1000 in 10 s it is 9990 s, shown as
    // 2 h 46 min with the odd seconds dropped. With nothing done there is no rate, hence the
    // question mark.
    const std::vector<Case> cases = {
        {0, 10, 5.0, "0/10 searches, ? left"},
        {5, 10, 2.0, "5/10 searches, 2.5/s, 2 s left"},
        {50, 200, 10.0, "50/200 searches, 5.0/s, 30 s left"},
        {100, 7300, 1.0, "100/7300 searches, 100.0/s, 1 min 12 s left"},
        {1, 1000, 10.0, "1/1000 searches, 0.1/s, 2 h 46 min left"},
        {10, 10, 3.0, "10/10 searches, 3.3/s, 0 s left"},
        // The input not read to its end yet: no total, no time left.
        {0, 0, 5.0, "0 searches, reading"},
        {30, 0, 2.0, "30 searches, 15.0/s, reading"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(progressText(c.done, c.total, c.elapsed), c.text);
    }
}

TEST(ProgressLine, WritesNothingWhenOff) {
    std::ostringstream out;
    {
        // Lives in a block of its own, so that its destructor has also run before the output is
        // checked.
        ProgressLine line(out, false);
        line.update(1, 2);
        line.finish();
    }
    EXPECT_EQ(out.str(), "");
}
