// Whether a board is a valid solution of a puzzle, and the givens of a puzzle.
#include "solutioncheck.h"

unsigned int countGivens(const Sudoku& puzzle) {
    const unsigned int* cells = puzzle.cells();
    const unsigned int count = puzzle.getDimension() * puzzle.getDimension();
    unsigned int givens = 0;
    for (unsigned int k = 0; k < count; ++k) {
        givens += cells[k] != 0 ? 1 : 0;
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
        // check() tests repeats only (in one pass of masks on sides 4, 9
        // and 16), so the range is tested here.
        if (value < 1 || value > side) {
            return false;
        }
        if (given[k] != 0 && given[k] != value) {
            return false;
        }
    }
    return board.check();
}
