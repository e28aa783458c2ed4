// The board: construction, copying, the rule tests and the text form.
#include "sudoku.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "boardunits.h"
#include "cellscan.h"
#include "helper.h"

namespace {

struct Given {
    int line;
    int column;
    unsigned int value;
};

const Given kNineByNine[] = {
    {0, 1, 9}, {0, 3, 8}, {0, 4, 1}, {0, 7, 4}, {1, 0, 8}, {1, 3, 4}, {1, 5, 5}, {1, 8, 6},
    {2, 1, 2}, {2, 6, 1}, {2, 7, 8}, {3, 1, 8}, {3, 5, 3}, {3, 8, 9}, {4, 4, 6}, {4, 7, 2},
    {5, 0, 3}, {5, 2, 7}, {5, 4, 5}, {5, 5, 2}, {5, 7, 1}, {6, 2, 9}, {6, 6, 4}, {6, 7, 3},
    {7, 4, 3}, {7, 7, 7}, {7, 8, 1}, {8, 0, 4}, {8, 2, 1}, {8, 6, 5},
};

const Given kFourByFour[] = {
    {0, 1, 2}, {0, 3, 4}, {1, 0, 3}, {1, 2, 1}, {2, 1, 3}, {2, 2, 2}, {2, 3, 1}, {3, 1, 1},
};

// Values below this fit one bit each of a 64-bit mask; the tests fall back to
// pairwise comparison when a larger value is met.
constexpr unsigned int kMaskValues = 64;

enum class Verdict { Pass, Fail, Large };

// Adds the cells run[0], run[step], ... (count of them) to the mask `seen`:
// Fail at a number met twice (or, for the complete test, at an empty cell),
// Large at a value too large for the mask, before the answer is known.
template <bool Complete>
Verdict maskRun(const unsigned int* run, std::size_t step, unsigned int count,
                std::uint64_t& seen) {
    for (unsigned int k = 0; k < count; ++k) {
        const unsigned int v = run[k * step];
        if (Complete && v == 0) {
            return Verdict::Fail;
        }
        if (v >= kMaskValues) {
            return Verdict::Large;
        }
        const std::uint64_t bit = std::uint64_t{1} << v;
        if (v != 0 && (seen & bit)) {
            return Verdict::Fail;
        }
        seen |= bit;
    }
    return Verdict::Pass;
}

// The general forms, exact for any value: the pairwise comparisons.
bool completeRunPairwise(const unsigned int* run, std::size_t step, unsigned int count) {
    for (unsigned int j = 0; j < count; ++j) {
        for (unsigned int l = j + 1; l < count; ++l) {
            const unsigned int first = run[j * step];
            const unsigned int second = run[l * step];
            if (first == second || first == 0 || second == 0) {
                return false;
            }
        }
    }
    return true;
}

bool partialRunPairwise(const unsigned int* run, std::size_t step, unsigned int count) {
    for (unsigned int j = 0; j < count; ++j) {
        const unsigned int value = run[j * step];
        if (value == 0) {
            continue;
        }
        for (unsigned int a = j + 1; a < count; ++a) {
            if (run[a * step] == value) {
                return false;
            }
        }
    }
    return true;
}

// A line or a column passes the complete test: with a single cell there is
// no pair to compare, so even an empty one passes.
inline bool completeLine(const unsigned int* run, std::size_t step, unsigned int count) {
    if (count < 2) {
        return true;
    }
    std::uint64_t seen = 0;
    const Verdict v = maskRun<true>(run, step, count, seen);
    return v == Verdict::Large ? completeRunPairwise(run, step, count) : v == Verdict::Pass;
}

bool partialLine(const unsigned int* run, std::size_t step, unsigned int count) {
    std::uint64_t seen = 0;
    const Verdict v = maskRun<false>(run, step, count, seen);
    return v == Verdict::Large ? partialRunPairwise(run, step, count) : v == Verdict::Pass;
}

// Block tests over a block of a board of side n; the cells are visited line
// by line. The complete test fails on an empty cell even in a block of one
// cell.
template <bool Complete>
bool block(const unsigned int* cells, unsigned int n, const BoardUnits::Rect& rect) {
    const unsigned int top = rect.top, bottom = rect.bottom, left = rect.left, right = rect.right;
    std::uint64_t seen = 0;
    for (unsigned int i = top; i < bottom; ++i) {
        const Verdict v = maskRun<Complete>(cells + static_cast<std::size_t>(i) * n + left, 1,
                                            right - left, seen);
        if (v == Verdict::Fail) {
            return false;
        }
        if (v == Verdict::Large) {
            std::vector<unsigned int> content;
            for (unsigned int a = top; a < bottom; ++a) {
                for (unsigned int b = left; b < right; ++b) {
                    content.push_back(cells[static_cast<std::size_t>(a) * n + b]);
                }
            }
            if (!Complete) {
                return partialRunPairwise(content.data(), 1,
                                          static_cast<unsigned int>(content.size()));
            }
            return std::find(content.begin(), content.end(), 0u) == content.end() &&
                   isDistinctVector(content);
        }
    }
    return true;
}

// The complete test of a whole board whose blocks of C x C cells tile its
// side N: one mask of the values met per line, per column and per block, with
// fixed strides. A unit passes when its mask holds N numbers, as N cells of
// which none is empty and no two are equal do. Large: a value too large for
// the mask was met before the answer was known, and the pairwise tests decide.
// The inner loops are unrolled on request: -O2 leaves them rolled, at
// more than twice the time.
template <unsigned int N, unsigned int C> Verdict wholeTiled(const unsigned int* cells) {
    static_assert(C * C == N && N < kMaskValues, "the blocks of the side tile the board");
    constexpr std::uint64_t numbers = ~std::uint64_t{1};
    // The mask of a unit holding 1..N, the common passing case, spares the count.
    constexpr std::uint64_t oneToN = ((std::uint64_t{1} << N) - 1) << 1;
    const auto holdsN = [](std::uint64_t seen) {
        seen &= numbers;
        return seen == oneToN || __builtin_popcountll(seen) == static_cast<int>(N);
    };
    const auto bit = [](unsigned int v) { return std::uint64_t{1} << (v & (kMaskValues - 1)); };
    // Lines first: a board of a blind search mostly fails there. Every value
    // is met here, so the later passes know that all of them fit the mask.
    for (unsigned int i = 0; i < N; ++i) {
        const unsigned int* row = cells + i * N;
        std::uint64_t seen = 0;
        unsigned int all = 0;
#pragma GCC unroll 16
        for (unsigned int j = 0; j < N; ++j) {
            all |= row[j];
            seen |= bit(row[j]);
        }
        if (all >= kMaskValues) {
            return Verdict::Large;
        }
        if (!holdsN(seen)) {
            return Verdict::Fail;
        }
    }
    for (unsigned int j = 0; j < N; ++j) {
        std::uint64_t seen = 0;
#pragma GCC unroll 16
        for (unsigned int i = 0; i < N; ++i) {
            seen |= bit(cells[i * N + j]);
        }
        if (!holdsN(seen)) {
            return Verdict::Fail;
        }
    }
    for (unsigned int top = 0; top < N; top += C) {
        for (unsigned int left = 0; left < N; left += C) {
            const unsigned int* corner = cells + top * N + left;
            std::uint64_t seen = 0;
#pragma GCC unroll 4
            for (unsigned int i = 0; i < C; ++i) {
#pragma GCC unroll 4
                for (unsigned int j = 0; j < C; ++j) {
                    seen |= bit(corner[i * N + j]);
                }
            }
            if (!holdsN(seen)) {
                return Verdict::Fail;
            }
        }
    }
    return Verdict::Pass;
}

// wholeTiled for the sides with a fixed form; Large for any other board.
Verdict wholeFixedSide(const unsigned int* cells, unsigned int n, unsigned int cellSize) {
    if (n == 9 && cellSize == 3) {
        return wholeTiled<9, 3>(cells);
    }
    if (n == 16 && cellSize == 4) {
        return wholeTiled<16, 4>(cells);
    }
    if (n == 4 && cellSize == 2) {
        return wholeTiled<4, 2>(cells);
    }
    return Verdict::Large;
}

} // namespace

