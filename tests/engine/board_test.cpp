// The board: construction, copies, built-in puzzles, complete and partial
// tests, error location and the text form.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <sstream>

#include "boards.h"
#include "grid.h"
#include "helper.h"

using namespace support;

namespace {

// The grid comes in by value, so the exchange changes this copy and the caller's grid keeps its
// cells.
Grid swapped(Grid grid, unsigned int i1, unsigned int j1, unsigned int i2, unsigned int j2) {
    std::swap(grid.at(i1, j1), grid.at(i2, j2));
    return grid;
}

// Each line is the one above shifted by one, so no line or column repeats a number. The first
// block reads 1 2 3, 2 3 4, 3 4 5 and repeats 2, 3 and 4, so only the block test fails.
Grid cyclicLatin9() {
    Grid grid = emptyGrid(9);
    for (unsigned int i = 0; i < 9; ++i) {
        for (unsigned int j = 0; j < 9; ++j) {
            grid.at(i, j) = (i + j) % 9 + 1;
        }
    }
    return grid;
}

// Adding one constant keeps distinct values distinct, so a side 4 solution stays one with 5..8 in
// place of 1..4. It suits full grids only: an empty cell would become 4 and count as filled.
Grid plus4(Grid grid) {
    for (unsigned int& value : grid.cells) {
        value += 4;
    }
    return grid;
}

TEST(Board, NewBoardIsEmptyWithTruncatedBlockSide) {
    // cellSize is the square root of the side rounded down: 5 and 8 both give 2, although blocks
    // of 2 do not add up to a square block layout for them.
    struct Case {
        unsigned int side;
        unsigned int cellSize;
    };
    for (const Case c : {Case{1, 1}, Case{4, 2}, Case{5, 2}, Case{8, 2}, Case{9, 3}, Case{16, 4}}) {
        SCOPED_TRACE("side " + std::to_string(c.side));
        const Sudoku board(c.side);
        EXPECT_EQ(board.getDimension(), c.side);
        EXPECT_EQ(board.getTable().getDimension(), c.side);
        EXPECT_EQ(board.getCellSize(), c.cellSize);
        EXPECT_EQ(board.getMaxNumberToFill(), c.side);
        EXPECT_EQ(toGrid(board), emptyGrid(c.side));
        EXPECT_FALSE(board.check());
    }
}

TEST(Board, GenerateGameLoadsTheBuiltInPuzzleOverAnyContent) {
    struct Case {
        unsigned int side;
        Grid expected;
    };
    const Case cases[] = {{9, builtin9()},
                          {4, builtin4()},
                          {16, emptyGrid(16)},
                          {8, emptyGrid(8)},
                          {1, emptyGrid(1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE("side " + std::to_string(c.side));
        Sudoku board(c.side);
        // Every cell is filled first, so a cell that generateGame leaves alone shows up as a 7.
        // This matters most for sides 16, 8 and 1, where the expected result is an empty board.
        for (unsigned int i = 0; i < c.side; ++i) {
            for (unsigned int j = 0; j < c.side; ++j) {
                board(i, j) = 7;
            }
        }
        board.generateGame();
        EXPECT_EQ(toGrid(board), c.expected);
        // Loading again over the puzzle itself must give the same board, so a second call may not
        // depend on what the first one left.
        board.generateGame();
        EXPECT_EQ(toGrid(board), c.expected);
        EXPECT_FALSE(board.check());
    }
}

TEST(Board, CompleteTests) {
    struct Case {
        const char* name;
        Grid grid;
        bool lines;
        bool columns;
        bool cells;
    };
    const Case cases[] = {
        {"completion 9", completion9(), true, true, true},
        {"completion 4", completion4(), true, true, true},
        {"built-in 9", builtin9(), false, false, false},
        {"empty 9", emptyGrid(9), false, false, false},
        {"two cells of line 0 exchanged", swapped(completion9(), 0, 0, 0, 1), true, false, true},
        {"line 3 repeats", withCell(completion9(), 3, 5, 1), false, false, false},
        {"values 5..8 laid out as a solution", plus4(completion4()), true, true, true},
        {"one cell changed to 10", withCell(completion9(), 4, 4, 10), true, true, true},
        {"lines and columns distinct, blocks not", cyclicLatin9(), true, true, false},
        {"side 8, sixteen 2 x 2 blocks", latin8(), true, true, true},
        {"side 5, blocks clipped at the edge", latin5(), true, true, true},
        {"side 1 empty", emptyGrid(1), true, true, false},
        {"side 1 holding 7", withCell(emptyGrid(1), 0, 0, 7), true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sudoku board = toSudoku(c.grid);
        EXPECT_EQ(board.checkAllLines(), c.lines);
        EXPECT_EQ(board.checkAllColumns(), c.columns);
        EXPECT_EQ(board.checkAllCells(), c.cells);
        // The whole-board answer must be the conjunction of the three, whichever of them fails.
        EXPECT_EQ(board.check(), c.lines && c.columns && c.cells);
    }
}

// A valid full board of side b * b with its numbers relabelled by `label`
// (label[d - 1] for number d) and its bands, stacks, lines and columns shuffled.
Grid shuffledCompletion(unsigned int b, const std::vector<unsigned int>& label, std::mt19937& rng) {
    const unsigned int n = b * b;
    // Returns a permutation of 0..n-1 in which each run of b positions holds the indices of one
    // band. With b = 2, bands drawn as 1, 0 may give 3, 2, 0, 1. Keeping bands together is what
    // keeps the blocks valid; a free shuffle of all n indices would break them.
    const auto order = [&] {
        // Blocks of b lines (columns) in a random order, each shuffled inside.
        std::vector<unsigned int> bands(b), result;
        std::iota(bands.begin(), bands.end(), 0u);
        std::shuffle(bands.begin(), bands.end(), rng);
        for (const unsigned int band : bands) {
            std::vector<unsigned int> inside(b);
            // Band k covers the indices from k * b on: for b = 3, band 2 gives 6, 7, 8.
            std::iota(inside.begin(), inside.end(), band * b);
            std::shuffle(inside.begin(), inside.end(), rng);
            result.insert(result.end(), inside.begin(), inside.end());
        }
        return result;
    };
    // The two calls draw from the same engine one after the other, so lines and columns get
    // separate orders.
    const std::vector<unsigned int> lines = order(), columns = order();
    const bool transpose = rng() % 2 == 0;
    const Grid pattern = patternCompletion(n);
    Grid grid(n);
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            // Reading the pattern with its indices exchanged mirrors the board. Lines become
            // columns and blocks become blocks, so the result is still valid.
            const unsigned int v =
                transpose ? pattern.at(columns[j], lines[i]) : pattern.at(lines[i], columns[j]);
            // Pattern numbers run from 1 to n, hence the shift by one. The label needs at least n
            // entries, and they must be distinct for the board to stay valid.
            grid.at(i, j) = label[v - 1];
        }
    }
    return grid;
}

// The whole-board test of the sides whose blocks tile the board agrees with
// the unit-by-unit tests on every kind of content: valid boards with numbers
// 1..n or other distinct values (large ones too), and boards one or two
// changes from valid, with empty cells, repeats, values that share a low
// part (v and v + 64) with a number of the board, and repeats in blocks only.
TEST(Board, WholeTestAgreesWithTheUnitTestsOnRandomBoards) {
    // A fixed seed gives the same engine output in each run. Adding or removing one draw below
    // changes every board after it, which may move the counts checked at the end.
    std::mt19937 rng(20261226);
    // The order matters: the label case for large values skips the first two entries, 0 and 63, by
    // starting at index 2. The cell changes further down draw from the whole list.
    const std::vector<unsigned int> odd = {0, 63, 64, 65, 127, 128, 0x80000000u, 0xFFFFFFFFu};
    for (const unsigned int b : {2u, 3u, 4u}) {
        const unsigned int n = b * b;
        SCOPED_TRACE("side " + std::to_string(n));
        // Counted afresh for each side, so the minimums at the end of the loop must be met by each
        // of sides 4, 9 and 16 within its own 1500 rounds.
        unsigned int passed = 0, failed = 0, blocksOnly = 0;
        for (int round = 0; round < 1500; ++round) {
            std::vector<unsigned int> label(n);
            std::iota(label.begin(), label.end(), 1u);
            switch (round % 3) {
            case 1: // distinct values below 64, not 1..n
                // The label grows to 63 entries, is refilled with 1..63 and shuffled, then cut
                // back to n. What remains is n distinct values drawn from the whole range.
                label.resize(63);
                std::iota(label.begin(), label.end(), 1u);
                std::shuffle(label.begin(), label.end(), rng);
                label.resize(n);
                break;
            case 2: // one number replaced by a large value
                // The replacement is at least 64 and the other labels are at most 16, so the
                // labels stay distinct and the board stays valid.
                label[rng() % n] = odd[2 + rng() % (odd.size() - 2)];
                break;
            default:
                std::shuffle(label.begin(), label.end(), rng);
            }
            Grid grid = shuffledCompletion(b, label, rng);
            const auto anyCell = [&] { return static_cast<unsigned int>(rng() % (n * n)); };
            // A change may leave the board valid, for instance when both draws name the same cell
            // or hold the same number. No case states an expected answer; the unit tests below
            // supply it.
            switch (rng() % 7) {
            case 0: // valid as it is
                break;
            case 1: // one cell takes another number of the board
                grid.cells[anyCell()] = grid.cells[anyCell()];
                break;
            case 2: { // one cell takes an odd value or its own plus 64
                unsigned int& cell = grid.cells[anyCell()];
                // Adding 64 keeps the low six bits: 5 becomes 69, and 69 % 64 is 5. The sum is
                // unsigned and wraps, so 0xFFFFFFFF becomes 63.
                cell = rng() % 2 == 0 ? odd[rng() % odd.size()] : cell + 64;
                break;
            }
            case 3: // two cells swapped
                std::swap(grid.cells[anyCell()], grid.cells[anyCell()]);
                break;
            case 6: { // two lines swapped, or two columns: from two bands, only blocks fail
                const unsigned int first = rng() % n, second = rng() % n;
                const bool columns = rng() % 2 == 0;
                for (unsigned int k = 0; k < n; ++k) {
                    if (columns) {
                        std::swap(grid.at(k, first), grid.at(k, second));
                    } else {
                        std::swap(grid.at(first, k), grid.at(second, k));
                    }
                }
                break;
            }
            case 4: // empty cells
                // Starting at k leaves 4 - k turns, so one to four cells are drawn. The same cell
                // may be drawn twice, which empties fewer.
                for (unsigned int k = rng() % 4; k < 4; ++k) {
                    grid.cells[anyCell()] = 0;
                }
                break;
            default: // any values, the board's own mostly
                for (unsigned int& cell : grid.cells) {
                    if (rng() % 8 == 0) {
                        // About one cell in eight is rewritten. The second source gives 0 to n +
                        // 1, so it includes the empty cell and the first number above the side.
                        cell = rng() % 2 == 0 ? odd[rng() % odd.size()] : rng() % (n + 2);
                    }
                }
            }
            const Sudoku board = toSudoku(grid);
            // Lines and columns are kept apart from blocks so that boards failing in blocks alone
            // can be counted.
            const bool lines = board.checkAllLines() && board.checkAllColumns();
            const bool units = lines && board.checkAllCells();
            // The assertion ends the test at the first disagreement and prints the board that
            // caused it.
            ASSERT_EQ(board.check(), units) << grid;
            ++(units ? passed : failed);
            // Adds one when lines and columns pass but the board does not, which leaves the blocks
            // as the only cause.
            blocksOnly += lines && !units;
        }
        // Both answers are met often, so neither side of the test goes unchecked.
        EXPECT_GT(passed, 200u);
        EXPECT_GT(failed, 200u);
        EXPECT_GT(blocksOnly, 50u);
    }
}

TEST(Board, SideOneLineAndColumnHaveNoPair) {
    const Sudoku board(1);
    EXPECT_TRUE(board.checkLine(0));
    EXPECT_TRUE(board.checkColumn(0));
    // A lone empty cell has nothing to repeat, so the line and column tests pass, yet the block
    // test still refuses it for being empty.
    EXPECT_FALSE(board.checkCell(0, 0));
}

// Every one of the sixteen blocks of side 8 is visited: emptying any cell
// fails checkAllCells, and only the block holding that cell fails.
TEST(Board, SideEightTestsSixteenBlocks) {
    for (unsigned int i = 0; i < 8; ++i) {
        for (unsigned int j = 0; j < 8; ++j) {
            SCOPED_TRACE("empty cell " + std::to_string(i) + "," + std::to_string(j));
            const Sudoku board = toSudoku(withCell(latin8(), i, j, 0));
            EXPECT_FALSE(board.checkAllCells());
            for (unsigned int top = 0; top < 8; top += 2) {
                for (unsigned int left = 0; left < 8; left += 2) {
                    // Integer division by the block side names the block: cell (5, 2) gives 2 and
                    // 1, the block whose top left cell is (4, 2).
                    const bool holdsCell = i / 2 == top / 2 && j / 2 == left / 2;
                    EXPECT_EQ(board.checkCell(top, left), !holdsCell);
                }
            }
        }
    }
}

// Side 5 with block side 2: the last line and column of blocks are cut off
// at the edge; no test reads past it (the sanitizer build would report it).
TEST(Board, BlocksThatDoNotTileAreClippedAtTheEdge) {
    struct Case {
        const char* name;
        Grid grid;
        // Each row carries its own call, so complete and partial tests with different coordinates
        // share one table.
        std::function<bool(const Sudoku&)> test;
        bool expected;
    };
    const Grid corner = withCell(latin5(), 4, 4, 0);
    // The block at (4, 2) is cut to the cells (4, 2) and (4, 3), so copying one into the other
    // makes a repeat inside that clipped block.
    const Grid edgeRepeat = withCell(latin5(), 4, 3, latin5().at(4, 2));
    const Case cases[] = {
        {"corner block of one cell", latin5(), [](const Sudoku& b) { return b.checkCell(4, 4); },
         true},
        {"empty corner cell", corner, [](const Sudoku& b) { return b.checkCell(4, 4); }, false},
        {"empty corner, partial", corner, [](const Sudoku& b) { return b.checkNumbersCell(4, 4); },
         true},
        {"edge block of two cells", latin5(), [](const Sudoku& b) { return b.checkCell(4, 2); },
         true},
        {"edge block repeats", edgeRepeat, [](const Sudoku& b) { return b.checkCell(4, 2); },
         false},
        {"edge block repeats, partial", edgeRepeat,
         [](const Sudoku& b) { return b.checkNumbersCell(4, 3); }, false},
        {"right edge block", latin5(), [](const Sudoku& b) { return b.checkNumbersCell(1, 4); },
         true},
        {"whole board", latin5(), [](const Sudoku& b) { return b.check(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.test(toSudoku(c.grid)), c.expected);
    }
}

TEST(Board, PartialTestsPassWhenNoNumberRepeats) {
    // Puzzles with gaps and empty boards must pass here although the complete tests refuse them:
    // the partial tests do not count two empty cells as a repeat.
    for (const Grid& grid : {emptyGrid(9), builtin9(), builtin4(), emptyGrid(16)}) {
        const Sudoku board = toSudoku(grid);
        const int n = static_cast<int>(grid.side);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE("side " + std::to_string(n) + " line/column " + std::to_string(i));
            EXPECT_TRUE(board.checkNumbersLine(i));
            EXPECT_TRUE(board.checkNumbersColumn(i));
            for (int j = 0; j < n; ++j) {
                EXPECT_TRUE(board.checkNumbersCell(i, j));
            }
        }
    }
}

TEST(Board, PartialTestsFindRepeatedNumbers) {
    const Sudoku nineAtOrigin = toSudoku(withCell(builtin9(), 0, 0, 9));
    EXPECT_FALSE(nineAtOrigin.checkNumbersLine(0));
    EXPECT_TRUE(nineAtOrigin.checkNumbersColumn(0));
    // Any cell of the block may be named, not just its top left one, and the answer must be the
    // same for all nine.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_FALSE(nineAtOrigin.checkNumbersCell(i, j)) << i << "," << j;
        }
    }
    EXPECT_TRUE(nineAtOrigin.checkNumbersCell(0, 3));
    EXPECT_TRUE(nineAtOrigin.checkNumbersCell(3, 0));

    // (3, 3) and (4, 4) name the same block; its neighbours are unaffected.
    const Sudoku centre = toSudoku(withCell(withCell(emptyGrid(9), 3, 3, 1), 5, 5, 1));
    EXPECT_FALSE(centre.checkNumbersCell(4, 4));
    EXPECT_FALSE(centre.checkNumbersCell(3, 3));
    EXPECT_FALSE(centre.checkNumbersCell(5, 3));
    EXPECT_TRUE(centre.checkNumbersCell(2, 2));
    EXPECT_TRUE(centre.checkNumbersCell(6, 6));
    EXPECT_TRUE(centre.checkNumbersCell(3, 6));
    EXPECT_TRUE(centre.checkNumbersLine(3));
    EXPECT_TRUE(centre.checkNumbersColumn(5));

    // A repeat of the last two cells of a column; values are not range-checked.
    const Sudoku column = toSudoku(withCell(withCell(emptyGrid(4), 2, 1, 9), 3, 1, 9));
    EXPECT_FALSE(column.checkNumbersColumn(1));
    EXPECT_TRUE(column.checkNumbersLine(2));
}

TEST(Board, ErrorLocation) {
    struct Case {
        const char* name;
        Grid grid;
        unsigned int line;
        unsigned int column;
    };
    const Case cases[] = {
        {"empty board", emptyGrid(9), 0, 0},
        {"built-in puzzle", builtin9(), 0, 0},
        {"completion", completion9(), 0, 0},
        {"(4, 2) and (4, 6) exchanged", swapped(completion9(), 4, 2, 4, 6), 0, 2},
        {"(3, 0) copied into (3, 5)", withCell(completion9(), 3, 5, completion9().at(3, 0)), 3, 5},
        {"last cell empty", withCell(completion9(), 8, 8, 0), 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sudoku board = toSudoku(c.grid);
        EXPECT_EQ(board.getErrorLine(), c.line);
        EXPECT_EQ(board.getErrorColumn(), c.column);
    }
}

TEST(Board, CopiesAreIndependent) {
    for (const Grid& grid : {builtin9(), builtin4(), emptyGrid(16)}) {
        const Sudoku source = toSudoku(grid);
        Sudoku copy(source);
        EXPECT_EQ(toGrid(copy), grid);
        EXPECT_EQ(copy.getCellSize(), source.getCellSize());

        // Writing to the copy must not reach the source. The second half of the loop writes to the
        // original instead and looks at the copy.
        copy(0, 0) = 3;
        EXPECT_EQ(toGrid(source), grid);

        Sudoku other = toSudoku(grid);
        Sudoku otherCopy(other);
        other(1, 1) = 2;
        EXPECT_EQ(toGrid(otherCopy), grid);
    }
}

TEST(Board, IsDistinctVector) {
    struct Case {
        std::vector<unsigned int> values;
        bool expected;
    };
    // Lists of no or one value have no pair and pass. Zeros count as ordinary values here, so {0,
    // 0} is a repeat, unlike two empty cells in the partial tests.
    const Case cases[] = {{{}, true},         {{1}, true},     {{1, 2, 3}, true},
                          {{1, 2, 1}, false}, {{0, 0}, false}, {{3, 4, 5, 3}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(isDistinctVector(c.values), c.expected) << ::testing::PrintToString(c.values);
    }
}

// Taking the board by value lets the tests pass temporaries while << receives a named, modifiable
// board.
std::string textOf(Sudoku board) {
    std::ostringstream out;
    out << board;
    return out.str();
}

TEST(Board, TextForm) {
    // An empty cell prints as x. Two spaces follow each cell, a tab closes each block's part of a
    // line, and an empty line closes each band.
    EXPECT_EQ(textOf(toSudoku(builtin4())), "x  2  \tx  4  \t\n"
                                            "3  x  \t1  x  \t\n"
                                            "\n"
                                            "x  3  \t2  1  \t\n"
                                            "x  1  \tx  x  \t\n"
                                            "\n");

    const std::string emptyLine = "x  x  x  \tx  x  x  \tx  x  x  \t\n";
    const std::string band = emptyLine + emptyLine + emptyLine + "\n";
    EXPECT_EQ(textOf(Sudoku(9)), band + band + band);

    // Two-digit values are not padded.
    const std::string sixteen =
        textOf(toSudoku(withCell(withCell(emptyGrid(16), 0, 0, 16), 0, 5, 10)));
    EXPECT_EQ(sixteen.substr(0, sixteen.find('\n')),
              "16  x  x  x  \tx  10  x  x  \tx  x  x  x  \tx  x  x  x  \t");

    // With side 1 the single cell ends its block, its line and its band at once, so the tab and
    // both line breaks follow it.
    EXPECT_EQ(textOf(Sudoku(1)), "x  \t\n\n");
}

TEST(Board, TextFormReturnsTheStream) {
    Sudoku board = toSudoku(withCell(emptyGrid(1), 0, 0, 1));
    std::ostringstream out;
    // The chained text reaches out only if << hands back the stream it was given.
    out << board << "end";
    EXPECT_EQ(out.str(), "1  \t\n\nend");
}

} // namespace
