// The one-pass surveys of mrv and forward checking against the general grid: the same refusal of
// repeats, chosen cell, candidates and peers' sole candidates on random boards of several sides.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "candidategrid.h"
#include "cellsurvey.h"
#include "masks.h"
#include "sudoku.h"

namespace {

using candidates::CandidateGrid;
using candidates::GeneralSurvey;
using candidates::NarrowMask;
using candidates::TiledSurvey;

// Which kind of random board a round makes.
enum class Kind { kAnyNumbers, kCandidatesOnly, kFull, kNearlyFull, kForeign };

// A solved board of a side whose blocks tile it, c = sqrt(n): the usual
// shifted pattern.
void fillSolved(Sudoku& board, unsigned int n) {
    const unsigned int c = BoardUnits::blockSideOf(n);
    for (unsigned int r = 0; r < n; ++r) {
        for (unsigned int k = 0; k < n; ++k) {
            board(static_cast<int>(r), static_cast<int>(k)) = (r % c * c + r / c + k) % n + 1;
        }
    }
}

// A random board of side n of the given kind: random numbers (repeats
// possible), random candidates (consistent, often with a cell left without
// any), a full board, a full board with a few cells emptied, or random
// candidates with foreign values (above n) among them.
Sudoku randomBoard(unsigned int n, Kind kind, std::mt19937& random) {
    Sudoku board(n);
    const bool tiles = BoardUnits::blockSideOf(n) * BoardUnits::blockSideOf(n) == n;
    if ((kind == Kind::kFull || kind == Kind::kNearlyFull) && tiles) {
        fillSolved(board, n);
        if (kind == Kind::kNearlyFull) {
            for (unsigned int k = 1 + random() % 4; k > 0; --k) {
                const unsigned int cell = random() % (n * n);
                board(static_cast<int>(cell / n), static_cast<int>(cell % n)) = 0;
            }
        }
        return board;
    }
    CandidateGrid<NarrowMask> grid;
    grid.load(board);
    const unsigned int givens = random() % (n * n + 1);
    for (unsigned int k = 0; k < givens; ++k) {
        const unsigned int cell = random() % (n * n);
        if (grid.value(cell) != 0) {
            continue;
        }
        unsigned int value = 1 + random() % n;
        if (kind == Kind::kForeign && random() % 8 == 0) {
            const unsigned int foreign[] = {n + 1, 64, 65, 1u << 31, ~0u};
            value = foreign[random() % 5];
        } else if (kind != Kind::kAnyNumbers) {
            const NarrowMask options = grid.candidates(cell);
            if (options.empty()) {
                continue;
            }
            value = support::randomMember(options, random);
        }
        if (value <= n) {
            grid.place(cell, value); // a foreign value is only the board's
        }
        board(static_cast<int>(cell / n), static_cast<int>(cell % n)) = value;
    }
    return board;
}

void expectSameMask(const NarrowMask& found, const NarrowMask& wanted, unsigned int n,
                    const std::string& what) {
    ASSERT_EQ(found.count(), wanted.count()) << what;
    for (unsigned int v = 1; v <= n; ++v) {
        ASSERT_EQ(found.test(v), wanted.test(v)) << what << ", number " << v;
    }
}

struct Seen {
    unsigned int refused = 0;
    unsigned int chosen = 0;
    unsigned int blocked = 0; // a chosen cell without candidates
    unsigned int full = 0;
    unsigned int sole = 0; // a cell with an empty peer of one candidate
};

// The survey's answers on `board` are the general grid's.
template <class Survey> void expectSameAnswers(const Sudoku& board, Seen& seen) {
    const unsigned int n = board.getDimension();
    CandidateGrid<NarrowMask> grid;
    Survey survey;
    const bool consistent = grid.load(board);
    ASSERT_EQ(survey.load(board), consistent);
    if (!consistent) {
        ++seen.refused;
        return;
    }
    unsigned int gridCell = 0, surveyCell = 0;
    NarrowMask gridOptions = NarrowMask::none(n), surveyOptions = NarrowMask::none(n);
    const bool any = grid.fewestCandidates(&gridCell, &gridOptions);
    ASSERT_EQ(survey.fewestCandidates(&surveyCell, &surveyOptions), any);
    if (!any) {
        ++seen.full;
        return;
    }
    ++seen.chosen;
    seen.blocked += gridOptions.empty() ? 1 : 0;
    ASSERT_EQ(surveyCell, gridCell);
    expectSameMask(surveyOptions, gridOptions, n, "the chosen cell's candidates");
    for (unsigned int cell = 0; cell < n * n; ++cell) {
        if (grid.value(cell) == 0) {
            expectSameMask(survey.candidates(cell), grid.candidates(cell), n,
                           "cell " + std::to_string(cell));
        }
    }
    // Forward checking's question, for every cell as the chosen one.
    for (unsigned int cell = 0; cell < n * n; ++cell) {
        NarrowMask sole = NarrowMask::none(n);
        grid.forEachPeer(cell, [&](unsigned int peer) {
            if (grid.value(peer) == 0 && grid.candidates(peer).single()) {
                sole |= grid.candidates(peer);
            }
        });
        expectSameMask(survey.soleCandidatesOfPeers(cell), sole, n,
                       "the peers of cell " + std::to_string(cell));
        seen.sole += sole.empty() ? 0 : 1;
    }
}

template <class Survey> void compareOnRandomBoards(unsigned int n, unsigned int seed) {
    std::mt19937 random(seed);
    Seen seen;
    const Kind kinds[] = {Kind::kAnyNumbers, Kind::kCandidatesOnly, Kind::kFull, Kind::kNearlyFull,
                          Kind::kForeign};
    for (int round = 0; round < 400; ++round) {
        const Sudoku board = randomBoard(n, kinds[round % 5], random);
        SCOPED_TRACE("side " + std::to_string(n) + ", round " + std::to_string(round));
        expectSameAnswers<Survey>(board, seen);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
    // Every outcome was met: refused, full (made for sides whose blocks tile
    // them), a cell chosen, one without candidates, and peers with a sole
    // candidate.
    EXPECT_GT(seen.refused, 0u);
    if (BoardUnits::blockSideOf(n) * BoardUnits::blockSideOf(n) == n) {
        EXPECT_GT(seen.full, 0u);
    }
    EXPECT_GT(seen.chosen, 100u);
    EXPECT_GT(seen.blocked, 0u);
    EXPECT_GT(seen.sole, 0u);
}

TEST(CellSurvey, TiledSidesAnswerAsTheGeneralGrid) {
    compareOnRandomBoards<TiledSurvey<4>>(4, 11);
    compareOnRandomBoards<TiledSurvey<9>>(9, 12);
    compareOnRandomBoards<TiledSurvey<16>>(16, 13);
}

#ifdef __SSE2__
TEST(CellSurvey, PackedSidesAnswerAsTheGeneralGrid) {
    compareOnRandomBoards<candidates::PackedSurvey<9>>(9, 21);
    compareOnRandomBoards<candidates::PackedSurvey<16>>(16, 22);
}
#endif

// Any side up to 64, blocks cut off at the edge included.
TEST(CellSurvey, GeneralSurveyAnswersAsTheGeneralGrid) {
    for (unsigned int n : {4u, 9u, 16u, 25u, 6u, 10u}) {
        compareOnRandomBoards<GeneralSurvey>(n, 30 + n);
    }
}

// Ties go to the first cell in reading order: on an empty board every cell
// has all numbers; with 1 at the end of line 0 and 2 at the foot of column
// 0, both (0, 0) and (8, 8) see the two, and (0, 0) is chosen.
TEST(CellSurvey, TiesGoToTheFirstCellInReadingOrder) {
    Sudoku board(9);
    candidates::TiledSurvey<9> tiled;
    unsigned int cell = 99;
    NarrowMask options = NarrowMask::none(9);
    ASSERT_TRUE(tiled.load(board));
    ASSERT_TRUE(tiled.fewestCandidates(&cell, &options));
    EXPECT_EQ(cell, 0u);
    EXPECT_EQ(options.count(), 9u);
    board(0, 8) = 1;
    board(8, 0) = 2;
    ASSERT_TRUE(tiled.load(board));
    ASSERT_TRUE(tiled.fewestCandidates(&cell, &options));
    EXPECT_EQ(cell, 0u);
    EXPECT_EQ(options.count(), 7u);
    EXPECT_FALSE(options.test(1));
    EXPECT_FALSE(options.test(2));
}

} // namespace
