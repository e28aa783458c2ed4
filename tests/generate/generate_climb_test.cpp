// quadrel-generate --climb: the same climb for the same seed, every puzzle unique and rated as
// asked by the counter and the grader, an effort never below the start's, the budget, and usage.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "climb.h"
#include "generateapp.h"
#include "generaterun.h"
#include "grader.h"
#include "propagationsolver.h"
#include "puzzlegenerator.h"
#include "puzzletext.h"
#include "solutioncounter.h"

namespace {

// A search without a result fails the test but still yields 0, so the caller can go on to its
// other checks.
unsigned int effortOf(const Sudoku& puzzle) {
    const std::optional<unsigned int> effort = searchEffort(puzzle);
    EXPECT_TRUE(effort.has_value());
    return effort.value_or(0);
}

// Gives the index of the cell that must be filled exactly when (i, j) is. For n = 9 and cell (1,
// 2) that is 69 under rotation, 19 under the diagonal and 15 under the mirror. Any other word,
// "none" included, maps the cell to itself, so the comparison made with it holds for every board.
unsigned int imageOf(unsigned int i, unsigned int j, unsigned int n, const std::string& symmetry) {
    if (symmetry == "rotational") {
        return (n - 1 - i) * n + (n - 1 - j);
    }
    if (symmetry == "diagonal") {
        return j * n + i;
    }
    if (symmetry == "mirror") {
        return i * n + (n - 1 - j);
    }
    return i * n + j;
}

TEST(GenerateClimb, EveryPuzzleHasOneSolutionTheRatingAskedAndSymmetricGivens) {
    struct Row {
        const char* side;
        const char* climb;
        const char* difficulty; // "" for none
        unsigned int low, high;
        const char* symmetry;
    };
    // low and high are the rating levels that the difficulty allows: hard is 3, expert 4 and
    // search 5. Without a difficulty any level from 1 to 5 will do.
    const Row rows[] = {
        {"9", "400", "search", 5, 5, "none"}, {"9", "400", "expert..search", 4, 5, "rotational"},
        {"9", "400", "", 1, 5, "mirror"},     {"9", "400", "hard", 3, 3, "diagonal"},
        {"4", "50", "", 1, 5, "none"},        {"16", "6", "search", 5, 5, "none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.side) + " " + row.difficulty + " " + row.symmetry);
        std::vector<const char*> args = {"--side",     row.side,    "--count", "3",
                                         "--seed",     "5",         "--climb", row.climb,
                                         "--symmetry", row.symmetry};
        // The option is left out altogether when no difficulty is wanted, because an empty value
        // is a usage error and would not mean "any".
        if (*row.difficulty != '\0') {
            args.push_back("--difficulty");
            args.push_back(row.difficulty);
        }
        const Outcome o = run(args);
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.err, "");
        const auto boards = readAll(o.out);
        ASSERT_EQ(boards.size(), 3u);
        for (const auto& board : boards) {
            // Uniqueness and rating are worked out afresh from the board that was read back, so
            // the test does not rely on what the program says about its own puzzles.
            EXPECT_EQ(countSolutions(*board, 3).solutions, 1u);
            const logic::Rating rating = logic::ratePuzzle(*board);
            // The level is compared next and has a meaning for a rated puzzle only, so any other
            // verdict stops the test.
            ASSERT_EQ(rating.verdict, logic::Verdict::Rated);
            EXPECT_GE(rating.level, row.low);
            EXPECT_LE(rating.level, row.high);
            const unsigned int n = board->getDimension();
            for (unsigned int i = 0; i < n; ++i) {
                for (unsigned int j = 0; j < n; ++j) {
                    const unsigned int image = imageOf(i, j, n, row.symmetry);
                    // Presence is compared, not value. The loops visit every cell, so a given
                    // without its image is found from either side.
                    EXPECT_EQ(board->cells()[i * n + j] != 0, board->cells()[image] != 0)
                        << "line " << i + 1 << ", column " << j + 1;
                }
            }
        }
    }
}

TEST(GenerateClimb, TheSameSeedGivesTheSameClimb) {
    const std::vector<const char*> args = {"--side",     "9",         "--count", "3",
                                           "--seed",     "31337",     "--climb", "300",
                                           "--symmetry", "rotational"};
    const Outcome a = run(args);
    const Outcome b = run(args);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    std::vector<const char*> other = args;
    // Index 5 is the value after --seed, so this depends on the order of the list above. A
    // different seed must give different output, otherwise a program that ignored its seed would
    // pass the comparison before it.
    other[5] = "31338";
    EXPECT_NE(run(other).out, a.out);
}

// The same seed draws the same start with and without --climb: the climbed
// puzzle is never easier for search, and over a few seeds it is harder.
TEST(GenerateClimb, TheClimbedPuzzleIsNeverEasierThanItsStart) {
    unsigned int harder = 0;
    for (const char* seed : {"1", "2", "3", "4", "5"}) {
        SCOPED_TRACE(seed);
        // The two commands differ in --climb alone, so the plain run shows the puzzle that the
        // climb started from.
        const Outcome plain =
            run({"--side", "9", "--count", "1", "--seed", seed, "--difficulty", "search"});
        const Outcome climbed = run({"--side", "9", "--count", "1", "--seed", seed, "--difficulty",
                                     "search", "--climb", "1500"});
        ASSERT_EQ(plain.status, 0) << plain.err;
        ASSERT_EQ(climbed.status, 0) << climbed.err;
        const auto start = readAll(plain.out);
        const auto end = readAll(climbed.out);
        ASSERT_EQ(start.size(), 1u);
        ASSERT_EQ(end.size(), 1u);
        const unsigned int before = effortOf(*start[0]);
        const unsigned int after = effortOf(*end[0]);
        EXPECT_GE(after, before);
        // Counts the strict gains. An equal effort is accepted for a single seed, but at least
        // four of the five must end up harder.
        harder += after > before ? 1 : 0;
    }
    EXPECT_GE(harder, 4u);
}

// The engine side: the result's effort is what it says, its start's is the
// start's, and the climb keeps the solution it started from.
TEST(GenerateClimb, TheResultIsTheHardestPuzzleMetAndKeepsTheSolution) {
    for (std::uint64_t seed : {7u, 8u}) {
        // One generator serves both calls, so the climb goes on from the draws that the start left
        // behind.
        PuzzleRandom random(seed);
        const std::unique_ptr<Sudoku> start = generatePuzzle(random, 9, 0, 0);
        ClimbOptions options;
        options.rounds = 800;
        const ClimbResult climbed = climbPuzzle(random, *start, options);
        ASSERT_NE(climbed.puzzle, nullptr);
        // Both efforts in the result are measured again on the boards themselves, which ties the
        // reported numbers to the puzzles they describe.
        EXPECT_EQ(climbed.startEffort, effortOf(*start));
        EXPECT_EQ(climbed.effort, effortOf(*climbed.puzzle));
        EXPECT_GT(climbed.effort, climbed.startEffort);
        // All rounds must have been played and the budget left unspent, so the climb ended because
        // it was done.
        EXPECT_EQ(climbed.rounds, 800u);
        EXPECT_FALSE(climbed.budgetOut);
        // Both have one solution: the same one, so every given agrees with it.
        for (const Sudoku* board : {start.get(), climbed.puzzle.get()}) {
            EXPECT_EQ(countSolutions(*board).solutions, 1u);
        }
        // Adds the climbed puzzle's givens to the start's empty cells. The start has a single
        // completion, so the joined board keeps one solution if each added number agrees with it.
        // One that disagrees leaves no solution, and the count falls from 1 to 0.
        Sudoku joined(*start);
        const unsigned int n = joined.getDimension();
        for (unsigned int cell = 0; cell < n * n; ++cell) {
            const unsigned int v = climbed.puzzle->cells()[cell];
            if (v != 0 && joined.cells()[cell] == 0) {
                joined(static_cast<int>(cell / n), static_cast<int>(cell % n)) = v;
            }
        }
        EXPECT_EQ(countSolutions(joined).solutions, 1u) << "the climb changed the solution";
    }
}

TEST(GenerateClimb, ARunOutBudgetIsReportedAndThePuzzleStillWritten) {
    const Outcome plain = run({"--side", "9", "--count", "2", "--seed", "9", "--difficulty",
                               "search", "--attempts", "500"});
    // The start's own search spends the whole budget: no move is tried.
    const Outcome starved =
        run({"--side", "9", "--count", "2", "--seed", "9", "--difficulty", "search", "--attempts",
             "500", "--climb", "1000", "--climb-budget", "1"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(starved.status, 0) << starved.err;
    EXPECT_EQ(starved.out, plain.out);
    std::istringstream lines(starved.err);
    std::string line;
    for (const char* puzzle : {"puzzle 1: ", "puzzle 2: "}) {
        ASSERT_TRUE(std::getline(lines, line));
        // The text is compared as a prefix ending in "written at", so the effort that follows it
        // is left open.
        EXPECT_EQ(line.rfind(std::string("quadrel-generate: ") + puzzle +
                                 "the climb's budget of 1 iterations ran out after 0 of 1000 "
                                 "rounds; written at ",
                             0),
                  0u)
            << line;
    }
    // Standard error must hold one line for each puzzle and nothing after them.
    EXPECT_FALSE(std::getline(lines, line)) << line;
    // A budget a few rounds long ends in the middle of the climb.
    const Outcome short_ = run({"--side", "9", "--count", "1", "--seed", "9", "--climb", "100000",
                                "--climb-budget", "3000", "--climb-report"});
    EXPECT_EQ(short_.status, 0);
    EXPECT_NE(short_.err.find("ran out after "), std::string::npos) << short_.err;
    EXPECT_NE(short_.err.find("climbed from "), std::string::npos) << short_.err;
    EXPECT_EQ(readAll(short_.out).size(), 1u);
}

TEST(GenerateClimb, BadValuesExitTwoAndSayWhat) {
    // Besides values that are zero, negative, too large or not numbers, the rows cover
    // combinations: the budget and the report mean nothing without --climb, and --givens cannot go
    // with it.
    const UsageError rows[] = {
        {{"--climb", "0"}, "--climb"},
        {{"--climb", "many"}, "--climb"},
        {{"--climb", "10000001"}, "--climb"},
        {{"--climb", "10", "--givens", "25"}, "--givens excludes --climb"},
        {{"--climb-budget", "100"}, "--climb-budget requires --climb"},
        {{"--climb", "10", "--climb-budget", "0"}, "--climb-budget"},
        {{"--climb", "10", "--climb-budget", "-5"}, "--climb-budget"},
        {{"--climb-report"}, "--climb-report requires --climb"},
    };
    for (const UsageError& row : rows) {
        expectUsageError(row);
    }
}

TEST(GenerateClimb, HelpNamesTheOptionsAndTheExitStatus) {
    const Outcome o = run({"--help"});
    for (const char* text : {"--climb", "--climb-budget", "--climb-report", "Exit status: 0",
                             "1 when a puzzle asked with --difficulty", "2 on a bad option"}) {
        EXPECT_NE(o.out.find(text), std::string::npos) << text;
    }
}

// A puzzle not found with --difficulty is told and the others climb on:
// exit 1. An output that takes nothing ends a rated climb with exit 2.
TEST(GenerateClimb, ExitStatusOfARatingNotReachedAndOfAWriteError) {
    // Finding the message for puzzle 2 shows that the run went on after puzzle 1 had failed. Empty
    // output with exit status 1 means that neither was found.
    const Outcome o = run({"--side", "4", "--count", "2", "--seed", "1", "--difficulty", "expert",
                           "--attempts", "2", "--climb", "10"});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("puzzle 2: no puzzle rated expert was found in 2 attempts"),
              std::string::npos)
        << o.err;
    // A stream without a buffer is in the bad state from its construction, so the very first write
    // fails.
    std::ostream closed(nullptr);
    std::ostringstream err;
    const char* args[] = {
        "quadrel-generate", "--side", "9", "--count", "2", "--seed", "1", "--climb", "20",
        "--difficulty",     "search"};
    // 11 is the number of entries in args, program name included.
    EXPECT_EQ(runGenerate(11, args, closed, err), 2);
    EXPECT_EQ(err.str(), "quadrel-generate: cannot write puzzle 1 of 2\n");
}

TEST(GenerateClimb, StopEndsAClimbWithNothing) {
    PuzzleRandom random(3);
    const std::unique_ptr<Sudoku> start = generatePuzzle(random, 9, 0, 0);
    // The flag is raised before the climb begins, so the result must be null and not the start
    // handed back. Options hold just a pointer to the flag, which has to outlive the call.
    std::atomic<bool> stop{true};
    ClimbOptions options;
    options.rounds = 100;
    options.stop = &stop;
    EXPECT_EQ(climbPuzzle(random, *start, options).puzzle, nullptr);
    // A start with two solutions is refused.
    Sudoku loose(9);
    // The flag is taken away first, so that a null result can come from the board alone.
    options.stop = nullptr;
    EXPECT_EQ(climbPuzzle(random, loose, options).puzzle, nullptr);
}

} // namespace

namespace {

// Returns a copy of the solved board, because the solver and what it holds end with this function.
// The test calls it with unique puzzles, so the result is the one solution there is.
std::unique_ptr<Sudoku> solutionOf(const Sudoku& puzzle) {
    PropagationSolver solver;
    solver.setEcho(nullptr);
    solver.solve(puzzle);
    EXPECT_TRUE(solver.haveSolution());
    return std::make_unique<Sudoku>(*solver.getSolvedSudoku());
}

// The climb's test of uniqueness held to the counter: on boards emptied at
// random from generated puzzles, the two mirrored searches agree exactly
// when the counter finds one solution, and a completion they tell apart
// really is another one.
TEST(GenerateClimb, TheMirroredSearchesFindAnotherCompletionExactlyWhenThereIsOne) {
    // These two counts guard against an empty test: if no emptied board ever had a second
    // solution, the comparison in the loop would have checked one answer only.
    unsigned int several = 0;
    unsigned int one = 0;
    for (unsigned int side : {4u, 9u, 16u}) {
        PuzzleRandom random(side * 101);
        for (unsigned int k = 0; k < (side == 16 ? 6u : 40u); ++k) {
            const std::unique_ptr<Sudoku> puzzle = generatePuzzle(random, side, 0, 0);
            ASSERT_NE(puzzle, nullptr);
            // No value and an empty list are different answers. The list must be there, and for a
            // unique puzzle it must be empty, as there is no other completion to differ from.
            const std::optional<std::vector<unsigned int>> none =
                otherCompletionCells(*puzzle, *solutionOf(*puzzle));
            ASSERT_TRUE(none.has_value());
            EXPECT_TRUE(none->empty()) << "a unique puzzle of side " << side;
            ++one;
            // Emptying one to three more givens mostly opens other solutions.
            Sudoku loose(*puzzle);
            const unsigned int n = side;
            // The number of givens removed runs 1, 2, 3 and round again: k = 0 removes one, k = 2
            // three and k = 3 one.
            for (unsigned int drop = 0; drop < 1 + k % 3; ++drop) {
                // The list is built anew for every removal, so a cell that has just been emptied
                // cannot be drawn a second time.
                std::vector<unsigned int> givens;
                for (unsigned int cell = 0; cell < n * n; ++cell) {
                    if (loose.cells()[cell] != 0) {
                        givens.push_back(cell);
                    }
                }
                const unsigned int cell = givens[random.below(givens.size())];
                loose(static_cast<int>(cell / n), static_cast<int>(cell % n)) = 0;
            }
            // Taken from the full puzzle and not from the loosened one. Removing givens rules
            // nothing out, so it still solves the loosened board and can serve as the known
            // completion.
            const std::unique_ptr<Sudoku> solution = solutionOf(*puzzle);
            const std::optional<std::vector<unsigned int>> cells =
                otherCompletionCells(loose, *solution);
            ASSERT_TRUE(cells.has_value());
            // Two solutions are enough to tell a unique board from the rest, so the count need not
            // go further.
            const unsigned int counted = countSolutions(loose, 2).solutions;
            EXPECT_EQ(cells->empty(), counted == 1) << "side " << side << ", board " << k;
            several += counted >= 2 ? 1 : 0;
            // Forcing each differing cell off the solution's number leaves
            // a board that still has a completion.
            if (!cells->empty()) {
                Sudoku other(loose);
                const unsigned int cell = cells->front();
                // Tries every number but the solution's own in the first differing cell. A number
                // that leaves a completion stays in place and ends the loop; one that does not is
                // cleared again. The cell is therefore filled afterwards exactly when a second
                // completion exists there, and still 0 if the search claimed one wrongly.
                for (unsigned int v = 1; v <= n; ++v) {
                    if (v == solution->cells()[cell]) {
                        continue;
                    }
                    other(static_cast<int>(cell / n), static_cast<int>(cell % n)) = v;
                    if (countSolutions(other, 1).solutions == 1) {
                        break;
                    }
                    other(static_cast<int>(cell / n), static_cast<int>(cell % n)) = 0;
                }
                EXPECT_NE(other.cells()[cell], 0u) << "no other number fits the cell";
            }
        }
    }
    EXPECT_GT(several, 10u);
    EXPECT_GT(one, 10u);
}

} // namespace
