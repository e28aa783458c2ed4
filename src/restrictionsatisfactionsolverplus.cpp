// The most-restricted-cell strategy: the cell of the fullest block, the rarest numbers first.
#include "restrictionsatisfactionsolverplus.h"

#include <algorithm>
#include <typeinfo>

#include "boardunits.h"
#include "expansion.h"

namespace {

// Up to this side the tallies of one expansion live on the stack (a side of
// at most 64 has at most 81 blocks).
constexpr unsigned int kStackSide = 64;
constexpr std::size_t kStackBlocks = 128;

// One pass over a board: the filled cells of each block and, when `numbers`
// is given, how often each number 1..n occurs (values above n are not
// counted). Then the cell to fill: the first empty cell of the fullest block
// that is not full (the first in block order on a tie), or the first block
// not full when every block is empty or full.
class Survey {
public:
    // `numbers` has n + 1 entries, or is null.
    Survey(const Sudoku& game, unsigned int* numbers)
        : game(game), units(BoardUnits::of(game.getDimension())) {
        const unsigned int n = game.getDimension();
        const unsigned int c = units.blockSide();
        if (n == 0) {
            return;
        }
        // A side that is not a perfect square has more blocks than its side
        // (side 8: sixteen 2 x 2 blocks), and blocks past a multiple of c are
        // cut off at the edge.
        const unsigned int blocksPerSide = units.blocksPerLine();
        const std::size_t blocks = units.blockCount();
        unsigned int local[kStackBlocks];
        std::vector<unsigned int> heap;
        unsigned int* tally = local;
        if (blocks > kStackBlocks) {
            heap.resize(blocks);
            tally = heap.data();
        }
        std::fill_n(tally, blocks, 0u);
        const unsigned int* cells = game.cells();
        for (unsigned int i = 0; i < n; ++i) {
            unsigned int* bandTally = tally + static_cast<std::size_t>(i / c) * blocksPerSide;
            const unsigned int* row = cells + static_cast<std::size_t>(i) * n;
            for (unsigned int m = 0, f = 0; m < n; m += c, ++f) {
                const unsigned int right = std::min(m + c, n);
                unsigned int filled = 0;
                for (unsigned int b = m; b < right; ++b) {
                    const unsigned int v = row[b];
                    filled += v != 0;
                    if (numbers != nullptr && v <= n) {
                        ++numbers[v];
                    }
                }
                bandTally[f] += filled;
            }
        }
        if (numbers != nullptr) {
            numbers[0] = 0;
        }
        // The most filled block among those neither empty nor full.
        unsigned int high = 0;
        std::size_t chosen = blocks;
        for (std::size_t f = 0; f < blocks; ++f) {
            if (tally[f] > high && tally[f] < capacity(f)) {
                high = tally[f];
                chosen = f;
            }
        }
        // Otherwise every block is empty or full: the first one not full.
        for (std::size_t f = 0; chosen == blocks && f < blocks; ++f) {
            if (tally[f] < capacity(f)) {
                chosen = f;
            }
        }
        block = chosen;
        blockCount = blocks;
    }

    // The first empty cell of the chosen block; false when every block is full.
    bool cell(int* i, int* j) const {
        if (block >= blockCount) {
            return false;
        }
        const unsigned int n = game.getDimension();
        const unsigned int unit = units.blockUnit(static_cast<unsigned int>(block));
        const unsigned int* members = units.cellsOf(unit);
        const unsigned int* cells = game.cells();
        for (unsigned int t = 0, size = units.sizeOf(unit); t < size; ++t) {
            if (cells[members[t]] == 0) {
                *i = static_cast<int>(members[t] / n);
                *j = static_cast<int>(members[t] % n);
                return true;
            }
        }
        return false;
    }

private:
    unsigned int capacity(std::size_t f) const {
        return units.sizeOf(units.blockUnit(static_cast<unsigned int>(f)));
    }

    const Sudoku& game;
    const BoardUnits& units;
    std::size_t blockCount = 0;
    std::size_t block = 0;
};

// The numbers 1..n ordered by count, larger first, equal counts by ascending
// number: the order std::stable_sort gives the records 0..n under mySort,
// without the record 0. An insertion sort, stable, on a few entries.
void orderByCount(const unsigned int* numbers, unsigned int n, unsigned int* order) {
    for (unsigned int v = 1; v <= n; ++v) {
        unsigned int p = v - 1;
        while (p > 0 && numbers[order[p - 1]] < numbers[v]) {
            order[p] = order[p - 1];
            --p;
        }
        order[p] = v;
    }
}

} // namespace

// ---- Count ----

