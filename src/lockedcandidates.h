// Locked candidates on the digit grid of side 16, and the solution counter's settle step built on
// them.
#ifndef QUADREL_SRC_LOCKEDCANDIDATES_H
#define QUADREL_SRC_LOCKEDCANDIDATES_H

#include <cstdint>
#include <type_traits>

#include "digitgrid.h"

namespace candidates {

// Locked candidates, the counter's rule beyond singles: when a number's
// places in a block all lie in one line or column, that line or column
// has no other place for it; when its places in a line or column all lie
// in one block, that block has no other place for it. Each takes away
// candidates no completion uses, so counts stay exact while trees shrink.
// strengthen(grid) takes away what the rule finds in one look at every
// number, reading the places as they were at its start; true when it took
// any. Only side 16 has it: on sides 4 and 9 its look costs more than the
// nodes it saves, and the general grid keeps to singles.
//
// Each word of a number's places is a band of four lines of
// sixteen cells, the four blocks of the band four columns wide in it, so
// a block, a line, and a column within a band are all masks of one word.
inline bool strengthen(DigitGrid<16>& grid) {
    static_assert(CellBits<16>::kWords == 4, "four bands of four lines");
    constexpr std::uint64_t kLine = 0xFFFFull;                 // line 0 of a band
    constexpr std::uint64_t kBlock = 0x000F000F000F000Full;    // block 0 of a band
    constexpr std::uint64_t kColumn = 0x0001000100010001ull;   // column 0 of a band
    constexpr std::uint64_t kLaneLows = 0x0001000100010001ull; // bit 0 of each line
    constexpr std::uint64_t kNibbleLows = 0x1111ull;           // bit 0 of each block's columns
    bool took = false;
    for (unsigned int d = 0; d < 16; ++d) {
        const CellBits<16>& places = grid.placesOf(d);
        std::uint64_t gone[4] = {0, 0, 0, 0};
        // The columns of each band that hold a place: line bits folded.
        unsigned int columns[4];
        for (unsigned int w = 0; w < 4; ++w) {
            const std::uint64_t x = places.w[w];
            columns[w] = static_cast<unsigned int>((x | x >> 16 | x >> 32 | x >> 48) & kLine);
        }
        for (unsigned int w = 0; w < 4; ++w) {
            const std::uint64_t x = places.w[w];
            if (x == 0) {
                continue;
            }
            for (unsigned int g = 0; g < 4; ++g) {
                const std::uint64_t inBlock = x & (kBlock << (4 * g));
                if (inBlock == 0) {
                    continue;
                }
                // Which lines of the block hold a place: one flag per line.
                const std::uint64_t r = inBlock >> (4 * g);
                const std::uint64_t lines = (r | r >> 1 | r >> 2 | r >> 3) & kLaneLows;
                if ((lines & (lines - 1)) == 0) {
                    const unsigned int k = static_cast<unsigned int>(__builtin_ctzll(lines)) / 16;
                    gone[w] |= (kLine << (16 * k)) & ~(kBlock << (4 * g));
                }
                const unsigned int blockCols = static_cast<unsigned int>(
                    ((inBlock | inBlock >> 16 | inBlock >> 32 | inBlock >> 48) >> (4 * g)) & 0xFu);
                if ((blockCols & (blockCols - 1)) == 0) {
                    const unsigned int c =
                        4 * g + static_cast<unsigned int>(__builtin_ctz(blockCols));
                    for (unsigned int v = 0; v < 4; ++v) {
                        if (v != w) {
                            gone[v] |= kColumn << c;
                        }
                    }
                }
            }
            for (unsigned int k = 0; k < 4; ++k) {
                const unsigned int line = static_cast<unsigned int>((x >> (16 * k)) & kLine);
                if (line == 0) {
                    continue;
                }
                // Which blocks of the line hold a place: one flag per block.
                const unsigned int blocks =
                    (line | line >> 1 | line >> 2 | line >> 3) & kNibbleLows;
                if ((blocks & (blocks - 1)) == 0) {
                    const unsigned int g = static_cast<unsigned int>(__builtin_ctz(blocks)) / 4;
                    gone[w] |= (kBlock << (4 * g)) & ~(kLine << (16 * k));
                }
            }
        }
        // A column whose places lie in one band: the rest of its block there.
        for (unsigned int w = 0; w < 4; ++w) {
            unsigned int only = columns[w];
            for (unsigned int v = 0; v < 4; ++v) {
                if (v != w) {
                    only &= ~columns[v];
                }
            }
            for (; only != 0; only &= only - 1) {
                const unsigned int c = static_cast<unsigned int>(__builtin_ctz(only));
                gone[w] |= (kBlock << (4 * (c / 4))) & ~(kColumn << c);
            }
        }
        CellBits<16> lost;
        std::uint64_t anyLost = 0;
        for (unsigned int w = 0; w < 4; ++w) {
            lost.w[w] = gone[w];
            anyLost |= places.w[w] & gone[w];
        }
        if (anyLost != 0) {
            grid.drop(d, lost);
            took = true;
        }
    }
    return took;
}

// The counter's settle step, for its policy on BranchSearch: singles, then
// locked candidates while they take any; false on a contradiction.
// Other grids have singles alone.
template <class Grid> bool settleLocked(Grid& grid) {
    if (!grid.propagate()) {
        return false;
    }
    if constexpr (std::is_same<Grid, DigitGrid<16>>::value) {
        while (!grid.complete() && strengthen(grid)) {
            if (!grid.propagate()) {
                return false;
            }
        }
    }
    return true;
}

} // namespace candidates

#endif
