// The command line of quadrel-compare.
#include "compareoptions.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <thread>

#include <unistd.h>

#include <CLI/CLI.hpp>

#include "optionparsing.h"
#include "pluginloading.h"
#include "strategyregistry.h"
#include "texttable.h"

#ifndef QUADREL_VERSION
// Used when the build defines no version of its own; either way the value ends up in the text
// printed by --version.
#define QUADREL_VERSION "unknown"
#endif

namespace {

// Heads the --version text and prefixes the messages written to err here.
constexpr const char* kProgram = "quadrel-compare";

// Builds the list shown when a strategy name is unknown, in registry order with the aliases in
// brackets: NAME1 (A, B), NAME2, all. The closing "all" is not a registry entry but a word
// pickStrategies handles itself.
std::string validNames() {
    std::string names;
    for (const StrategyInfo& info : strategyRegistry()) {
        names += info.name;
        for (const std::string& alias : info.aliases) {
            names += (alias == info.aliases.front() ? " (" : ", ") + alias;
        }
        names += info.aliases.empty() ? ", " : "), ";
    }
    return names + "all";
}

// Carries a finished message out of the helpers below to the one handler in parseCompareOptions,
// which prefixes the program name and returns status 2. It does not derive from std::exception, so
// a handler for that type would not catch it.
class UsageError {
public:
    explicit UsageError(std::string message) : text(std::move(message)) {}
    const std::string& message() const { return text; }

private:
    std::string text;
};

// A whole number from 0 to kMaxLimit; `option` names it in the messages.
unsigned int parseLimit(const std::string& text, const std::string& option) {
    // Digits only, so an empty text, a sign, a blank or a fraction is refused here and std::stoull
    // below cannot meet text it would skip or stop at.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        throw UsageError(option + ": '" + text + "' is not a whole number from 0 to " +
                         std::to_string(kMaxLimit));
    }
    // Counts the digits after the leading zeros: "007" gives 3 - 2 = 1, and "000" finds no other
    // digit, so min turns npos into 3 and the count is 0. Ten digits or fewer fit in 64 bits, so
    // the length test keeps std::stoull from throwing out_of_range on a long number.
    const std::size_t digits = text.size() - std::min(text.find_first_not_of('0'), text.size());
    if (digits > 10 || std::stoull(text) > kMaxLimit) {
        throw UsageError(option + ": " + text + " is too large; the largest limit is " +
                         std::to_string(kMaxLimit));
    }
    return static_cast<unsigned int>(std::stoull(text));
}

// Strips blanks and tabs from both ends, no other whitespace. Text made only of them gives an
// empty string; past that test a last character is sure to be found.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Takes its own copy to change in place. The lambda's unsigned char matters: std::tolower is
// undefined for the negative values a plain char can hold.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Turns the names into strategies in the order first mentioned. Entries are compared by address
// and a repeated one is dropped, so "all" after a name keeps that name first and adds the rest in
// registry order. The results point to the strategy entries and do not copy them, so those must
// outlive the options.
std::vector<BatchStrategy> pickStrategies(const std::vector<std::string>& names) {
    std::vector<const StrategyInfo*> picked;
    auto add = [&](const StrategyInfo* info) {
        if (std::find(picked.begin(), picked.end(), info) == picked.end()) {
            picked.push_back(info);
        }
    };
    for (const std::string& raw : names) {
        const std::string name = trimmed(raw);
        if (lowered(name) == "all") {
            for (const StrategyInfo& info : strategyRegistry()) {
                add(&info);
            }
        } else if (const StrategyInfo* info = findStrategy(name)) {
            add(info);
        } else {
            throw UsageError("unknown strategy '" + name + "'; valid names: " + validNames());
        }
    }
    std::vector<BatchStrategy> strategies;
    for (const StrategyInfo* info : picked) {
        // A starting value; applyLimits replaces it where a --limit says so.
        strategies.push_back({info, kDefaultLimit});
    }
    return strategies;
}

