// The command line of quadrel-generate and the writing of its puzzles.
#include "generateapp.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "climb.h"
#include "difficulty.h"
#include "optionparsing.h"
#include "puzzlegenerator.h"
#include "puzzletext.h"

#ifndef QUADREL_VERSION
// Used when the build defines no QUADREL_VERSION. A definition from the build must also be a
// string, since --version appends it to one.
#define QUADREL_VERSION "unknown"
#endif

namespace {

constexpr const char* kProgram = "quadrel-generate";
// Tries per puzzle before a minimal puzzle above the range is accepted.
constexpr int kTries = 20;
// Propagation iterations a climb may spend on one puzzle by default: some
// minutes on side 16.
constexpr std::uint64_t kClimbBudget = 10000000;

// Bounds on the number of givens. The default 0..0 is what the generator gets without --givens.
// parseRange does not check the order or the upper bound; runGenerate does, since only it knows
// the side.
struct Range {
    unsigned int min = 0;
    unsigned int max = 0;
};

// Digits only: a sign, a space or an empty text is refused, while leading zeros pass. The cap of 9
// digits keeps the value at 999999999 or less, which fits 32 bits, so std::stoul cannot throw and
// the cast loses nothing.
std::optional<unsigned int> wholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return static_cast<unsigned int>(std::stoul(text));
}

