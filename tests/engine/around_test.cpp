// The constraint test answered from the parent: the reading of the tiled sides agrees with the
// reading of any side on every cell of random boards, repeats and large values included.
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "boards.h"
#include "expansion.h"
#include "grid.h"

using namespace support;

namespace {

std::uint64_t bits(std::initializer_list<unsigned int> values) {
    std::uint64_t mask = 0;
    for (unsigned int v : values) {
        mask |= std::uint64_t{1} << v;
    }
    return mask;
}

// A board of side n with about `percent` of its cells filled by numbers
// 1..n, so that some lines, columns and blocks repeat a number; with
// `large`, a few cells get values of 64 and above.
Sudoku randomBoard(std::mt19937& random, unsigned int n, unsigned int percent, bool large) {
    Sudoku board(n);
    std::uniform_int_distribution<unsigned int> hundred(0, 99);
    std::uniform_int_distribution<unsigned int> number(1, n);
    std::uniform_int_distribution<unsigned int> big(64, 200);
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            if (hundred(random) < percent) {
                board(i, j) = large && hundred(random) < 3 ? big(random) : number(random);
            }
        }
    }
    return board;
}

} // namespace

TEST(Around, TheBuiltInPuzzlesFirstCellSeesItsLineColumnAndBlock) {
    const Sudoku board = toSudoku(builtin9());
    const expansion::Around a = expansion::around(board, 0, 0);
    EXPECT_TRUE(a.known);
    EXPECT_FALSE(a.repeats);
    // Line 0: 9 8 1 4; column 0: 8 3 4; block: 9 8 2.
    EXPECT_EQ(a.used, bits({1, 2, 3, 4, 8, 9}));
    // A filled cell is not read.
    EXPECT_FALSE(expansion::around(board, 0, 1).known);
}

TEST(Around, TiledSidesAgreeWithAnySideOnEveryCell) {
    std::mt19937 random(20261226);
    const unsigned int sides[] = {4, 9, 16};
    const unsigned int densities[] = {0, 20, 50, 80, 100};
    unsigned int known = 0, repeats = 0, unknown = 0;
    for (unsigned int n : sides) {
        for (unsigned int percent : densities) {
            for (bool large : {false, true}) {
                for (int round = 0; round < 6; ++round) {
                    const Sudoku board = randomBoard(random, n, percent, large);
                    for (unsigned int i = 0; i < n; ++i) {
                        for (unsigned int j = 0; j < n; ++j) {
                            SCOPED_TRACE("side " + std::to_string(n) + ", " +
                                         std::to_string(percent) + "% filled, cell (" +
                                         std::to_string(i) + ", " + std::to_string(j) + ")");
                            const expansion::Around fast = expansion::around(board, i, j);
                            const expansion::Around any = expansion::aroundAnySide(board, i, j);
                            ASSERT_EQ(fast.known, any.known);
                            if (any.known) {
                                ASSERT_EQ(fast.repeats, any.repeats);
                                ASSERT_EQ(fast.used, any.used);
                                ++known;
                                repeats += any.repeats;
                            } else {
                                ++unknown;
                            }
                        }
                    }
                }
            }
        }
    }
    // The boards reach every kind of answer.
    EXPECT_GT(known - repeats, 0u);
    EXPECT_GT(repeats, 0u);
    EXPECT_GT(unknown, 0u);
}
