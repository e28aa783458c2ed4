// quadrel-generate by rating and symmetry: exactly the rating asked for, symmetric givens, the same
// puzzles for the same seed, a rating not reached, and bad values of the new options.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <sstream>

#include "difficulty.h"
#include "generateapp.h"
#include "generaterun.h"
#include "grader.h"
#include "puzzletext.h"

namespace {

// Each row makes three 9x9 puzzles, reads them back from the printed text and grades them afresh,
// so the check rests on the output and not on what the generator says of itself.
TEST(GenerateDifficulty, EveryPuzzleHasExactlyTheRatingAsked) {
    struct Row {
        const char* difficulty;
        unsigned int low, high;
    };
    // A single name stands for one level and a..b for both ends and all between, so medium..expert
    // accepts 2, 3 and 4. The row with an accented name must give the same level 3 as hard.
    const Row rows[] = {{"easy", 1, 1},    {"medium", 2, 2},      {"hard", 3, 3},
                        {"expert", 4, 4},  {"search", 5, 5},      {"medium..expert", 2, 4},
                        {"difícil", 3, 3}, {"easy..search", 1, 5}};
    for (const Row& row : rows) {
        const Outcome o =
            run({"--side", "9", "--count", "3", "--seed", "77", "--difficulty", row.difficulty});
        ASSERT_EQ(o.status, 0) << row.difficulty << ": " << o.err;
        const auto boards = readAll(o.out);
        ASSERT_EQ(boards.size(), 3u) << row.difficulty;
        for (const auto& board : boards) {
            const logic::Rating rating = logic::ratePuzzle(*board);
            // The verdict is settled first, because the two level bounds below are meant for a
            // puzzle that was rated.
            ASSERT_EQ(rating.verdict, logic::Verdict::Rated) << row.difficulty;
            EXPECT_GE(rating.level, row.low) << row.difficulty;
            EXPECT_LE(rating.level, row.high) << row.difficulty;
        }
    }
}

TEST(GenerateDifficulty, TheSameSeedGivesTheSamePuzzles) {
    for (const char* symmetry : {"none", "rotational"}) {
        const std::vector<const char*> args = {"--side",     "9",     "--count",      "3",
                                               "--seed",     "12345", "--difficulty", "hard",
                                               "--symmetry", symmetry};
        const Outcome a = run(args);
        const Outcome b = run(args);
        ASSERT_EQ(a.status, 0) << a.err;
        EXPECT_EQ(a.out, b.out);
        // The third run differs only in the last digit of the seed. Without it a generator that
        // ignored its seed would pass the comparison above.
        EXPECT_NE(a.out, run({"--side", "9", "--count", "3", "--seed", "12346", "--difficulty",
                              "hard", "--symmetry", symmetry})
                             .out);
    }
}

TEST(GenerateDifficulty, GivensLieSymmetrically) {
    struct Row {
        const char* name;
        // Gives the index, in reading order, of the cell paired with (i, j). For n = 9 and cell
        // (0, 1), rotational gives 8 * 9 + 7 = 79, diagonal 1 * 9 + 0 = 9 and mirror 0 * 9 + 9 - 1
        // - 1 = 7. The lambdas below capture nothing, which lets them convert to this plain
        // function pointer.
        unsigned int (*image)(unsigned int i, unsigned int j, unsigned int n);
    };
    const Row rows[] = {
        {"rotational", [](unsigned int i, unsigned int j,
                          unsigned int n) { return (n - 1 - i) * n + (n - 1 - j); }},
        {"diagonal", [](unsigned int i, unsigned int j, unsigned int n) { return j * n + i; }},
        {"mirror",
         [](unsigned int i, unsigned int j, unsigned int n) { return i * n + n - 1 - j; }},
    };
    for (const Row& row : rows) {
        // Side 16 stops early: its minimal puzzles take long to make.
        const std::pair<const char*, const char*> sides[] = {
            {"4", "0..16"}, {"9", "0..81"}, {"16", "170..256"}};
        for (const auto& [side, range] : sides) {
            const Outcome o = run({"--side", side, "--count", "2", "--seed", "5", "--symmetry",
                                   row.name, "--givens", range});
            ASSERT_EQ(o.status, 0) << o.err;
            const auto boards = readAll(o.out);
            ASSERT_EQ(boards.size(), 2u);
            for (const auto& board : boards) {
                const unsigned int n = board->getDimension();
                for (unsigned int i = 0; i < n; ++i) {
                    for (unsigned int j = 0; j < n; ++j) {
                        const unsigned int image = row.image(i, j, n);
                        // Only the presence of a given is compared, since paired cells may hold
                        // different numbers. A cell can be its own pair: for n = 9 the rotational
                        // image of (4, 4) is 4 * 9 + 4 = 40, the same cell.
                        EXPECT_EQ(board->cells()[i * n + j] != 0, board->cells()[image] != 0)
                            << row.name << " side " << n << " at " << i << "," << j;
                    }
                }
                EXPECT_EQ(logic::ratePuzzle(*board).verdict, logic::Verdict::Rated);
            }
        }
    }
}

TEST(GenerateDifficulty, ARatingNotReachedIsReportedAndTheNextPuzzleIsTried) {
    // No 4 x 4 puzzle needs more than singles.
    const Outcome o = run({"--side", "4", "--count", "2", "--seed", "1", "--difficulty", "expert",
                           "--attempts", "3"});
    // Status 1 means that the command was valid but a puzzle was not made; a usage error gives 2.
    // The second message shows that the run went on after the first puzzle failed.
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err,
              "quadrel-generate: puzzle 1: no puzzle rated expert was found in 3 attempts\n"
              "quadrel-generate: puzzle 2: no puzzle rated expert was found in 3 attempts\n");
    // One attempt is told in the singular.
    const Outcome once = run({"--side", "4", "--count", "1", "--seed", "1", "--difficulty",
                              "expert", "--attempts", "1"});
    EXPECT_EQ(once.status, 1);
    EXPECT_EQ(once.err,
              "quadrel-generate: puzzle 1: no puzzle rated expert was found in 1 attempt\n");
    // Easy 4 x 4 puzzles are reached beside it.
    const Outcome easy = run({"--side", "4", "--count", "2", "--seed", "1", "--difficulty",
                              "easy..expert", "--attempts", "1"});
    EXPECT_EQ(easy.status, 0);
    EXPECT_EQ(readAll(easy.out).size(), 2u);
}