// "N" sets every limit and "defaults" sets each to its constructor's;
// "NAME=N" sets one and wins over those in any order.
void applyLimits(const std::vector<std::string>& limits, std::vector<BatchStrategy>& strategies) {
    // These two exclude each other: a plain N clears the flag and "defaults" clears the number, so
    // the last of them on the command line decides.
    std::optional<unsigned int> every;
    bool defaults = false;
    std::vector<std::pair<const StrategyInfo*, unsigned int>> one;
    for (const std::string& limit : limits) {
        const std::size_t equals = limit.find('=');
        const std::string number =
            trimmed(equals == std::string::npos ? limit : limit.substr(equals + 1));
        // "defaults" counts only without a name before it; in NAME=defaults it goes on to
        // parseLimit, which refuses it as no number.
        if (equals == std::string::npos && lowered(number) == "defaults") {
            defaults = true;
            every.reset();
            continue;
        }
        // The number is checked before the name, so an argument wrong in both is reported for its
        // number.
        const std::optional<unsigned int> value = parseLimit(number, "--limit " + limit);
        if (equals == std::string::npos) {
            every = value;
            defaults = false;
            continue;
        }
        const std::string name = trimmed(limit.substr(0, equals));
        // The name may be any known strategy, even one that is not selected; its limit then
        // matches nothing in the loop below and has no effect.
        const StrategyInfo* info = findStrategy(name);
        if (info == nullptr) {
            throw UsageError("--limit " + limit + ": unknown strategy '" + name +
                             "'; valid names: " + validNames());
        }
        one.emplace_back(info, *value);
    }
    for (BatchStrategy& strategy : strategies) {
        if (defaults) {
            strategy.limit = strategy.info->defaultLimit;
        } else if (every) {
            strategy.limit = *every;
        }
        // Runs after the general limit is set, which is what lets a named one win wherever it
        // stood. There is no early exit, so of two limits for the same strategy the later one
        // stays.
        for (const auto& [info, value] : one) {
            if (info == strategy.info) {
                strategy.limit = value;
            }
        }
    }
}

} // namespace

