// The board geometry against the rules derived cell by cell: units, clipped blocks, peers.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "boardunits.h"
#include "sudoku.h"

namespace {

// What a cell shares with another, from the rules: the same line, the same
// column, or the same block of cellSize x cellSize starting at multiples of it.
struct Plain {
    unsigned int n;
    unsigned int c;
    bool sameBlock(unsigned int a, unsigned int b) const {
        return a / n / c == b / n / c && a % n / c == b % n / c;
    }
    bool peers(unsigned int a, unsigned int b) const {
        return a != b && (a / n == b / n || a % n == b % n || sameBlock(a, b));
    }
};

// Sides that tile, and sides whose last blocks are cut off at the edge.
const unsigned int kSides[] = {1, 2, 3, 4, 5, 8, 9, 10, 16, 25};

class BoardUnitsBySide : public ::testing::TestWithParam<unsigned int> {};

TEST_P(BoardUnitsBySide, UnitsHoldExactlyTheCellsOfTheirLineColumnOrBlock) {
    const unsigned int n = GetParam();
    const BoardUnits& units = BoardUnits::of(n);
    const Sudoku board(n);
    ASSERT_EQ(units.side(), n);
    ASSERT_EQ(units.blockSide(), board.getCellSize());
    const Plain plain{n, board.getCellSize()};
    const unsigned int perLine = (n + plain.c - 1) / plain.c;
    ASSERT_EQ(units.blocksPerLine(), perLine);
    ASSERT_EQ(units.unitCount(), 2 * n + perLine * perLine);
    std::vector<unsigned int> seen(units.cellCount(), 0);
    for (unsigned int u = 0; u < units.unitCount(); ++u) {
        const unsigned int* cells = units.cellsOf(u);
        const unsigned int size = units.sizeOf(u);
        ASSERT_GT(size, 0u) << "unit " << u;
        for (unsigned int t = 0; t < size; ++t) {
            const unsigned int cell = cells[t];
            ASSERT_LT(cell, units.cellCount());
            ++seen[cell];
            if (t > 0) {
                EXPECT_LT(cells[t - 1], cell) << "reading order in unit " << u;
            }
            // The cell's own units name this one.
            EXPECT_EQ(units.unitOf(cell, units.kindOf(u)), u);
            switch (units.kindOf(u)) {
            case BoardUnits::kLine:
                EXPECT_EQ(cell / n, u);
                break;
            case BoardUnits::kColumn:
                EXPECT_EQ(cell % n, u - n);
                break;
            case BoardUnits::kBlock:
                EXPECT_TRUE(plain.sameBlock(cell, cells[0]));
                break;
            }
        }
        EXPECT_EQ(units.holdsEveryNumber(u), size == n);
        if (units.kindOf(u) != BoardUnits::kBlock) {
            EXPECT_EQ(size, n);
        }
    }
    // Each cell is in one line, one column and one block.
    for (unsigned int cell = 0; cell < units.cellCount(); ++cell) {
        EXPECT_EQ(seen[cell], 3u) << "cell " << cell;
        EXPECT_EQ(units.blockOf(cell), units.blockAt(cell / n, cell % n));
    }
}

TEST_P(BoardUnitsBySide, BlocksAreNumberedInReadingOrderAndClippedAtTheEdge) {
    const unsigned int n = GetParam();
    const BoardUnits& units = BoardUnits::of(n);
    const unsigned int c = units.blockSide();
    unsigned int block = 0;
    for (unsigned int top = 0; top < n; top += c) {
        for (unsigned int left = 0; left < n; left += c, ++block) {
            const BoardUnits::Rect rect = units.blockRect(block);
            EXPECT_EQ(rect.top, top);
            EXPECT_EQ(rect.left, left);
            EXPECT_EQ(rect.bottom, std::min(top + c, n));
            EXPECT_EQ(rect.right, std::min(left + c, n));
            const unsigned int unit = units.blockUnit(block);
            EXPECT_EQ(units.sizeOf(unit), (rect.bottom - top) * (rect.right - left));
            EXPECT_EQ(units.cellsOf(unit)[0], top * n + left);
        }
    }
    EXPECT_EQ(block, units.blockCount());
}

TEST_P(BoardUnitsBySide, PeersAreEveryOtherCellOfTheThreeUnitsOnce) {
    const unsigned int n = GetParam();
    const BoardUnits& units = BoardUnits::of(n);
    const Plain plain{n, units.blockSide()};
    for (unsigned int cell = 0; cell < units.cellCount(); ++cell) {
        std::vector<unsigned int> expected;
        for (unsigned int other = 0; other < units.cellCount(); ++other) {
            if (plain.peers(cell, other)) {
                expected.push_back(other);
            }
        }
        const unsigned int* peers = units.peersOf(cell);
        const std::vector<unsigned int> got(peers, peers + units.peerCount(cell));
        EXPECT_EQ(got, expected) << "cell " << cell;
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, BoardUnitsBySide, ::testing::ValuesIn(kSides));

TEST(BoardUnits, ClippedBlocksOfASideThatIsNotASquare) {
    // Side 5: blocks of 2 x 2, the last of each band cut to one column, the
    // last band to one line; 3 x 3 blocks in all.
    const BoardUnits& units = BoardUnits::of(5);
    EXPECT_EQ(units.blockCount(), 9u);
    const unsigned int sizes[] = {4, 4, 2, 4, 4, 2, 2, 2, 1};
    for (unsigned int b = 0; b < 9; ++b) {
        EXPECT_EQ(units.sizeOf(units.blockUnit(b)), sizes[b]) << "block " << b;
        EXPECT_FALSE(units.holdsEveryNumber(units.blockUnit(b)));
    }
    EXPECT_EQ(units.blockOf(24), 8u);
    EXPECT_EQ(units.peerCount(24), 8u); // line and column only: its block is itself
}

TEST(BoardUnits, SideZeroHasNoCellsAndNoUnits) {
    const BoardUnits& units = BoardUnits::of(0);
    EXPECT_EQ(units.cellCount(), 0u);
    EXPECT_EQ(units.unitCount(), 0u);
    EXPECT_EQ(units.blockSide(), 1u);
}

TEST(BoardUnits, OneGeometryPerSideFromAnyThread) {
    // Sides above the lock-free range too.
    const unsigned int sides[] = {9, 16, 130};
    for (unsigned int side : sides) {
        std::vector<const BoardUnits*> found(8, nullptr);
        std::vector<std::thread> threads;
        for (std::size_t k = 0; k < found.size(); ++k) {
            threads.emplace_back([&found, k, side] { found[k] = &BoardUnits::of(side); });
        }
        for (std::thread& t : threads) {
            t.join();
        }
        for (const BoardUnits* units : found) {
            EXPECT_EQ(units, &BoardUnits::of(side));
            EXPECT_EQ(units->side(), side);
        }
    }
}

} // namespace
