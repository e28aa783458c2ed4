// Cells of a board whose number repeats in their line, column or block.
#include "conflicts.h"

#include "boardunits.h"

std::vector<bool> conflictingCells(const Sudoku& board) {
    const unsigned int side = board.getDimension();
    const BoardUnits& units = BoardUnits::of(side);
    const unsigned int* cells = board.cells();
    std::vector<bool> flags(static_cast<std::size_t>(side) * side, false);
    // Flags every cell of a line, column or block (cut off at the edge where
    // blocks do not tile the board) whose number occurs there more than once.
    for (unsigned int u = 0; u < units.unitCount(); ++u) {
        const unsigned int* group = units.cellsOf(u);
        const unsigned int size = units.sizeOf(u);
        for (unsigned int a = 0; a < size; ++a) {
            const unsigned int value = cells[group[a]];
            if (value == 0) {
                continue;
            }
            for (unsigned int b = a + 1; b < size; ++b) {
                if (cells[group[b]] == value) {
                    flags[group[a]] = true;
                    flags[group[b]] = true;
                }
            }
        }
    }
    return flags;
}
