// The one-pass survey of a board for the searches that only choose a cell: the numbers each unit
// holds, then the empty cell of fewest candidates, without a whole candidate grid.
#ifndef QUADREL_SRC_CELLSURVEY_H
#define QUADREL_SRC_CELLSURVEY_H

#include <cassert>
#include <cstdint>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "boardunits.h"
#include "candidategrid.h"
#include "sudoku.h"

namespace candidates {

namespace survey {

// Bits set in each byte, for counting the candidates of a cell of side 16
// or less without relying on a processor instruction.
struct ByteCounts {
    unsigned char of[256];
    constexpr ByteCounts() : of() {
        for (unsigned int x = 1; x < 256; ++x) {
            of[x] = static_cast<unsigned char>(of[x >> 1] + (x & 1u));
        }
    }
};
inline constexpr ByteCounts kByteCounts{};

inline unsigned int countOf16(std::uint32_t mask) {
    return kByteCounts.of[mask & 0xFFu] + kByteCounts.of[mask >> 8];
}

} // namespace survey

// Side N whose blocks tile the board (4, 9 or 16), its geometry by
// arithmetic. The rules are CandidateGrid's: 0 is empty, 1..N a number, a
// value above N is foreign (no candidate, blocks none); a board where a
// number repeats in a unit is refused as its load refuses it, and the cell
// chosen is the one its fewestCandidates chooses.
template <unsigned int N> class TiledSurvey {
public:
    using Mask = NarrowMask;
    static_assert(N == 4 || N == 9 || N == 16, "a side whose blocks tile it");
    static constexpr unsigned int kBlock = N == 4 ? 2 : N == 9 ? 3 : 4;

    // Reads the board, which must outlive the survey's answers. False when
    // a number occurs twice in a unit.
    bool load(const Sudoku& board) {
        cells = board.cells();
        // Local masks, which the board's cells cannot alias, a block's
        // columns at a time so that no index is divided.
        std::uint32_t lines[N];
        std::uint32_t columns[N] = {};
        std::uint32_t blocks[N] = {};
        std::uint32_t repeat = 0;
        const unsigned int* at = cells;
        for (unsigned int band = 0; band < N; band += kBlock) {
            for (unsigned int r = band; r < band + kBlock; ++r) {
                std::uint32_t row = 0;
                for (unsigned int stack = 0; stack < kBlock; ++stack) {
                    std::uint32_t& own = blocks[band + stack];
                    for (unsigned int k = 0; k < kBlock; ++k, ++at) {
                        const unsigned int c = stack * kBlock + k;
                        const unsigned int d = *at - 1; // 0 wraps above N
                        const std::uint32_t bit = d < N ? std::uint32_t(1) << d : 0;
                        repeat |= (row | columns[c] | own) & bit;
                        row |= bit;
                        columns[c] |= bit;
                        own |= bit;
                    }
                }
                lines[r] = row;
            }
        }
        for (unsigned int k = 0; k < N; ++k) {
            line[k] = lines[k];
            column[k] = columns[k];
            block[k] = blocks[k];
        }
        return repeat == 0;
    }

    unsigned int side() const { return N; }

    // The numbers 1..N no cell of the cell's line, column or block holds.
    Mask candidates(unsigned int cell) const { return Mask::fromBits(free(cell / N, cell % N)); }

    // The empty cell with the fewest candidates, the first in reading order
    // among equals, and its candidates; false when no cell is empty.
    bool fewestCandidates(unsigned int* found, Mask* options) const {
        unsigned int best = N + 1;
        unsigned int at = 0;
        std::uint32_t chosen = 0;
        [&] {
            for (unsigned int band = 0; band < N; band += kBlock) {
                for (unsigned int r = band; r < band + kBlock; ++r) {
                    for (unsigned int stack = 0; stack < kBlock; ++stack) {
                        const std::uint32_t outside = line[r] | block[band + stack];
                        for (unsigned int k = 0; k < kBlock; ++k) {
                            const unsigned int c = stack * kBlock + k;
                            if (cells[r * N + c] != 0) {
                                continue;
                            }
                            const std::uint32_t mask = kAll & ~(outside | column[c]);
                            const unsigned int count = survey::countOf16(mask);
                            if (count < best) {
                                best = count;
                                at = r * N + c;
                                chosen = mask;
                                if (count == 0) {
                                    return; // no cell has fewer
                                }
                            }
                        }
                    }
                }
            }
        }();
        if (best > N) {
            return false;
        }
        *found = at;
        *options = Mask::fromBits(chosen);
        return true;
    }

    // The numbers that are the only candidate of an empty peer of `cell`.
    Mask soleCandidatesOfPeers(unsigned int cell) const {
        const unsigned int r = cell / N;
        const unsigned int c = cell % N;
        std::uint32_t sole = 0;
        const auto look = [&](unsigned int i, unsigned int j) {
            if (cells[i * N + j] == 0) {
                const std::uint32_t mask = free(i, j);
                sole |= mask != 0 && (mask & (mask - 1)) == 0 ? mask : 0;
            }
        };
        for (unsigned int j = 0; j < N; ++j) {
            if (j != c) {
                look(r, j);
            }
        }
        for (unsigned int i = 0; i < N; ++i) {
            if (i != r) {
                look(i, c);
            }
        }
        // The block's cells off the cell's line and column.
        const unsigned int top = r / kBlock * kBlock;
        const unsigned int left = c / kBlock * kBlock;
        for (unsigned int i = top; i < top + kBlock; ++i) {
            for (unsigned int j = left; j < left + kBlock; ++j) {
                if (i != r && j != c) {
                    look(i, j);
                }
            }
        }
        return Mask::fromBits(sole);
    }

private:
    static constexpr std::uint32_t kAll = (std::uint32_t(1) << N) - 1;

    std::uint32_t free(unsigned int r, unsigned int c) const {
        return kAll & ~(line[r] | column[c] | block[r / kBlock * kBlock + c / kBlock]);
    }

    const unsigned int* cells = nullptr;
    std::uint32_t line[N];
    std::uint32_t column[N];
    std::uint32_t block[N];
};

#ifdef __SSE2__
// Sides 9 and 16 in 16-bit lanes: a line is two words of eight lanes, lane
// j its column j (for side 9 the lanes from 9 on are cut off), so a whole
// line's candidates and counts are a few operations. The same rules and
// answers as TiledSurvey<N>.
template <unsigned int N> class PackedSurvey {
public:
    using Mask = NarrowMask;
    static_assert(N == 9 || N == 16, "a side of two words of lanes a line");
    static constexpr unsigned int kBlock = N == 9 ? 3 : 4;

    bool load(const Sudoku& board) {
        const unsigned int* cells = board.cells();
        // Each cell's number as its bit (0 for an empty or foreign cell)
        // and whether it is empty, both narrowed to 16-bit lanes.
        unsigned int k = 0;
        for (; k + 8 <= kCells; k += 8) {
            const __m128i* from = reinterpret_cast<const __m128i*>(cells + k);
            const __m128i a = _mm_loadu_si128(from);
            const __m128i b = _mm_loadu_si128(from + 1);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(bits + k), narrow(bitOf(a), bitOf(b)));
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i*>(open + k),
                             _mm_packs_epi32(_mm_cmpeq_epi32(a, zero), _mm_cmpeq_epi32(b, zero)));
        }
        if constexpr (kCells % 8 != 0) {
            // Side 9's last cell.
            const unsigned int d = cells[k] - 1; // 0 wraps above N
            bits[k] = static_cast<std::uint16_t>(d < N ? 1u << d : 0u);
            open[k] = cells[k] == 0 ? 0xFFFFu : 0u;
            static_assert(kCells % 8 == 1, "one cell after the last eight");
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bits + kCells), _mm_setzero_si128());
        _mm_storeu_si128(reinterpret_cast<__m128i*>(open + kCells), _mm_setzero_si128());
        // Lines, columns and each band's columns by OR; the filled cells
        // counted by their lanes without a number.
        const __m128i zero = _mm_setzero_si128();
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line + 8), zero);
        __m128i columns[2] = {zero, zero};
        __m128i unfilled = zero;
        __m128i blocksHeld = zero;
        for (unsigned int band = 0; band < N; band += kBlock) {
            __m128i ofBand[2] = {zero, zero};
            for (unsigned int r = band; r < band + kBlock; ++r) {
                const __m128i low = lanes(bits, r, 0);
                const __m128i high = lanes(bits, r, 1);
                columns[0] = _mm_or_si128(columns[0], low);
                columns[1] = _mm_or_si128(columns[1], high);
                ofBand[0] = _mm_or_si128(ofBand[0], low);
                ofBand[1] = _mm_or_si128(ofBand[1], high);
                unfilled = _mm_sub_epi16(unfilled, _mm_cmpeq_epi16(low, zero));
                unfilled = _mm_sub_epi16(unfilled, _mm_cmpeq_epi16(high, zero));
                __m128i row = _mm_or_si128(low, high);
                row = _mm_or_si128(row, _mm_srli_si128(row, 8));
                row = _mm_or_si128(row, _mm_srli_si128(row, 4));
                row = _mm_or_si128(row, _mm_srli_si128(row, 2));
                line[r] = static_cast<std::uint16_t>(_mm_cvtsi128_si32(row));
            }
            // Each block's numbers at its first lane, then in all its lanes.
            __m128i* spread = blockLanes[band / kBlock];
            if constexpr (N == 16) {
                // Blocks of four lanes, each in one half of a word.
                const __m128i firsts = _mm_set1_epi64x(0xFFFF);
                for (unsigned int q = 0; q < 2; ++q) {
                    __m128i x = _mm_or_si128(ofBand[q], _mm_srli_epi64(ofBand[q], 16));
                    x = _mm_and_si128(_mm_or_si128(x, _mm_srli_epi64(x, 32)), firsts);
                    blocksHeld = _mm_add_epi16(blocksHeld, counted(x));
                    x = _mm_or_si128(x, _mm_slli_epi64(x, 16));
                    spread[q] = _mm_or_si128(x, _mm_slli_epi64(x, 32));
                }
            } else {
                // Blocks at lanes 0-2, 3-5 and 6-8, lane 8 the second word's first.
                __m128i x = _mm_or_si128(ofBand[0], _mm_srli_si128(ofBand[0], 2));
                x = _mm_or_si128(x, _mm_srli_si128(ofBand[0], 4));
                x = _mm_or_si128(x, _mm_slli_si128(ofBand[1], 12));
                x = _mm_and_si128(x, _mm_setr_epi16(-1, 0, 0, -1, 0, 0, -1, 0));
                blocksHeld = _mm_add_epi16(blocksHeld, counted(x));
                spread[0] =
                    _mm_or_si128(_mm_or_si128(x, _mm_slli_si128(x, 2)), _mm_slli_si128(x, 4));
                spread[1] = _mm_and_si128(_mm_srli_si128(spread[0], 12),
                                          _mm_setr_epi16(-1, 0, 0, 0, 0, 0, 0, 0));
            }
        }
        column[0] = columns[0];
        column[1] = columns[1];
        const __m128i linesHeld =
            _mm_add_epi16(counted(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line))),
                          counted(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 8))));
        const __m128i columnsHeld = _mm_add_epi16(counted(columns[0]), counted(columns[1]));
        // A unit holds as many numbers as filled cells unless one repeats
        // there, so every unit kind holds each filled cell's number once.
        const unsigned int filled = 16 * N - sum(unfilled);
        return sum(linesHeld) == filled && sum(columnsHeld) == filled && sum(blocksHeld) == filled;
    }

    unsigned int side() const { return N; }

    // The candidates of an empty cell as fewestCandidates wrote them, so
    // asked after it.
    Mask candidates(unsigned int cell) const {
        return Mask::fromBits(options[cell / N * 16 + cell % N]);
    }

    bool fewestCandidates(unsigned int* found, Mask* chosen) const {
        // Every line's candidates and their counts; a cell that is not
        // empty, and a lane past the side, counts 255.
        const __m128i closed = _mm_set1_epi16(0xFF);
        const __m128i all = _mm_set1_epi16(static_cast<short>(kAll));
        __m128i least = closed;
        for (unsigned int r = 0; r < N; ++r) {
            const __m128i held = _mm_set1_epi16(static_cast<short>(line[r]));
            for (unsigned int q = 0; q < 2; ++q) {
                const __m128i outside =
                    _mm_or_si128(held, _mm_or_si128(column[q], blockLanes[r / kBlock][q]));
                const __m128i empty = lanes(open, r, q);
                const __m128i mask = _mm_and_si128(_mm_andnot_si128(outside, all), empty);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(options + r * 16 + 8 * q), mask);
                const __m128i x = _mm_or_si128(counted(mask), _mm_andnot_si128(empty, closed));
                counts[2 * r + q] = x;
                least = _mm_min_epi16(least, x);
            }
        }
        least = _mm_min_epi16(least, _mm_srli_si128(least, 8));
        least = _mm_min_epi16(least, _mm_srli_si128(least, 4));
        least = _mm_min_epi16(least, _mm_srli_si128(least, 2));
        const int best = _mm_cvtsi128_si32(least) & 0xFFFF;
        if (best == 0xFF) {
            return false;
        }
        const __m128i wanted = _mm_set1_epi16(static_cast<short>(best));
        for (unsigned int r = 0;; ++r) {
            const unsigned int hits = static_cast<unsigned int>(
                _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(counts[2 * r], wanted),
                                                  _mm_cmpeq_epi16(counts[2 * r + 1], wanted))));
            if (hits != 0) {
                const unsigned int c = static_cast<unsigned int>(__builtin_ctz(hits));
                *found = r * N + c;
                *chosen = Mask::fromBits(options[r * 16 + c]);
                return true;
            }
        }
    }

    // The numbers that are the only candidate of an empty peer of `cell`,
    // from the candidates fewestCandidates wrote (none for a filled cell).
    Mask soleCandidatesOfPeers(unsigned int cell) const {
        const Peers& peers = Peers::get();
        const unsigned char* at = peers.of[cell];
        std::uint32_t sole = 0;
        for (unsigned int t = 0; t < Peers::kCount; ++t) {
            const std::uint32_t mask = options[at[t]];
            sole |= (mask & (mask - 1)) == 0 ? mask : 0;
        }
        return Mask::fromBits(sole);
    }

