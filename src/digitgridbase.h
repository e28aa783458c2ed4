// Digit-major candidate bitsets of any side, the grid of sides 4 and 16 and the bit sets and tables
// side 9's grid shares: placing and propagating singles by bit operations.
#ifndef QUADREL_SRC_DIGITGRIDBASE_H
#define QUADREL_SRC_DIGITGRIDBASE_H

#include <cassert>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "access.h"
#include "boardunits.h"
#include "candidategrid.h"
#include "sudoku.h"

namespace candidates {

// A set of the cells of a board of side N, one bit per cell in reading order.
template <unsigned int N> struct CellBits {
    static constexpr unsigned int kWords = (N * N + 63) / 64;
    std::uint64_t w[kWords];

    static CellBits none() {
        CellBits b;
        for (unsigned int k = 0; k < kWords; ++k) {
            b.w[k] = 0;
        }
        return b;
    }
    void set(unsigned int cell) { w[cell / 64] |= std::uint64_t(1) << (cell % 64); }
    void clear(unsigned int cell) { w[cell / 64] &= ~(std::uint64_t(1) << (cell % 64)); }
    bool test(unsigned int cell) const { return (w[cell / 64] >> (cell % 64)) & 1u; }
    bool any() const {
        std::uint64_t all = 0;
        for (unsigned int k = 0; k < kWords; ++k) {
            all |= w[k];
        }
        return all != 0;
    }
    // The first cell in reading order; the set must not be empty.
    unsigned int first() const {
        for (unsigned int k = 0;; ++k) {
            if (w[k] != 0) {
                return k * 64 + static_cast<unsigned int>(__builtin_ctzll(w[k]));
            }
        }
    }
    template <class F> void forEach(F f) const {
        for (unsigned int k = 0; k < kWords; ++k) {
            for (std::uint64_t rest = w[k]; rest != 0; rest &= rest - 1) {
                f(k * 64 + static_cast<unsigned int>(__builtin_ctzll(rest)));
            }
        }
    }
    CellBits operator&(const CellBits& o) const {
        CellBits r;
        for (unsigned int k = 0; k < kWords; ++k) {
            r.w[k] = w[k] & o.w[k];
        }
        return r;
    }
    CellBits without(const CellBits& o) const {
        CellBits r;
        for (unsigned int k = 0; k < kWords; ++k) {
            r.w[k] = w[k] & ~o.w[k];
        }
        return r;
    }
    CellBits& operator|=(const CellBits& o) {
        for (unsigned int k = 0; k < kWords; ++k) {
            w[k] |= o.w[k];
        }
        return *this;
    }
};

// The masks of a side N, made once from its geometry: each cell's peers,
// each unit's cells, each cell's units.
// Whether a board of side N holds exactly the cells `values` (a grid's
// own copy of its board's cells).
template <unsigned int N> bool holdsCells(const Sudoku& board, const unsigned char* values) {
    const unsigned int* cells = board.cells();
    unsigned int differ = 0;
    for (unsigned int cell = 0; cell < N * N; ++cell) {
        differ |= cells[cell] ^ values[cell];
    }
    return differ == 0;
}

// Writes the cells `values` into a board of side N.
template <unsigned int N> void storeCells(Sudoku& board, const unsigned char* values) {
    unsigned int* cells = SudokuAccess::cellsForWriting(board);
    for (unsigned int cell = 0; cell < N * N; ++cell) {
        cells[cell] = values[cell];
    }
}

// The same two for side 9, sixteen cells at a time where SSE2 is at hand,
// as the grids of side 9 make and pop a board for every branch.
#ifdef __SSE2__
// f(c, words) for c = 0, 16, .., 64 with the values of cells c..c + 15
// widened to four words of four; cell 80 is the caller's.
template <class F> inline void forEachSixteen(const unsigned char* values, F f) {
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

inline bool holdsNineCells(const Sudoku& board, const unsigned char* values) {
    const unsigned int* cells = board.cells();
    __m128i differ = _mm_setzero_si128();
    forEachSixteen(values, [&](unsigned int c, const __m128i(&words)[4]) {
        const __m128i* at = reinterpret_cast<const __m128i*>(cells + c);
        for (unsigned int q = 0; q < 4; ++q) {
            differ = _mm_or_si128(differ, _mm_xor_si128(words[q], _mm_loadu_si128(at + q)));
        }
    });
    const __m128i zero = _mm_setzero_si128();
    return _mm_movemask_epi8(_mm_cmpeq_epi32(differ, zero)) == 0xFFFF && cells[80] == values[80];
}

inline void storeNineCells(Sudoku& board, const unsigned char* values) {
    unsigned int* cells = SudokuAccess::cellsForWriting(board);
    forEachSixteen(values, [&](unsigned int c, const __m128i(&words)[4]) {
        __m128i* at = reinterpret_cast<__m128i*>(cells + c);
        for (unsigned int q = 0; q < 4; ++q) {
            _mm_storeu_si128(at + q, words[q]);
        }
    });
    cells[80] = values[80];
}
#else
inline bool holdsNineCells(const Sudoku& board, const unsigned char* values) {
    return holdsCells<9>(board, values);
}
inline void storeNineCells(Sudoku& board, const unsigned char* values) {
    storeCells<9>(board, values);
}
#endif

template <unsigned int N> struct DigitTables {
    static constexpr unsigned int kCells = N * N;
    static constexpr unsigned int kUnits = 3 * N;
    CellBits<N> peers[kCells];
    CellBits<N> closed[kCells]; // a cell's peers and the cell
    CellBits<N> only[kCells];   // the cell alone
    CellBits<N> unit[kUnits];
    // The words of unit[u] that hold any of its cells: [low, high].
    unsigned char low[kUnits];
    unsigned char high[kUnits];
    unsigned char first[kUnits]; // the unit's first cell in reading order
    unsigned char unitsOf[kCells][3];
    std::uint64_t unitSet[kCells]; // the three units of a cell, bit per unit

    DigitTables() {
        const BoardUnits& units = BoardUnits::of(N);
        static_assert(N == 4 || N == 9 || N == 16, "a side whose blocks tile it");
        for (unsigned int u = 0; u < kUnits; ++u) {
            unit[u] = CellBits<N>::none();
            const unsigned int* cells = units.cellsOf(u);
            for (unsigned int t = 0; t < units.sizeOf(u); ++t) {
                unit[u].set(cells[t]);
            }
            // Cells in reading order: the first and the last give the words.
            low[u] = static_cast<unsigned char>(cells[0] / 64);
            high[u] = static_cast<unsigned char>(cells[units.sizeOf(u) - 1] / 64);
            first[u] = static_cast<unsigned char>(cells[0]);
            // placesIn: a unit of side 9 spans at most two words, one of
            // side 16 more than one only when it is a column.
            assert(high[u] - low[u] <= 1 || (N == 16 && cells[1] == cells[0] + N));
        }
        // A cell's peers: the cells of its three units but itself.
        for (unsigned int cell = 0; cell < kCells; ++cell) {
            peers[cell] = CellBits<N>::none();
            unitSet[cell] = 0;
            for (unsigned int k = 0; k < 3; ++k) {
                const unsigned int u = units.unitsOf(cell)[k];
                unitsOf[cell][k] = static_cast<unsigned char>(u);
                unitSet[cell] |= std::uint64_t(1) << u;
                peers[cell] |= unit[u];
            }
            peers[cell].clear(cell);
            only[cell] = CellBits<N>::none();
            only[cell].set(cell);
            closed[cell] = peers[cell];
            closed[cell] |= only[cell];
        }
    }

    // How many places (0, 1, or 2 for two or more) `cells` has in unit u,
    // and with one, which. Most units lie in one word; a column of side 16
    // is folded into one word, its four words shifted apart.
    unsigned int placesIn(const CellBits<N>& cells, unsigned int u, unsigned int* where) const {
        const unsigned int w = low[u];
        if (w == high[u]) {
            const std::uint64_t places = cells.w[w] & unit[u].w[w];
            if (places == 0) {
                return 0;
            }
            *where = w * 64 + static_cast<unsigned int>(__builtin_ctzll(places));
            return (places & (places - 1)) != 0 ? 2 : 1;
        }
        if constexpr (N == 16) {
            // A column c: bit 16k + c of word j is line 4j + k. Shifted to
            // bit 16k + j, the four words share one word without overlap.
            const unsigned int c = first[u];
            constexpr std::uint64_t kFirstColumn = 0x0001000100010001ull;
            const std::uint64_t folded = ((cells.w[0] >> c) & kFirstColumn) |
                                         (((cells.w[1] >> c) & kFirstColumn) << 1) |
                                         (((cells.w[2] >> c) & kFirstColumn) << 2) |
                                         (((cells.w[3] >> c) & kFirstColumn) << 3);
            if (folded == 0) {
                return 0;
            }
            const unsigned int p = static_cast<unsigned int>(__builtin_ctzll(folded));
            *where = (p & 15u) * 64 + (p >> 4) * 16 + c;
            return (folded & (folded - 1)) != 0 ? 2 : 1;
        } else if constexpr (CellBits<N>::kWords == 2) {
            // Two words (side 9).
            const std::uint64_t a = cells.w[w] & unit[u].w[w];
            const std::uint64_t b = cells.w[w + 1] & unit[u].w[w + 1];
            if ((a | b) == 0) {
                return 0;
            }
            *where = a != 0 ? w * 64 + static_cast<unsigned int>(__builtin_ctzll(a))
                            : (w + 1) * 64 + static_cast<unsigned int>(__builtin_ctzll(b));
            const bool several = (a & (a - 1)) != 0 || (b & (b - 1)) != 0 || (a != 0 && b != 0);
            return several ? 2 : 1;
        } else {
            // Side 4 is one word: every unit took the first path.
            assert(false);
            return 2;
        }
    }

    static const DigitTables& get() {
        static const DigitTables tables;
        return tables;
    }
};

// The state of a board of side N (4 or 16; side 9 is specialised in digitgrid9.h) whose every value
// is 0..N: for each number, the set of empty cells where it is still a candidate. So every unit is
// a whole line, column or block that must hold every number, and the rules are those of
// CandidateGrid: the same candidates, the same singles, the same contradictions, the same chosen
// cell.
//
// Propagation is event-driven: a number that loses a place marks, for that
// number, the units of the place, and a pass looks for its hidden single
// only in the units marked for it. Plain data: copying a grid is a copy of a
// few hundred bytes.
template <unsigned int N> class DigitGrid {
public:
    using Mask = NarrowMask;
    static constexpr unsigned int kCells = N * N;
    static constexpr unsigned int kUnits = 3 * N;
    using UnitSet = std::uint64_t;
    static_assert(kUnits <= 64, "the marked units fit one word");
    static constexpr UnitSet kAllUnits = kUnits == 64 ? ~UnitSet(0) : (UnitSet(1) << kUnits) - 1;

    // Whether a board can be held: side N and no value above N.
    static bool fits(const Sudoku& board) {
        if (board.getDimension() != N) {
            return false;
        }
        const unsigned int* cells = board.cells();
        unsigned int all = 0;
        for (unsigned int cell = 0; cell < kCells; ++cell) {
            all |= cells[cell] > N ? 1u : 0u;
        }
        return all == 0;
    }

    // Loads a board that fits. False when a number occurs twice in a unit.
    bool load(const Sudoku& board) {
        const DigitTables<N>& t = DigitTables<N>::get();
        const unsigned int* cells = board.cells();
        empty = CellBits<N>::none();
        CellBits<N> blocked[N];
        for (unsigned int d = 0; d < N; ++d) {
            blocked[d] = CellBits<N>::none();
        }
        for (unsigned int d = 0; d < N; ++d) {
            holding[d] = 0;
        }
        bool consistent = true;
        for (unsigned int cell = 0; cell < kCells; ++cell) {
            const unsigned int v = cells[cell];
            values[cell] = static_cast<unsigned char>(v);
            if (v == 0) {
                empty.set(cell);
                continue;
            }
            blocked[v - 1] |= t.peers[cell];
            consistent = consistent && (holding[v - 1] & t.unitSet[cell]) == 0;
            holding[v - 1] |= t.unitSet[cell];
        }
        for (unsigned int d = 0; d < N; ++d) {
            candidatesOf[d] = empty.without(blocked[d]);
        }
        // Every unit is looked at for every number by the first pass.
        for (unsigned int d = 0; d < N; ++d) {
            marked[d] = kAllUnits;
        }
        return consistent;
    }

    unsigned int side() const { return N; }
    unsigned int cellCount() const { return kCells; }
    unsigned int value(unsigned int cell) const { return values[cell]; }
    bool complete() const { return !empty.any(); }

    // The empty cells where the number d + 1 is still a candidate.
    const CellBits<N>& placesOf(unsigned int d) const { return candidatesOf[d]; }

    // Takes the number d + 1 from the candidates of `cells`; the next
    // propagate() draws what follows.
    void drop(unsigned int d, const CellBits<N>& cells) {
        const DigitTables<N>& t = DigitTables<N>::get();
        const CellBits<N> lost = candidatesOf[d] & cells;
        candidatesOf[d] = candidatesOf[d].without(cells);
        lost.forEach([&](unsigned int cell) { marked[d] |= t.unitSet[cell]; });
    }

    Mask candidates(unsigned int cell) const {
        Mask mask = Mask::none(N);
        for (unsigned int d = 0; d < N; ++d) {
            if (candidatesOf[d].test(cell)) {
                mask.set(d + 1);
            }
        }
        return mask;
    }

    // Writes the number v (1..N, a candidate) into the empty cell.
    void place(unsigned int cell, unsigned int v) {
        const DigitTables<N>& t = DigitTables<N>::get();
        // The other numbers the cell held may now hide a single in its units.
        const UnitSet own = t.unitSet[cell];
        // Whole sets written, each as wide as it is read next.
        for (unsigned int e = 0; e < N; ++e) {
            const UnitSet had = candidatesOf[e].test(cell) ? ~UnitSet(0) : 0;
            candidatesOf[e] = candidatesOf[e].without(t.only[cell]);
            marked[e] |= own & had;
        }
        settle(t, cell, v - 1);
    }

private:
    // Writes the number d + 1 into the empty cell whose only candidate it
    // was: no other number loses the cell, so only d is touched. The same
    // state as place(cell, d + 1).
    void placeOnly(const DigitTables<N>& t, unsigned int cell, unsigned int d) {
        marked[d] |= t.unitSet[cell];
        settle(t, cell, d);
    }

    // The rest of placing d + 1, once no other number has the cell: the
    // value, and d taken from the cell and its peers. One read and one
    // write of d's set, so that the write is not split from the read.
    void settle(const DigitTables<N>& t, unsigned int cell, unsigned int d) {
        values[cell] = static_cast<unsigned char>(d + 1);
        empty = empty.without(t.only[cell]);
        // d + 1 may now hide a single in the units of the peers that lose it.
        const CellBits<N> had = candidatesOf[d];
        const CellBits<N> lost = had & t.peers[cell];
        candidatesOf[d] = had.without(t.closed[cell]);
        lost.forEach([&](unsigned int peer) { marked[d] |= t.unitSet[peer]; });
        holding[d] |= t.unitSet[cell];
    }

public:
    // The empty cell with the fewest candidates, the first in reading order
    // among equals, and its candidates; false when no cell is empty.
    bool fewestCandidates(unsigned int* found, Mask* options) const {
        if (!empty.any()) {
            return false;
        }
        // Most searches find a cell of at most three candidates: counters
        // that stop at four tell those apart, cheaper than the whole counts.
        CellBits<N> atLeast[4];
        for (unsigned int k = 0; k < 4; ++k) {
            atLeast[k] = CellBits<N>::none();
        }
        for (unsigned int d = 0; d < N; ++d) {
            for (unsigned int w = 0; w < CellBits<N>::kWords; ++w) {
                const std::uint64_t x = candidatesOf[d].w[w];
                atLeast[3].w[w] |= atLeast[2].w[w] & x;
                atLeast[2].w[w] |= atLeast[1].w[w] & x;
                atLeast[1].w[w] |= atLeast[0].w[w] & x;
                atLeast[0].w[w] |= x;
            }
        }
        for (unsigned int k = 0; k < 4; ++k) {
            // Exactly k: at least k (every empty cell for 0), not k + 1.
            const CellBits<N> cells = (k == 0 ? empty : atLeast[k - 1] & empty).without(atLeast[k]);
            if (cells.any()) {
                *found = cells.first();
                *options = candidates(*found);
                return true;
            }
        }
        const Counts counts = countCandidates();
        for (unsigned int k = 4; k <= N; ++k) {
            const CellBits<N> cells = counts.exactly(k) & empty;
            if (cells.any()) {
                *found = cells.first();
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
        const DigitTables<N>& t = DigitTables<N>::get();
        for (;;) {
            bool changed = false;
            // Naked singles: cells with exactly one candidate. Which cells
            // have none, one, or more is all a pass needs of the counts.
            CellBits<N> once = CellBits<N>::none();
            CellBits<N> twice = CellBits<N>::none();
            for (unsigned int d = 0; d < N; ++d) {
                for (unsigned int w = 0; w < CellBits<N>::kWords; ++w) {
                    twice.w[w] |= once.w[w] & candidatesOf[d].w[w];
                    once.w[w] |= candidatesOf[d].w[w];
                }
            }
            if (empty.without(once).any()) {
                return false;
            }
            const CellBits<N> singles = (once & empty).without(twice);
            bool failed = false;
            singles.forEach([&](unsigned int cell) {
                if (failed) {
                    return;
                }
                // An earlier single of this pass may have taken its number;
                // otherwise it is still the cell's one candidate.
                for (unsigned int d = 0; d < N; ++d) {
                    if (candidatesOf[d].test(cell)) {
                        placeOnly(t, cell, d);
                        changed = true;
                        return;
                    }
                }
                failed = true;
            });
            if (failed) {
                return false;
            }
            // Hidden singles: each number in the units where it lost a place
            // since the last look. A cell filled here stays among the other
            // numbers' candidates until the end of the pass (`filled`), when
            // each number that had it drops it at once; till then they are
            // read without those cells.
            CellBits<N> filled = CellBits<N>::none();
            UnitSet still = 0;
            for (unsigned int d = 0; d < N; ++d) {
                const UnitSet look = marked[d] & ~holding[d];
                marked[d] = 0;
                if (look == 0) {
                    continue;
                }
                CellBits<N> places = candidatesOf[d].without(filled);
                for (UnitSet rest = look; rest != 0;) {
                    const unsigned int u = static_cast<unsigned int>(__builtin_ctzll(rest));
                    rest &= rest - 1;
                    unsigned int where = 0;
                    const unsigned int count = t.placesIn(places, u, &where);
                    if (count == 0) {
                        dropFilled(filled);
                        return false;
                    }
                    if (count == 1) {
                        filled |= t.only[where];
                        settle(t, where, d);
                        places = candidatesOf[d].without(filled);
                        // The units the single filled with d are done; those
                        // where d lost a place by it are looked at now.
                        rest = (rest | marked[d]) & ~holding[d];
                        marked[d] = 0;
                        changed = true;
                    }
                }
            }
            dropFilled(filled);
            for (unsigned int d = 0; d < N; ++d) {
                still |= marked[d];
            }
            if (!changed && still == 0) {
                return true;
            }
        }
    }

    // Whether `board`, of side N, holds exactly the grid's cells.
    bool holds(const Sudoku& board) const { return holdsCells<N>(board, values); }

    // Writes every cell into `board`, a board of side N.
    void store(Sudoku& board) const { storeCells<N>(board, values); }

private:
    // The cells `filled` by a hidden single leave the candidates of every
    // other number that had them, which then looks at their units again:
    // the state place() leaves.
    void dropFilled(const CellBits<N>& filled) {
        const DigitTables<N>& t = DigitTables<N>::get();
        // Only the words that hold filled cells.
        for (unsigned int w = 0; w < CellBits<N>::kWords; ++w) {
            const std::uint64_t cells = filled.w[w];
            if (cells == 0) {
                continue;
            }
            for (unsigned int e = 0; e < N; ++e) {
                std::uint64_t had = candidatesOf[e].w[w] & cells;
                candidatesOf[e].w[w] ^= had;
                for (; had != 0; had &= had - 1) {
                    marked[e] |=
                        t.unitSet[w * 64 + static_cast<unsigned int>(__builtin_ctzll(had))];
                }
            }
        }
    }

    // The candidate count of every cell, bit-sliced: plane p holds bit p of
    // each cell's count.
    struct Counts {
        static constexpr unsigned int kPlanes = N < 8 ? 3 : N < 16 ? 4 : 5;
        CellBits<N> plane[kPlanes];
        CellBits<N> exactly(unsigned int k) const {
            CellBits<N> r;
            for (unsigned int w = 0; w < CellBits<N>::kWords; ++w) {
                std::uint64_t bits = ~std::uint64_t(0);
                for (unsigned int p = 0; p < kPlanes; ++p) {
                    bits &= (k >> p) & 1u ? plane[p].w[w] : ~plane[p].w[w];
                }
                r.w[w] = bits;
            }
            return r;
        }
    };

    Counts countCandidates() const {
        Counts counts;
        for (unsigned int p = 0; p < Counts::kPlanes; ++p) {
            counts.plane[p] = CellBits<N>::none();
        }
        for (unsigned int d = 0; d < N; ++d) {
            for (unsigned int w = 0; w < CellBits<N>::kWords; ++w) {
                std::uint64_t carry = candidatesOf[d].w[w];
                for (unsigned int p = 0; p < Counts::kPlanes; ++p) {
                    const std::uint64_t next = counts.plane[p].w[w] & carry;
                    counts.plane[p].w[w] ^= carry;
                    carry = next;
                }
            }
        }
        return counts;
    }

    CellBits<N> candidatesOf[N]; // by number - 1: the empty cells it may take
    CellBits<N> empty;
    UnitSet holding[N]; // by number - 1: the units that hold it
    UnitSet marked[N];  // by number - 1: units to look at for a hidden single
    unsigned char values[kCells];
};

} // namespace candidates

#endif
