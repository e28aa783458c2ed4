// Side 9's own part of the logic grid that is data: what locked candidates clear on band words.
#ifndef QUADREL_SRC_LOGICGRID9_H
#define QUADREL_SRC_LOGICGRID9_H

#include <cstdint>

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

} // namespace logicgrid

#endif
