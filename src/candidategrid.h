// Board state with candidate bit masks per line, column and block, and propagation of singles.
#ifndef QUADREL_SRC_CANDIDATEGRID_H
#define QUADREL_SRC_CANDIDATEGRID_H

#include <algorithm>
#include <cstdint>
#include <vector>

#include "boardunits.h"
#include "sudoku.h"

namespace candidates {

// Bits set in a word, without relying on a processor instruction.
inline unsigned int bitCount(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<unsigned int>((x * 0x0101010101010101ull) >> 56);
}

// A set of the numbers 1..64 in one word; number v is bit v - 1.
class NarrowMask {
public:
    static NarrowMask none(unsigned int) { return NarrowMask(0); }
    static NarrowMask all(unsigned int n) {
        return NarrowMask(n >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1);
    }
    // The numbers whose bits (v - 1) are set in `bits`.
    static NarrowMask fromBits(std::uint64_t bits) { return NarrowMask(bits); }

    void set(unsigned int v) { bits |= std::uint64_t(1) << (v - 1); }
    bool test(unsigned int v) const { return (bits >> (v - 1)) & 1u; }
    bool empty() const { return bits == 0; }
    unsigned int count() const { return bitCount(bits); }
    bool single() const { return bits != 0 && (bits & (bits - 1)) == 0; }
    // The smallest number held; the set must not be empty.
    unsigned int lowest() const { return static_cast<unsigned int>(__builtin_ctzll(bits)) + 1; }
    template <class F> void forEach(F f) const {
        for (std::uint64_t rest = bits; rest != 0; rest &= rest - 1) {
            f(static_cast<unsigned int>(__builtin_ctzll(rest)) + 1);
        }
    }

    NarrowMask operator|(const NarrowMask& o) const { return NarrowMask(bits | o.bits); }
    NarrowMask operator&(const NarrowMask& o) const { return NarrowMask(bits & o.bits); }
    NarrowMask without(const NarrowMask& o) const { return NarrowMask(bits & ~o.bits); }
    NarrowMask& operator|=(const NarrowMask& o) {
        bits |= o.bits;
        return *this;
    }

private:
    explicit NarrowMask(std::uint64_t bits) : bits(bits) {}
    std::uint64_t bits;
};

// The same set for any side, one bit per number in as many words as needed.
class WideMask {
public:
    static WideMask none(unsigned int n) { return WideMask(n); }
    static WideMask all(unsigned int n) {
        WideMask mask(n);
        for (unsigned int v = 1; v <= n; ++v) {
            mask.set(v);
        }
        return mask;
    }

    void set(unsigned int v) { words[(v - 1) / 64] |= std::uint64_t(1) << ((v - 1) % 64); }
    bool test(unsigned int v) const { return (words[(v - 1) / 64] >> ((v - 1) % 64)) & 1u; }
    bool empty() const {
        return std::all_of(words.begin(), words.end(), [](std::uint64_t w) { return w == 0; });
    }
    unsigned int count() const {
        unsigned int total = 0;
        for (std::uint64_t w : words) {
            total += bitCount(w);
        }
        return total;
    }
    bool single() const { return count() == 1; }
    unsigned int lowest() const {
        unsigned int result = 0;
        forEach([&](unsigned int v) {
            if (result == 0) {
                result = v;
            }
        });
        return result;
    }
    template <class F> void forEach(F f) const {
        for (std::size_t k = 0; k < words.size(); ++k) {
            for (std::uint64_t rest = words[k]; rest != 0; rest &= rest - 1) {
                f(static_cast<unsigned int>(k * 64 + __builtin_ctzll(rest)) + 1);
            }
        }
    }

