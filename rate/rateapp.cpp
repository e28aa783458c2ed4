// The command line of quadrel-rate: the rating of each puzzle of its files, as a table or JSON
// Lines.
#include "rateapp.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "descriptorinput.h"
#include "grader.h"
#include "interruptsignal.h"
#include "optionparsing.h"
#include "puzzletext.h"

#ifndef QUADREL_VERSION
#define QUADREL_VERSION "unknown"
#endif

namespace {

constexpr const char* kProgram = "quadrel-rate";
// The budget of one solution count, as quadrel-compare's --count-budget.
constexpr std::uint64_t kDefaultCountBudget = 2000000;
// The largest iteration limit a search takes, as quadrel-compare's --limit.
constexpr unsigned int kMaxSearchLimit = UINT_MAX - 2;

using logic::Rating;
using logic::Verdict;

// Portuguese when the user's locale says so: LC_ALL, then LC_MESSAGES, then LANG.
std::string languageOfLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return std::string(value).rfind("pt", 0) == 0 ? "pt" : "en";
        }
    }
    return "en";
}

unsigned int givensOf(const Sudoku& board) {
    unsigned int count = 0;
    const std::size_t cells = std::size_t(board.getDimension()) * board.getDimension();
    for (std::size_t k = 0; k < cells; ++k) {
        count += board.cells()[k] != 0 ? 1u : 0u;
    }
    return count;
}

// "naked-single=40;hidden-single=11", the techniques used, simplest first.
std::string countsText(const Rating& rating) {
    std::string text;
    for (logic::Technique t : logic::allTechniques()) {
        const unsigned int count = rating.counts[static_cast<unsigned int>(t)];
        if (count != 0) {
            text += (text.empty() ? "" : ";") + std::string(logic::keyOf(t)) + "=" +
                    std::to_string(count);
        }
    }
    return text;
}

nlohmann::ordered_json cellsJson(const std::vector<logic::CellNumber>& items, unsigned int side) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const logic::CellNumber& item : items) {
        list.push_back({{"line", item.cell / side + 1},
                        {"column", item.cell % side + 1},
                        {"number", item.number}});
    }
    return list;
}

// The units of a step as kind and number, counted from 1: {"kind":"block","index":4}.
nlohmann::ordered_json unitsJson(const std::vector<unsigned int>& units, unsigned int side) {
    static const char* const kinds[] = {"line", "column", "block"};
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (unsigned int unit : units) {
        list.push_back({{"kind", kinds[std::min(unit / side, 2u)]}, {"index", unit % side + 1}});
    }
    return list;
}

nlohmann::ordered_json patternJson(const std::vector<unsigned int>& cells, unsigned int side) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (unsigned int cell : cells) {
        list.push_back({{"line", cell / side + 1}, {"column", cell % side + 1}});
    }
    return list;
}

std::string jsonLine(const PuzzleEntry& entry, const Rating& rating, bool steps) {
    const unsigned int side = entry.board->getDimension();
    nlohmann::ordered_json row;
    row["puzzle"] = entry.origin();
    row["side"] = side;
    row["givens"] = givensOf(*entry.board);
    row["verdict"] = logic::verdictName(rating.verdict);
    if (rating.verdict == Verdict::Rated) {
        row["level"] = rating.level;
        row["level_name"] = logic::levelName(rating.level);
        row["steps"] = rating.steps;
        row["search_iterations"] = rating.searchIterations;
        row["search_limit_reached"] = rating.searchLimitReached;
        nlohmann::ordered_json counts = nlohmann::ordered_json::object();
        for (logic::Technique t : logic::allTechniques()) {
            const unsigned int count = rating.counts[static_cast<unsigned int>(t)];
            if (count != 0) {
                counts[logic::keyOf(t)] = count;
            }
        }
        row["techniques"] = counts;
        if (steps) {
            nlohmann::ordered_json path = nlohmann::ordered_json::array();
            for (const logic::Step& step : rating.path) {
                path.push_back({{"technique", logic::keyOf(step.technique)},
                                {"level", logic::levelOf(step.technique)},
                                {"explanation", logic::explain(step, side)},
                                {"cells", patternJson(step.cells, side)},
                                {"numbers", step.numbers},
                                {"units", unitsJson(step.units, side)},
                                {"placements", cellsJson(step.placements, side)},
                                {"eliminations", cellsJson(step.eliminations, side)}});
            }
            row["path"] = path;
        }
    } else {
        row["level"] = nullptr;
        row["level_name"] = nullptr;
        if (!rating.reason.empty()) {
            row["reason"] = rating.reason;
        }
    }
    return row.dump();
}

// Columns wide enough for every row of the run, so that each row can go out
// as soon as it is rated; the techniques close the line.
class RatingTable {
public:
    RatingTable(std::ostream& out, bool portuguese, std::size_t puzzleWidth,
                unsigned int searchLimit)
        : out(out), portuguese(portuguese), puzzleWidth(puzzleWidth), searchLimit(searchLimit),
          searchWidth(std::max<std::size_t>(8, limitText().size() + 1)) {}

