// The command line of quadrel-rate: the rating of each puzzle of its files, as a table or JSON
// Lines.
#include "rateapp.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "grader.h"
#include "puzzletext.h"

#ifndef QUADREL_VERSION
#define QUADREL_VERSION "unknown"
#endif

namespace {

constexpr const char* kProgram = "quadrel-rate";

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

const char* verdictText(Verdict verdict) {
    switch (verdict) {
    case Verdict::Rated:
        return "rated";
    case Verdict::NoSolution:
        return "no solution";
    case Verdict::SeveralSolutions:
        return "several solutions";
    case Verdict::Unsupported:
        return "unsupported";
    case Verdict::Stopped:
        break;
    }
    return "stopped";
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

std::string jsonLine(const PuzzleEntry& entry, const Rating& rating, bool steps) {
    const unsigned int side = entry.board->getDimension();
    nlohmann::ordered_json row;
    row["puzzle"] = entry.origin();
    row["side"] = side;
    row["givens"] = givensOf(*entry.board);
    row["verdict"] = verdictText(rating.verdict);
    if (rating.verdict == Verdict::Rated) {
        row["level"] = rating.level;
        row["level_name"] = logic::levelName(rating.level);
        row["steps"] = rating.steps;
        row["search_iterations"] = rating.searchIterations;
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

// Fixed columns; the techniques close the line.
class RatingTable {
public:
    explicit RatingTable(std::ostream& out, bool portuguese) : out(out), portuguese(portuguese) {}

    void header() {
        row("puzzle", "side", "givens", "level", "rating", "steps", "search", "techniques");
    }

    void rated(const PuzzleEntry& entry, const Rating& rating, bool steps) {
        const unsigned int side = entry.board->getDimension();
        if (rating.verdict != Verdict::Rated) {
            row(entry.origin(), std::to_string(side), std::to_string(givensOf(*entry.board)), "-",
                verdictText(rating.verdict), "-", "-", rating.reason);
            return;
        }
        row(entry.origin(), std::to_string(side), std::to_string(givensOf(*entry.board)),
            std::to_string(rating.level),
            portuguese ? logic::levelNamePortuguese(rating.level) : logic::levelName(rating.level),
            std::to_string(rating.steps),
            rating.level == logic::kLevelSearch ? std::to_string(rating.searchIterations) : "-",
            countsText(rating));
        if (steps) {
            for (std::size_t k = 0; k < rating.path.size(); ++k) {
                out << "    " << k + 1 << ". " << logic::explain(rating.path[k], side) << '\n';
            }
            if (rating.level == logic::kLevelSearch) {
                out << "    No technique goes further: the rest needs search.\n";
            }
        }
    }

private:
    // Pads by characters, not bytes, so that "fácil" lines up.
    static std::string padded(const std::string& text, std::size_t width) {
        std::size_t chars = 0;
        for (unsigned char c : text) {
            chars += (c & 0xC0) != 0x80 ? 1 : 0;
        }
        return text + std::string(chars < width ? width - chars : 1, ' ');
    }

    void row(const std::string& puzzle, const std::string& side, const std::string& givens,
             const std::string& level, const std::string& name, const std::string& steps,
             const std::string& search, const std::string& techniques) {
        out << padded(puzzle, 24) << padded(side, 6) << padded(givens, 8) << padded(level, 7)
            << padded(name, 19) << padded(steps, 7) << padded(search, 8) << techniques << '\n';
    }

    std::ostream& out;
    bool portuguese;
};

} // namespace

int runRate(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Rates Sudoku puzzles by the hardest solving technique a person needs: 1 easy "
                 "(singles), 2 medium (locked candidates), 3 hard (naked and hidden pairs, "
                 "triples and quads), 4 expert (X-wing, swordfish, jellyfish, XY-wing, "
                 "XYZ-wing), 5 search (no technique finishes it; the iterations of the "
                 "propagation strategy tell the effort). A puzzle without exactly one solution "
                 "is reported as such and not rated.",
                 kProgram};
    std::vector<std::string> files;
    std::string format = "table";
    std::string language;
    bool steps = false;
    app.add_option("FILE", files, "puzzle files in any format the tools read; - for standard input")
        ->required();
    app.add_option("--format", format,
                   "table (aligned columns, a header line) or jsonl (one JSON object a puzzle)")
        ->check(CLI::IsMember({"table", "jsonl"}));
    app.add_flag("--steps", steps, "also write the whole explained solving path of each puzzle");
    app.add_option("--language", language,
                   "en or pt: the language of the table's level names (default: from LC_ALL, "
                   "LC_MESSAGES or LANG); JSON always names levels in English")
        ->check(CLI::IsMember({"en", "pt"}));
    app.set_version_flag("--version", std::string(kProgram) + " " + QUADREL_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << '\n';
        return 0;
    } catch (const CLI::ParseError& e) {
        err << kProgram << ": " << e.what() << '\n' << "Run with --help for more information.\n";
        return 2;
    }
    if (language.empty()) {
        language = languageOfLocale();
    }

    int status = 0;
    RatingTable table(out, language == "pt");
    if (format == "table") {
        table.header();
    }
    logic::RatingOptions options;
    options.keepPath = steps;
    for (const std::string& file : files) {
        std::ifstream opened;
        std::istream* in = &std::cin;
        if (file != "-") {
            opened.open(file);
            if (!opened) {
                err << kProgram << ": " << file << ": cannot be opened\n";
                status = 1;
                continue;
            }
            in = &opened;
        }
        PuzzleReader reader(*in, file);
        PuzzleEntry entry;
        while (reader.next(entry)) {
            if (!entry.ok()) {
                err << kProgram << ": " << entry.message() << '\n';
                status = 1;
                continue;
            }
            const Rating rating = logic::ratePuzzle(*entry.board, options);
            if (format == "jsonl") {
                out << jsonLine(entry, rating, steps) << '\n';
            } else {
                table.rated(entry, rating, steps);
            }
            out.flush();
            if (!out) {
                err << kProgram << ": the output cannot be written\n";
                return 1;
            }
        }
    }
    return status;
}
