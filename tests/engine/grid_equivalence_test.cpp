// The digit-major grid of sides 4, 9 and 16 against the general grid: the same candidates, chosen
// cell, peers' sole candidates, propagation and contradictions on random boards.
#include <gtest/gtest.h>

#include <random>

#include "candidategrid.h"
#include "digitgrid.h"
#include "masks.h"
#include "sudoku.h"

namespace {

using candidates::CandidateGrid;
using candidates::DigitGrid;
using candidates::NarrowMask;

// A board of side N with `givens` random cells holding random numbers:
// any number, which may repeat in a unit (a board the load must call
// inconsistent), or, when `candidatesOnly`, one of the cell's candidates
// at the time, which gives boards that are consistent but often
// contradictory a few singles later.
Sudoku randomBoard(unsigned int n, unsigned int givens, bool candidatesOnly, std::mt19937& random) {
    Sudoku board(n);
    CandidateGrid<NarrowMask> grid;
    grid.load(board);
    for (unsigned int k = 0; k < givens; ++k) {
        const unsigned int cell = random() % (n * n);
        if (grid.value(cell) != 0) {
            continue;
        }
        unsigned int value = 1 + random() % n;
        if (candidatesOnly) {
            const NarrowMask options = grid.candidates(cell);
            if (options.empty()) {
                continue;
            }
            value = support::randomMember(options, random);
            grid.place(cell, value);
        }
        board(static_cast<int>(cell / n), static_cast<int>(cell % n)) = value;
    }
    return board;
}

// Both grids hold the same cells and the same candidates in every cell.
template <unsigned int N>
void expectSameState(const DigitGrid<N>& digits, const CandidateGrid<NarrowMask>& general) {
    for (unsigned int cell = 0; cell < N * N; ++cell) {
        ASSERT_EQ(digits.value(cell), general.value(cell)) << "cell " << cell;
        if (general.value(cell) == 0) {
            ASSERT_EQ(digits.candidates(cell).count(), general.candidates(cell).count());
            for (unsigned int v = 1; v <= N; ++v) {
                ASSERT_EQ(digits.candidates(cell).test(v), general.candidates(cell).test(v))
                    << "cell " << cell << ", number " << v;
            }
        }
    }
    ASSERT_EQ(digits.complete(), general.complete());
    unsigned int digitCell = 0, generalCell = 0;
    NarrowMask digitOptions = NarrowMask::none(N), generalOptions = NarrowMask::none(N);
    const bool digitAny = digits.fewestCandidates(&digitCell, &digitOptions);
    ASSERT_EQ(digitAny, general.fewestCandidates(&generalCell, &generalOptions));
    if (digitAny) {
        ASSERT_EQ(digitCell, generalCell);
        ASSERT_EQ(digitOptions.count(), generalOptions.count());
    }
}

template <unsigned int N> void compareOnRandomBoards(unsigned int seed) {
    std::mt19937 random(seed);
    unsigned int propagated = 0;
    unsigned int contradictions = 0;
    for (int round = 0; round < 300; ++round) {
        const unsigned int givens = random() % (N * N / 2 + 1);
        const Sudoku board = randomBoard(N, givens, round % 2 == 0, random);
        SCOPED_TRACE("round " + std::to_string(round));
        DigitGrid<N> digits;
        CandidateGrid<NarrowMask> general;
        const bool consistent = general.load(board);
        ASSERT_EQ(digits.load(board), consistent);
        if (!consistent) {
            continue;
        }
        expectSameState(digits, general);
        // Propagate, then go down one branch after another as a search does.
        for (int depth = 0; depth < 8; ++depth) {
            const bool fine = general.propagate();
            ASSERT_EQ(digits.propagate(), fine);
            if (!fine) {
                ++contradictions;
                break;
            }
            ++propagated;
            expectSameState(digits, general);
            unsigned int cell = 0;
            NarrowMask options = NarrowMask::none(N);
            if (!general.fewestCandidates(&cell, &options) || options.empty()) {
                break;
            }
            // A random candidate of the chosen cell.
            const unsigned int value = support::randomMember(options, random);
            general.place(cell, value);
            digits.place(cell, value);
        }
    }
    // Both outcomes were met.
    EXPECT_GT(propagated, 100u);
    EXPECT_GT(contradictions, 0u);
}

// A propagated grid written into a blank board gives its cells, and holds()
// sees a change in any one cell (a carried grid whose board was written to
// must not be taken), whatever the value written.
template <unsigned int N> void storeAndHoldOnRandomBoards(unsigned int seed) {
    std::mt19937 random(seed);
    for (unsigned int round = 0; round < 20; ++round) {
        const Sudoku board = randomBoard(N, N * N / 3, true, random);
        DigitGrid<N> grid;
        if (!grid.load(board) || !grid.propagate()) {
            continue;
        }
        Sudoku stored(N);
        grid.store(stored);
        ASSERT_TRUE(grid.holds(stored));
        for (unsigned int cell = 0; cell < N * N; ++cell) {
            const int row = static_cast<int>(cell / N);
            const int column = static_cast<int>(cell % N);
            ASSERT_EQ(stored.getTable().at(row, column), grid.value(cell)) << "cell " << cell;
            const unsigned int kept = stored(row, column);
            for (const unsigned int other : {kept == 0 ? 1u : 0u, kept + N, 1u << 31, kept + 256}) {
                stored(row, column) = other;
                ASSERT_FALSE(grid.holds(stored)) << "cell " << cell << ", value " << other;
            }
            stored(row, column) = kept;
        }
        ASSERT_TRUE(grid.holds(stored));
    }
}

TEST(GridEquivalence, StoredCellsAndEveryChangeToThemSeen) {
    storeAndHoldOnRandomBoards<4>(41);
    storeAndHoldOnRandomBoards<9>(91);
    storeAndHoldOnRandomBoards<16>(161);
}

TEST(GridEquivalence, SideFour) {
    compareOnRandomBoards<4>(4);
}

TEST(GridEquivalence, SideNine) {
    compareOnRandomBoards<9>(9);
}

TEST(GridEquivalence, SideSixteen) {
    compareOnRandomBoards<16>(16);
}

TEST(GridEquivalence, OnlyBoardsOfItsSideWithoutForeignValuesFit) {
    Sudoku nine(9);
    EXPECT_TRUE(DigitGrid<9>::fits(nine));
    EXPECT_FALSE(DigitGrid<16>::fits(nine));
    nine(4, 4) = 10;
    EXPECT_FALSE(DigitGrid<9>::fits(nine));
    nine(4, 4) = 9;
    EXPECT_TRUE(DigitGrid<9>::fits(nine));
}

} // namespace
