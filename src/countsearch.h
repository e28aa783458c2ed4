// The solution counter's own search: singles and locked candidates, then a branch on the cell
// of fewest candidates.
#ifndef QUADREL_SRC_COUNTSEARCH_H
#define QUADREL_SRC_COUNTSEARCH_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "candidategrid.h"
#include "digitgrid.h"
#include "sudoku.h"

namespace candidates {

// How a propagated, incomplete grid splits into children that share no
// completion and miss none: the candidates of its cell of fewest
// candidates, the first in reading order among equals.
struct Split {
    unsigned int cell = 0;
    std::vector<unsigned int> values;
};

template <class Grid> void chooseSplit(const Grid& grid, Split& split) {
    typename Grid::Mask options = Grid::Mask::none(grid.side());
    grid.fewestCandidates(&split.cell, &options);
    split.values.clear();
    options.forEach([&](unsigned int v) { split.values.push_back(v); });
}

// Locked candidates, the counter's rule beyond singles: when a number's
// places in a block all lie in one line or column, that line or column
// has no other place for it; when its places in a line or column all lie
// in one block, that block has no other place for it. Each takes away
// candidates no completion uses, so counts stay exact while trees shrink.
// strengthen(grid) takes away what the rule finds in one look at every
// number, reading the places as they were at its start; true when it took
// any. Only side 16 has it: on sides 4 and 9 its look costs more than the
// nodes it saves, and the general grid keeps to singles.
template <class Grid> bool strengthen(Grid&) {
    return false;
}

// Side 16: each word of a number's places is a band of four lines of
// sixteen cells, the four blocks of the band four columns wide in it, so
// a block, a line, and a column within a band are all masks of one word.
template <> inline bool strengthen(DigitGrid<16>& grid) {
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

// Depth-first count over propagated grids. Each level keeps its grid and its
// split; the last way of a split is taken in the level's own grid, so a
// chain of last ways copies nothing. A level, once made, serves every later
// search on the thread.
//
// The policy: `enter()` on every node, false ends the search; `solved()`
// on every complete grid, true ends the search; `proceed()` before every
// way but the first, false ends the search.
template <class Grid> class CountSearch {
public:
    // Loads the root: false when a number repeats in a unit.
    bool load(const Sudoku& board) {
        if (levels.empty()) {
            levels.emplace_back();
        }
        return levels[0].grid.load(board);
    }

    // The loaded root, for a caller that narrows it before run().
    Grid& root() { return levels[0].grid; }

    // Propagates the loaded root and counts below it.
    template <class Policy> void run(Policy& policy) {
        if (settle(levels[0].grid)) {
            descend(0, policy);
        }
    }

private:
    // True when the search ends.
    template <class Policy> bool descend(std::size_t depth, Policy& policy) {
        // Each turn is one node at this depth: the first, then the last way
        // of the node before, propagated in place.
        for (;;) {
            if (!policy.enter()) {
                return true;
            }
            if (levels[depth].grid.complete()) {
                return policy.solved();
            }
            if (levels.size() == depth + 1) {
                levels.emplace_back();
            }
            // A child's search may grow `levels` and so move its entries:
            // they are reached by index after every child.
            chooseSplit(levels[depth].grid, levels[depth].split);
            const std::size_t ways = levels[depth].split.values.size();
            if (ways == 0) {
                return false; // propagation leaves none such; kept safe all the same
            }
            for (std::size_t t = 0; t + 1 < ways; ++t) {
                if (t != 0 && !policy.proceed()) {
                    return true;
                }
                Grid& next = levels[depth + 1].grid;
                next = levels[depth].grid;
                take(next, levels[depth].split, t);
                if (settle(next) && descend(depth + 1, policy)) {
                    return true;
                }
            }
            if (ways > 1 && !policy.proceed()) {
                return true;
            }
            Level& level = levels[depth];
            take(level.grid, level.split, ways - 1);
            if (!settle(level.grid)) {
                return false;
            }
        }
    }

    // Singles, then locked candidates while they take any; false on a
    // contradiction.
    static bool settle(Grid& grid) {
        if (!grid.propagate()) {
            return false;
        }
        while (!grid.complete() && strengthen(grid)) {
            if (!grid.propagate()) {
                return false;
            }
        }
        return true;
    }

    static void take(Grid& grid, const Split& split, std::size_t way) {
        grid.place(split.cell, split.values[way]);
    }

    struct Level {
        Grid grid;
        Split split;
    };
    std::vector<Level> levels;
};

} // namespace candidates

#endif