private:
    static constexpr unsigned int kCells = N * N;
    static constexpr std::uint32_t kAll = (std::uint32_t(1) << N) - 1;

    // Each cell's peers as places in `options` (line * 16 + column).
    struct Peers {
        static constexpr unsigned int kCount = 3 * N - 2 * kBlock - 1;
        unsigned char of[kCells][kCount];
        Peers() {
            const BoardUnits& units = BoardUnits::of(N);
            for (unsigned int cell = 0; cell < kCells; ++cell) {
                const unsigned int* peers = units.peersOf(cell);
                assert(units.peerCount(cell) == kCount);
                for (unsigned int t = 0; t < kCount; ++t) {
                    of[cell][t] = static_cast<unsigned char>(peers[t] / N * 16 + peers[t] % N);
                }
            }
        }
        static const Peers& get() {
            static const Peers peers;
            return peers;
        }
    };

    // The bits set in each 16-bit lane.
    static __m128i counted(__m128i x) {
        x = _mm_sub_epi16(x, _mm_and_si128(_mm_srli_epi16(x, 1), _mm_set1_epi16(0x5555)));
        x = _mm_add_epi16(_mm_and_si128(x, _mm_set1_epi16(0x3333)),
                          _mm_and_si128(_mm_srli_epi16(x, 2), _mm_set1_epi16(0x3333)));
        x = _mm_and_si128(_mm_add_epi16(x, _mm_srli_epi16(x, 4)), _mm_set1_epi16(0x0F0F));
        return _mm_and_si128(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), _mm_set1_epi16(0x1F));
    }
    // The sum of the lanes, each below 256.
    static unsigned int sum(__m128i x) {
        const __m128i sums = _mm_sad_epu8(x, _mm_setzero_si128());
        return static_cast<unsigned int>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
    }
    // 2^(v - 1) for the lanes holding v in 1..N, 0 for the others, by the
    // exponent of a float.
    static __m128i bitOf(__m128i v) {
        const __m128i valid = _mm_and_si128(_mm_cmpgt_epi32(v, _mm_setzero_si128()),
                                            _mm_cmplt_epi32(v, _mm_set1_epi32(N + 1)));
        const __m128i exponent = _mm_slli_epi32(_mm_add_epi32(v, _mm_set1_epi32(126)), 23);
        return _mm_and_si128(_mm_cvttps_epi32(_mm_castsi128_ps(exponent)), valid);
    }
    // The low halves of eight 32-bit lanes, in order.
    static __m128i narrow(__m128i a, __m128i b) {
        return _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(a, 16), 16),
                               _mm_srai_epi32(_mm_slli_epi32(b, 16), 16));
    }
    // Word q of line r of a table of cells, the lanes past the side zero.
    static __m128i lanes(const std::uint16_t* table, unsigned int r, unsigned int q) {
        const __m128i word =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(table + r * N + 8 * q));
        if (N == 16 || q == 0) {
            return word;
        }
        return _mm_and_si128(word, _mm_setr_epi16(-1, 0, 0, 0, 0, 0, 0, 0));
    }

    // By cell, with eight lanes to spare for the last line's second word.
    std::uint16_t bits[kCells + 8];
    std::uint16_t open[kCells + 8];
    std::uint16_t line[16]; // lines past the side hold none
    __m128i column[2];
    __m128i blockLanes[N / kBlock][2];
    // By line, sixteen lanes a line: the candidates (none for a filled
    // cell) and their counts as fewestCandidates found them.
    mutable std::uint16_t options[16 * N];
    mutable __m128i counts[2 * N];
};
#endif