// Takes the full 64-bit range, which wholeNumber does not. The largest seed, 18446744073709551615,
// has 20 digits, but so do numbers above it, so the length check alone is not enough and each
// digit is checked for overflow.
std::optional<std::uint64_t> parseSeed(const std::string& text) {
    if (text.empty() || text.size() > 20 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : text) {
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, as unsigned overflow would wrap unnoticed. With value
        // 1844674407370955161, a next digit 5 passes, since (UINT64_MAX - 5) / 10 is that same
        // number; a digit 6 makes the bound one less and is refused.
        if (value > (UINT64_MAX - digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

// "MIN..MAX" or "N"; empty on a malformed text.
std::optional<Range> parseRange(const std::string& text) {
    // "24..30" splits at 2 into 24 and 30; "24" alone gives 24 for both ends. A missing side, as
    // in "24..", leaves an empty text that wholeNumber refuses.
    const std::size_t dots = text.find("..");
    const auto low = wholeNumber(text.substr(0, dots));
    const auto high = dots == std::string::npos ? low : wholeNumber(text.substr(dots + 2));
    if (!low || !high) {
        return std::nullopt;
    }
    return Range{*low, *high};
}

unsigned int at(const Sudoku& board, unsigned int i, unsigned int j) {
    return board.getTable().at(static_cast<int>(i), static_cast<int>(j));
}

// Counts the cells that are not 0, the value of an empty cell.
unsigned int givens(const Sudoku& board) {
    unsigned int count = 0;
    for (unsigned int i = 0; i < board.getDimension(); ++i) {
        for (unsigned int j = 0; j < board.getDimension(); ++j) {
            count += at(board, i, j) != 0 ? 1u : 0u;
        }
    }
    return count;
}

} // namespace

// Parses and checks every option before the first draw, then draws, optionally climbs, writes and
// flushes one puzzle at a time. All puzzles share one random sequence, so each depends on every
// draw made before it: changing the number or order of draws changes the output for a given seed.
int runGenerate(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Writes Sudoku puzzles with exactly one solution. The same seed gives the same "
                 "puzzles on every machine.",
                 kProgram};
    // Kept as text, like the seed and the givens, so that the strict parsers above decide what
    // counts as a number and the message can quote what was typed.
    std::string sideText;
    unsigned int count = 0;
    std::string seedText;
    std::string givensText;
    std::string format = "line";
    app.add_option("--side", sideText, "grid side")->required()->type_name("4|9|16");
    app.add_option("--count", count, "how many puzzles")
        ->required()
        ->check(CLI::Range(1u, 1000000u));
    app.add_option("--seed", seedText, "seed of the random numbers, 0 to 2^64 - 1")->required();
    app.add_option("--givens", givensText,
                   "MIN..MAX or N: givens of each puzzle (default: as few as possible)");
    app.add_option("--format", format, "line (one puzzle per line) or grid (drawn grids)")
        ->check(CLI::IsMember({"line", "grid"}));
    std::string difficultyText;
    // The default goes through parseSymmetry like a typed value, so there is one path for both.
    std::string symmetryText = "none";
    unsigned int attempts = 100;
    CLI::Option* difficulty =
        app.add_option("--difficulty", difficultyText,
                       "easy, medium, hard, expert or search, or a range such as medium..expert: "
                       "only puzzles of that rating (see quadrel-rate)");
    app.add_option("--symmetry", symmetryText,
                   "none, rotational, diagonal or mirror: where the givens lie (default none)");
    app.add_option("--attempts", attempts,
                   "puzzles drawn for each one asked with --difficulty before it is reported "
                   "as not reached (default 100)")
        ->check(CLI::Range(1u, 1000000u))
        ->needs(difficulty);
    // 0 means no climb. The option's range starts at 1, so 0 cannot be asked for.
    unsigned int climbRounds = 0;
    std::uint64_t climbBudget = kClimbBudget;
    // Excludes --givens because a climb drops and gives back cells without keeping their number in
    // a range. The exclusion is by name, so --givens has to be registered before this option.
    CLI::Option* climb =
        app.add_option("--climb", climbRounds,
                       "ROUNDS: make each puzzle harder for search by hill climbing: each round "
                       "drops one or two givens (each with its image under --symmetry) and, "
                       "while another solution exists, gives back the solution's number in a "
                       "cell where that one differs; the move is kept when the puzzle has one "
                       "solution, its rating stays as --difficulty asks, and propagation's "
                       "iterations on it (its search effort) do not fall by more than a "
                       "tolerance that shrinks to 0 over the rounds; the hardest puzzle met "
                       "is written")
            ->check(CLI::Range(1u, 10000000u))
            ->excludes("--givens");
    app.add_option("--climb-budget", climbBudget,
                   "iterations of propagation each climb may spend trying its moves (default " +
                       std::to_string(kClimbBudget) +
                       "); a climb that spends them ends early, says so on standard error, and "
                       "its puzzle is written")
        ->check(CLI::Range(std::uint64_t(1), std::uint64_t(1000000000000)))
        ->needs(climb);
    bool climbReport = false;
    app.add_flag("--climb-report", climbReport,
                 "say on standard error, for each puzzle, how far its climb went")
        ->needs(climb);
    app.footer("Exit status: 0 when every puzzle was written; 1 when a puzzle asked with "
               "--difficulty was not found (the others are written); 2 on a bad option or when "
               "the output cannot be written.");
    app.set_version_flag("--version", std::string(kProgram) + " " + QUADREL_VERSION);
    // A status here ends the run at once; an empty one goes on to the checks below, which CLI11
    // was not given.
    if (const std::optional<int> status = parseOptions(app, argc, argv, kProgram, out, err, 2)) {
        return *status;
    }

    const std::optional<unsigned int> sideNumber = wholeNumber(sideText);
    if (!sideNumber || (*sideNumber != 4 && *sideNumber != 9 && *sideNumber != 16)) {
        err << kProgram << ": --side " << sideText << ": expected 4, 9 or 16\n"
            << seeHelp(kProgram);
        return 2;
    }
    const unsigned int side = *sideNumber;
    const std::optional<std::uint64_t> seed = parseSeed(seedText);
    if (!seed) {
        err << kProgram << ": --seed " << seedText << ": expected a whole number from 0 to "
            << UINT64_MAX << '\n'
            << seeHelp(kProgram);
        return 2;
    }
    // The most givens a board can have: 16, 81 or 256.
    const unsigned int cells = side * side;
    Range range;
    // An option given an empty value is no value: never silently the default.
    const bool asked = app.count("--givens") != 0;
    if (asked) {
        const std::optional<Range> parsed = parseRange(givensText);
        if (!parsed || parsed->min > parsed->max || parsed->max > cells) {
            err << kProgram << ": --givens " << givensText
                << ": expected MIN..MAX or N, whole numbers with MIN <= MAX <= " << cells << '\n'
                << seeHelp(kProgram);
            return 2;
        }
        range = *parsed;
    }

    const std::optional<Symmetry> symmetry = parseSymmetry(symmetryText);
    if (!symmetry) {
        err << kProgram << ": --symmetry " << symmetryText
            << ": expected none, rotational, diagonal or mirror\n"
            << seeHelp(kProgram);
        return 2;
    }
    // Also the switch of the loop below: when set, puzzles come from generateRated and a climb
    // must stay in these levels; when empty, no puzzle is rated.
    std::optional<LevelRange> levels;
    if (app.count("--difficulty") != 0) {
        levels = parseLevelRange(difficultyText);
        if (!levels) {
            err << kProgram << ": --difficulty " << difficultyText
                << ": expected easy, medium, hard, expert or search, or two of them as "
                   "EASIER..HARDER\n"
                << seeHelp(kProgram);
            return 2;
        }
    }

    // Without --givens every puzzle is the first minimal one drawn.
    PuzzleRandom random(*seed);
    // Once 1 it stays 1, while later puzzles are still drawn and written.
    int status = 0;
    // Counts from 1, as the messages number the puzzles.
    for (unsigned int k = 1; k <= count; ++k) {
        std::unique_ptr<Sudoku> puzzle;
        if (levels) {
            // A rating not reached skips the puzzle; the next one is tried.
            unsigned int level = 0;
            // No stop flag is passed, so null can only mean that the attempts ran out.
            puzzle = generateRated(random, side, range.min, range.max, *symmetry, *levels, attempts,
                                   &level);
            if (!puzzle) {
                err << kProgram << ": puzzle " << k << ": no puzzle rated " << levels->text()
                    << " was found in " << attempts
                    << (attempts == 1 ? " attempt\n" : " attempts\n");
                status = 1;
                continue;
            }
        } else {
            puzzle = generateSymmetricPuzzle(random, side, range.min, range.max, *symmetry);
            // The test of `asked` matters: without --givens range.max is 0, and every puzzle would
            // be drawn again. Starting at 1 counts the draw above, so at most 20 are made. For
            // 20..22, a first draw of 25 givens is retried until one has 22 or fewer.
            for (int tries = 1; asked && tries < kTries && givens(*puzzle) > range.max; ++tries) {
                std::unique_ptr<Sudoku> again =
                    generateSymmetricPuzzle(random, side, range.min, range.max, *symmetry);
                // Keeps the fewest givens met so far; on a tie the earlier draw stays.
                if (givens(*again) < givens(*puzzle)) {
                    puzzle = std::move(again);
                }
            }
            // Only a notice: the closest puzzle is still written and the status does not change.
            if (asked && givens(*puzzle) > range.max) {
                err << kProgram << ": puzzle " << k << " has " << givens(*puzzle)
                    << " givens: no puzzle with at most " << range.max << " was found in " << kTries
                    << " tries\n";
            }
        }
        if (climbRounds != 0) {
            // The stop flag stays null, so this climb ends only by its rounds, its budget or an
            // unusable start.
            ClimbOptions options;
            options.rounds = climbRounds;
            options.symmetry = *symmetry;
            options.levels = levels;
            options.budget = climbBudget;
            // Draws from the same random numbers as the generator, so turning the climb on, or
            // changing its rounds or budget, also changes the puzzles that follow.
            ClimbResult climbed = climbPuzzle(random, *puzzle, options);
            if (!climbed.puzzle) {
                // Only a start that propagation does not solve within its limit.
                err << kProgram << ": puzzle " << k
                    << ": propagation does not solve it within its limit: no climb\n";
                // Nothing is written for this puzzle, not even the start it was to climb from, so
                // the output then holds fewer than --count.
                status = 1;
                continue;
            }
            if (climbReport) {
                err << kProgram << ": puzzle " << k << ": climbed from " << climbed.startEffort
                    << " to " << climbed.effort << " iterations of propagation in "
                    << climbed.rounds << " rounds (" << climbed.kept << " moves kept, "
                    << climbed.spent << " iterations spent)\n";
            }
            // Running out of budget is no failure: the best puzzle met is written and the status
            // is left alone.
            if (climbed.budgetOut) {
                err << kProgram << ": puzzle " << k << ": the climb's budget of " << climbBudget
                    << " iterations ran out after " << climbed.rounds << " of " << climbRounds
                    << " rounds; written at " << climbed.effort << " iterations of propagation"
                    << " (from " << climbed.startEffort << ")\n";
            }
            // The hardest puzzle met takes the place of the start, which is freed here.
            puzzle = std::move(climbed.puzzle);
        }
        // A blank line ends each grid, so a reader takes them one by one.
        if (format == "grid") {
            out << formatGrid(*puzzle) << '\n';
        } else {
            out << formatLine(*puzzle) << '\n';
        }
        // A full disk or a closed output ends the run, said so: never
        // exit 0 over puzzles that did not reach the file.
        errno = 0;
        // Flushing after each puzzle makes a failed write show at the puzzle it belongs to, not at
        // the end of a long run.
        out.flush();
        if (!out) {
            // Saved before anything is written to err, which could change errno. If it is still 0
            // the system gave no reason, and the message leaves it out.
            const int error = errno;
            err << kProgram << ": cannot write puzzle " << k << " of " << count
                << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << '\n';
            // Returns at once, so a failed write takes precedence over a status of 1 from an
            // earlier puzzle.
            return 2;
        }
    }
    return status;
}
