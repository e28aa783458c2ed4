// The generator's symmetric puzzles: no symmetry is the plain generator draw for draw, and every
// symmetry keeps a given's image given on every side, with one solution.
#include <memory>

#include <gtest/gtest.h>

#include "puzzlegenerator.h"
#include "solutioncounter.h"

namespace {

// Both generators start from the same seed and are used in step. One extra draw on either side
// would shift every later number, so it shows in a following puzzle or in the final pair of draws,
// even if the first boards happen to match.
TEST(SymmetricGenerator, NoSymmetryIsThePlainGenerator) {
    for (unsigned int side : {4u, 9u}) {
        PuzzleRandom a(31);
        PuzzleRandom b(31);
        for (int k = 0; k < 3; ++k) {
            const std::unique_ptr<Sudoku> plain = generatePuzzle(a, side, 0, 0);
            const std::unique_ptr<Sudoku> none =
                generateSymmetricPuzzle(b, side, 0, 0, Symmetry::None);
            ASSERT_TRUE(plain && none);
            for (unsigned int cell = 0; cell < side * side; ++cell) {
                EXPECT_EQ(plain->cells()[cell], none->cells()[cell]) << side;
            }
        }
        // And the draws after them too.
        EXPECT_EQ(a.below(1000000), b.below(1000000));
    }
}

TEST(SymmetricGenerator, ImagesOfGivensAreGivens) {
    struct Row {
        Symmetry symmetry;
        unsigned int (*image)(unsigned int i, unsigned int j, unsigned int n);
    };
    // Each function maps line i, column j of a board of side n to the index of the mirrored cell.
    // For n = 9 and cell (0, 1) the rotation gives 8 * 9 + 7 = 79, the diagonal 9 and the mirror
    // 7.
    const Row rows[] = {
        {Symmetry::Rotational, [](unsigned int i, unsigned int j,
                                  unsigned int n) { return (n - 1 - i) * n + n - 1 - j; }},
        {Symmetry::Diagonal,
         [](unsigned int i, unsigned int j, unsigned int n) { return j * n + i; }},
        {Symmetry::Mirror,
         [](unsigned int i, unsigned int j, unsigned int n) { return i * n + n - 1 - j; }},
    };
    for (const Row& row : rows) {
        for (unsigned int side : {1u, 4u, 9u}) {
            PuzzleRandom random(side + 100);
            const std::unique_ptr<Sudoku> puzzle =
                generateSymmetricPuzzle(random, side, 0, 0, row.symmetry);
            // The board is dereferenced right below, so a null result has to end the test here.
            ASSERT_TRUE(puzzle);
            EXPECT_EQ(countSolutions(*puzzle).solutions, 1u);
            for (unsigned int i = 0; i < side; ++i) {
                for (unsigned int j = 0; j < side; ++j) {
                    // Whether a number is present is compared, not which number, since symmetry
                    // concerns positions alone.
                    EXPECT_EQ(puzzle->cells()[i * side + j] != 0,
                              puzzle->cells()[row.image(i, j, side)] != 0)
                        << side << ": " << i << "," << j;
                }
            }
        }
    }
    PuzzleRandom random(1);
    // A side of 8 and a pair of bounds in falling order must both give null.
    EXPECT_EQ(generateSymmetricPuzzle(random, 8, 0, 0, Symmetry::Mirror), nullptr);
    EXPECT_EQ(generateSymmetricPuzzle(random, 9, 30, 20, Symmetry::Mirror), nullptr);
}

} // namespace
