// The digit grid of side 9: each number's candidates as three bands of three lines, one lane
// of a 128-bit word per band, with singles found for whole units at once by bit tricks.
#ifndef QUADREL_SRC_DIGITGRID9_H
#define QUADREL_SRC_DIGITGRID9_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "boardunits.h"
#include "candidategrid.h"
#include "digitgridbase.h"
#include "sudoku.h"

namespace candidates {

namespace nine {

// Four lanes of 32 bits; lane b < 3 is band b (lines 3b..3b+2), lane 3 is
// always zero. Line i of a band is bits 10i..10i+8 of its lane, column c
// at bit 10i + c; bit 10i + 9 is a guard that stays zero in every set, so
// that adding or subtracting per line never carries into the next line.
typedef std::uint32_t Lanes __attribute__((vector_size(16)));

constexpr std::uint32_t kLineLows = 1u | 1u << 10 | 1u << 20;          // bit 0 of each line
constexpr std::uint32_t kGuards = kLineLows << 9;                      // the guard of each line
constexpr std::uint32_t kLines = 0x1FFu | 0x1FFu << 10 | 0x1FFu << 20; // every cell of a band
constexpr std::uint32_t kColumns = 0x1FFu;                             // line 0's cells
constexpr std::uint32_t kBlockLows = 1u | 1u << 3 | 1u << 6;           // block k's first column, 3k

inline Lanes bands(std::uint32_t x) {
    return Lanes{x, x, x, 0};
}

inline bool any(Lanes v) {
    std::uint64_t halves[2];
    std::memcpy(halves, &v, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// The other bands' lanes moved into each band's lane, lane 3 kept.
inline Lanes nextBand(Lanes v) {
    return __builtin_shufflevector(v, v, 1, 2, 0, 3);
}
inline Lanes bandAfterNext(Lanes v) {
    return __builtin_shufflevector(v, v, 2, 0, 1, 3);
}

// Which units of a set of cells hold none, one, or more of them: for
// lines at each line's guard bit, for columns at bits 0..8 of every band's
// lane, for blocks at the block's first column (0, 3, 6) of each lane.
struct Units {
    Lanes lineAny, lineMore;
    Lanes columnAny, columnMore;
    Lanes blockAny, blockMore;

    explicit Units(Lanes x) {
        const Lanes guards = bands(kGuards);
        const Lanes fill = bands(kLines);
        const Lanes lows = bands(kLineLows);
        // A line has a cell when adding 511 to it carries into its guard;
        // more than one when it still has one without its lowest.
        lineAny = (x + fill) & guards;
        const Lanes rest = x & ((x | guards) - lows);
        lineMore = (rest + fill) & guards;
        // The three lines of a band folded onto line 0, counting to two.
        const Lanes l1 = x >> 10;
        const Lanes l2 = x >> 20;
        const Lanes columns = bands(kColumns);
        const Lanes one = (x | l1 | l2) & columns;
        const Lanes more = ((x & l1) | ((x | l1) & l2)) & columns;
        // Three bands: the same sum over lanes, the result in every lane.
        const Lanes a1 = nextBand(one);
        const Lanes a2 = bandAfterNext(one);
        columnAny = one | a1 | a2;
        columnMore = more | nextBand(more) | bandAfterNext(more) | (one & a1) | ((one | a1) & a2);
        // Three columns of a band folded onto the block's first.
        const Lanes c1 = one >> 1;
        const Lanes c2 = one >> 2;
        const Lanes blockLows = bands(kBlockLows);
        blockAny = (one | c1 | c2) & blockLows;
        blockMore = (more | more >> 1 | more >> 2 | (one & c1) | ((one | c1) & c2)) & blockLows;
    }

    // Whether some unit has none.
    bool someEmpty() const {
        return any((lineAny ^ bands(kGuards)) | (columnAny ^ bands(kColumns)) |
                   (blockAny ^ bands(kBlockLows)));
    }
    // Whether some unit has more than one.
    bool someShared() const { return any(lineMore | columnMore | blockMore); }

    // The cells of the units flagged in `lines`, `columns`, `blocks`.
    static Lanes cellsOf(Lanes lines, Lanes columns, Lanes blocks) {
        const Lanes ofLines = lines - (lines >> 9);
        const Lanes block = blocks | blocks << 1 | blocks << 2;
        const Lanes down = columns | block;
        return ofLines | down | down << 10 | down << 20;
    }
    // The cells of the units with one or more.
    Lanes reached() const { return cellsOf(lineAny, columnAny, blockAny); }
    // The cells of the units with exactly one.
    Lanes alone() const {
        return cellsOf(lineAny & ~lineMore, columnAny & ~columnMore, blockAny & ~blockMore);
    }
};

// A cell's place: its band's lane and its bit there.
inline unsigned int laneOf(unsigned int cell) {
    return cell / 27;
}
inline unsigned int bitOf(unsigned int cell) {
    const unsigned int inBand = cell % 27;
    return 10 * (inBand / 9) + inBand % 9;
}
inline Lanes only(unsigned int cell) {
    Lanes v = {0, 0, 0, 0};
    v[laneOf(cell)] = 1u << bitOf(cell);
    return v;
}

// Per place (lane * 32 + bit): the cell, and the cell with its peers.
struct Tables {
    Lanes closed[96];
    unsigned char cellAt[96];
    unsigned char placeOf[81]; // by cell: lane * 32 + bit

    Tables() {
        const BoardUnits& units = BoardUnits::of(9);
        for (unsigned int cell = 0; cell < 81; ++cell) {
            const unsigned int at = 32 * laneOf(cell) + bitOf(cell);
            cellAt[at] = static_cast<unsigned char>(cell);
            placeOf[cell] = static_cast<unsigned char>(at);
            closed[at] = only(cell);
            const unsigned int* peers = units.peersOf(cell);
            for (unsigned int t = 0; t < units.peerCount(cell); ++t) {
                closed[at] |= only(peers[t]);
            }
        }
    }

    static const Tables& get() {
        static const Tables tables;
        return tables;
    }
};

} // namespace nine

// Side 9: the same rules, state and answers as DigitGrid<N>, in bands.
// Each number's candidates and the cells that hold it are four lanes; a
// placement is a few AND-NOTs of one lane set; a number's hidden singles
// and empty units come from one fold of its set over lines, columns and
// blocks; naked singles from counting every cell's candidates to two over
// the nine sets. A number is looked at for hidden singles only when its
// candidates changed since its last look.
template <> class DigitGrid<9> {
public:
    using Mask = NarrowMask;
    using Lanes = nine::Lanes;
    static constexpr unsigned int kCells = 81;

    static bool fits(const Sudoku& board) {
        if (board.getDimension() != 9) {
            return false;
        }
        const unsigned int* cells = board.cells();
        unsigned int all = 0;
        for (unsigned int cell = 0; cell < kCells; ++cell) {
            all |= cells[cell] > 9 ? 1u : 0u;
        }
        return all == 0;
    }

    // Loads a board that fits, every number's givens at once. False when a
    // number occurs twice in a unit.
    bool load(const Sudoku& board) {
        const unsigned int* cells = board.cells();
        const nine::Tables& t = nine::Tables::get();
        // The values narrowed to bytes and the cells that hold one, in
        // reading order (bit c % 64 of word c / 64), sixteen at a time.
        std::uint64_t given[2] = {0, 0};
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128();
        for (unsigned int c = 0; c < 80; c += 16) {
            const __m128i* from = reinterpret_cast<const __m128i*>(cells + c);
            const __m128i low = _mm_packs_epi32(_mm_loadu_si128(from), _mm_loadu_si128(from + 1));
            const __m128i high =
                _mm_packs_epi32(_mm_loadu_si128(from + 2), _mm_loadu_si128(from + 3));
            const __m128i bytes = _mm_packus_epi16(low, high);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(values + c), bytes);
            const unsigned int held =
                ~static_cast<unsigned int>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero))) &
                0xFFFFu;
            given[c / 64] |= static_cast<std::uint64_t>(held) << (c % 64);
        }
        values[80] = static_cast<unsigned char>(cells[80]);
        given[1] |= static_cast<std::uint64_t>(cells[80] != 0 ? 1u : 0u) << 16;
#else
        for (unsigned int c = 0; c < kCells; ++c) {
            values[c] = static_cast<unsigned char>(cells[c]);
            given[c / 64] |= static_cast<std::uint64_t>(cells[c] != 0 ? 1u : 0u) << (c % 64);
        }
#endif
        // The empty cells in bands: line i is bits 9i..9i+8 of the givens.
        const unsigned __int128 all = static_cast<unsigned __int128>(given[1]) << 64 | given[0];
        std::uint32_t byValue[10][4] = {};
        for (unsigned int band = 0; band < 3; ++band) {
            std::uint32_t lane = 0;
            for (unsigned int line = 0; line < 3; ++line) {
                lane |= static_cast<std::uint32_t>(all >> (27 * band + 9 * line) & 0x1FFu)
                        << (10 * line);
            }
            byValue[0][band] = lane ^ nine::kLines;
        }
        // Each given, a third of the cells or less, into its number's set.
        for (unsigned int w = 0; w < 2; ++w) {
            for (std::uint64_t rest = given[w]; rest != 0; rest &= rest - 1) {
                const unsigned int cell = 64 * w + static_cast<unsigned int>(__builtin_ctzll(rest));
                const unsigned int at = t.placeOf[cell];
                byValue[values[cell]][at >> 5] |= 1u << (at & 31u);
            }
        }
        std::memcpy(&empty, byValue[0], sizeof empty);
        bool shared = false;
        for (unsigned int d = 0; d < 9; ++d) {
            std::memcpy(&placed[d], byValue[d + 1], sizeof placed[d]);
            const nine::Units units(placed[d]);
            shared = shared || units.someShared();
            candidatesOf[d] = empty & ~units.reached();
        }
        dirty = kAllNumbers;
        return !shared;
    }

    unsigned int side() const {
        return 9;
    }
    unsigned int cellCount() const {
        return kCells;
    }
    unsigned int value(unsigned int cell) const {
        return values[cell];
    }
    bool complete() const {
        return !nine::any(empty);
    }

    // Takes the number d + 1 from the candidates of `cells`.
    void drop(unsigned int d, const CellBits<9>& cells) {
        Lanes gone = {0, 0, 0, 0};
        cells.forEach([&](unsigned int cell) { gone |= nine::only(cell); });
        if (nine::any(candidatesOf[d] & gone)) {
            candidatesOf[d] &= ~gone;
            dirty |= 1u << d;
        }
    }

    Mask candidates(unsigned int cell) const {
        const unsigned int lane = nine::laneOf(cell);
        const unsigned int bit = nine::bitOf(cell);
        Mask mask = Mask::none(9);
        for (unsigned int d = 0; d < 9; ++d) {
            if ((candidatesOf[d][lane] >> bit) & 1u) {
                mask.set(d + 1);
            }
        }
        return mask;
    }

    // Writes the number v (1..9, a candidate) into the empty cell.
    void place(unsigned int cell, unsigned int v) {
        const nine::Tables& t = nine::Tables::get();
        const Lanes x = nine::only(cell);
        for (unsigned int e = 0; e < 9; ++e) {
            if (nine::any(candidatesOf[e] & x)) {
                candidatesOf[e] &= ~x;
                dirty |= 1u << e;
            }
        }
        const unsigned int d = v - 1;
        candidatesOf[d] &= ~t.closed[32 * nine::laneOf(cell) + nine::bitOf(cell)];
        placed[d] |= x;
        empty &= ~x;
        values[cell] = static_cast<unsigned char>(v);
        dirty |= 1u << d;
    }

    // The empty cell with the fewest candidates, the first in reading order
    // among equals, and its candidates; false when no cell is empty.
    bool fewestCandidates(unsigned int* found, Mask* options) const {
        if (!nine::any(empty)) {
            return false;
        }
        // Counters that stop at four, then whole counts, bit-sliced.
        Lanes atLeast[4] = {};
        for (unsigned int d = 0; d < 9; ++d) {
            const Lanes x = candidatesOf[d];
            atLeast[3] |= atLeast[2] & x;
            atLeast[2] |= atLeast[1] & x;
            atLeast[1] |= atLeast[0] & x;
            atLeast[0] |= x;
        }
        for (unsigned int k = 0; k < 4; ++k) {
            if (firstOf((k == 0 ? empty : atLeast[k - 1]) & ~atLeast[k], found)) {
                *options = candidates(*found);
                return true;
            }
        }
        Lanes plane[4] = {};
        for (unsigned int d = 0; d < 9; ++d) {
            Lanes carry = candidatesOf[d];
            for (unsigned int p = 0; p < 4; ++p) {
                const Lanes next = plane[p] & carry;
                plane[p] ^= carry;
                carry = next;
            }
        }
        for (unsigned int k = 4; k <= 9; ++k) {
            Lanes cells = empty;
            for (unsigned int p = 0; p < 4; ++p) {
                cells &= (k >> p) & 1u ? plane[p] : ~plane[p];
            }
            if (firstOf(cells, found)) {
                *options = candidates(*found);
                return true;
            }
        }
        return false;
    }

    // Naked and hidden singles until neither applies; false on a
    // contradiction (an empty cell without candidates, or a number with no
    // place left in a unit that does not hold it).
    bool propagate() {
        const nine::Tables& t = nine::Tables::get();
        for (;;) {
            // Naked singles, as long as there are any: each cell's
            // candidates counted to two over the nine sets. A cell whose
            // one candidate is d leaves only d's set.
            for (;;) {
                Lanes once = {0, 0, 0, 0};
                Lanes twice = {0, 0, 0, 0};
                for (unsigned int d = 0; d < 9; ++d) {
                    twice |= once & candidatesOf[d];
                    once |= candidatesOf[d];
                }
                if (nine::any(empty & ~once)) {
                    return false;
                }
                const Lanes singles = once & ~twice;
                if (!nine::any(singles)) {
                    break;
                }
                for (unsigned int d = 0; d < 9; ++d) {
                    const Lanes cells = singles & candidatesOf[d];
                    if (nine::any(cells)) {
                        if (!settle(t, d, cells)) {
                            return false;
                        }
                        dirty |= 1u << d;
                    }
                }
            }
            // Hidden singles of each number whose candidates changed since
            // its last look. A cell filled here stays among the other
            // numbers' candidates until the end of the pass (`filled`), when
            // each number that had it drops it at once; till then they are
            // read without those cells.
            Lanes filled = {0, 0, 0, 0};
            bool placedAny = false;
            for (unsigned int look = dirty; look != 0; look &= look - 1) {
                const unsigned int d = static_cast<unsigned int>(__builtin_ctz(look));
                const Lanes own = candidatesOf[d] & ~filled;
                const nine::Units units(own | placed[d]);
                const Lanes cells = own & units.alone();
                if (units.someEmpty()) {
                    return false;
                }
                dirty &= ~(1u << d);
                if (!nine::any(cells)) {
                    continue;
                }
                candidatesOf[d] = own;
                if (!settle(t, d, cells)) {
                    return false;
                }
                // Its places lost by the singles are looked at next pass.
                dirty |= 1u << d;
                filled |= cells;
                placedAny = true;
            }
            if (placedAny) {
                for (unsigned int e = 0; e < 9; ++e) {
                    if (nine::any(candidatesOf[e] & filled)) {
                        candidatesOf[e] &= ~filled;
                        dirty |= 1u << e;
                    }
                }
            }
            if (!placedAny) {
                return true;
            }
        }
    }

    // The values widened to the board's words, sixteen cells at a time.
    bool holds(const Sudoku& board) const {
        return holdsNineCells(board, values);
    }
    void store(Sudoku& board) const {
        storeNineCells(board, values);
    }