    WideMask operator|(const WideMask& o) const {
        WideMask r = *this;
        r |= o;
        return r;
    }
    WideMask operator&(const WideMask& o) const {
        WideMask r = *this;
        for (std::size_t k = 0; k < words.size(); ++k) {
            r.words[k] &= o.words[k];
        }
        return r;
    }
    WideMask without(const WideMask& o) const {
        WideMask r = *this;
        for (std::size_t k = 0; k < words.size(); ++k) {
            r.words[k] &= ~o.words[k];
        }
        return r;
    }
    WideMask& operator|=(const WideMask& o) {
        for (std::size_t k = 0; k < words.size(); ++k) {
            words[k] |= o.words[k];
        }
        return *this;
    }

private:
    explicit WideMask(unsigned int n) : words((n + 63) / 64, 0) {}
    std::vector<std::uint64_t> words;
};

// The first cell below `cells`, in reading order, whose count(cell) is least
// among those open(cell) admits, the look ending at a count of 0; false when
// none is open. The general grid and the general survey pick their cell by it.
template <class Open, class Count>
bool firstOfFewest(unsigned int cells, Open open, Count count, unsigned int* found) {
    bool any = false;
    unsigned int best = 0;
    for (unsigned int cell = 0; cell < cells; ++cell) {
        if (!open(cell)) {
            continue;
        }
        const unsigned int c = count(cell);
        if (!any || c < best) {
            any = true;
            best = c;
            *found = cell;
            if (c == 0) {
                break;
            }
        }
    }
    return any;
}

// The cells of a board as a flat array (cell = line * n + column) with the
// numbers used in each unit of the side's geometry (boardunits.h).
//
// Values: 0 is empty, 1..n are numbers; a value above n is foreign: it is
// no candidate and blocks none, and a unit holding one is not required to
// hold every number. Work buffers are reused by later loads of the same
// side, so copying one grid into another of that side allocates nothing.
template <class M> class CandidateGrid {
public:
    using Mask = M;

    // Loads the board. False when a number 1..n occurs twice in a unit: such
    // a board can never pass check.
    bool load(const Sudoku& board) {
        n = board.getDimension();
        units = &BoardUnits::of(n);
        full = Mask::all(n);
        values.assign(std::size_t(n) * n, 0);
        used.assign(units->unitCount(), Mask::none(n));
        needsAll.assign(used.size(), 1);
        bool consistent = true;
        const unsigned int* cells = board.cells();
        for (unsigned int cell = 0; cell < n * n; ++cell) {
            const unsigned int v = cells[cell];
            values[cell] = v;
            const unsigned int* of = units->unitsOf(cell);
            for (unsigned int k = 0; k < 3; ++k) {
                const unsigned int u = of[k];
                if (v > n) {
                    needsAll[u] = 0;
                } else if (v != 0) {
                    consistent = consistent && !used[u].test(v);
                    used[u].set(v);
                }
            }
        }
        for (unsigned int u = 0; u < used.size(); ++u) {
            needsAll[u] = needsAll[u] != 0 && units->holdsEveryNumber(u);
        }
        return consistent;
    }

    unsigned int side() const { return n; }
    unsigned int cellCount() const { return n * n; }
    unsigned int value(unsigned int cell) const { return values[cell]; }

    // Numbers 1..n that no cell of the cell's line, column or block holds.
    Mask candidates(unsigned int cell) const {
        const unsigned int* of = units->unitsOf(cell);
        return full.without(used[of[0]] | used[of[1]] | used[of[2]]);
    }

    // Writes the number v (1..n, a candidate) into the empty cell.
    void place(unsigned int cell, unsigned int v) {
        values[cell] = v;
        const unsigned int* of = units->unitsOf(cell);
        used[of[0]].set(v);
        used[of[1]].set(v);
        used[of[2]].set(v);
    }

    // The empty cell with the fewest candidates, the first in reading order
    // among equals, and its candidates; false when no cell is empty.
    bool fewestCandidates(unsigned int* found, Mask* options) const {
        if (!firstOfFewest(
                n * n, [&](unsigned int cell) { return values[cell] == 0; },
                [&](unsigned int cell) { return candidates(cell).count(); }, found)) {
            return false;
        }
        *options = candidates(*found);
        return true;
    }

    // Calls f(peer) once for every other cell of the cell's line, column and
    // block.
    template <class F> void forEachPeer(unsigned int cell, F f) const {
        const unsigned int* peers = units->peersOf(cell);
        for (unsigned int t = 0, count = units->peerCount(cell); t < count; ++t) {
            f(peers[t]);
        }
    }

    // Naked singles (an empty cell with one candidate gets it) and hidden
    // singles (a number with one place left in a unit that must hold every
    // number goes there) until neither applies. False on a contradiction:
    // an empty cell without candidates, or such a unit with a number that
    // has no place.
    bool propagate() {
        bool changed = true;
        while (changed) {
            changed = false;
            options.resize(values.size(), Mask::none(n));
            for (unsigned int cell = 0; cell < n * n; ++cell) {
                if (values[cell] != 0) {
                    continue;
                }
                // Kept for the hidden singles below: by then a superset of
                // the cell's candidates, so each is checked afresh before it
                // is written, and a single missed here is found next pass.
                options[cell] = candidates(cell);
                if (options[cell].empty()) {
                    return false;
                }
                if (options[cell].single()) {
                    place(cell, options[cell].lowest());
                    changed = true;
                }
            }
            for (unsigned int u = 0; u < used.size(); ++u) {
                if (!needsAll[u]) {
                    continue;
                }
                Mask once = Mask::none(n);
                Mask twice = Mask::none(n);
                forEachCellOf(u, [&](unsigned int cell) {
                    if (values[cell] == 0) {
                        twice |= once & options[cell];
                        once |= options[cell];
                    }
                });
                if (!full.without(used[u]).without(once).empty()) {
                    return false;
                }
                bool placedAll = true;
                once.without(twice).without(used[u]).forEach([&](unsigned int v) {
                    // The one place may have been filled or lost v meanwhile.
                    bool placed = false;
                    forEachCellOf(u, [&](unsigned int cell) {
                        if (!placed && values[cell] == 0 && options[cell].test(v) &&
                            candidates(cell).test(v)) {
                            place(cell, v);
                            placed = true;
                        }
                    });
                    placedAll = placedAll && placed;
                    changed = true;
                });
                if (!placedAll) {
                    return false;
                }
            }
        }
        return true;
    }

    bool complete() const { return std::find(values.begin(), values.end(), 0u) == values.end(); }

    // Writes every cell into `board`, a board of the same side.
    void store(Sudoku& board) const {
        for (unsigned int cell = 0; cell < n * n; ++cell) {
            board(static_cast<int>(cell / n), static_cast<int>(cell % n)) = values[cell];
        }
    }

private:
    template <class F> void forEachCellOf(unsigned int u, F f) const {
        const unsigned int* cells = units->cellsOf(u);
        for (unsigned int t = 0, size = units->sizeOf(u); t < size; ++t) {
            f(cells[t]);
        }
    }

    unsigned int n = 0;
    const BoardUnits* units = nullptr;
    Mask full = Mask::none(0);
    std::vector<unsigned int> values;
    std::vector<Mask> used;
    std::vector<unsigned char> needsAll; // a bool per unit, copied cheaply
    std::vector<Mask> options;           // propagate's candidates of the pass
};

} // namespace candidates

#endif
