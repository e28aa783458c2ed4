// The command line of quadrel-compare.
#ifndef QUADREL_COMPARE_COMPAREOPTIONS_H
#define QUADREL_COMPARE_COMPAREOPTIONS_H

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "batchrunner.h"
#include "reportstream.h"

struct CompareOptions {
    std::vector<std::string> files; // "-" is standard input; none means "-"
    std::vector<BatchStrategy> strategies;
    ReportFormat format = ReportFormat::Table;
    bool solutions = false;
    bool finalBoards = false;
    bool countSolutions = false;
    std::uint64_t countBudget = 2000000; // nodes of one solution count
    double timeLimit = 0;                // seconds per search; 0 for none
    std::uint64_t memoryLimit = 0;       // bytes of open boards per search; 0 for none
    bool rate = false;
    bool quiet = false;
    unsigned int jobs = 1;
    bool listStrategies = false;
    // --self-test: the test table against `selfTestStrategies` instead of
    // a comparison; those of -s when given, else the plugins' strategies,
    // else every strategy.
    bool selfTest = false;
    std::vector<const StrategyInfo*> selfTestStrategies;
    // Some plugin of --plugin or QUADREL_PLUGIN_PATH was refused (its
    // message is written already).
    bool pluginRefused = false;
};

// Parses the arguments into `options`. Returns an exit status when the
// program is done already: 0 after --help or --version (written to `out`),
// 2 after a usage error (a message on `err`); nothing when it is to run.
// The plugins of QUADREL_PLUGIN_PATH and --plugin are loaded here, before
// the strategy names are read; a refused one is one line on `err`.
std::optional<int> parseCompareOptions(int argc, const char* const* argv, CompareOptions& options,
                                       std::ostream& out, std::ostream& err);

// One line per strategy of the registry, its name first, then its label,
// the limit it runs at without --limit, its constructor's limit and aliases.
void writeStrategyList(std::ostream& out);

// A size such as "512M", "2G", "1.5GiB" or "4096" (bytes), in units of 1024;
// nothing when the text is not one or it overflows.
std::optional<std::uint64_t> parseSize(const std::string& text);

// The default memory limit of one search: half the physical memory split
// over `jobs` searches at once.
std::uint64_t defaultMemoryLimit(unsigned int jobs);

#endif
