// The spare boards of a search: a board reused for a child must be its parent in every field, and
// only plain boards of the parent's side are reused.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "access.h"
#include "blindsolver.h"
#include "boards.h"
#include "grid.h"
#include "spareboards.h"

using namespace support;

namespace {

// A board whose filled prefix is as high as its cells allow: the state of a
// child the blind strategy made, whose first cells it knows are filled.
std::unique_ptr<Sudoku> withRaisedPrefix(const Grid& grid) {
    std::unique_ptr<Sudoku> board(new Sudoku(toSudoku(grid)));
    const unsigned int n = grid.side;
    unsigned int prefix = 0;
    while (prefix < n * n && grid.cells[prefix] != 0) {
        ++prefix;
    }
    SudokuAccess::setFilledPrefix(*board, prefix);
    return board;
}

// Where the board's first empty cell is, as a search finds it.
std::string firstEmpty(Sudoku& board) {
    BlindSolver solver;
    int i = -1;
    int j = -1;
    if (!solver.getFirstBlockEmpty(&board, &i, &j)) {
        return "none";
    }
    return std::to_string(i) + "," + std::to_string(j);
}

} // namespace

TEST(SpareBoards, AReusedBoardIsItsParentInEveryField) {
    // The spare was a full board that knew all its cells filled; each parent
    // differs from it, and from its filled prefix, in another way.
    struct Case {
        const char* name;
        Grid spare;
        Grid parent;
        std::string parentFirstEmpty;
    };
    const Case cases[] = {
        {"empty first cell", completion9(), builtin9(), "0,0"},
        {"one cell emptied late", completion9(), withCell(completion9(), 8, 8, 0), "8,8"},
        {"full but repeating", withCell(completion9(), 4, 4, 0), withCell(completion9(), 0, 0, 1),
         "none"},
        {"side 4", completion4(), builtin4(), "0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpareBoards spares;
        // A board made through the spares gives them room to keep one.
        std::unique_ptr<Sudoku> made = spares.copyOf(toSudoku(c.spare));
        made.reset();
        std::unique_ptr<Sudoku> spare = withRaisedPrefix(c.spare);
        const Sudoku* kept = spare.get();
        spares.keep(spare.release());
        ASSERT_EQ(spares.size(), 1u);

        Sudoku parent = toSudoku(c.parent);
        std::unique_ptr<Sudoku> child = spares.copyOf(parent);
        EXPECT_EQ(child.get(), kept);
        EXPECT_EQ(spares.size(), 0u);
        EXPECT_EQ(toGrid(*child), c.parent);
        EXPECT_EQ(child->getDimension(), parent.getDimension());
        EXPECT_EQ(child->getCellSize(), parent.getCellSize());
        EXPECT_EQ(SudokuAccess::filledPrefix(*child), SudokuAccess::filledPrefix(parent));
        EXPECT_EQ(firstEmpty(*child), c.parentFirstEmpty);
        EXPECT_EQ(child->check(), parent.check());
    }
}

TEST(SpareBoards, OnlyPlainBoardsOfTheParentsSideAreReused) {
    // A board of a subclass may hold more than a board; it is released.
    static int released = 0;
    class Marked : public Sudoku {
    public:
        explicit Marked(unsigned int side) : Sudoku(side) {}
        ~Marked() override { ++released; }
    };
    SpareBoards spares;
    spares.copyOf(toSudoku(builtin9())).reset();
    spares.keep(new Marked(9));
    EXPECT_EQ(released, 1);
    EXPECT_EQ(spares.size(), 0u);
    spares.keep(nullptr);
    EXPECT_EQ(spares.size(), 0u);

    // A spare of another side gives way to a new board of the parent's side.
    spares.keep(new Sudoku(toSudoku(completion9())));
    ASSERT_EQ(spares.size(), 1u);
    const Sudoku parent = toSudoku(builtin4());
    std::unique_ptr<Sudoku> child = spares.copyOf(parent);
    EXPECT_EQ(spares.size(), 0u);
    EXPECT_EQ(toGrid(*child), builtin4());
    EXPECT_EQ(child->getCellSize(), 2u);
}

TEST(SpareBoards, SparesWithNoBoardMadeThroughThemKeepNone) {
    // A strategy that makes its boards otherwise gets its boards released
    // as they come, not held to the end of the search.
    SpareBoards spares;
    for (int k = 0; k < 3; ++k) {
        spares.keep(new Sudoku(toSudoku(builtin9())));
    }
    EXPECT_EQ(spares.size(), 0u);
}