Sudoku::Sudoku(unsigned int dimension)
    : table(dimension), cellSize(BoardUnits::blockSideOf(dimension)), filledPrefix(0) {
    blank();
}

Sudoku::~Sudoku() = default;

void Sudoku::blank() {
    const std::size_t n = table.getDimension();
    std::fill_n(table.data(), n * n, 0u);
    filledPrefix = 0;
}

void Sudoku::generateGame() {
    blank();
    if (getDimension() == 9) {
        for (const Given& g : kNineByNine) {
            table[g.line][g.column] = g.value;
        }
    }
    if (getDimension() == 4) {
        for (const Given& g : kFourByFour) {
            table[g.line][g.column] = g.value;
        }
    }
}

bool Sudoku::checkWhole() const {
    const Verdict fixed = wholeFixedSide(cells(), getDimension(), cellSize);
    if (fixed != Verdict::Large) {
        return fixed == Verdict::Pass;
    }
    // An empty cell fails its line (or, on side 1, its block), so a board
    // with one fails here at once.
    const std::size_t count = static_cast<std::size_t>(getDimension()) * getDimension();
    if (filledPrefix < count &&
        firstZero(cells() + filledPrefix, count - filledPrefix) < count - filledPrefix) {
        return false;
    }
    return checkAllLines() && checkAllColumns() && checkAllCells();
}