RestrictionSatisfactionSolverPlus::Count::Count(unsigned int number) : number(number), count(0) {}

void RestrictionSatisfactionSolverPlus::Count::operator++() {
    ++count;
}

void RestrictionSatisfactionSolverPlus::Count::clean() {
    count = 0;
}

bool RestrictionSatisfactionSolverPlus::Count::mySort(Count* a, Count* b) {
    return a->count > b->count;
}

bool RestrictionSatisfactionSolverPlus::Count::operator<(const Count& other) const {
    return count > other.count;
}

// ---- RestrictionSatisfactionSolverPlus ----

RestrictionSatisfactionSolverPlus::RestrictionSatisfactionSolverPlus() {
    setMaxIterations(1000);
    expansion::expandDirectly<RestrictionSatisfactionSolverPlus,
                              &RestrictionSatisfactionSolverPlus::expandOnto>(*this);
}

RestrictionSatisfactionSolverPlus::~RestrictionSatisfactionSolverPlus() = default;

void RestrictionSatisfactionSolverPlus::resetRecords(unsigned int dimension) {
    gameRestrictedVariables.clear();
    gameRestrictedVariables.reserve(dimension + 1u);
    for (unsigned int k = 0; k <= dimension; ++k) {
        gameRestrictedVariables.emplace_back(new Count(k));
    }
}

void RestrictionSatisfactionSolverPlus::startup() {
    Solver::startup();
    resetRecords(solvedPuzzle->getDimension());
}

void RestrictionSatisfactionSolverPlus::calculateUsedMemory() {
    Solver::calculateUsedMemory();
    const unsigned int records = static_cast<unsigned int>(gameRestrictedVariables.size());
    maxUsedMemory += static_cast<double>(8u * records);
}

std::vector<RestrictionSatisfactionSolverPlus::Count*>
RestrictionSatisfactionSolverPlus::getRestrictedVariables(Sudoku* game) {
    const unsigned int n = game->getDimension();
    // Within a search startup has already made the n + 1 records; an
    // expansion outside a search (or of another side) gets fresh ones.
    if (gameRestrictedVariables.size() != n + 1u) {
        resetRecords(n);
    }
    std::vector<unsigned int> numbers(n + 1u, 0u);
    Survey(*game, numbers.data());
    std::vector<Count*> copy;
    copy.reserve(gameRestrictedVariables.size());
    for (unsigned int k = 0; k <= n; ++k) {
        gameRestrictedVariables[k]->count = numbers[k];
        copy.push_back(gameRestrictedVariables[k].get());
    }
    return copy;
}

bool RestrictionSatisfactionSolverPlus::getMostRestrictedBlockEmpty(Sudoku* game, int* i, int* j) {
    return Survey(*game, nullptr).cell(i, j);
}

Solver::Tree* RestrictionSatisfactionSolverPlus::expandNode(Sudoku* game) {
    return expansion::inNewTree<RestrictionSatisfactionSolverPlus,
                                &RestrictionSatisfactionSolverPlus::expandOnto>(*this, game);
}

void RestrictionSatisfactionSolverPlus::expandOnto(Sudoku* game, Tree& out, SpareBoards* spares) {
    const unsigned int n = game->getDimension();
    // The block tallies and the number counts in one pass, on the stack.
    unsigned int localNumbers[kStackSide + 1];
    unsigned int localOrder[kStackSide + 1];
    std::vector<unsigned int> heapNumbers;
    std::vector<unsigned int> heapOrder;
    unsigned int* numbers = localNumbers;
    unsigned int* order = localOrder;
    if (n > kStackSide) {
        heapNumbers.resize(n + 1u);
        heapOrder.resize(n + 1u);
        numbers = heapNumbers.data();
        order = heapOrder.data();
    }
    std::fill_n(numbers, n + 1u, 0u);
    int i = 0;
    int j = 0;
    if (!Survey(*game, numbers).cell(&i, &j)) {
        return;
    }
    // The records hold the counts of the board expanded last.
    if (gameRestrictedVariables.size() != n + 1u) {
        resetRecords(n);
    }
    for (unsigned int k = 0; k <= n; ++k) {
        gameRestrictedVariables[k]->count = numbers[k];
    }
    orderByCount(numbers, n, order);

    // The constraint test of this class reads only the cell's line, column
    // and block: answered from the parent once.
    expansion::Children children(out, spares);
    expansion::addAccepted(
        children, *game, i, j, n, [order](unsigned int t) { return order[t]; },
        typeid(*this) == typeid(RestrictionSatisfactionSolverPlus), false,
        [this, i, j](Sudoku* candidate) { return checkRestritions(candidate, i, j); });
}
