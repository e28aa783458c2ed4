// Every strategy on every sample puzzle and every row of the puzzle table, held to rows recorded
// once.
//
// A row holds what a search shows from outside: the status, the iterations,
// the peak of open nodes, the memory estimate, a digest of every cycle the
// monitor saw (the popped board, the stack depth, the children merged) and
// the final board. Any change inside the engine must leave every row as it
// is. To record the rows afresh (only when a statistic is meant to change),
// run recorded_statistics_tests --gtest_filter='RecordedStatisticsFile.Record'
// with QUADREL_RECORD_STATISTICS naming tests/engine/recorded_statistics.txt.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "puzzles.h"
#include "puzzletext.h"
#include "solutioncounter.h"
#include "solver.h"
#include "strategies.h"

namespace {

const char* const kSampleFiles[] = {
    "4x4.txt",
    "9x9-easy.txt",
    "9x9-medium.txt",
    "9x9-hard.txt",
    "9x9-fewest.txt",
    "16x16.txt",
    "16x16-minimal.txt",
    "rated-9x9-climbed-search.txt",
    "rated-16x16-climbed-search.txt",
};
const char* const kTableSource = "table";

struct Case {
    std::string name; // "9x9-hard.txt:3" or "table:Builtin9"
    support::Grid board;
    unsigned int limit = 0; // 0: the strategy's own
};

std::vector<Case> casesOf(const std::string& source, const StrategyInfo& strategy) {
    std::vector<Case> cases;
    if (source == kTableSource) {
        for (const support::Puzzle& puzzle : support::puzzleTable()) {
            cases.push_back({"table:" + puzzle.name, puzzle.board, puzzle.limitFor(strategy)});
        }
        return cases;
    }
    std::ifstream in(std::string(QUADREL_DATA_DIR) + "/" + source);
    if (!in) {
        ADD_FAILURE() << "cannot open the sample " << source;
        return cases;
    }
    PuzzleReader reader(in, source);
    PuzzleEntry entry;
    unsigned int index = 0;
    while (reader.next(entry)) {
        ++index;
        if (!entry.ok()) {
            ADD_FAILURE() << entry.message();
            continue;
        }
        cases.push_back({source + ":" + std::to_string(index), support::toGrid(*entry.board), 0});
    }
    return cases;
}

// FNV-1a over every cycle of the search, in order.
class CycleDigest : public SearchMonitor {
public:
    void cycle(const SearchCycle& c) override {
        add(c.cycle);
        add(c.depth);
        add(c.children);
        add(c.solution ? 1u : 0u);
        const unsigned int n = c.board->getDimension();
        for (unsigned int i = 0; i < n; ++i) {
            for (unsigned int j = 0; j < n; ++j) {
                add(c.board->getTable().at(static_cast<int>(i), static_cast<int>(j)));
            }
        }
        ++cycles;
    }
    std::uint64_t hash = 14695981039346656037ull;
    unsigned int cycles = 0;

private:
    void add(unsigned int value) {
        for (int b = 0; b < 4; ++b) {
            hash ^= (value >> (8 * b)) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
};

std::string cellsText(const support::Grid& grid) {
    std::string text = std::to_string(grid.side) + ":";
    for (std::size_t k = 0; k < grid.cells.size(); ++k) {
        text += (k == 0 ? "" : ",") + std::to_string(grid.cells[k]);
    }
    return text;
}

// One search, as a row: "<case> <strategy>\t<status>\t..." on one line.
std::string rowOf(const Case& c, const StrategyInfo& strategy) {
    const std::unique_ptr<Solver> solver = strategy.create();
    if (c.limit != 0) {
        solver->setMaxIterations(c.limit);
    }
    solver->setEcho(nullptr);
    CycleDigest digest;
    solver->setMonitor(&digest);
    const support::Grid result = support::toGrid(solver->solve(support::toSudoku(c.board)));
    char memory[64];
    std::snprintf(memory, sizeof memory, "%.17g", solver->usedMemoryToFindSolution());
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(digest.hash));
    std::ostringstream row;
    row << c.name << ' ' << strategy.name << '\t' << solver->getStatus() << '\t'
        << "iterations=" << solver->numberOfIterations()
        << "\tpeak=" << solver->numberOfNodesOfSolutionTree() << "\tmemory=" << memory
        << "\tcycles=" << digest.cycles << '/' << hash << "\tboard=" << cellsText(result);
    return row.str();
}

// The counter's verdict on the case: solutions up to 2 within a budget.
std::string countRowOf(const Case& c) {
    bool gaveUp = false;
    const SolutionCount count =
        countSolutionsWithin(support::toSudoku(c.board), 2, nullptr, 20000, &gaveUp);
    std::ostringstream row;
    row << c.name << " count\tsolutions=" << count.solutions << "\tgaveUp=" << gaveUp
        << "\treason=" << count.reason;
    return row.str();
}

std::string keyOf(const std::string& row) {
    return row.substr(0, row.find('\t'));
}

std::vector<std::string> sources() {
    std::vector<std::string> all(std::begin(kSampleFiles), std::end(kSampleFiles));
    all.push_back(kTableSource);
    return all;
}

const char* recordPath() {
    return std::getenv("QUADREL_RECORD_STATISTICS");
}

const std::map<std::string, std::string>& recorded() {
    static const std::map<std::string, std::string> rows = [] {
        std::map<std::string, std::string> read;
        std::ifstream in(QUADREL_RECORDED_STATISTICS);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line[0] != '#') {
                read[keyOf(line)] = line;
            }
        }
        return read;
    }();
    return rows;
}