bool Sudoku::checkAllLines() const {
    for (unsigned int i = 0; i < getDimension(); ++i) {
        if (!checkLine(i)) {
            return false;
        }
    }
    return true;
}

bool Sudoku::checkAllColumns() const {
    for (unsigned int j = 0; j < getDimension(); ++j) {
        if (!checkColumn(j)) {
            return false;
        }
    }
    return true;
}

bool Sudoku::checkAllCells() const {
    const unsigned int n = getDimension();
    for (unsigned int a = 0; a < n; a += cellSize) {
        for (unsigned int l = 0; l < n; l += cellSize) {
            if (!checkCell(a, l)) {
                return false;
            }
        }
    }
    return true;
}

bool Sudoku::checkLine(int line) const {
    const unsigned int n = getDimension();
    return completeLine(cells() + static_cast<std::size_t>(line) * n, 1, n);
}

bool Sudoku::checkColumn(int column) const {
    const unsigned int n = getDimension();
    return completeLine(cells() + column, n, n);
}

bool Sudoku::checkCell(int line, int column) const {
    const unsigned int n = getDimension();
    // A block cut off by the edge of the board holds only the cells inside it.
    return block<true>(cells(), n,
                       BoardUnits::blockFrom(n, cellSize, static_cast<unsigned int>(line),
                                             static_cast<unsigned int>(column)));
}

bool Sudoku::checkNumbersLine(int line) const {
    const unsigned int n = getDimension();
    return partialLine(cells() + static_cast<std::size_t>(line) * n, 1, n);
}

bool Sudoku::checkNumbersColumn(int column) const {
    const unsigned int n = getDimension();
    return partialLine(cells() + column, n, n);
}

bool Sudoku::checkNumbersCell(int line, int column) const {
    const unsigned int n = getDimension();
    return block<false>(cells(), n,
                        BoardUnits::blockAround(n, cellSize, static_cast<unsigned int>(line),
                                                static_cast<unsigned int>(column)));
}

unsigned int Sudoku::getErrorLine() const {
    for (unsigned int i = 0; i < getDimension(); ++i) {
        if (!checkLine(i)) {
            return i;
        }
    }
    return 0;
}

unsigned int Sudoku::getErrorColumn() const {
    for (unsigned int j = 0; j < getDimension(); ++j) {
        if (!checkColumn(j)) {
            return j;
        }
    }
    return 0;
}

std::ostream& operator<<(std::ostream& out, Sudoku& sudoku) {
    const unsigned int n = sudoku.getDimension();
    const unsigned int cellSize = sudoku.getCellSize();
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            const unsigned int value = sudoku(i, j);
            if (value == 0) {
                out << 'x';
            } else {
                out << value;
            }
            out << "  ";
            if ((j + 1) % cellSize == 0) {
                out << '\t';
            }
        }
        out << std::endl;
        if ((i + 1) % cellSize == 0) {
            out << std::endl;
        }
    }
    return out;
}
