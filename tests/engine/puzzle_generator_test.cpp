// The puzzle generator: its random numbers, uniqueness and givens of its puzzles, and determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <numeric>

#include "grid.h"
#include "puzzlegenerator.h"
#include "puzzletext.h"
#include "solutioncounter.h"
#include "text.h"

using namespace support;

namespace {

TEST(PuzzleRandom, BelowStaysInRangeAndReachesIt) {
    PuzzleRandom random(7);
    EXPECT_EQ(random.below(0), 0u);
    EXPECT_EQ(random.below(1), 0u);
    for (std::uint64_t n : {2ull, 3ull, 5ull, 81ull}) {
        std::vector<bool> seen(n, false);
        for (int k = 0; k < 400; ++k) {
            const std::uint64_t v = random.below(n);
            ASSERT_LT(v, n);
            seen[v] = true;
        }
        EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool b) { return b; })) << n;
    }
    // Ranges that leave most of the 64-bit outputs to rejection or to the top bit.
    const std::uint64_t big = (std::uint64_t(1) << 63) + 1;
    for (int k = 0; k < 100; ++k) {
        EXPECT_LT(random.below(big), big);
        EXPECT_LT(random.below(UINT64_MAX), UINT64_MAX);
    }
}

TEST(PuzzleRandom, SameSeedSameDrawsAndShuffles) {
    PuzzleRandom a(2026);
    PuzzleRandom b(2026);
    PuzzleRandom c(2027);
    std::vector<unsigned int> one(50);
    std::iota(one.begin(), one.end(), 0u);
    std::vector<unsigned int> two = one;
    std::vector<unsigned int> three = one;
    a.shuffle(one);
    b.shuffle(two);
    c.shuffle(three);
    EXPECT_EQ(one, two);
    EXPECT_NE(one, three);
    std::vector<unsigned int> sorted = one;
    std::sort(sorted.begin(), sorted.end());
    std::vector<unsigned int> identity(50);
    std::iota(identity.begin(), identity.end(), 0u);
    EXPECT_EQ(sorted, identity) << "a shuffle is a permutation";
    EXPECT_NE(one, identity);
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(a.below(1000), b.below(1000));
    }
}

// No given can go without a second solution.
bool minimal(const Sudoku& puzzle) {
    Grid grid = toGrid(puzzle);
    for (unsigned int& cell : grid.cells) {
        if (cell == 0) {
            continue;
        }
        const unsigned int kept = cell;
        cell = 0;
        const unsigned int solutions = countSolutions(toSudoku(grid)).solutions;
        cell = kept;
        if (solutions == 1) {
            return false;
        }
    }
    return true;
}

TEST(GeneratePuzzle, UniqueAndInsideTheRange) {
    struct Row {
        unsigned int side;
        unsigned int minGivens;
        unsigned int maxGivens;
        std::uint64_t seed;
    };
    const Row rows[] = {
        {4, 6, 8, 1},      {9, 36, 40, 1},    {9, 28, 30, 2}, {9, 26, 26, 3},
        {16, 150, 170, 1}, {16, 120, 130, 5}, {9, 81, 81, 4},
    };
    for (const Row& row : rows) {
        PuzzleRandom random(row.seed);
        for (int k = 0; k < 3; ++k) {
            const std::unique_ptr<Sudoku> puzzle =
                generatePuzzle(random, row.side, row.minGivens, row.maxGivens);
            ASSERT_NE(puzzle, nullptr);
            EXPECT_EQ(puzzle->getDimension(), row.side);
            const SolutionCount count = countSolutions(*puzzle);
            EXPECT_EQ(count.solutions, 1u) << formatLine(*puzzle);
            EXPECT_EQ(count.reason, "");
            EXPECT_GE(givens(*puzzle), row.minGivens) << formatLine(*puzzle);
            EXPECT_LE(givens(*puzzle), row.maxGivens) << formatLine(*puzzle);
        }
    }
}

TEST(GeneratePuzzle, BelowTheFloorGivesAMinimalPuzzle) {
    // No 9 x 9 puzzle with one solution has fewer than 17 givens.
    PuzzleRandom random(11);
    for (unsigned int side : {4u, 9u}) {
        const std::unique_ptr<Sudoku> puzzle = generatePuzzle(random, side, 0, 0);
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(countSolutions(*puzzle).solutions, 1u);
        EXPECT_TRUE(minimal(*puzzle)) << formatLine(*puzzle);
        EXPECT_GE(givens(*puzzle), side == 9 ? 17u : 4u);
    }
}

TEST(GeneratePuzzle, SameSeedSamePuzzlesOnEveryMachine) {
    auto run = [](std::uint64_t seed, unsigned int side, unsigned int low, unsigned int high) {
        PuzzleRandom random(seed);
        std::vector<std::string> lines;
        for (int k = 0; k < 3; ++k) {
            lines.push_back(formatLine(*generatePuzzle(random, side, low, high)));
        }
        return lines;
    };
    EXPECT_EQ(run(1, 9, 0, 0), run(1, 9, 0, 0));
    EXPECT_EQ(run(9, 16, 140, 150), run(9, 16, 140, 150));
    EXPECT_NE(run(1, 9, 0, 0), run(2, 9, 0, 0));
    // Pinned: std::mt19937_64 and the mapping to a range are fixed, so a
    // change here is a change of every generated collection.
    EXPECT_EQ(run(1, 9, 0, 0)[0],
              "9..84.37.3.......92...7......5..8........7..1..1.628.........8....5...2..7..3.94.");
    EXPECT_EQ(run(1, 4, 0, 0)[0], "2...4......1...2");
}

TEST(GeneratePuzzle, RefusesWhatItCannotMake) {
    PuzzleRandom random(1);
    EXPECT_EQ(generatePuzzle(random, 0, 0, 0), nullptr);
    EXPECT_EQ(generatePuzzle(random, 8, 0, 64), nullptr) << "no square blocks";
    EXPECT_EQ(generatePuzzle(random, 9, 40, 30), nullptr);
    const std::atomic<bool> stop{true};
    EXPECT_EQ(generatePuzzle(random, 9, 0, 0, &stop), nullptr);
    // Side 1 has one cell, and the empty board has one solution.
    const std::unique_ptr<Sudoku> one = generatePuzzle(random, 1, 0, 1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(countSolutions(*one).solutions, 1u);
}

} // namespace