TEST(GenerateDifficulty, BadValuesExitTwoAndSayWhat) {
    // Each row pairs the options with a piece of the message they must cause. The last value, 5,
    // is refused only because --difficulty is absent.
    const UsageError rows[] = {
        {{"--difficulty", "impossible"}, "--difficulty impossible: expected easy"},
        {{"--difficulty", "expert..easy"}, "--difficulty expert..easy"},
        {{"--difficulty", "easy.."}, "--difficulty easy..:"},
        {{"--symmetry", "spiral"}, "--symmetry spiral: expected none, rotational"},
        {{"--attempts", "0"}, "--attempts"},
        {{"--attempts", "many"}, "--attempts"},
        {{"--attempts", "5"}, "--attempts requires --difficulty"},
    };
    for (const UsageError& row : rows) {
        // The options are added to a complete valid command, so the failure can come only from
        // them.
        expectUsageError(row);
    }
}

TEST(GenerateDifficulty, HelpNamesTheOptions) {
    const Outcome o = run({"--help"});
    // The last entry is no option but an example of a range, which the help must show too.
    for (const char* option : {"--difficulty", "--symmetry", "--attempts", "medium..expert"}) {
        EXPECT_NE(o.out.find(option), std::string::npos) << option;
    }
}

} // namespace

// A raised stop flag ends a rated generation with nothing, at once or
// within the draw under way; the same seed unstopped still gives a puzzle.
TEST(GenerateDifficulty, StopEndsARatedGeneration) {
    // The flag is raised before the call, so nothing may be made, and level must keep the 0 it
    // starts with.
    std::atomic<bool> stop{true};
    unsigned int level = 0;
    PuzzleRandom stopped(11);
    EXPECT_EQ(generateRated(stopped, 9, 0, 0, Symmetry::None, LevelRange{2, 2}, 100, &level, &stop),
              nullptr);
    EXPECT_EQ(level, 0u);
    // A second generator with the same seed 11 starts from the same state. Its success shows that
    // the flag, and not the seed, left the first call without a puzzle.
    PuzzleRandom free(11);
    stop = false;
    const std::unique_ptr<Sudoku> puzzle =
        generateRated(free, 9, 0, 0, Symmetry::None, LevelRange{2, 2}, 100, &level, &stop);
    // This must stop the test on null, because the puzzle is dereferenced below.
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(level, 2u);
    EXPECT_EQ(logic::ratePuzzle(*puzzle).level, 2u);
}