void expectRecorded(const std::string& row) {
    const auto found = recorded().find(keyOf(row));
    if (found == recorded().end()) {
        ADD_FAILURE() << "no recorded row for " << keyOf(row);
        return;
    }
    EXPECT_EQ(found->second, row);
}

using SourceAndStrategy = std::tuple<std::string, const StrategyInfo*>;

class RecordedStatistics : public ::testing::TestWithParam<SourceAndStrategy> {};

TEST_P(RecordedStatistics, EverySearchIsAsRecorded) {
    if (recordPath() != nullptr) {
        GTEST_SKIP() << "recording";
    }
    const StrategyInfo& strategy = *std::get<1>(GetParam());
    const std::vector<Case> cases = casesOf(std::get<0>(GetParam()), strategy);
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRecorded(rowOf(c, strategy));
    }
}

INSTANTIATE_TEST_SUITE_P(Everywhere, RecordedStatistics,
                         ::testing::Combine(::testing::ValuesIn(sources()),
                                            ::testing::ValuesIn(support::strategies())),
                         [](const ::testing::TestParamInfo<SourceAndStrategy>& info) {
                             std::string source;
                             for (char ch : std::get<0>(info.param)) {
                                 if (std::isalnum(static_cast<unsigned char>(ch))) {
                                     source += ch;
                                 }
                             }
                             return source + "_" + support::identifier(*std::get<1>(info.param));
                         });

class RecordedCounts : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordedCounts, EveryCountIsAsRecorded) {
    if (recordPath() != nullptr) {
        GTEST_SKIP() << "recording";
    }
    const std::vector<Case> cases = casesOf(GetParam(), *support::strategies().front());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRecorded(countRowOf(c));
    }
}

INSTANTIATE_TEST_SUITE_P(Everywhere, RecordedCounts, ::testing::ValuesIn(sources()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string source;
                             for (char ch : info.param) {
                                 if (std::isalnum(static_cast<unsigned char>(ch))) {
                                     source += ch;
                                 }
                             }
                             return source;
                         });

// Writes every row to the file named by the environment; skipped otherwise.
TEST(RecordedStatisticsFile, Record) {
    const char* path = recordPath();
    if (path == nullptr) {
        GTEST_SKIP() << "set QUADREL_RECORD_STATISTICS to record the rows";
    }
    std::ofstream out(path);
    ASSERT_TRUE(out) << path;
    out << "# One row per search: case, strategy, status, statistics, cycle digest, final board.\n";
    for (const std::string& source : sources()) {
        for (const StrategyInfo* strategy : support::strategies()) {
            for (const Case& c : casesOf(source, *strategy)) {
                out << rowOf(c, *strategy) << '\n';
            }
        }
        for (const Case& c : casesOf(source, *support::strategies().front())) {
            out << countRowOf(c) << '\n';
        }
    }
    out.close();
    ASSERT_TRUE(out) << "writing " << path;
}

} // namespace