    void header() {
        row(out, "puzzle", "side", "givens", "level", "rating", "steps", "search", "techniques");
        out.flush();
    }

    // The lines of one puzzle, onto `to`.
    void rated(std::ostream& to, const PuzzleEntry& entry, const Rating& rating, bool steps) const {
        const unsigned int side = entry.board->getDimension();
        if (rating.verdict != Verdict::Rated) {
            row(to, entry.origin(), std::to_string(side), std::to_string(givensOf(*entry.board)),
                "-", logic::verdictName(rating.verdict), "-", "-", rating.reason);
            return;
        }
        row(to, entry.origin(), std::to_string(side), std::to_string(givensOf(*entry.board)),
            std::to_string(rating.level),
            portuguese ? logic::levelNamePortuguese(rating.level) : logic::levelName(rating.level),
            std::to_string(rating.steps),
            rating.level != logic::kLevelSearch ? "-"
            : rating.searchLimitReached         ? limitText()
                                                : std::to_string(rating.searchIterations),
            countsText(rating));
        if (steps) {
            for (std::size_t k = 0; k < rating.path.size(); ++k) {
                to << "    " << k + 1 << ". " << logic::explain(rating.path[k], side) << '\n';
            }
            if (rating.level == logic::kLevelSearch) {
                to << "    No technique goes further: the rest needs search.\n";
            }
        }
    }

    // The characters of `text` as a person counts them: UTF-8 lead bytes.
    static std::size_t charactersOf(const std::string& text) {
        std::size_t chars = 0;
        for (unsigned char c : text) {
            chars += (c & 0xC0) != 0x80 ? 1 : 0;
        }
        return chars;
    }

private:
    // The search column of a puzzle whose search stopped at the limit: ">1000000".
    std::string limitText() const { return ">" + std::to_string(searchLimit); }

    // Pads by characters, not bytes, so that "fácil" lines up.
    static std::string padded(const std::string& text, std::size_t width) {
        const std::size_t chars = charactersOf(text);
        return text + std::string(chars < width ? width - chars : 1, ' ');
    }

    void row(std::ostream& to, const std::string& puzzle, const std::string& side,
             const std::string& givens, const std::string& level, const std::string& name,
             const std::string& steps, const std::string& search,
             const std::string& techniques) const {
        to << padded(puzzle, puzzleWidth) << padded(side, 6) << padded(givens, 8)
           << padded(level, 7) << padded(name, 19) << padded(steps, 7)
           << padded(search, searchWidth) << techniques << '\n';
    }

    std::ostream& out;
    bool portuguese;
    std::size_t puzzleWidth;
    unsigned int searchLimit;
    std::size_t searchWidth;
};

// The puzzle column's width: the longest "FILE:LINE" the files can give, at
// least 24. A regular file has no more lines than bytes plus one, so its size
// bounds its line numbers without reading it twice; a pipe's may run to the
// largest count.
std::size_t puzzleColumnWidth(const std::vector<std::string>& files) {
    std::size_t width = 24;
    for (const std::string& file : files) {
        std::size_t digits = std::to_string(UINT_MAX).size();
        struct stat status {};
        if (file != "-" && stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            digits = std::to_string(static_cast<unsigned long long>(status.st_size) + 1).size();
        }
        width = std::max(width, RatingTable::charactersOf(file) + 1 + digits + 1);
    }
    return width;
}

