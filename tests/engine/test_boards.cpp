/*
 * Turns boards from text into plain grids and on into the engine's Sudoku, and back again, so that
 * tests can state and compare boards as nested vectors. The fixed boards are either parsed from
 * text or computed by formula, and each call builds a fresh copy. The strategy helpers map an
 * enumerator to a name, a solver or an iteration limit. To look at one search step, a grid goes
 * through toSudoku into expandOnce, which runs a probe's expandNode and hands the resulting tree
 * to drain, where the children become grids and the tree is freed.
 */
#include "test_boards.h"

#include <stdexcept>

Grid parseGrid(const std::string& text) {
    // One row is open from the start and each slash opens another, so slashes stand between rows.
    // Empty text leaves one row of no values and is refused below, as is a trailing slash. Tokens
    // are split at whitespace alone, so a slash needs a blank on both sides.
    Grid grid(1);
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "/") {
            grid.emplace_back();
        } else if (token == ".") {
            grid.back().push_back(0);
        } else {
            grid.back().push_back(static_cast<unsigned int>(std::stoul(token)));
        }
    }
    for (const auto& row : grid) {
        // Every row is held to the number of rows, which catches a missing value as well as a
        // missing slash.
        if (row.size() != grid.size()) {
            throw std::invalid_argument("grid is not square: " + text);
        }
    }
    return grid;
}

Grid emptyGrid(unsigned int side) {
    return Grid(side, std::vector<unsigned int>(side, 0));
}

// The grid is taken by value, so the caller's board stays as it was. Line and column count from 0
// and must lie inside the grid, because the indexing does not check them.
Grid withCell(Grid grid, unsigned int line, unsigned int column, unsigned int value) {
    grid[line][column] = value;
    return grid;
}

// The grid must be square: the number of lines serves as the column bound too.
Sudoku toSudoku(const Grid& grid) {
    Sudoku board(static_cast<unsigned int>(grid.size()));
    for (std::size_t i = 0; i < grid.size(); ++i) {
        for (std::size_t j = 0; j < grid.size(); ++j) {
            board(static_cast<int>(i), static_cast<int>(j)) = grid[i][j];
        }
    }
    return board;
}

Grid toGrid(const Sudoku& board) {
    const unsigned int n = board.getDimension();
    Grid grid = emptyGrid(n);
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            grid[i][j] = board.getTable().at(static_cast<int>(i), static_cast<int>(j));
        }
    }
    return grid;
}

unsigned int emptyCells(const Grid& grid) {
    unsigned int count = 0;
    for (const auto& row : grid) {
        for (unsigned int value : row) {
            count += value == 0 ? 1u : 0u;
        }
    }
    return count;
}

Grid builtin4() {
    return parseGrid(". 2 . 4 / 3 . 1 . / . 3 2 1 / . 1 . .");
}

Grid builtin9() {
    return parseGrid(". 9 . 8 1 . . 4 . / "
                     "8 . . 4 . 5 . . 6 / "
                     ". 2 . . . . 1 8 . / "
                     ". 8 . . . 3 . . 9 / "
                     ". . . . 6 . . 2 . / "
                     "3 . 7 . 5 2 . 1 . / "
                     ". . 9 . . . 4 3 . / "
                     ". . . . 3 . . 7 1 / "
                     "4 . 1 . . . 5 . .");
}

Grid completion4() {
    return parseGrid("1 2 3 4 / 3 4 1 2 / 4 3 2 1 / 2 1 4 3");
}

Grid completion9() {
    return parseGrid("5 9 6 8 1 7 2 4 3 / "
                     "8 1 3 4 2 5 7 9 6 / "
                     "7 2 4 3 9 6 1 8 5 / "
                     "1 8 2 7 4 3 6 5 9 / "
                     "9 4 5 1 6 8 3 2 7 / "
                     "3 6 7 9 5 2 8 1 4 / "
                     "6 7 9 5 8 1 4 3 2 / "
                     "2 5 8 6 3 4 9 7 1 / "
                     "4 3 1 2 7 9 5 6 8");
}

Grid benchBoard() {
    return withCell(builtin9(), 0, 0, 5);
}

Grid latin8() {
    // value - 1 = line XOR (column with its two low bits exchanged): the two
    // columns of a block then differ in bit 1 and its two lines in bit 0.
    Grid grid = emptyGrid(8);
    for (unsigned int i = 0; i < 8; ++i) {
        for (unsigned int j = 0; j < 8; ++j) {
            const unsigned int swapped = (j & 4u) | ((j & 1u) << 1) | ((j & 2u) >> 1);
            grid[i][j] = (i ^ swapped) + 1;
        }
    }
    return grid;
}

Grid side8Board() {
    Grid grid = emptyGrid(8);
    grid[0][0] = 1;
    grid[0][1] = 2;
    grid[1][0] = 3;
    grid[1][1] = 4;
    grid[0][2] = 3;
    return grid;
}

Grid latin5() {
    // Any 2 x 2 window holds four consecutive residues of 2i + j mod 5.
    Grid grid = emptyGrid(5);
    for (unsigned int i = 0; i < 5; ++i) {
        for (unsigned int j = 0; j < 5; ++j) {
            grid[i][j] = (2 * i + j) % 5 + 1;
        }
    }
    return grid;
}

const char* strategyName(Strategy strategy) {
    switch (strategy) {
    case Strategy::Blind:
        return "Blind";
    case Strategy::Constraint:
        return "Constraint";
    case Strategy::MostRestricted:
        return "MostRestricted";
    }
    return "?";
}

std::unique_ptr<Solver> makeSolver(Strategy strategy) {
    switch (strategy) {
    case Strategy::Blind:
        return std::make_unique<BlindSolver>();
    case Strategy::Constraint:
        return std::make_unique<RestrictionSatisfactionSolver>();
    case Strategy::MostRestricted:
        return std::make_unique<RestrictionSatisfactionSolverPlus>();
    }
    // Reached just for a value outside the enumerators; the caller then gets no solver.
    return nullptr;
}

unsigned int defaultLimit(Strategy strategy) {
    switch (strategy) {
    case Strategy::Blind:
        return 100000;
    case Strategy::Constraint:
        return 600;
    case Strategy::MostRestricted:
        return 1000;
    }
    return 0;
}

namespace {

// Takes over the tree and its boards. All children are copied into grids first, then each board is
// deleted, and the tree last, since it is still needed to reach them.
std::vector<Grid> drain(Solver::Tree* tree) {
    std::vector<Grid> children;
    for (unsigned int k = 0; k < tree->size(); ++k) {
        children.push_back(toGrid(*tree->at(k)));
    }
    for (unsigned int k = 0; k < tree->size(); ++k) {
        delete tree->at(k);
    }
    delete tree;
    return children;
}

} // namespace

// Each call makes its own probe, so nothing carries over from an earlier expansion. The probe
// stays alive until drain has copied the children and freed the tree.
std::vector<Grid> expandOnce(Strategy strategy, Sudoku& board) {
    switch (strategy) {
    case Strategy::Blind: {
        BlindProbe probe;
        return drain(probe.expandNode(&board));
    }
    case Strategy::Constraint: {
        ConstraintProbe probe;
        return drain(probe.expandNode(&board));
    }
    case Strategy::MostRestricted: {
        PlusProbe probe;
        return drain(probe.expandNode(&board));
    }
    }
    return {};
}