// Any side up to 64, its geometry from BoardUnits (blocks cut off at the
// edge included): the same rules and answers. Its buffers are reused by
// later loads of the same side.
class GeneralSurvey {
public:
    using Mask = NarrowMask;

    bool load(const Sudoku& board) {
        n = board.getDimension();
        units = &BoardUnits::of(n);
        cells = board.cells();
        used.assign(units->unitCount(), 0);
        all = n >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
        std::uint64_t repeat = 0;
        for (unsigned int cell = 0; cell < n * n; ++cell) {
            const unsigned int d = cells[cell] - 1; // 0 wraps above n
            const std::uint64_t bit = d < n ? std::uint64_t(1) << d : 0;
            const unsigned int* of = units->unitsOf(cell);
            repeat |= (used[of[0]] | used[of[1]] | used[of[2]]) & bit;
            used[of[0]] |= bit;
            used[of[1]] |= bit;
            used[of[2]] |= bit;
        }
        return repeat == 0;
    }

    unsigned int side() const { return n; }

    Mask candidates(unsigned int cell) const { return Mask::fromBits(free(cell)); }

    bool fewestCandidates(unsigned int* found, Mask* options) const {
        if (!firstOfFewest(
                n * n, [&](unsigned int cell) { return cells[cell] == 0; },
                [&](unsigned int cell) { return bitCount(free(cell)); }, found)) {
            return false;
        }
        *options = candidates(*found);
        return true;
    }

