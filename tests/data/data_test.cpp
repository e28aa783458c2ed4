// The shipped sample puzzles read back with one solution each and the givens their README states.
#include <gtest/gtest.h>

#include <fstream>

#include "puzzletext.h"
#include "solutioncounter.h"
#include "text.h"

namespace {

using support::givens;

TEST(SampleData, EveryPuzzleHasOneSolutionAndItsGivens) {
    struct Row {
        const char* file;
        unsigned int side;
        unsigned int puzzles;
        unsigned int low;
        unsigned int high;
    };
    const Row rows[] = {
        {"4x4.txt", 4, 20, 4, 5},
        {"9x9-easy.txt", 9, 20, 36, 40},
        {"9x9-medium.txt", 9, 20, 30, 33},
        {"9x9-hard.txt", 9, 20, 24, 27},
        {"9x9-fewest.txt", 9, 20, 22, 23},
        {"16x16.txt", 16, 10, 130, 150},
        {"16x16-minimal.txt", 16, 3, 93, 97},
        {"rated-9x9-easy.txt", 9, 10, 23, 27},
        {"rated-9x9-medium.txt", 9, 10, 23, 26},
        {"rated-9x9-hard.txt", 9, 10, 22, 25},
        {"rated-9x9-expert.txt", 9, 10, 23, 27},
        {"rated-9x9-search.txt", 9, 10, 22, 27},
        {"rated-16x16-search.txt", 16, 5, 94, 97},
        {"rated-9x9-hardest-search.txt", 9, 10, 23, 27},
        {"rated-16x16-hardest-search.txt", 16, 10, 91, 99},
        {"rated-9x9-climbed-search.txt", 9, 10, 22, 25},
        {"rated-16x16-climbed-search.txt", 16, 6, 90, 95},
    };
    for (const Row& row : rows) {
        std::ifstream in(std::string(QUADREL_DATA_DIR) + "/" + row.file);
        ASSERT_TRUE(in) << row.file;
        PuzzleReader reader(in, row.file);
        PuzzleEntry entry;
        unsigned int read = 0;
        while (reader.next(entry)) {
            ASSERT_TRUE(entry.ok()) << entry.message();
            ++read;
            EXPECT_EQ(entry.board->getDimension(), row.side) << entry.origin();
            EXPECT_EQ(countSolutions(*entry.board).solutions, 1u) << entry.origin();
            EXPECT_GE(givens(*entry.board), row.low) << entry.origin();
            EXPECT_LE(givens(*entry.board), row.high) << entry.origin();
        }
        EXPECT_EQ(read, row.puzzles) << row.file;
    }
}

} // namespace