// Returns the exit status when the program should end here, or nullopt when `options` is ready for
// a run. The raw texts are gathered first, then plugins are loaded, and only then are names,
// limits and sizes interpreted. After a status has been returned `options` may be only partly
// filled.
std::optional<int> parseCompareOptions(int argc, const char* const* argv, CompareOptions& options,
                                       std::ostream& out, std::ostream& err) {
    CLI::App app("Runs search strategies on Sudoku puzzles and compares their statistics: "
                 "time, memory estimate, peak open nodes, iterations.",
                 kProgram);
    app.set_version_flag("--version", std::string(kProgram) + " " + QUADREL_VERSION);
    app.footer("Puzzles: one per line (16, 81 or 256 cells; '.' or '0' empty), a grid over "
               "several lines, numbers separated by commas or blanks, or a Solo game ID.\n"
               "Exit status: 0 all puzzles ran, 1 some puzzle or plugin was rejected or some "
               "search failed, 2 usage error, unreadable file, write error or out of memory, 130 "
               "interrupted (SIGINT), 143 terminated (SIGTERM), 129 hung up (SIGHUP); with "
               "--self-test 0 every row passed, 1 some row failed, 2 a plugin was refused.");

    // CLI11 writes into these variables through references while it parses, so they must live
    // until parseOptions has returned. What they hold beforehand is what stays when the option is
    // not given.
    std::vector<std::string> files;
    std::vector<std::string> strategyNames = {"all"};
    std::vector<std::string> limits;
    std::string format = "table";
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of one job.
    // Set before parsing so that --jobs can replace it.
    options.jobs = std::max(1u, std::thread::hardware_concurrency());

    app.add_option("FILE", files, "puzzle files; none or '-' reads standard input");
    app.add_option("-s,--strategy", strategyNames,
                   "comma-separated strategy names or aliases, or 'all'")
        ->delimiter(',')
        ->allow_extra_args(false) // one value per -s, so that files follow it
        ->type_name("LIST")
        ->default_str("all");
    app.add_flag("--list-strategies", options.listStrategies,
                 "list the strategies: name, label, default limit, aliases");
    app.add_option("--limit", limits,
                   "iteration limit of every strategy (N), of one (NAME=N), or each strategy's "
                   "own default (defaults); repeatable; at most " +
                       std::to_string(kMaxLimit) + " (default: " + std::to_string(kDefaultLimit) +
                       " for every strategy)")
        ->allow_extra_args(false)
        ->type_name("N|NAME=N|defaults");
    // Kept as text and converted after parsing, so that an empty value or trailing characters can
    // be refused with a message of our own.
    std::string timeLimit;
    std::string memoryLimit;
    app.add_option("--time-limit", timeLimit,
                   "stop each search that runs longer than SECONDS (default: no limit)")
        ->type_name("SECONDS");
    app.add_option("--memory-limit", memoryLimit,
                   "stop each search whose open boards hold more than SIZE (512M, 2G; 'none' for "
                   "no limit; default: half the physical memory split over the jobs)")
        ->type_name("SIZE");
    app.add_option("--format", format, "report format")
        ->check(CLI::IsMember({"table", "csv", "jsonl", "json"}))
        ->default_str("table");
    app.add_flag("--solutions", options.solutions,
                 "add each solution found, in the one-line form of its side (empty when the "
                 "search did not solve the puzzle)");
    app.add_flag("--final-boards", options.finalBoards,
                 "add the final board of every search, solved or not, as final_board");
    app.add_flag("--count-solutions", options.countSolutions,
                 "add the number of solutions of each puzzle: 0, 1 or 2 (two or more); "
                 "unknown (null) when the count runs out of its node budget");
    // The 2000000 below is only the help text. Without the option the budget stays as `options`
    // was initialised, so a change to one needs the same change to the other.
    app.add_option("--count-budget", options.countBudget,
                   "nodes one solution count may search before it gives up and reports the "
                   "count as unknown (--count-solutions) or the puzzle as undecided (--rate)")
        ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1} << 62))
        ->type_name("NODES")
        ->default_str("2000000");
    app.add_flag("--rate", options.rate,
                 "add each puzzle's rating, as quadrel-rate gives it: level (1-5), level_name "
                 "(easy, medium, hard, expert, search) and techniques (the count of each "
                 "technique used), empty for a puzzle not rated, and verdict: rated, no solution, "
                 "several solutions, unsupported, undecided (its solution count used up "
                 "--count-budget) or stopped (the run was interrupted first)");
    app.add_flag("-q,--quiet", options.quiet, "no progress line on standard error");
    app.add_option("--jobs", options.jobs, "puzzles solved in parallel (default: hardware threads)")
        ->check(CLI::Range(1u, 1024u));
    std::vector<std::string> plugins;
    app.add_option("--plugin", plugins,
                   "load a strategy plugin; repeatable (also: QUADREL_PLUGIN_PATH, files or "
                   "folders separated by ':')")
        ->allow_extra_args(false)
        ->type_name("FILE");
    app.add_flag("--self-test", options.selfTest,
                 "run the test table against the plugins' strategies (or those of -s) "
                 "instead of comparing");

    // A status from the parser ends the program before any plugin is loaded.
    if (const std::optional<int> status = parseOptions(app, argc, argv, kProgram, out, err, 2)) {
        return *status;
    }

    // Must come before the names are looked up, so that -s and --limit can name a strategy that a
    // plugin brings.
    const PluginLoading loading = loadPlugins(std::getenv(kPluginPathVariable), plugins);
    for (const std::string& message : loading.messages) {
        err << kProgram << ": " << message << '\n';
    }
    // Any message counts as a refusal, yet parsing goes on: a comparison still runs and ends with
    // status 1, while --self-test ends with 2.
    options.pluginRefused = !loading.messages.empty();

    try {
        options.strategies = pickStrategies(strategyNames);
        // The count is asked for because strategyNames holds "all" even without -s. Strategies
        // chosen by -s are tested; otherwise those of the plugins, or every strategy when the
        // plugins brought none.
        if (app.count("--strategy") > 0 || loading.strategies.empty()) {
            for (const BatchStrategy& strategy : options.strategies) {
                options.selfTestStrategies.push_back(strategy.info);
            }
        } else {
            for (const std::string& name : loading.strategies) {
                options.selfTestStrategies.push_back(findStrategy(name));
            }
        }
        applyLimits(limits, options.strategies);
        // An option given an empty value is no value: never silently the default.
        if (app.count("--time-limit") != 0) {
            char* end = nullptr;
            const double seconds = std::strtod(timeLimit.c_str(), &end);
            // strtod also accepts "nan" and "inf": the negated comparison catches the first,
            // isfinite the second. Zero is refused because a time limit of 0 means no limit to the
            // batch, and "1.5s" because text is left over.
            if (end == timeLimit.c_str() || *end != '\0' || !(seconds > 0) ||
                !std::isfinite(seconds)) {
                throw UsageError("--time-limit " + timeLimit + ": not a number of seconds above 0");
            }
            options.timeLimit = seconds;
        }
        // Without the option the text is empty, so it passes both tests and reaches the default.
        if (lowered(trimmed(memoryLimit)) == "none") {
            options.memoryLimit = 0;
        } else if (app.count("--memory-limit") != 0) {
            const std::optional<std::uint64_t> bytes = parseSize(memoryLimit);
            // Zero would mean no limit further on, so it has to be asked for as "none". This also
            // refuses sizes that round down to nothing, such as 0.5.
            if (!bytes || *bytes == 0) {
                throw UsageError("--memory-limit " + memoryLimit +
                                 ": not a size such as 512M or 2G");
            }
            options.memoryLimit = *bytes;
        } else {
            // Uses the job count as parsed, so a larger --jobs gives each search a smaller share.
            options.memoryLimit = defaultMemoryLimit(options.jobs);
        }
    } catch (const UsageError& e) {
        err << kProgram << ": " << e.message() << '\n';
        return 2;
    }
    options.files = files.empty() ? std::vector<std::string>{"-"} : files;
    // The option's check has let through just four names, so the last branch stands for "table".
    options.format = format == "csv"     ? ReportFormat::Csv
                     : format == "jsonl" ? ReportFormat::JsonLines
                     : format == "json"  ? ReportFormat::Json
                                         : ReportFormat::Table;
    return std::nullopt;
}

