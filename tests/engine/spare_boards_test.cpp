// The spare boards of a search: a board reused for a child must be its parent in every field, and
// only plain boards of the parent's side are reused.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

namespace {

// The own search's use of the spares, step by step, as the blind search
// does it or, `constrained`, as the constraint search does (a child only
// for a number its cell's line, column and block do not hold yet): pop the
// top board, keep the one before, tell the spares what the popped board
// changed and take a spare for each child. Every spare so taken must equal
// a fresh copy of the parent in every field. Returns the number of children
// made.
unsigned int walkAsTheOwnSearch(const Grid& start, unsigned int cycles, bool constrained) {
    SpareBoards spares;
    std::vector<Sudoku*> stack{spares.take(toSudoku(start))};
    Sudoku* node = nullptr;
    unsigned int made = 0;
    const unsigned int n = start.side;
    for (unsigned int cycle = 0; cycle < cycles && !stack.empty(); ++cycle) {
        spares.keepPlain(node);
        node = stack.back();
        stack.pop_back();
        const std::size_t cell = SudokuAccess::firstEmpty(*node);
        if (cell == static_cast<std::size_t>(n) * n) {
            continue;
        }
        const unsigned int prefix = SudokuAccess::filledPrefix(*node);
        spares.popped(prefix > 0 ? prefix - 1 : 0);
        const Sudoku fresh(*node);
        for (unsigned int value = 1; value <= n; ++value) {
            if (constrained) {
                Sudoku probe(fresh);
                const int i = static_cast<int>(cell / n);
                const int j = static_cast<int>(cell % n);
                probe(i, j) = value;
                if (!(probe.checkNumbersLine(i) && probe.checkNumbersColumn(j) &&
                      probe.checkNumbersCell(i, j))) {
                    continue;
                }
            }
            Sudoku* child = spares.takeNear(*node);
            EXPECT_TRUE(SudokuAccess::sameFields(*child, fresh))
                << "cycle " << cycle << ", value " << value << ":\n"
                << toGrid(*child) << "instead of\n"
                << toGrid(fresh);
            SudokuAccess::fillFirstEmpty(*child, cell, value);
            stack.push_back(child);
            ++made;
        }
    }
    delete node;
    for (Sudoku* board : stack) {
        delete board;
    }
    return made;
}

} // namespace

TEST(SpareBoards, ASpareRewrittenOnlyWhereBoardsChangedIsItsParent) {
    // A spare taken near its parent is rewritten only from the lowest cell
    // that a board popped since its keeping changed. The walks go deep and
    // come back up several levels, so spares kept at different depths are
    // taken for parents far from the board they were.
    const std::pair<Grid, unsigned int> walks[] = {
        {builtin4(), 400}, {builtin9(), 5000}, {emptyGrid(4), 3000}, {emptyGrid(9), 2000}};
    for (const auto& [start, cycles] : walks) {
        SCOPED_TRACE("side " + std::to_string(start.side));
        EXPECT_GT(walkAsTheOwnSearch(start, cycles, false), cycles / 2);
    }
    // The constraint search's dead ends come early, so it climbs back far
    // more often than the blind search between two children.
    const std::pair<Grid, unsigned int> constrainedWalks[] = {
        {builtin9(), 490}, {emptyGrid(9), 391}, {emptyGrid(16), 256}, {emptyGrid(4), 40}};
    for (const auto& [start, cycles] : constrainedWalks) {
        SCOPED_TRACE("constrained, side " + std::to_string(start.side));
        EXPECT_GT(walkAsTheOwnSearch(start, cycles, true), cycles / 2);
    }
}

TEST(SpareBoards, ASpareNearItsParentUnderOneOfAnotherSideIsStillItsParent) {
    // Below the top spare, of another side, lies one of the parent's side:
    // the first is released, the second rewritten with what was told since
    // it was kept, both before and after the other was kept.
    SpareBoards spares;
    for (int k = 0; k < 2; ++k) {
        spares.copyOf(toSudoku(builtin9())).reset();
    }
    spares.keepPlain(withRaisedPrefix(completion9()).release());
    spares.popped(3);
    spares.keepPlain(withRaisedPrefix(completion4()).release());
    spares.popped(40);
    ASSERT_EQ(spares.size(), 2u);
    const std::unique_ptr<Sudoku> parent = withRaisedPrefix(withCell(completion9(), 0, 3, 0));
    std::unique_ptr<Sudoku> child(spares.takeNear(*parent));
    EXPECT_EQ(spares.size(), 0u);
    EXPECT_EQ(toGrid(*child), toGrid(*parent));
    EXPECT_TRUE(SudokuAccess::sameFields(*child, *parent));
}
