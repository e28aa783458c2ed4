// The logic strategy's bitset fixed point against the technique library's, and its expansions
// against expansions made with the library, on the samples, the puzzle table and random boards.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "datafiles.h"
#include "digitgrid.h"
#include "logicboard.h"
#include "logicgrid.h"
#include "logicsolver.h"
#include "puzzles.h"
#include "techniques.h"

namespace {

using logic::LogicBoard;
using logicgrid::LogicGrid;
// Sides 9 and 16 two ways: with their own parts (the default, which the
// strategy uses) and with the general ones, which side 4 uses.
using Own9 = LogicGrid<9>;
using General9 = LogicGrid<9, false>;
using Own16 = LogicGrid<16>;
using General16 = LogicGrid<16, false>;
static_assert(sizeof(Own9) < sizeof(General9), "side 9 chooses its smaller state by default");
static_assert(sizeof(Own16) < sizeof(General16), "side 16 chooses its smaller state by default");

// The expansion hook called straight from a test.
class LogicProbe : public LogicSolver {
public:
    using LogicSolver::expandNode;
};

// What the runs met, so that a test shows it reached every outcome.
struct Met {
    unsigned int fixedPoints = 0;
    unsigned int contradictions = 0;
    unsigned int beyondSingles = 0; // fixed points where more than singles acted
    unsigned int solved = 0;
};

std::vector<std::unique_ptr<Sudoku>> sampleBoards() {
    return support::everyPuzzleIn(QUADREL_DATA_DIR);
}

// A board of side n with up to `givens` cells, each given one of its
// candidates at the time (so consistent, and often contradictory a few
// steps later), or, when `anyValue`, any number at all.
Sudoku randomBoard(unsigned int n, unsigned int givens, bool anyValue, std::mt19937& random) {
    Sudoku board(n);
    LogicBoard grid;
    grid.load(board);
    for (unsigned int k = 0; k < givens; ++k) {
        const unsigned int cell = random() % (n * n);
        if (grid.value(cell) != 0) {
            continue;
        }
        unsigned int value = 1 + random() % n;
        if (!anyValue) {
            const std::vector<unsigned int> options = logic::numbersOf(grid.candidates(cell));
            if (options.empty()) {
                continue;
            }
            value = options[random() % options.size()];
            grid.place(cell, value);
        }
        board(static_cast<int>(cell / n), static_cast<int>(cell % n)) = value;
    }
    return board;
}

// The same cells, and the same candidates in every empty cell.
template <class Grid> void expectSame(const Grid& fast, const LogicBoard& library) {
    for (unsigned int cell = 0; cell < fast.cellCount(); ++cell) {
        ASSERT_EQ(fast.value(cell), library.value(cell)) << "cell " << cell;
        if (library.value(cell) == 0) {
            ASSERT_EQ(fast.candidates(cell), library.candidates(cell)) << "cell " << cell;
        }
    }
    ASSERT_EQ(fast.complete(), library.solved());
}

// The library's choice of branching cell: the first of fewest candidates.
unsigned int fewestOf(const LogicBoard& board) {
    unsigned int chosen = 0;
    unsigned int fewest = ~0u;
    for (unsigned int cell = 0; cell < board.cellCount(); ++cell) {
        if (board.value(cell) == 0 && logic::countOf(board.candidates(cell)) < fewest) {
            fewest = logic::countOf(board.candidates(cell));
            chosen = cell;
        }
    }
    return chosen;
}

// Both take `board` to their fixed points and then go down random branches
// as a search does, comparing the state at every step.
template <unsigned int N, class Grid = LogicGrid<N>>
void compareFrom(const Sudoku& board, std::mt19937& random, unsigned int depth, Met& met) {
    Grid fast;
    LogicBoard library;
    const bool loaded = library.load(board);
    ASSERT_EQ(fast.load(board), loaded);
    if (!loaded) {
        return;
    }
    for (unsigned int level = 0; level <= depth; ++level) {
        const bool fine = logic::toFixedPoint(library);
        ASSERT_EQ(fast.toFixedPoint(), fine) << "level " << level;
        if (!fine) {
            ++met.contradictions;
            return;
        }
        ++met.fixedPoints;
        expectSame(fast, library);
        if (library.solved()) {
            ++met.solved;
            return;
        }
        unsigned int cell = 0;
        logic::Mask options = 0;
        ASSERT_TRUE(fast.fewestCandidates(&cell, &options));
        ASSERT_EQ(cell, fewestOf(library));
        ASSERT_EQ(options, library.candidates(cell));
        const std::vector<unsigned int> numbers = logic::numbersOf(options);
        const unsigned int v = numbers[random() % numbers.size()];
        library.place(cell, v);
        fast.place(cell, v);
        expectSame(fast, library);
    }
}

// Whether singles alone leave more candidates than every technique.
template <unsigned int N> void countBeyondSingles(const Sudoku& board, Met& met) {
    candidates::DigitGrid<N> singles;
    LogicBoard library;
    if (!singles.load(board) || !library.load(board) || !singles.propagate() ||
        !logic::toFixedPoint(library)) {
        return;
    }
    for (unsigned int cell = 0; cell < N * N; ++cell) {
        if (library.value(cell) == 0 &&
            singles.candidates(cell).count() != logic::countOf(library.candidates(cell))) {
            ++met.beyondSingles;
            return;
        }
    }
}

template <unsigned int N, class Grid = LogicGrid<N>>
void compareBoard(const Sudoku& board, std::mt19937& random, Met& met) {
    if (board.getDimension() != N || !Grid::fits(board)) {
        return;
    }
    SCOPED_TRACE(support::toGrid(board));
    compareFrom<N, Grid>(board, random, 12, met);
    countBeyondSingles<N>(board, met);
}

TEST(LogicGrid, SameFixedPointOnEverySampleAndTheirBranches) {
    std::mt19937 random(2024);
    Met met;
    for (const std::unique_ptr<Sudoku>& board : sampleBoards()) {
        // Several random descents of each.
        for (int run = 0; run < 3; ++run) {
            compareBoard<4>(*board, random, met);
            compareBoard<9, General9>(*board, random, met);
            compareBoard<9, Own9>(*board, random, met);
            compareBoard<16, General16>(*board, random, met);
            compareBoard<16, Own16>(*board, random, met);
        }
    }
    EXPECT_GT(met.fixedPoints, 500u);
    EXPECT_GT(met.contradictions, 20u);
    EXPECT_GT(met.beyondSingles, 50u);
    EXPECT_GT(met.solved, 100u);
}

TEST(LogicGrid, SameFixedPointOnThePuzzleTable) {
    std::mt19937 random(7);
    Met met;
    unsigned int rows = 0;
    for (const support::Puzzle& puzzle : support::puzzleTable()) {
        const Sudoku board = support::toSudoku(puzzle.board);
        const unsigned int side = board.getDimension();
        rows += side == 4 || side == 9 || side == 16 ? 1 : 0;
        compareBoard<4>(board, random, met);
        compareBoard<9, General9>(board, random, met);
        compareBoard<9, Own9>(board, random, met);
        compareBoard<16, General16>(board, random, met);
        compareBoard<16, Own16>(board, random, met);
    }
    EXPECT_GT(rows, 5u);
    EXPECT_GT(met.fixedPoints, 5u);
}

// From `least` givens to `least` + N * N / 2 of them.
template <unsigned int N, class Grid = LogicGrid<N>>
Met compareOnRandomBoards(unsigned int seed, int rounds, unsigned int least = N) {
    std::mt19937 random(seed);
    Met met;
    for (int round = 0; round < rounds; ++round) {
        // From nearly empty to half full: few givens leave the techniques
        // much to do, many end in contradictions.
        const unsigned int givens = least + random() % (N * N / 2);
        const Sudoku board = randomBoard(N, givens, round % 10 == 0, random);
        SCOPED_TRACE("round " + std::to_string(round));
        compareBoard<N, Grid>(board, random, met);
        if (::testing::Test::HasFatalFailure()) {
            break;
        }
    }
    return met;
}

TEST(LogicGrid, SameFixedPointOnRandomBoardsOfSideFour) {
    const Met met = compareOnRandomBoards<4>(4, 2000);
    EXPECT_GT(met.contradictions, 100u);
    EXPECT_GT(met.solved, 100u);
}

TEST(LogicGrid, SameFixedPointOnRandomBoardsOfSideNine) {
    const Met met = compareOnRandomBoards<9, General9>(9, 2000);
    EXPECT_GT(met.contradictions, 100u);
    EXPECT_GT(met.beyondSingles, 20u);
    EXPECT_GT(met.solved, 20u);
}

TEST(LogicGrid, SameFixedPointOnRandomBoardsOfSideSixteen) {
    const Met met = compareOnRandomBoards<16, General16>(16, 400);
    EXPECT_GT(met.contradictions, 20u);
    EXPECT_GT(met.beyondSingles, 20u);
}

// Boards from a third to more than three quarters full, where most units
// have few empty cells left: there a subset and its complement in the unit
// (a fish and the one on the other lines) are both small, and boards that
// break down under the techniques abound.
TEST(LogicGrid, SameFixedPointOnRandomBoardsWithFewEmptyCellsPerUnit) {
    const Met nine = compareOnRandomBoards<9, General9>(99, 3000, 27);
    EXPECT_GT(nine.contradictions, 500u);
    EXPECT_GT(nine.beyondSingles, 20u);
    EXPECT_GT(nine.solved, 20u);
    const Met sixteen = compareOnRandomBoards<16, General16>(1616, 400, 90);
    EXPECT_GT(sixteen.contradictions, 50u);
    EXPECT_GT(sixteen.beyondSingles, 10u);
}

// The grid of side 16 with its own parts against the library, from nearly
// empty boards to boards more than three quarters full.
TEST(LogicGrid, GridOfSideSixteenHasTheSameFixedPointOnRandomBoards) {
    const Met many = compareOnRandomBoards<16, Own16>(1661, 400);
    EXPECT_GT(many.contradictions, 20u);
    EXPECT_GT(many.beyondSingles, 20u);
    const Met few = compareOnRandomBoards<16, Own16>(6116, 400, 90);
    EXPECT_GT(few.contradictions, 50u);
    EXPECT_GT(few.beyondSingles, 10u);
}

// The grid of side 9 with its own parts against the library, from nearly empty
// boards (the higher techniques do the most) to boards three quarters full
// (small units, many contradictions).
TEST(LogicGrid, GridOfSideNineHasTheSameFixedPointOnRandomBoards) {
    const Met many = compareOnRandomBoards<9, Own9>(909, 3000);
    EXPECT_GT(many.contradictions, 100u);
    EXPECT_GT(many.beyondSingles, 20u);
    EXPECT_GT(many.solved, 20u);
    const Met few = compareOnRandomBoards<9, Own9>(990, 3000, 27);
    EXPECT_GT(few.contradictions, 500u);
    EXPECT_GT(few.beyondSingles, 20u);
    EXPECT_GT(few.solved, 20u);
}

// Puzzles whose rating needs the higher techniques (a jellyfish on lines
// with eight open, a swordfish, an XYZ-wing, a hidden quad, a naked quad):
// random boards rarely hold those patterns, so a grid that lost one would
// pass the tests above.
TEST(LogicGrid, GridOfSideNineHasTheSameFixedPointOnPuzzlesThatNeedTheHigherTechniques) {
    const char* const puzzles[] = {
        ".6...3.......4.8.....52....4......7.29..5.3...137.6.4..7.........4.3..51..8..46.2",
        "..1.9.8...394.......27......2..46.17...2.1.......3.6....4.5.....98...36..1...94..",
        "...5...17.3.....5.9.....42.32.9...7.4.........7.38...9.........16.82.....4..7.28.",
        "......6....893.7....4.8...1.7....5.315.6..8..9..1.....43.....59..9..7.2..........",
        ".....28.....3.....8...45.13619...32.....6...9.3...4....9..8..5.......6...4......2",
        ".3.4..8...6..2..4......69........2...72...4.....1...9...729......5...36...9.....4",
    };
    std::mt19937 random(18);
    Met met;
    for (const char* text : puzzles) {
        Sudoku board(9);
        for (int cell = 0; cell < 81; ++cell) {
            board(cell / 9, cell % 9) = text[cell] == '.' ? 0u : unsigned(text[cell] - '0');
        }
        for (int run = 0; run < 20; ++run) {
            compareBoard<9, Own9>(board, random, met);
        }
    }
    EXPECT_GT(met.fixedPoints, 100u);
}

// Boards of side 16 met down the branches of the 16 x 16 samples, whose fixed
// point needs a swordfish or a jellyfish (found with the library: at the
// fixed point of levels 1 to 3, no X-wing or wing applies and one of those
// does; the last needs a jellyfish of lines and columns of four places with
// no swordfish at hand), written with 1-9 and A-G: random boards rarely need
// a fish of more than two lines, so a grid that lost one would pass the
// tests above.
TEST(LogicGrid, GridOfSideSixteenHasTheSameFixedPointOnBoardsThatNeedLargerFish) {
    const char* const boards[] = {
        "27B.8EC36.5G9A4..C..DBF68.29EG75....1G75CA4B6.288G56294A.E...C.."
        "5E.BC8.9A.F23.17....3.E7B.C.2....3C.F52B1476A..976.2..AD3.E85BC."
        ".8.E.3.4.761C2.A........E..C47.3C2...7.E9..A18G....7.C.8.2G..96E"
        "6.2...8...D.G.9C9.7CE...G...F.A.FB..7..C2.9.8..4..8..D.G5CAF7..2",
        "BE7F59G28AC6D134D483FAC1B597G6E25A1CE.......F897926G......1EC5AB"
        "7BDE9GA6148F5C23.6523C.4E9G..D...C.4.125....6E.9....D7EF265C...."
        "4...7.....E.2.6.6DE.234C.BA9..8.G8C.A....1..E..D2F..GE.8...D.4.A"
        "31F6.5.A.E..9.DGA5.B.D.G6.71...EEG.8623.AD.5B...C7.D1..E9G.3..56",
        "G39AB8...72E1C5D7E4F.92DC..B8G3AB65CG.A1.98DE27FD1827E.C.A..4B96"
        "341..5.G...726AE572..69.A..CF...8FB.12.A...475.C6ACGF7.....534.9"
        "45E8DG...C729AF.C9AB..7.E.F.5...2G31.F.59BDA6847FD769A12854.BEC."
        "A8F421.7.DC9G3EB1.D7.CG9.3E8AF.4EC63AB4.7.G1D9.59.G5.D.E.4A.C7..",
        "2...7.5G1CA.946D6.....C.D...A5.G..15AE2D....BC3FAC.D6....5...E.."
        "E..1...F...27D..83.B95G2C..746..5.C..DA4.68..G...6.2.71EG..4.BC."
        ".92C1.E..G...3B6B58G....2E...AD...7...D83.B..2E9.E.3.2B..19A...8"
        "3.B..G.....56.2.C......5....3..B.2...9...BCFD.......28FB.9.3E..C",
    };
    std::mt19937 random(1616);
    Met met;
    for (const char* text : boards) {
        Sudoku board(16);
        for (int cell = 0; cell < 256; ++cell) {
            const char c = text[cell];
            board(cell / 16, cell % 16) = c == '.'   ? 0u
                                          : c <= '9' ? unsigned(c - '0')
                                                     : unsigned(c - 'A' + 10);
        }
        for (int run = 0; run < 10; ++run) {
            compareBoard<16, General16>(board, random, met);
            compareBoard<16, Own16>(board, random, met);
        }
    }
    EXPECT_GT(met.fixedPoints, 60u);
    EXPECT_GT(met.beyondSingles, 50u);
}

// A side's own parts and the general ones step by step down random
// branches: the same answer to every load, fixed point and choice of cell,
// and the same cells and candidates after each. Boards get from `least` to
// `least` + `spread` - 1 givens.
template <unsigned int N>
void followTheGeneralGrid(unsigned int seed, int rounds, unsigned int least, unsigned int spread,
                          unsigned int& fixedPoints, unsigned int& contradictions) {
    std::mt19937 random(seed);
    for (int round = 0; round < rounds && !::testing::Test::HasFatalFailure(); ++round) {
        const unsigned int givens = least + random() % spread;
        const Sudoku board = randomBoard(N, givens, round % 10 == 0, random);
        SCOPED_TRACE(support::toGrid(board));
        LogicGrid<N, false> general;
        LogicGrid<N> own;
        const bool loaded = general.load(board);
        ASSERT_EQ(own.load(board), loaded);
        if (!loaded) {
            continue;
        }
        for (unsigned int level = 0; level < 12; ++level) {
            const bool fine = general.toFixedPoint();
            ASSERT_EQ(own.toFixedPoint(), fine) << "level " << level;
            if (!fine) {
                ++contradictions;
                break;
            }
            ++fixedPoints;
            for (unsigned int cell = 0; cell < N * N; ++cell) {
                ASSERT_EQ(own.value(cell), general.value(cell)) << "cell " << cell;
                if (general.value(cell) == 0) {
                    ASSERT_EQ(own.candidates(cell), general.candidates(cell)) << "cell " << cell;
                }
            }
            ASSERT_EQ(own.complete(), general.complete());
            unsigned int cell = 0;
            unsigned int ownCell = 0;
            logic::Mask options = 0;
            logic::Mask ownOptions = 0;
            const bool open = general.fewestCandidates(&cell, &options);
            ASSERT_EQ(own.fewestCandidates(&ownCell, &ownOptions), open);
            if (!open) {
                break;
            }
            ASSERT_EQ(ownCell, cell);
            ASSERT_EQ(ownOptions, options);
            const std::vector<unsigned int> numbers = logic::numbersOf(options);
            const unsigned int v = numbers[random() % numbers.size()];
            general.place(cell, v);
            own.place(cell, v);
        }
    }
}

TEST(LogicGrid, GridOfSideNineFollowsTheGeneralGrid) {
    unsigned int fixedPoints = 0;
    unsigned int contradictions = 0;
    followTheGeneralGrid<9>(4242, 3000, 9, 50, fixedPoints, contradictions);
    EXPECT_GT(fixedPoints, 3000u);
    EXPECT_GT(contradictions, 300u);
}

// Side 16 from nearly empty boards, where the higher techniques do the most,
// and from boards more than a third full, where units have few empty cells.
TEST(LogicGrid, GridOfSideSixteenFollowsTheGeneralGrid) {
    unsigned int fixedPoints = 0;
    unsigned int contradictions = 0;
    followTheGeneralGrid<16>(1616, 300, 16, 40, fixedPoints, contradictions);
    followTheGeneralGrid<16>(6161, 300, 90, 80, fixedPoints, contradictions);
    EXPECT_GT(fixedPoints, 600u);
    EXPECT_GT(contradictions, 60u);
}

// The children of one expansion of `game`, made with the technique library
// as the strategy defines them, as plain grids in order.
std::vector<support::Grid> libraryChildren(const Sudoku& game) {
    std::vector<support::Grid> children;
    LogicBoard base;
    if (!base.load(game) || !logic::toFixedPoint(base)) {
        return children;
    }
    Sudoku out(game);
    if (base.solved()) {
        base.store(out);
        if (support::toGrid(out) != support::toGrid(game)) {
            children.push_back(support::toGrid(out));
        }
        return children;
    }
    const unsigned int cell = fewestOf(base);
    for (unsigned int v : logic::numbersOf(base.candidates(cell))) {
        LogicBoard trial = base;
        trial.place(cell, v);
        if (logic::toFixedPoint(trial)) {
            trial.store(out);
            children.push_back(support::toGrid(out));
        }
    }
    return children;
}

// The strategy's expansion of `game` and, a level down, of the children it
// made (which carry their state), against the library's.
void compareExpansions(LogicProbe& solver, const Sudoku& game, unsigned int depth,
                       std::mt19937& random, unsigned int& expanded) {
    const std::vector<support::Grid> expected = libraryChildren(game);
    std::vector<std::unique_ptr<Sudoku>> children;
    {
        std::unique_ptr<Solver::Tree> tree(solver.expandNode(const_cast<Sudoku*>(&game)));
        for (unsigned int k = 0; k < tree->size(); ++k) {
            children.emplace_back(tree->at(k));
        }
    }
    ++expanded;
    std::vector<support::Grid> got;
    for (const std::unique_ptr<Sudoku>& child : children) {
        got.push_back(support::toGrid(*child));
    }
    ASSERT_EQ(got, expected);
    if (depth > 0 && !children.empty()) {
        const Sudoku& child = *children[random() % children.size()];
        compareExpansions(solver, child, depth - 1, random, expanded);
    }
}

TEST(LogicGrid, ExpansionsAreThoseOfTheTechniqueLibraryOnEverySide) {
    std::mt19937 random(25);
    LogicProbe solver;
    for (unsigned int side : {4u, 9u, 16u, 25u}) {
        SCOPED_TRACE("side " + std::to_string(side));
        unsigned int expanded = 0;
        const int rounds = side <= 9 ? 300 : side == 16 ? 60 : 15;
        for (int round = 0; round < rounds && !::testing::Test::HasFatalFailure(); ++round) {
            const unsigned int givens = side + random() % (side * side / 2);
            const Sudoku board = randomBoard(side, givens, round % 10 == 0, random);
            compareExpansions(solver, board, 4, random, expanded);
        }
        EXPECT_GT(expanded, static_cast<unsigned int>(rounds));
    }
}

} // namespace
