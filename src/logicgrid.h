// The logic strategy's own fixed point of every technique on digit-major bitsets, sides 4, 9, 16.
#ifndef QUADREL_SRC_LOGICGRID_H
#define QUADREL_SRC_LOGICGRID_H

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "access.h"
#include "boardunits.h"
#include "digitgrid.h"
#include "logicboard.h"
#include "logicgrid9.h"
#include "sudoku.h"

namespace logicgrid {

// Bit counting on the small masks of these sides (at most 16 bits); without
// a popcount instruction the builtin is a library call, and two lookups in
// a table of a byte's counts take fewer steps than counting in place.
template <unsigned int Size> struct BitCounts {
    unsigned char of[Size];
    constexpr BitCounts() : of() {
        for (unsigned int b = 1; b < Size; ++b) {
            of[b] = static_cast<unsigned char>(of[b >> 1] + (b & 1u));
        }
    }
};
inline constexpr BitCounts<256> kByteCounts{};
inline unsigned int count16(std::uint32_t m) {
    return kByteCounts.of[m & 0xffu] + kByteCounts.of[(m >> 8) & 0xffu];
}
// Masks of at most nine bits (sides 4 and 9) in one lookup.
inline constexpr BitCounts<512> kNineBitCounts{};
template <unsigned int N> inline unsigned int countOf(std::uint32_t m) {
    if (N <= 9) {
        return kNineBitCounts.of[m & 0x1ffu];
    }
    return count16(m);
}
inline unsigned int count64(std::uint64_t m) {
    unsigned int c = 0;
    for (; m != 0; m >>= 16) {
        c += count16(static_cast<std::uint32_t>(m & 0xffffu));
    }
    return c;
}
inline unsigned int lowest(std::uint32_t m) {
    return static_cast<unsigned int>(__builtin_ctz(m));
}

// The geometry of a side, made at compile time so that the hot paths read
// it without the guard and call of a table made on first use: the k-th cell
// of each unit (a block's in reading order, as BoardUnits counts them),
// each cell's units and peers, and a cell's position in its block.
template <unsigned int N> struct LogicTables {
    using Bits = candidates::CellBits<N>;
    static constexpr unsigned int kCells = N * N;
    static constexpr unsigned int kUnits = 3 * N;
    static constexpr unsigned int kBlock = N == 4 ? 2 : N == 9 ? 3 : 4;
    static_assert(kBlock * kBlock == N, "a side of square blocks");
    unsigned char cellOf[kUnits][N] = {};
    unsigned char inBlock[kCells] = {}; // the cell's position in its block's unit
    // Each cell's three units.
    unsigned char lineOf[kCells] = {};
    unsigned char columnOf[kCells] = {};
    unsigned char blockOf[kCells] = {};
    std::uint64_t unitSet[kCells] = {}; // the three units of a cell, a bit per unit
    Bits unit[kUnits] = {};             // the cells of a unit
    Bits peers[kCells] = {};            // the other cells of a cell's units
    // The positions of a line (column) that lie in its s-th block, which are
    // also the positions of a block's s-th line; and those of a block's s-th
    // column.
    std::uint32_t segment[kBlock] = {};
    std::uint32_t blockColumn[kBlock] = {};

    constexpr LogicTables() {
        for (unsigned int i = 0; i < N; ++i) {
            for (unsigned int k = 0; k < N; ++k) {
                const unsigned int block =
                    (i / kBlock * kBlock + k / kBlock) * N + i % kBlock * kBlock + k % kBlock;
                cellOf[i][k] = static_cast<unsigned char>(i * N + k);
                cellOf[N + i][k] = static_cast<unsigned char>(k * N + i);
                cellOf[2 * N + i][k] = static_cast<unsigned char>(block);
                lineOf[i * N + k] = static_cast<unsigned char>(i);
                columnOf[k * N + i] = static_cast<unsigned char>(N + i);
                blockOf[block] = static_cast<unsigned char>(2 * N + i);
                inBlock[block] = static_cast<unsigned char>(k);
            }
        }
        for (unsigned int u = 0; u < kUnits; ++u) {
            for (unsigned int k = 0; k < N; ++k) {
                const unsigned int cell = cellOf[u][k];
                unit[u].w[cell / 64] |= std::uint64_t(1) << (cell % 64);
                unitSet[cell] |= std::uint64_t(1) << u;
            }
        }
        for (unsigned int cell = 0; cell < kCells; ++cell) {
            const unsigned int own[3] = {lineOf[cell], columnOf[cell], blockOf[cell]};
            for (unsigned int u : own) {
                for (unsigned int w = 0; w < Bits::kWords; ++w) {
                    peers[cell].w[w] |= unit[u].w[w];
                }
            }
            peers[cell].w[cell / 64] &= ~(std::uint64_t(1) << (cell % 64));
        }
        for (unsigned int s = 0; s < kBlock; ++s) {
            segment[s] = ((1u << kBlock) - 1) << (s * kBlock);
            for (unsigned int r = 0; r < kBlock; ++r) {
                blockColumn[s] |= 1u << (r * kBlock + s);
            }
        }
    }
};
template <unsigned int N> inline constexpr LogicTables<N> kTables{};

// A board of side N (4, 9 or 16) whose values are 0..N, with, for each
// number, the set of empty cells where it is still a candidate, taken to
// the fixed point of every technique of levels 1 to 4 (techniques.h): the
// same candidates as logic::toFixedPoint reaches, and a contradiction
// where it finds one. Singles run first, event-driven as in the digit grid
// of propagation; each higher technique runs only when the cheaper ones
// stall, and after one eliminates anything the singles run again. Nothing
// is allocated and no step is written out while solving. Plain data: a
// child carries its grid, with the table of places the techniques read
// kept up to date as candidates go, in one copy of a few kilobytes.
//
// Own (the default on sides 9 and 16) chooses the side's own parts, which
// reach the same fixed point, contradictions and choice of cell with less
// work. Both sides: wings whose pincers come from sets of two-candidate
// cells ANDed with the pivot's peers, so a pivot without a wing costs a few
// word operations; the places table in 16 bits, so a child and a round's
// copy move half the bytes; a popped board's grid read where it lies.
// Side 9 besides: locked candidates per number on its three band words of
// 27 cells, one lookup per band and per stack; unit sets in 32 bits; cells
// written to and compared with a board sixteen at a time. The general
// parts stay callable on both (Own false), and logic_grid_test holds the
// two to each other.
template <unsigned int N, bool Own = N == 9 || N == 16> class LogicGrid {
    static_assert(!Own || N == 9 || N == 16, "own parts are for sides 9 and 16");
    static constexpr bool kSideNine = Own && N == 9;
    static constexpr bool kSideSixteen = Own && N == 16;

public:
    using Bits = candidates::CellBits<N>;
    using Geometry = LogicTables<N>;
    // A set of the 3 N units, a bit each.
    using UnitSet = std::conditional_t<kSideNine, std::uint32_t, std::uint64_t>;
    // The places of a number in a unit, or a cell's candidates.
    using Places = std::conditional_t<Own, std::uint16_t, std::uint32_t>;
    // Whether the strategy may read a popped board's grid where it lies
    // instead of copying it first.
    static constexpr bool kReadInPlace = Own;
    static constexpr unsigned int kCells = N * N;
    static constexpr unsigned int kUnits = 3 * N;
    static constexpr unsigned int kBlock = Geometry::kBlock;

    // Whether a board can be held: side N and no value above N.
    static bool fits(const Sudoku& board) { return candidates::DigitGrid<N>::fits(board); }

    // Loads a board that fits. False when a number occurs twice in a unit.
    bool load(const Sudoku& board) {
        const Geometry& t = kTables<N>;
        const unsigned int* cells = board.cells();
        empty = Bits::none();
        Bits blocked[N];
        for (unsigned int d = 0; d < N; ++d) {
            blocked[d] = Bits::none();
            holding[d] = 0;
        }
        bool consistent = true;
        for (unsigned int u = 0; u < kUnits; ++u) {
            openIn[u] = 0;
        }
        for (unsigned int cell = 0; cell < kCells; ++cell) {
            const unsigned int v = cells[cell];
            values[cell] = static_cast<unsigned char>(v);
            if (v == 0) {
                empty.set(cell);
                ++openIn[t.lineOf[cell]];
                ++openIn[t.columnOf[cell]];
                ++openIn[t.blockOf[cell]];
                continue;
            }
            blocked[v - 1] |= t.peers[cell];
            consistent = consistent && (holding[v - 1] & UnitSet(kTables<N>.unitSet[cell])) == 0;
            holding[v - 1] |= UnitSet(kTables<N>.unitSet[cell]);
        }
        for (unsigned int d = 0; d < N; ++d) {
            candidatesOf[d] = empty.without(blocked[d]);
            marked[d] = (UnitSet(1) << kUnits) - 1;
            touched[d] = 0;
            lockedDirt[d] = hiddenDirt[d] = fishDirt[d] = 0;
        }
        // Every empty cell is new to the techniques.
        lostSince = empty;
        read(live);
        nakedCells = wingCells = Bits::none();
        return consistent;
    }

    unsigned int side() const { return N; }
    unsigned int cellCount() const { return kCells; }
    unsigned int value(unsigned int cell) const { return values[cell]; }
    bool complete() const { return !empty.any(); }

    // The candidates of an empty cell as the technique library counts them.
    logic::Mask candidates(unsigned int cell) const { return live.cell[cell]; }

    // Writes v (1..N, a candidate) into the empty cell.
    void place(unsigned int cell, unsigned int v) {
        const UnitSet own = UnitSet(kTables<N>.unitSet[cell]);
        const unsigned int word = cell / 64;
        const unsigned int shift = cell % 64;
        // The live table holds exactly the numbers whose bitsets hold the cell.
        for (std::uint32_t m = live.cell[cell]; m != 0; m &= m - 1) {
            const unsigned int e = lowest(m);
            candidatesOf[e].w[word] &= ~(std::uint64_t(1) << shift);
            marked[e] |= own;
            unscan(e, cell);
        }
        settle(cell, v - 1);
    }

    // Every technique to its fixed point; false on a contradiction.
    bool toFixedPoint() {
        for (;;) {
            if (!singles()) {
                return false;
            }
            if (complete()) {
                return true;
            }
            settleDirt();
            // A round reads the places as they were at its start.
            const Scan scan = live;
            if (lockedCandidates(scan) || nakedSubsets(scan) || hiddenSubsets(scan) || fish(scan) ||
                wings(scan)) {
                continue;
            }
            return true;
        }
    }

    // The empty cell with the fewest candidates, the first in reading order
    // among equals, and its candidates; false when no cell is empty.
    bool fewestCandidates(unsigned int* found, logic::Mask* options) const {
        const Places* masks = live.cell;
        unsigned int fewest = N + 1;
        empty.forEach([&](unsigned int cell) {
            const unsigned int c = countOf<N>(masks[cell]);
            if (c < fewest) {
                fewest = c;
                *found = cell;
                *options = masks[cell];
            }
        });
        return fewest <= N;
    }

    // Whether `board`, of side N, holds exactly the grid's cells.
    bool holds(const Sudoku& board) const {
        if constexpr (kSideNine) {
            return candidates::holdsNineCells(board, values);
        } else {
            return candidates::holdsCells<N>(board, values);
        }
    }

    // Writes every cell into `board`, a board of side N.
    void store(Sudoku& board) const {
        if constexpr (kSideNine) {
            candidates::storeNineCells(board, values);
        } else {
            candidates::storeCells<N>(board, values);
        }
    }

private:
    // What the higher techniques read: each cell's candidates, and the
    // positions of each number in each unit (as the technique library
    // counts positions). The grid keeps one up to date as candidates go; a
    // round of one technique reads a copy made at its start, as one scan of
    // the library does.
    struct Scan {
        Places cell[kCells];
        Places where[kUnits][N];
    };

    // The places of every candidate, built afresh.
    void read(Scan& s) const {
        const Geometry& g = kTables<N>;
        std::memset(&s, 0, sizeof s);
        for (unsigned int d = 0; d < N; ++d) {
            const std::uint32_t bit = 1u << d;
            candidatesOf[d].forEach([&](unsigned int c) {
                const unsigned int line = g.lineOf[c];
                s.cell[c] |= bit;
                s.where[line][d] |= 1u << (c - line * N);
                s.where[g.columnOf[c]][d] |= 1u << line;
                s.where[g.blockOf[c]][d] |= 1u << g.inBlock[c];
            });
        }
    }

    // Takes d + 1 from the places of the live scan.
    __attribute__((always_inline)) void unscan(unsigned int d, unsigned int c) {
        const Geometry& g = kTables<N>;
        const unsigned int line = g.lineOf[c];
        live.cell[c] &= ~(1u << d);
        live.where[line][d] &= ~(1u << (c - line * N));
        live.where[g.columnOf[c]][d] &= ~(1u << line);
        live.where[g.blockOf[c]][d] &= ~(1u << g.inBlock[c]);
    }

    // Takes d + 1 from the cell's candidates; true when it was one.
    bool eliminate(unsigned int d, unsigned int cell) {
        if (!candidatesOf[d].test(cell)) {
            return false;
        }
        candidatesOf[d].clear(cell);
        unscan(d, cell);
        marked[d] |= UnitSet(kTables<N>.unitSet[cell]);
        lostSince.set(cell);
        return true;
    }

    // Writes d + 1 into the empty cell whose only candidate it was.
    void placeOnly(unsigned int cell, unsigned int d) {
        candidatesOf[d].clear(cell);
        unscan(d, cell);
        marked[d] |= UnitSet(kTables<N>.unitSet[cell]);
        settle(cell, d);
    }

    // The rest of placing d + 1 once the cell holds no candidate.
    void settle(unsigned int cell, unsigned int d) {
        const Geometry& t = kTables<N>;
        values[cell] = static_cast<unsigned char>(d + 1);
        empty.clear(cell);
        --openIn[t.lineOf[cell]];
        --openIn[t.columnOf[cell]];
        --openIn[t.blockOf[cell]];
        const Bits lost = candidatesOf[d] & t.peers[cell];
        candidatesOf[d] = candidatesOf[d].without(t.peers[cell]);
        lostSince |= lost;
        lost.forEach([&](unsigned int peer) {
            marked[d] |= UnitSet(kTables<N>.unitSet[peer]);
            unscan(d, peer);
        });
        holding[d] |= UnitSet(kTables<N>.unitSet[cell]);
    }

    // Naked and hidden singles until neither applies; false on a
    // contradiction: an empty cell without candidates, or a number with no
    // place left in a unit that does not hold it.
    bool singles() {
        const Geometry& t = kTables<N>;
        for (;;) {
            bool changed = false;
            Bits once = Bits::none();
            Bits twice = Bits::none();
            for (unsigned int d = 0; d < N; ++d) {
                for (unsigned int w = 0; w < Bits::kWords; ++w) {
                    twice.w[w] |= once.w[w] & candidatesOf[d].w[w];
                    once.w[w] |= candidatesOf[d].w[w];
                }
            }
            if (empty.without(once).any()) {
                return false;
            }
            const Bits single = (once & empty).without(twice);
            bool failed = false;
            single.forEach([&](unsigned int cell) {
                if (failed) {
                    return;
                }
                // An earlier single of this pass may have taken its number.
                const std::uint32_t left = live.cell[cell];
                if (left == 0) {
                    failed = true;
                    return;
                }
                placeOnly(cell, lowest(left));
                changed = true;
            });
            if (failed) {
                return false;
            }
            UnitSet still = 0;
            for (unsigned int d = 0; d < N; ++d) {
                const UnitSet look = marked[d] & ~holding[d];
                touched[d] |= marked[d];
                marked[d] = 0;
                for (UnitSet rest = look; rest != 0; rest &= rest - 1) {
                    const unsigned int u = static_cast<unsigned int>(__builtin_ctzll(rest));
                    if ((holding[d] >> u) & 1u) {
                        continue;
                    }
                    // The live table holds the unit's places in one word.
                    const std::uint32_t at = live.where[u][d];
                    if (at == 0) {
                        return false;
                    }
                    if ((at & (at - 1)) == 0) {
                        place(t.cellOf[u][lowest(at)], d + 1);
                        changed = true;
                    }
                }
            }
            for (unsigned int d = 0; d < N; ++d) {
                still |= marked[d];
            }
            if (!changed && still == 0) {
                return true;
            }
        }
    }

    // The items of a choice of subsets, those that must take part first:
    // a choice made only of items that did not change found nothing before.
    struct Items {
        std::uint32_t item[N];
        std::uint32_t key[N];
        unsigned int count = 0;
        unsigned int required = 0;
        std::uint32_t otherItem[N];
        std::uint32_t otherKey[N];
        unsigned int others = 0;

        // Adds the item when `take`, without a branch: whether a cell or
        // a number's places qualify, and whether they changed, follow no
        // pattern a processor could predict.
        void add(bool take, std::uint32_t m, std::uint32_t k, bool changed) {
            item[required] = m;
            key[required] = k;
            otherItem[others] = m;
            otherKey[others] = k;
            const unsigned int t = take ? 1u : 0u;
            const unsigned int c = changed ? 1u : 0u;
            required += t & c;
            others += t & (c ^ 1u);
        }
        // Side 16: the masks at[k] for k in `required`, then those of
        // `others`, keyed 1 << k.
        template <class At> void fillBy(At at, std::uint32_t required, std::uint32_t others) {
            unsigned int n = 0;
            for (; required != 0; required &= required - 1, ++n) {
                const unsigned int k = lowest(required);
                item[n] = at(k);
                key[n] = 1u << k;
            }
            this->required = n;
            for (; others != 0; others &= others - 1, ++n) {
                const unsigned int k = lowest(others);
                item[n] = at(k);
                key[n] = 1u << k;
            }
            count = n;
        }
        void fill(const std::uint16_t* at, std::uint32_t required, std::uint32_t others) {
            fillBy([at](unsigned int k) { return at[k]; }, required, others);
        }
        // Puts the others after the required ones; false when no choice of
        // two can hold a required item.
        bool close() {
            count = required;
            for (unsigned int k = 0; k < others; ++k) {
                item[count] = otherItem[k];
                key[count] = otherKey[k];
                ++count;
            }
            return required > 0 && count >= 2;
        }
    };

    // Side 16: the set of the sixteen masks `at` that have two to `most`
    // members, counted four at a time in the lanes of a word.
    static std::uint32_t twoToOf16(const std::uint16_t* at, unsigned int most) {
        constexpr std::uint64_t kLanes = 0x0001000100010001ull;
        constexpr std::uint64_t kTops = kLanes << 15;
        std::uint32_t take = 0;
        for (unsigned int q = 0; q < 4; ++q) {
            std::uint64_t x;
            std::memcpy(&x, at + 4 * q, sizeof x);
            x = x - ((x >> 1) & 0x5555555555555555ull);
            x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
            x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
            x = (x + (x >> 8)) & 0x00ff00ff00ff00ffull;
            // A lane's top bit: its count reaches 2, and does not pass `most`.
            const std::uint64_t two = (x + (0x8000u - 2) * kLanes) & kTops;
            const std::uint64_t over = (x + (0x8000u - 1 - most) * kLanes) & kTops;
            // Bits 15, 31, 47 and 63 gathered into bits 45 to 48.
            const std::uint64_t t = (two & ~over) >> 15;
            take |= static_cast<std::uint32_t>(
                        ((t * ((1ull << 45) | (1ull << 30) | (1ull << 15) | 1u)) >> 45) & 0xfu)
                    << (4 * q);
        }
        return take;
    }

    // Side 16: the positions in unit u of the cells of `b`. A word of the
    // bitset is a band of four lines: a line is one lane of it, a column
    // one bit of each lane, a block one nibble of each.
    static std::uint32_t positionsIn16(unsigned int u, const Bits& b) {
        constexpr std::uint64_t kLanes = 0x0001000100010001ull;
        // Lane j times 2^(45 - 15 j): bit k of lane j (bit 16 j + k) lands
        // on bit 45 + k + j, no two of the bits used here on the same one.
        constexpr std::uint64_t kGather = (1ull << 45) | (1ull << 30) | (1ull << 15) | 1u;
        if (u < N) {
            return static_cast<std::uint32_t>((b.w[u / 4] >> (16 * (u % 4))) & 0xffffu);
        }
        if (u < 2 * N) {
            // Line 4 w + j, bit 16 j of word w, moved to bit 16 j + 4 w, and
            // all sixteen gathered to bits 45 + 4 w + j at once.
            const unsigned int column = u - N;
            const std::uint64_t x =
                ((b.w[0] >> column) & kLanes) | ((b.w[1] >> column) & kLanes) << 4 |
                ((b.w[2] >> column) & kLanes) << 8 | ((b.w[3] >> column) & kLanes) << 12;
            return static_cast<std::uint32_t>(((x * kGather) >> 45) & 0xffffu);
        }
        const unsigned int block = u - 2 * N;
        const std::uint64_t x = (b.w[block / 4] >> (4 * (block % 4))) & (kLanes * 0xfu);
        const std::uint64_t y = x | (x >> 12);
        return static_cast<std::uint32_t>((y | (y >> 24)) & 0xffffu);
    }

    // The position of a cell in unit u, one of its units.
    static unsigned int positionIn(unsigned int u, unsigned int cell) {
        const Geometry& g = kTables<N>;
        return u < N ? cell - u * N : u < 2 * N ? g.lineOf[cell] : g.inBlock[cell];
    }

    // At least two, and at most `most`, members.
    static bool twoTo(std::uint32_t m, unsigned int most) {
        const std::uint32_t rest = m & (m - 1);
        return ((rest != 0 ? 1u : 0u) & (countOf<N>(m) <= most ? 1u : 0u)) != 0;
    }

    // The largest subset a unit of `open` empty cells (or a number's fish
    // over `open` lines and columns) needs searched on each side, up to the
    // techniques' four. k cells holding k numbers leave the other open - k
    // cells as the only places of the other open - k numbers, with the same
    // eliminations, so a naked subset of k is the hidden one of open - k
    // (a fish on the lines of k, the one on the columns of open - k): one
    // side searches up to open / 2 and the other below that, and between
    // them they find every subset of either kind up to four.
    static unsigned int firstSide(unsigned int open) { return open / 2 < 4 ? open / 2 : 4; }
    static unsigned int secondSide(unsigned int open) {
        return open == 0 ? 0 : (open - 1) / 2 < 4 ? (open - 1) / 2 : 4;
    }

    // Every choice of 2 to `most` (at most 4) of the items whose masks join
    // into exactly as many members as items chosen: fire(keys, size,
    // joined), where keys gathers the chosen items' key bits. True when a
    // call returned true.
    template <class Fire> static bool subsets(const Items& list, unsigned int most, Fire fire) {
        const std::uint32_t* items = list.item;
        const std::uint32_t* keys = list.key;
        const unsigned int count = list.count;
        bool any = false;
        // The first item of a choice is its first required one.
        for (unsigned int a = 0; a < list.required; ++a) {
            for (unsigned int b = a + 1; b < count; ++b) {
                const std::uint32_t ab = items[a] | items[b];
                const unsigned int cab = countOf<N>(ab);
                if (cab > most) {
                    continue;
                }
                const std::uint32_t kab = keys[a] | keys[b];
                if (cab == 2) {
                    any = fire(kab, 2u, ab) || any;
                }
                if (most < 3) {
                    continue;
                }
                for (unsigned int c = b + 1; c < count; ++c) {
                    const std::uint32_t abc = ab | items[c];
                    const unsigned int cabc = countOf<N>(abc);
                    if (cabc > most) {
                        continue;
                    }
                    const std::uint32_t kabc = kab | keys[c];
                    if (cabc == 3) {
                        any = fire(kabc, 3u, abc) || any;
                    }
                    if (most < 4) {
                        continue;
                    }
                    for (unsigned int e = c + 1; e < count; ++e) {
                        const std::uint32_t abce = abc | items[e];
                        if (countOf<N>(abce) == 4) {
                            any = fire(kabc | keys[e], 4u, abce) || any;
                        }
                    }
                }
            }
        }
        return any;
    }

    // A technique that found nothing looks again only where a candidate has
    // gone since: where it found nothing, it would find nothing again, as
    // fewer candidates only take patterns away or leave them with less to
    // eliminate, while a new pattern holds a cell, or a number's places in a
    // unit, that changed. Every change since the last round goes to every
    // technique here.
    void settleDirt() {
        for (unsigned int d = 0; d < N; ++d) {
            lockedDirt[d] |= touched[d];
            hiddenDirt[d] |= touched[d];
            fishDirt[d] |= touched[d];
            touched[d] = 0;
        }
        nakedCells |= lostSince;
        wingCells |= lostSince;
        lostSince = Bits::none();
    }

    // Pointing: a block's number confined to one line or column leaves the
    // rest of it. Claiming: a line's or column's number confined to one
    // block leaves the rest of the block.
    bool lockedCandidates(const Scan& s) {
        if constexpr (kSideNine) {
            return lockedCandidatesOnBands();
        } else {
            const Geometry& g = kTables<N>;
            bool any = false;
            for (unsigned int d = 0; d < N; ++d) {
                const UnitSet dirt = lockedDirt[d] & ~holding[d];
                lockedDirt[d] = 0;
                for (UnitSet rest = dirt; rest != 0; rest &= rest - 1) {
                    const unsigned int u = static_cast<unsigned int>(__builtin_ctzll(rest));
                    const std::uint32_t at = s.where[u][d];
                    if ((at & (at - 1)) == 0) {
                        continue;
                    }
                    if (u >= 2 * N) {
                        pointing(s, d, u - 2 * N, at, any);
                        continue;
                    }
                    const bool across = u < N; // a line, or a column
                    const unsigned int index = across ? u : u - N;
                    const unsigned int seg = lowest(at) / kBlock;
                    if ((at & ~g.segment[seg]) != 0) {
                        continue;
                    }
                    const unsigned int block =
                        across ? index / kBlock * kBlock + seg : seg * kBlock + index / kBlock;
                    const std::uint32_t own =
                        across ? g.segment[index % kBlock] : g.blockColumn[index % kBlock];
                    for (std::uint32_t e = s.where[2 * N + block][d] & ~own; e != 0; e &= e - 1) {
                        any = eliminate(d, g.cellOf[2 * N + block][lowest(e)]) || any;
                    }
                }
            }
            return any;
        }
    }

    // The block's places `at` of d + 1, two or more, in one line or column.
    void pointing(const Scan& s, unsigned int d, unsigned int block, std::uint32_t at, bool& any) {
        const Geometry& g = kTables<N>;
        const unsigned int first = lowest(at);
        const unsigned int row = first / kBlock;
        const unsigned int column = first % kBlock;
        if ((at & ~g.segment[row]) == 0) {
            const unsigned int line = block / kBlock * kBlock + row;
            for (std::uint32_t e = s.where[line][d] & ~g.segment[block % kBlock]; e != 0;
                 e &= e - 1) {
                any = eliminate(d, line * N + lowest(e)) || any;
            }
        }
        if ((at & ~g.blockColumn[column]) == 0) {
            const unsigned int col = block % kBlock * kBlock + column;
            for (std::uint32_t e = s.where[N + col][d] & ~g.segment[block / kBlock]; e != 0;
                 e &= e - 1) {
                any = eliminate(d, lowest(e) * N + col) || any;
            }
        }
    }

    // Naked pairs, triples and quads: k cells of a unit holding only k
    // numbers between them take those numbers from the unit's other cells.
    bool nakedSubsets(const Scan& s) {
        const Geometry& g = kTables<N>;
        bool any = false;
        const Geometry& t = kTables<N>;
        const Bits dirt = nakedCells;
        nakedCells = Bits::none();
        // The cells of two to k candidates (k = 2, 3, 4), counted for all
        // cells at once a word at a time: the grid is still the scan's
        // here, as naked subsets run only when locked candidates found
        // nothing.
        Bits twoTo2;
        Bits twoTo3;
        Bits twoTo4;
        for (unsigned int w = 0; w < Bits::kWords; ++w) {
            std::uint64_t one = 0, two = 0, three = 0, four = 0, five = 0;
            for (unsigned int d = 0; d < N; ++d) {
                const std::uint64_t m = candidatesOf[d].w[w];
                five |= four & m;
                four |= three & m;
                three |= two & m;
                two |= one & m;
                one |= m;
            }
            twoTo2.w[w] = two & ~three;
            twoTo3.w[w] = two & ~four;
            twoTo4.w[w] = two & ~five;
        }
        for (unsigned int u = 0; u < kUnits; ++u) {
            // Side 16: by position in the unit, the cells that changed.
            std::uint32_t changed = 0;
            if constexpr (kSideSixteen) {
                changed = positionsIn16(u, dirt);
                if (changed == 0) {
                    continue;
                }
            } else if (!(dirt & t.unit[u]).any()) {
                continue;
            }
            const unsigned int emptyCount = openIn[u];
            const unsigned int most = firstSide(emptyCount);
            if (most < 2) {
                continue;
            }
            const Bits& pool = most == 2 ? twoTo2 : most == 3 ? twoTo3 : twoTo4;
            Items list;
            if constexpr (kSideSixteen) {
                // Those of two to `most` candidates, from the bitset's lanes.
                const std::uint32_t take = positionsIn16(u, pool);
                if ((take & changed) == 0 || (take & (take - 1)) == 0) {
                    continue;
                }
                list.fillBy([&](unsigned int k) { return s.cell[t.cellOf[u][k]]; }, take & changed,
                            take & ~changed);
            } else {
                (pool & t.unit[u]).forEach([&](unsigned int cell) {
                    list.add(true, s.cell[cell], 1u << positionIn(u, cell), dirt.test(cell));
                });
                if (!list.close()) {
                    continue;
                }
            }
            any = subsets(list, most,
                          [&](std::uint32_t inside, unsigned int size, std::uint32_t numbers) {
                              if (emptyCount <= size) {
                                  return false;
                              }
                              bool changed = false;
                              for (std::uint32_t n = numbers; n != 0; n &= n - 1) {
                                  const unsigned int d = lowest(n);
                                  for (std::uint32_t e = s.where[u][d] & ~inside; e != 0;
                                       e &= e - 1) {
                                      changed = eliminate(d, g.cellOf[u][lowest(e)]) || changed;
                                  }
                              }
                              return changed;
                          }) ||
                  any;
        }
        return any;
    }

    // Hidden pairs, triples and quads: k numbers of a unit confined to k
    // cells take every other number from those cells.
    bool hiddenSubsets(const Scan& s) {
        const Geometry& g = kTables<N>;
        bool any = false;
        UnitSet dirt[N];
        UnitSet units = 0;
        for (unsigned int d = 0; d < N; ++d) {
            dirt[d] = hiddenDirt[d];
            units |= dirt[d];
            hiddenDirt[d] = 0;
        }
        // Side 16: by unit, the numbers that lost a place in it.
        std::uint16_t changedIn[kSideSixteen ? kUnits : 1];
        if constexpr (kSideSixteen) {
            std::memset(changedIn, 0, sizeof changedIn);
            for (unsigned int d = 0; d < N; ++d) {
                for (UnitSet rest = dirt[d]; rest != 0; rest &= rest - 1) {
                    changedIn[__builtin_ctzll(rest)] |= static_cast<std::uint16_t>(1u << d);
                }
            }
        }
        for (UnitSet rest = units; rest != 0; rest &= rest - 1) {
            const unsigned int u = static_cast<unsigned int>(__builtin_ctzll(rest));
            const unsigned int missing = openIn[u];
            const unsigned int most = secondSide(missing);
            if (most < 2) {
                continue;
            }
            Items list;
            if constexpr (kSideSixteen) {
                // The numbers of two to `most` places, of which one changed.
                const std::uint32_t take = twoToOf16(s.where[u], most);
                const std::uint32_t required = take & changedIn[u];
                if (required == 0 || (take & (take - 1)) == 0) {
                    continue;
                }
                list.fill(s.where[u], required, take & ~required);
            } else {
                for (unsigned int d = 0; d < N; ++d) {
                    const std::uint32_t at = s.where[u][d];
                    list.add(twoTo(at, most), at, 1u << d, ((dirt[d] >> u) & 1u) != 0);
                }
                if (!list.close()) {
                    continue;
                }
            }
            any = subsets(list, most,
                          [&](std::uint32_t keep, unsigned int size, std::uint32_t places) {
                              if (missing <= size) {
                                  return false;
                              }
                              bool changed = false;
                              for (std::uint32_t p = places; p != 0; p &= p - 1) {
                                  const unsigned int cell = g.cellOf[u][lowest(p)];
                                  for (std::uint32_t o = s.cell[cell] & ~keep; o != 0; o &= o - 1) {
                                      changed = eliminate(lowest(o), cell) || changed;
                                  }
                              }
                              return changed;
                          }) ||
                  any;
        }
        return any;
    }

    // X-wing, swordfish, jellyfish: k lines (columns) in which a number lies
    // only in the same k columns (lines) take it from the rest of those.
    bool fish(const Scan& s) {
        bool any = false;
        for (unsigned int d = 0; d < N; ++d) {
            const UnitSet dirt = fishDirt[d];
            fishDirt[d] = 0;
            for (unsigned int across = 0; across < 2; ++across) {
                const unsigned int baseOffset = across == 0 ? 0 : N;
                const unsigned int coverOffset = across == 0 ? N : 0;
                if (((dirt >> baseOffset) & ((UnitSet(1) << N) - 1)) == 0) {
                    continue;
                }
                const unsigned int open = N - count64(holding[d] & ((UnitSet(1) << N) - 1));
                const unsigned int most = across == 0 ? firstSide(open) : secondSide(open);
                if (most < 2) {
                    continue;
                }
                Items list;
                if constexpr (kSideSixteen) {
                    // The bases of two to `most` places, of which one changed.
                    std::uint16_t at[N];
                    for (unsigned int base = 0; base < N; ++base) {
                        at[base] = s.where[baseOffset + base][d];
                    }
                    const std::uint32_t take = twoToOf16(at, most);
                    const std::uint32_t required =
                        take & static_cast<std::uint32_t>((dirt >> baseOffset) & 0xffffu);
                    if (required == 0 || (take & (take - 1)) == 0) {
                        continue;
                    }
                    list.fill(at, required, take & ~required);
                } else {
                    for (unsigned int base = 0; base < N; ++base) {
                        const std::uint32_t at = s.where[baseOffset + base][d];
                        list.add(twoTo(at, most), at, 1u << base,
                                 ((dirt >> (baseOffset + base)) & 1u) != 0);
                    }
                    if (!list.close()) {
                        continue;
                    }
                }
                any =
                    subsets(list, most,
                            [&](std::uint32_t bases, unsigned int, std::uint32_t covers) {
                                bool changed = false;
                                for (std::uint32_t c = covers; c != 0; c &= c - 1) {
                                    const unsigned int cover = lowest(c);
                                    for (std::uint32_t e = s.where[coverOffset + cover][d] & ~bases;
                                         e != 0; e &= e - 1) {
                                        const unsigned int other = lowest(e);
                                        const unsigned int cell =
                                            across == 0 ? other * N + cover : cover * N + other;
                                        changed = eliminate(d, cell) || changed;
                                    }
                                }
                                return changed;
                            }) ||
                    any;
            }
        }
        return any;
    }

    // XY-wing (a pivot of two numbers) and XYZ-wing (of three), with two
    // pincers of two numbers that the pivot sees: the number both pincers
    // hold leaves every cell that sees them (and, for XYZ-wing, the pivot).
    bool wings(const Scan& s) {
        if constexpr (Own) {
            return wingsBySets(s);
        } else {
            const Geometry& t = kTables<N>;
            const Bits dirt = wingCells;
            wingCells = Bits::none();
            if (!dirt.any()) {
                return false;
            }
            // The cells of two or three candidates, counted for all cells at
            // once a word at a time: the grid is still the scan's here, as
            // wings run only when every other technique found nothing.
            Bits two = Bits::none();
            Bits three = Bits::none();
            Bits four = Bits::none();
            Bits one = Bits::none();
            for (unsigned int d = 0; d < N; ++d) {
                for (unsigned int w = 0; w < Bits::kWords; ++w) {
                    const std::uint64_t m = candidatesOf[d].w[w];
                    four.w[w] |= three.w[w] & m;
                    three.w[w] |= two.w[w] & m;
                    two.w[w] |= one.w[w] & m;
                    one.w[w] |= m;
                }
            }
            Bits pairs = Bits::none();
            Bits pivots = Bits::none();
            two.without(four).forEach([&](unsigned int cell) {
                const unsigned int c = countOf<N>(s.cell[cell]);
                if (c == 2) {
                    pairs.set(cell);
                }
                if (c == 2 || c == 3) {
                    pivots.set(cell);
                }
            });
            bool any = false;
            pivots.forEach([&](unsigned int pivot) {
                // A new wing has a changed pivot or pincer, and pincers are peers.
                if (!dirt.test(pivot) && !(dirt & t.peers[pivot]).any()) {
                    return;
                }
                const std::uint32_t p = s.cell[pivot];
                const bool xyz = countOf<N>(p) == 3;
                unsigned int near[3 * N];
                unsigned int count = 0;
                (pairs & t.peers[pivot]).forEach([&](unsigned int a) {
                    const std::uint32_t ma = s.cell[a];
                    // Kept without a branch: which peers qualify is unpredictable.
                    const std::uint32_t shared = ma & p;
                    const unsigned int one =
                        (shared != 0 ? 1u : 0u) & ((shared & (shared - 1)) == 0 ? 1u : 0u);
                    near[count] = a;
                    count += xyz ? (shared == ma ? 1u : 0u) : one;
                });
                for (unsigned int i = 0; i < count; ++i) {
                    const unsigned int a = near[i];
                    const std::uint32_t ma = s.cell[a];
                    for (unsigned int j = i + 1; j < count; ++j) {
                        const unsigned int c = near[j];
                        const std::uint32_t mc = s.cell[c];
                        std::uint32_t z = 0;
                        if (xyz) {
                            if (countOf<N>(ma & mc) != 1 || (ma | mc) != p) {
                                continue;
                            }
                            z = ma & mc;
                        } else {
                            z = ma & ~p;
                            if ((mc & p) == (ma & p) || (mc & ~p) != z) {
                                continue;
                            }
                        }
                        const unsigned int d = lowest(z);
                        Bits seen = t.peers[a] & t.peers[c];
                        if (xyz) {
                            seen = seen & t.peers[pivot];
                        }
                        seen.clear(pivot);
                        (seen & candidatesOf[d]).forEach([&](unsigned int target) {
                            any = eliminate(d, target) || any;
                        });
                    }
                }
            });
            return any;
        }
    }

    // Side 9's locked candidates. Per number, on its three bands of
    // 27 cells: which of a band's nine segments (a line's three cells in a
    // block) hold it is a 3 x 3 matrix, and one lookup of that matrix gives
    // the segments both rules clear; the same for each stack of three
    // columns over the three bands.
    bool lockedCandidatesOnBands() {
        const LockedTables9& lt = kLocked9;
        bool any = false;
        for (unsigned int d = 0; d < N; ++d) {
            const UnitSet dirt = lockedDirt[d] & ~holding[d];
            lockedDirt[d] = 0;
            if (dirt == 0) {
                continue;
            }
            const std::uint64_t w0 = candidatesOf[d].w[0];
            const std::uint64_t w1 = candidatesOf[d].w[1];
            const std::uint32_t band[3] = {
                static_cast<std::uint32_t>(w0 & kBand),
                static_cast<std::uint32_t>((w0 >> 27) & kBand),
                static_cast<std::uint32_t>(((w0 >> 54) | (w1 << 10)) & kBand)};
            std::uint32_t columns[3];
            for (unsigned int b = 0; b < 3; ++b) {
                const std::uint32_t x = band[b];
                // Lines: each line's three segments, one lookup a line.
                const unsigned int matrix = lt.segments[x & 0x1ffu] |
                                            lt.segments[(x >> 9) & 0x1ffu] << 3 |
                                            lt.segments[(x >> 18) & 0x1ffu] << 6;
                columns[b] = (x | x >> 9 | x >> 18) & 0x1ffu;
                const std::uint32_t clear = lt.byLines[matrix];
                if (clear != 0) {
                    any = clearCells(d, b, x & lt.lineCells[clear]) || any;
                }
            }
            for (unsigned int stack = 0; stack < 3; ++stack) {
                // Bit 3b + j: column 3 stack + j holds the number in band b.
                const unsigned int matrix = (columns[0] >> (3 * stack) & 7u) |
                                            (columns[1] >> (3 * stack) & 7u) << 3 |
                                            (columns[2] >> (3 * stack) & 7u) << 6;
                const std::uint32_t clear = lt.byColumns[matrix];
                for (unsigned int b = 0; b < 3 && clear != 0; ++b) {
                    const std::uint32_t cells = lt.columnCells[(clear >> (3 * b)) & 7u]
                                                << (3 * stack);
                    any = clearCells(d, b, band[b] & cells) || any;
                }
            }
        }
        return any;
    }

    // Takes d + 1 from the cells `at` of band b.
    bool clearCells(unsigned int d, unsigned int b, std::uint32_t at) {
        bool any = false;
        for (; at != 0; at &= at - 1) {
            any = eliminate(d, 27 * b + lowest(at)) || any;
        }
        return any;
    }

    static constexpr std::uint32_t kBand = (1u << 27) - 1;

    // Side 9's wings. Pincers are found as sets: the cells of two candidates holding a given
    // pair of numbers, ANDed with the pivot's peers, so that a pivot with no
    // wing, nearly every one, costs a few word operations.
    bool wingsBySets(const Scan& s) {
        const Geometry& t = kTables<N>;
        const Bits dirt = wingCells;
        wingCells = Bits::none();
        if (!dirt.any()) {
            return false;
        }
        // The cells of two or three candidates, counted for all cells at
        // once a word at a time: the grid is still the scan's here, as
        // wings run only when every other technique found nothing.
        Bits pairs;
        Bits triples;
        for (unsigned int w = 0; w < Bits::kWords; ++w) {
            std::uint64_t one = 0, two = 0, three = 0, four = 0;
            for (unsigned int d = 0; d < N; ++d) {
                const std::uint64_t m = candidatesOf[d].w[w];
                four |= three & m;
                three |= two & m;
                two |= one & m;
                one |= m;
            }
            pairs.w[w] = two & ~three;
            triples.w[w] = three & ~four;
        }
        // Both kinds need two pincers of two candidates.
        if constexpr (kSideNine) {
            const std::uint64_t p0 = pairs.w[0];
            const std::uint64_t p1 = pairs.w[1];
            if ((p0 == 0 && (p1 & (p1 - 1)) == 0) || (p1 == 0 && (p0 & (p0 - 1)) == 0)) {
                return false;
            }
        } else {
            std::uint64_t seen = 0;
            std::uint64_t two = 0;
            for (unsigned int w = 0; w < Bits::kWords; ++w) {
                const std::uint64_t m = pairs.w[w];
                two |= (m & (m - 1)) | (seen & (m != 0 ? ~std::uint64_t(0) : 0));
                seen |= m;
            }
            if (two == 0) {
                return false;
            }
        }
        bool any = false;
        // Each pincer a of `near` and c of `far`: z leaves the cells that see
        // both (and, when `pivot` < kCells, that pivot's peers).
        auto fire = [&](const Bits& near, const Bits& far, unsigned int z, unsigned int pivot) {
            near.forEach([&](unsigned int a) {
                const Bits seenByA = pivot < kCells ? t.peers[a] & t.peers[pivot] : t.peers[a];
                far.forEach([&](unsigned int c) {
                    (seenByA & t.peers[c] & candidatesOf[z]).forEach([&](unsigned int target) {
                        any = eliminate(z, target) || any;
                    });
                });
            });
        };
        // Each pivot of `pivots` with a new wing: `wing` is given it, its
        // candidates and its peers of two candidates.
        auto forEachNewPivot = [&](const Bits& pivots, auto&& wing) {
            pivots.forEach([&](unsigned int pivot) {
                // A new wing has a changed pivot or pincer, and pincers are peers.
                const Bits& peers = t.peers[pivot];
                if (!dirt.test(pivot) && !(dirt & peers).any()) {
                    return;
                }
                wing(pivot, s.cell[pivot], pairs & peers);
            });
        };
        forEachNewPivot(pairs, [&](unsigned int, std::uint32_t p, const Bits& near) {
            const unsigned int x = lowest(p);
            const unsigned int y = lowest(p & (p - 1));
            // Pincers of x without y, and of y without x.
            const Bits withX = (near & candidatesOf[x]).without(candidatesOf[y]);
            if (!withX.any()) {
                return;
            }
            const Bits withY = (near & candidatesOf[y]).without(candidatesOf[x]);
            if (!withY.any()) {
                return;
            }
            std::uint32_t zx = 0;
            withX.forEach([&](unsigned int a) { zx |= s.cell[a]; });
            std::uint32_t zy = 0;
            withY.forEach([&](unsigned int c) { zy |= s.cell[c]; });
            for (std::uint32_t zs = zx & zy & ~p; zs != 0; zs &= zs - 1) {
                const unsigned int z = lowest(zs);
                fire(withX & candidatesOf[z], withY & candidatesOf[z], z, kCells);
            }
        });
        forEachNewPivot(triples, [&](unsigned int pivot, std::uint32_t p, const Bits& near) {
            const unsigned int n0 = lowest(p);
            const std::uint32_t rest = p & (p - 1);
            const unsigned int n1 = lowest(rest);
            const unsigned int n2 = lowest(rest & (rest - 1));
            // The pincers of each two of the pivot's numbers.
            const Bits of01 = near & candidatesOf[n0] & candidatesOf[n1];
            const Bits of02 = near & candidatesOf[n0] & candidatesOf[n2];
            const Bits of12 = near & candidatesOf[n1] & candidatesOf[n2];
            const unsigned int kinds =
                (of01.any() ? 1u : 0u) + (of02.any() ? 1u : 0u) + (of12.any() ? 1u : 0u);
            if (kinds < 2) {
                return;
            }
            // z is the number the two pincers share.
            if (of01.any() && of02.any()) {
                fire(of01, of02, n0, pivot);
            }
            if (of01.any() && of12.any()) {
                fire(of01, of12, n1, pivot);
            }
            if (of02.any() && of12.any()) {
                fire(of02, of12, n2, pivot);
            }
        });
        return any;
    }

    Bits candidatesOf[N]; // by number - 1: the empty cells it may take
    Bits empty;
    UnitSet holding[N]; // by number - 1: the units that hold it
    UnitSet marked[N];  // by number - 1: units to look at for a hidden single
    UnitSet touched[N]; // by number - 1: units where it lost a place since the last round
    // What each higher technique has to look at again: by number, the units
    // where it lost a place (locked candidates, hidden subsets, fish); the
    // cells that lost a candidate (naked subsets, wings).
    UnitSet lockedDirt[N];
    UnitSet hiddenDirt[N];
    UnitSet fishDirt[N];
    Bits nakedCells;
    Bits wingCells;
    Bits lostSince; // the cells that lost a candidate since the last round
    Scan live;      // the places of every candidate, kept as they go
    unsigned char values[kCells];
    // The empty cells of each unit, which are as many as the numbers it
    // lacks: a placement is always of a candidate.
    unsigned char openIn[kUnits];
};

} // namespace logicgrid

#endif