    Mask soleCandidatesOfPeers(unsigned int cell) const {
        std::uint64_t sole = 0;
        const unsigned int* peers = units->peersOf(cell);
        for (unsigned int t = 0, count = units->peerCount(cell); t < count; ++t) {
            if (cells[peers[t]] == 0) {
                const std::uint64_t mask = free(peers[t]);
                sole |= mask != 0 && (mask & (mask - 1)) == 0 ? mask : 0;
            }
        }
        return Mask::fromBits(sole);
    }

private:
    std::uint64_t free(unsigned int cell) const {
        const unsigned int* of = units->unitsOf(cell);
        return all & ~(used[of[0]] | used[of[1]] | used[of[2]]);
    }

    unsigned int n = 0;
    const BoardUnits* units = nullptr;
    const unsigned int* cells = nullptr;
    std::uint64_t all = 0;
    std::vector<std::uint64_t> used; // by unit: the numbers 1..n it holds
};

// f(survey) with the survey of `board`'s side: by arithmetic for 4, 9 and
// 16, `general` for the other sides up to 64, and above those `wide`, the
// general grid, which answers the same questions.
template <class F>
void withSurveyFor(const Sudoku& board, GeneralSurvey& general, CandidateGrid<WideMask>& wide,
                   F&& f) {
#ifdef __SSE2__
    using Nine = PackedSurvey<9>;
    using Sixteen = PackedSurvey<16>;
#else
    using Nine = TiledSurvey<9>;
    using Sixteen = TiledSurvey<16>;
#endif
    switch (board.getDimension()) {
    case 4: {
        TiledSurvey<4> four;
        return f(four);
    }
    case 9: {
        Nine nine;
        return f(nine);
    }
    case 16: {
        Sixteen sixteen;
        return f(sixteen);
    }
    default:
        break;
    }
    if (board.getDimension() <= 64) {
        return f(general);
    }
    return f(wide);
}

} // namespace candidates

#endif