int rate(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Rates Sudoku puzzles by the hardest solving technique a person needs: 1 easy "
                 "(singles), 2 medium (locked candidates), 3 hard (naked and hidden pairs, "
                 "triples and quads), 4 expert (X-wing, swordfish, jellyfish, XY-wing, "
                 "XYZ-wing), 5 search (no technique finishes it; the iterations of the "
                 "propagation strategy tell the effort, up to --search-limit). A puzzle without "
                 "exactly one solution, or whose uniqueness the solution count cannot decide "
                 "within --count-budget, is reported as such and not rated.",
                 kProgram};
    std::vector<std::string> files;
    std::string format = "table";
    std::string language;
    bool steps = false;
    unsigned int searchLimit = logic::kDefaultSearchLimit;
    std::uint64_t countBudget = kDefaultCountBudget;
    app.add_option("FILE", files, "puzzle files in any format the tools read; - for standard input")
        ->required();
    app.add_option("--format", format,
                   "table (aligned columns, a header line) or jsonl (one JSON object a puzzle)")
        ->check(CLI::IsMember({"table", "jsonl"}));
    app.add_flag("--steps", steps, "also write the whole explained solving path of each puzzle");
    app.add_option("--search-limit", searchLimit,
                   "iterations the propagation strategy may take for the search effort of a "
                   "puzzle rated search; one that reaches it shows >N in the table and "
                   "search_limit_reached in JSON (at most " +
                       std::to_string(kMaxSearchLimit) + ")")
        ->check(CLI::Range(1u, kMaxSearchLimit))
        ->type_name("N")
        ->default_str(std::to_string(logic::kDefaultSearchLimit));
    app.add_option("--count-budget", countBudget,
                   "nodes the solution count of one puzzle may search; a puzzle whose uniqueness "
                   "is still undecided then is not rated (verdict undecided) and the next one "
                   "follows")
        ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1} << 62))
        ->type_name("NODES")
        ->default_str(std::to_string(kDefaultCountBudget));
    app.add_option("--language", language,
                   "en or pt: the language of the table's level names (default: from LC_ALL, "
                   "LC_MESSAGES or LANG); JSON always names levels in English")
        ->check(CLI::IsMember({"en", "pt"}));
    app.footer("Exit status: 0 when every file and puzzle was read; 1 when a file or a "
               "puzzle could not be read, a file held no puzzle, a rating ran out of memory, or "
               "the output could not be written; 2 on a bad option; 130, 143 or 129 when SIGINT, "
               "SIGTERM or SIGHUP stopped it (the rows written until then are whole).");
    app.set_version_flag("--version", std::string(kProgram) + " " + QUADREL_VERSION);
    if (const std::optional<int> status = parseOptions(app, argc, argv, kProgram, out, err, 1)) {
        return *status;
    }
    if (language.empty()) {
        language = languageOfLocale();
    }

    // SIGINT, SIGTERM and SIGHUP raise a flag instead of ending the program
    // at once, so that no row is left written by halves (a row of a large
    // board with --steps takes several writes, and a slow reader of a pipe
    // holds the program inside one of them): the rating under way stops and
    // is dropped, the rows before it are whole. A second signal of the same
    // kind ends the program the default way.
    catchInterrupt();
    const std::atomic<bool>& stopRequested = interruptFlag();
    int status = 0;
    RatingTable table(out, language == "pt", format == "table" ? puzzleColumnWidth(files) : 0,
                      searchLimit);
    if (format == "table") {
        table.header();
        if (!out) {
            err << kProgram << ": the output cannot be written\n";
            return 1;
        }
    }
    logic::RatingOptions options;
    options.keepPath = steps;
    options.searchLimit = searchLimit;
    options.countBudget = countBudget;
    options.stop = &stopRequested;
    for (const std::string& file : files) {
        if (stopRequested.load()) {
            break;
        }
        int descriptor = STDIN_FILENO;
        if (file != "-") {
            descriptor = openWithoutWaiting(file.c_str());
            if (descriptor < 0) {
                err << kProgram << ": " << file << ": cannot be opened\n";
                status = 1;
                continue;
            }
        }
        StoppableBuffer buffer(descriptor, stopRequested, descriptor != STDIN_FILENO);
        std::istream in(&buffer);
        PuzzleReader reader(in, file);
        PuzzleEntry entry;
        std::size_t entries = 0;
        while (reader.next(entry) && !stopRequested.load()) {
            ++entries;
            if (!entry.ok()) {
                err << kProgram << ": " << entry.message() << '\n';
                status = 1;
                continue;
            }
            // The whole row is made before any of it goes out.
            std::string text;
            try {
                const Rating rating = logic::ratePuzzle(*entry.board, options);
                if (rating.verdict == Verdict::Stopped) {
                    break;
                }
                if (format == "jsonl") {
                    text = jsonLine(entry, rating, steps) + '\n';
                } else {
                    std::ostringstream lines;
                    table.rated(lines, entry, rating, steps);
                    text = lines.str();
                }
            } catch (const std::bad_alloc&) {
                // A large board whose count or path outgrows the memory: the
                // next puzzle still runs.
                err << kProgram << ": " << entry.origin()
                    << ": out of memory: rating it needs more than this machine gives\n";
                status = 1;
                continue;
            }
            out << text;
            out.flush();
            if (!out) {
                err << kProgram << ": the output cannot be written\n";
                return 1;
            }
        }
        if (stopRequested.load()) {
            // The input was cut short: neither its end nor an error.
            break;
        }
        if (buffer.error() != 0) {
            err << kProgram << ": " << file << ": cannot be read: " << std::strerror(buffer.error())
                << '\n';
            status = 1;
        } else if (entries == 0) {
            // An empty file, or one of comments only, is not a rating of nothing.
            err << kProgram << ": " << file << ": no puzzle found\n";
            status = 1;
        }
    }
    if (const int signal = interruptSignal(); signal != 0) {
        err << kProgram << ": "
            << (signal == SIGTERM  ? "terminated"
                : signal == SIGHUP ? "hung up"
                                   : "interrupted")
            << "; the output holds the puzzles rated until then, each whole\n";
        return 128 + signal;
    }
    return status;
}

} // namespace

int runRate(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    try {
        return rate(argc, argv, out, err);
    } catch (const std::bad_alloc&) {
        // Anywhere else: reading, the options. What went out stays out.
        out.flush();
        err << kProgram << ": out of memory\n";
        return 1;
    }
}