// Goes over the registry twice: first for the widest entry of each column, then to write the rows.
// Both passes must see the same entries, since the padding is an unsigned difference that would
// wrap if a row were wider than its column.
void writeStrategyList(std::ostream& out) {
    std::size_t nameWidth = 0;
    std::size_t labelWidth = 0;
    std::size_t limitWidth = 0;
    for (const StrategyInfo& info : strategyRegistry()) {
        // Names and labels are measured in display columns, as their byte length can differ from
        // the width on screen; the limits are plain digits, so size() is enough.
        nameWidth = std::max(nameWidth, displayWidth(info.name));
        labelWidth = std::max(labelWidth, displayWidth(info.label));
        limitWidth = std::max(limitWidth, std::to_string(info.defaultLimit).size());
    }
    const std::string runLimit = std::to_string(kDefaultLimit);
    for (const StrategyInfo& info : strategyRegistry()) {
        const std::string limit = std::to_string(info.defaultLimit);
        // Text columns are padded on the right with two more blanks as a gap: a name 3 wide in a
        // column of 5 is followed by 4. The default limit is padded on the left, so its digits
        // line up at the right.
        std::string line =
            info.name + std::string(nameWidth - displayWidth(info.name) + 2, ' ') + info.label +
            std::string(labelWidth - displayWidth(info.label) + 2, ' ') + "limit " + runLimit +
            "  defaults " + std::string(limitWidth - limit.size(), ' ') + limit;
        if (!info.aliases.empty()) {
            line += "  aliases:";
            for (const std::string& alias : info.aliases) {
                line += (alias == info.aliases.front() ? " " : ", ") + alias;
            }
        }
        out << line << '\n';
    }
}

// Reads a number with an optional unit, in either case and with blanks allowed between them, and
// gives whole bytes or nullopt. Units are powers of 1024 with or without "b" or "ib": "512M" is
// 512 * 1048576 = 536870912, and "1.5k" is 1536.
std::optional<std::uint64_t> parseSize(const std::string& raw) {
    const std::string text = lowered(trimmed(raw));
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // The test on the first character refuses what strtod would accept but is no size: a sign,
    // "inf", "nan" or a leading point as in ".5".
    if (end == text.c_str() || !(number >= 0) || !std::isfinite(number) ||
        (text[0] < '0' || text[0] > '9')) {
        return std::nullopt;
    }
    const std::string unit = trimmed(end);
    // Stays 0 when no unit matches, which marks the text as invalid below.
    double scale = 0;
    const char* const units[] = {"", "k", "m", "g", "t"};
    for (int power = 0; power < 5; ++power) {
        for (const char* tail : {"", "b", "ib"}) {
            // The last condition keeps a bare "ib" out, while "" and "b" both mean plain bytes.
            // Each step of power is a factor of 1024, so "g" at power 3 gives 2 to the 30th.
            if (unit == std::string(units[power]) + tail && (power > 0 || *tail != 'i')) {
                scale = std::ldexp(1.0, 10 * power);
            }
        }
    }
    // As a double this constant rounds to 2 to the 64th, the first value that does not fit.
    // Converting it or anything larger to uint64_t would be undefined, hence >= rather than >.
    if (scale == 0 || number * scale >= 18446744073709551615.0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(number * scale);
}

// Splits half the physical memory evenly over the jobs: 16 GiB and 4 jobs give 8 / 4 = 2 GiB for
// each search.
std::uint64_t defaultMemoryLimit(unsigned int jobs) {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf reports a value it cannot give as -1, which must not reach the unsigned conversion
    // below.
    if (pages <= 0 || pageSize <= 0) {
        return 0; // unknown: no limit
    }
    // Both factors are widened before the multiplication, since the product can exceed a 32-bit
    // long.
    const std::uint64_t physical =
        static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    // The floor of 1 keeps a job count of 0 from dividing by zero.
    return physical / 2 / std::max(jobs, 1u);
}
