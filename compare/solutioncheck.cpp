// Whether a board is a valid solution of a puzzle, and the givens of a puzzle.
#include "solutioncheck.h"

#include <cstdint>

unsigned int countGivens(const Sudoku& puzzle) {
    const unsigned int* cells = puzzle.cells();
    const unsigned int count = puzzle.getDimension() * puzzle.getDimension();
    unsigned int givens = 0;
    for (unsigned int k = 0; k < count; ++k) {
        givens += cells[k] != 0 ? 1 : 0;
    }
    return givens;
}

namespace {

// Side N = B * B: one pass over the cells takes the range, the givens and a
// mask of numbers per line, column and block. A unit of N cells, each
// 1..N, repeats none exactly when its mask is whole.
template <unsigned int B> bool solvesSquare(const unsigned int* given, const unsigned int* cells) {
    constexpr unsigned int N = B * B;
    constexpr std::uint32_t kWhole = ((std::uint32_t(1) << N) - 1) << 1;
    std::uint32_t lines[N] = {};
    std::uint32_t columns[N] = {};
    std::uint32_t blocks[N] = {};
    for (unsigned int i = 0; i < N; ++i) {
        std::uint32_t* band = blocks + i / B * B;
        for (unsigned int j = 0; j < N; ++j) {
            const unsigned int k = i * N + j;
            const unsigned int value = cells[k];
            if (value < 1 || value > N || (given[k] != 0 && given[k] != value)) {
                return false;
            }
            const std::uint32_t bit = std::uint32_t(1) << value;
            lines[i] |= bit;
            columns[j] |= bit;
            band[j / B] |= bit;
        }
    }
    std::uint32_t all = kWhole;
    for (unsigned int u = 0; u < N; ++u) {
        all &= lines[u] & columns[u] & blocks[u];
    }
    return all == kWhole;
}

} // namespace

bool solvesPuzzle(const Sudoku& puzzle, const Sudoku& board) {
    const unsigned int side = puzzle.getDimension();
    if (board.getDimension() != side) {
        return false;
    }
    const unsigned int* given = puzzle.cells();
    const unsigned int* cells = board.cells();
    switch (side) {
    case 4:
        return solvesSquare<2>(given, cells);
    case 9:
        return solvesSquare<3>(given, cells);
    case 16:
        return solvesSquare<4>(given, cells);
    default:
        break;
    }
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
    return board.check();
}
