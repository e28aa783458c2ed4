// Whether a board is a valid solution of a puzzle, and the givens of a puzzle.
#include "solutioncheck.h"

#include <cstdint>

#include "boardunits.h"

unsigned int countGivens(const Sudoku& puzzle) {
    const Table<unsigned int>& cells = puzzle.getTable();
    const unsigned int side = puzzle.getDimension();
    unsigned int givens = 0;
    for (unsigned int i = 0; i < side; ++i) {
        for (unsigned int j = 0; j < side; ++j) {
            givens += cells.at(i, j) != 0 ? 1 : 0;
        }
    }
    return givens;
}

bool solvesPuzzle(const Sudoku& puzzle, const Sudoku& board) {
    const unsigned int side = puzzle.getDimension();
    if (board.getDimension() != side) {
        return false;
    }
    const unsigned int* given = puzzle.cells();
    const unsigned int* cells = board.cells();
    for (unsigned int k = 0; k < side * side; ++k) {
        const unsigned int value = cells[k];
        // check() tests repeats only, so the range is tested here.
        if (value < 1 || value > side) {
            return false;
        }
        if (given[k] != 0 && given[k] != value) {
            return false;
        }
    }
    if (side != 4 && side != 9 && side != 16) {
        return board.check();
    }
    // Every value is 1..side and every unit whole: no unit may repeat one,
    // which is check() on a full board, asked of each unit's mask.
    const BoardUnits& units = BoardUnits::of(side);
    for (unsigned int u = 0; u < units.unitCount(); ++u) {
        const unsigned int* members = units.cellsOf(u);
        std::uint32_t seen = 0;
        for (unsigned int t = 0, size = units.sizeOf(u); t < size; ++t) {
            const std::uint32_t bit = std::uint32_t(1) << cells[members[t]];
            if ((seen & bit) != 0) {
                return false;
            }
            seen |= bit;
        }
    }
    return true;
}
