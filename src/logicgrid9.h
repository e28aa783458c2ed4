// Side 9's own parts of the logic grid: the tables of its locked candidates on band words, and
// its cells written to and compared with a board sixteen at a time.
#ifndef QUADREL_SRC_LOGICGRID9_H
#define QUADREL_SRC_LOGICGRID9_H

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "access.h"
#include "digitgridbase.h"
#include "sudoku.h"

namespace logicgrid {

// What locked candidates clear, by the 3 x 3 matrix of a band's
// segments (bit 3i + k: line i of the band holds the number in block k)
// or of a stack's (bit 3b + j: column j of the stack holds it in band b).
struct LockedTables9 {
    unsigned char segments[512];  // a line's nine cells to its three segments
    std::uint16_t byLines[512];   // bit 3i + k: segment (i, k) to clear
    std::uint16_t byColumns[512]; // bit 3b + j: segment (j, b) to clear
    std::uint32_t lineCells[512]; // the band's cells of a set of segments
    std::uint32_t columnCells[8]; // a band's cells of columns 0..2

    // Line i's segments of block k (bit 3i + k) confined to one block,
    // or a block's confined to one line, clear the rest of the line or
    // of the block.
    static constexpr std::uint16_t clearing(unsigned int m) {
        unsigned int clear = 0;
        for (unsigned int k = 0; k < 3; ++k) {
            const unsigned int inBlock =
                (m >> k & 1u) | (m >> (3 + k) & 1u) << 1 | (m >> (6 + k) & 1u) << 2;
            for (unsigned int i = 0; i < 3; ++i) {
                if (inBlock == 1u << i) {
                    clear |= m & (7u << (3 * i)) & ~(1u << (3 * i + k)); // pointing
                }
            }
        }
        for (unsigned int i = 0; i < 3; ++i) {
            const unsigned int inLine = m >> (3 * i) & 7u;
            for (unsigned int k = 0; k < 3; ++k) {
                if (inLine == 1u << k) {
                    clear |= m & (0x49u << k) & ~(1u << (3 * i + k)); // claiming
                }
            }
        }
        return static_cast<std::uint16_t>(clear);
    }
    static constexpr unsigned int transposed(unsigned int m) {
        unsigned int t = 0;
        for (unsigned int i = 0; i < 3; ++i) {
            for (unsigned int k = 0; k < 3; ++k) {
                t |= (m >> (3 * i + k) & 1u) << (3 * k + i);
            }
        }
        return t;
    }
    constexpr LockedTables9() : segments(), byLines(), byColumns(), lineCells(), columnCells() {
        for (unsigned int m = 0; m < 512; ++m) {
            segments[m] = static_cast<unsigned char>((m & 7u ? 1u : 0u) | (m & 070u ? 2u : 0u) |
                                                     (m & 0700u ? 4u : 0u));
            byLines[m] = clearing(m);
            byColumns[m] = static_cast<std::uint16_t>(transposed(clearing(transposed(m))));
            for (unsigned int seg = 0; seg < 9; ++seg) {
                if (m >> seg & 1u) {
                    lineCells[m] |= 7u << (9 * (seg / 3) + 3 * (seg % 3));
                }
            }
        }
        for (unsigned int j = 0; j < 8; ++j) {
            for (unsigned int c = 0; c < 3; ++c) {
                if (j >> c & 1u) {
                    columnCells[j] |= (1u | 1u << 9 | 1u << 18) << c;
                }
            }
        }
    }
};
inline constexpr LockedTables9 kLocked9{};

namespace nine {

#ifdef __SSE2__
// f(c, words): the values of cells c..c + 15 (c = 0, 16, .., 64) as four
// vectors of four words each; cell 80 is the caller's.
template <class F> inline void widened(const unsigned char* values, F f) {
    const __m128i zero = _mm_setzero_si128();
    for (unsigned int c = 0; c < 80; c += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + c));
        const __m128i low = _mm_unpacklo_epi8(bytes, zero);
        const __m128i high = _mm_unpackhi_epi8(bytes, zero);
        const __m128i words[4] = {_mm_unpacklo_epi16(low, zero), _mm_unpackhi_epi16(low, zero),
                                  _mm_unpacklo_epi16(high, zero), _mm_unpackhi_epi16(high, zero)};
        f(c, words);
    }
}

// Whether `board`, of side 9, holds exactly the 81 values: widened to
// words sixteen at a time, as a child is made and popped for every branch.
inline bool holdsCells(const Sudoku& board, const unsigned char* values) {
    const unsigned int* cells = board.cells();
    __m128i differ = _mm_setzero_si128();
    widened(values, [&](unsigned int c, const __m128i(&words)[4]) {
        const __m128i* at = reinterpret_cast<const __m128i*>(cells + c);
        for (unsigned int q = 0; q < 4; ++q) {
            differ = _mm_or_si128(differ, _mm_xor_si128(words[q], _mm_loadu_si128(at + q)));
        }
    });
    const __m128i zero = _mm_setzero_si128();
    return _mm_movemask_epi8(_mm_cmpeq_epi32(differ, zero)) == 0xFFFF && cells[80] == values[80];
}

// Writes the 81 values into `board`, a board of side 9.
inline void storeCells(Sudoku& board, const unsigned char* values) {
    unsigned int* cells = SudokuAccess::cellsForWriting(board);
    widened(values, [&](unsigned int c, const __m128i(&words)[4]) {
        __m128i* at = reinterpret_cast<__m128i*>(cells + c);
        for (unsigned int q = 0; q < 4; ++q) {
            _mm_storeu_si128(at + q, words[q]);
        }
    });
    cells[80] = values[80];
}
#else
inline bool holdsCells(const Sudoku& board, const unsigned char* values) {
    return candidates::holdsCells<9>(board, values);
}
inline void storeCells(Sudoku& board, const unsigned char* values) {
    candidates::storeCells<9>(board, values);
}
#endif

} // namespace nine

} // namespace logicgrid

#endif
