// The puzzle writers: the exact one-line, grid and numbers texts, and the
// numbers fallback where symbols run out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzletext.h"
#include "text.h"

namespace {

// Compares the writers' output with literal texts on boards of side 4, 9, 16 and 25. The small
// boards come from generateGame(), so the literals hold only while it yields the same puzzle on
// each run; the larger ones are filled cell by cell, and cells left alone are expected to print as
// empty.
TEST(PuzzleWriter, WritesTheBuiltInFourByFourInEveryForm) {
    Sudoku board(4);
    board.generateGame();
    EXPECT_EQ(formatLine(board), ".2.43.1..321.1..");
    EXPECT_EQ(formatNumbers(board), "0,2,0,4,3,0,1,0,0,3,2,1,0,1,0,0");
    EXPECT_EQ(formatGrid(board), ".2|.4\n3.|1.\n--+--\n.3|21\n.1|..\n");
}

TEST(PuzzleWriter, DrawsNineByNineBandsAndUsesLettersOnSixteen) {
    Sudoku nine(9);
    nine.generateGame();
    const std::vector<std::string> lines = support::splitLines(formatGrid(nine));
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], ".9.|81.|.4.");
    // Nine rows plus two separators make 11 lines; the first separator follows rows 0 to 2.
    EXPECT_EQ(lines[3], "---+---+---");
    EXPECT_EQ(lines[10], "4.1|...|5..");

    Sudoku sixteen(16);
    for (unsigned int j = 0; j < 16; ++j) {
        sixteen(0, static_cast<int>(j)) = j + 1;
    }
    // Values 10 to 16 become A to G, and the other 256 - 16 = 240 cells are dots.
    EXPECT_EQ(formatLine(sixteen), "123456789ABCDEFG" + std::string(240, '.'));
    EXPECT_EQ(support::splitLines(formatGrid(sixteen))[0], "1234|5678|9ABC|DEFG");
    EXPECT_EQ(support::splitLines(formatGrid(sixteen))[4], "----+----+----+----");
}

TEST(PuzzleWriter, FallsBackToNumbersWhereNoSymbolNamesAValue) {
    Sudoku big(25);
    big(0, 0) = 25;
    big(0, 5) = 3;
    big(24, 24) = 10;
    EXPECT_EQ(formatLine(big), formatNumbers(big));
    EXPECT_EQ(formatNumbers(big).substr(0, 12), "25,0,0,0,0,3");

    const std::vector<std::string> lines = support::splitLines(formatGrid(big));
    ASSERT_EQ(lines.size(), 29u);
    const std::string block = " .  .  .  .  .";
    EXPECT_EQ(lines[0],
              "25  .  .  .  . |  3  .  .  .  . | " + block + " | " + block + " | " + block);
    // Five two-wide cells and four spaces between them make 14 columns.
    const std::string dashes(14, '-');
    EXPECT_EQ(lines[5], dashes + "-+-" + dashes + "-+-" + dashes + "-+-" + dashes + "-+-" + dashes);

    // A value above 16 on a small board cannot be a symbol either.
    Sudoku four(4);
    // Row 1, column 1 on side 4 is index 1 * 4 + 1 = 5, the sixth number.
    four(1, 1) = 17;
    EXPECT_EQ(formatLine(four), "0,0,0,0,0,17,0,0,0,0,0,0,0,0,0,0");
}

} // namespace