private:
    static constexpr unsigned int kAllNumbers = 0x1FFu;

    // Writes d + 1 into each of `cells`, each a candidate of d, in turn;
    // false when one has lost d to an earlier one (it was the one place of
    // d in some unit, or d was its one candidate). Other numbers' sets are
    // the caller's.
    bool settle(const nine::Tables& t, unsigned int d, Lanes cells) {
        Lanes own = candidatesOf[d];
        for (unsigned int lane = 0; lane < 3; ++lane) {
            for (std::uint32_t rest = cells[lane]; rest != 0; rest &= rest - 1) {
                const unsigned int bit = static_cast<unsigned int>(__builtin_ctz(rest));
                if (((own[lane] >> bit) & 1u) == 0) {
                    return false;
                }
                const unsigned int at = 32 * lane + bit;
                own &= ~t.closed[at];
                values[t.cellAt[at]] = static_cast<unsigned char>(d + 1);
            }
        }
        candidatesOf[d] = own;
        placed[d] |= cells;
        empty &= ~cells;
        return true;
    }

    // The first cell of `cells` in reading order, if any.
    bool firstOf(Lanes cells, unsigned int* found) const {
        for (unsigned int lane = 0; lane < 3; ++lane) {
            if (cells[lane] != 0) {
                const unsigned int bit = static_cast<unsigned int>(__builtin_ctz(cells[lane]));
                *found = 27 * lane + 9 * (bit / 10) + bit % 10;
                return true;
            }
        }
        return false;
    }

    Lanes candidatesOf[9]; // by number - 1: the empty cells it may take
    Lanes placed[9];       // by number - 1: the cells that hold it
    Lanes empty;
    unsigned int dirty; // numbers whose candidates changed since their last look
    unsigned char values[kCells];
};

static_assert(alignof(DigitGrid<9>) <= alignof(std::max_align_t), "a grid in any block");

} // namespace candidates

#endif
