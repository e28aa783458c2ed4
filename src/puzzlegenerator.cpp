// The puzzle generator: a randomised fill by propagation, then emptying cells while the solution
// stays unique.
#include "puzzlegenerator.h"

#include <utility>

#include "boardunits.h"
#include "branchsearch.h"
#include "othersolution.h"
#include "solutioncounter.h"

PuzzleRandom::PuzzleRandom(std::uint64_t seed) : engine(seed) {}

std::uint64_t PuzzleRandom::below(std::uint64_t n) {
    if (n == 0) {
        return 0;
    }
    // Outputs under 2^64 mod n would make the low residues likelier.
    const std::uint64_t skip = (0 - n) % n;
    std::uint64_t draw = engine();
    while (draw < skip) {
        draw = engine();
    }
    return draw % n;
}

void PuzzleRandom::shuffle(std::vector<unsigned int>& items) {
    for (std::size_t k = items.size(); k > 1; --k) {
        std::swap(items[k - 1], items[below(k)]);
    }
}

namespace {

// Nodes a uniqueness count may search; a cell it cannot decide within them
// stays given. Near the floor of side 16 the undecided counts would take
// most of the time (minutes for some seeds); smaller sides decide them all.
std::uint64_t countBudget(unsigned int side) {
    return side <= 9 ? UINT64_MAX : 200;
}

bool raised(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

// Depth-first fill of an empty board: the one search with the candidates
// in random order, ending at the first complete grid.
class Filling : public candidates::Steps {
public:
    Filling(PuzzleRandom& random, const std::atomic<bool>* stop) : random(random), stop(stop) {}

    bool enter() { return !raised(stop); }
    template <class Grid> bool solved(const Grid& grid) {
        grid.store(*board);
        filled = true;
        return true;
    }
    template <class Mask> void order(const Mask& options, std::vector<unsigned int>& out) {
        candidates::ascending(options, out);
        random.shuffle(out);
    }
    bool proceed() { return !raised(stop); }

    Sudoku* board = nullptr;
    bool filled = false;

private:
    PuzzleRandom& random;
    const std::atomic<bool>* const stop;
};

// The completed board, or false when stopped.
bool fillGrid(PuzzleRandom& random, Sudoku& board, const std::atomic<bool>* stop) {
    Filling filling(random, stop);
    filling.board = &board;
    candidates::withGridFor(board, [&](auto tag) {
        candidates::BranchSearch<typename decltype(tag)::Grid> search;
        search.load(board);
        search.run(filling);
    });
    return filling.filled;
}

// Fills a grid, then empties its cells in a random order, each with its
// image under `symmetry` (itself for none), while the solution stays unique
// and the givens are above a number drawn from the range. Both generators
// are this one, so that no symmetry draws exactly what the plain one does.
std::unique_ptr<Sudoku> emptyCells(PuzzleRandom& random, unsigned int side, unsigned int minGivens,
                                   unsigned int maxGivens, Symmetry symmetry,
                                   const std::atomic<bool>* stop) {
    const unsigned int root = BoardUnits::blockSideOf(side);
    if (side == 0 || root * root != side || minGivens > maxGivens) {
        return nullptr;
    }
    const unsigned int cells = side * side;
    auto puzzle = std::make_unique<Sudoku>(side);
    if (!fillGrid(random, *puzzle, stop)) {
        return nullptr;
    }
    const Sudoku filled = *puzzle;
    std::vector<unsigned int> order(cells);
    for (unsigned int k = 0; k < cells; ++k) {
        order[k] = k;
    }
    random.shuffle(order);
    const unsigned int low = std::min(minGivens, cells);
    const unsigned int target =
        low + static_cast<unsigned int>(random.below(std::min(maxGivens, cells) - low + 1u));
    unsigned int givens = cells;
    for (unsigned int cell : order) {
        if (givens <= target) {
            break;
        }
        const unsigned int image = symmetricImage(cell, side, symmetry);
        const unsigned int group[2] = {cell, image};
        const unsigned int size = image == cell ? 1 : 2;
        unsigned int values[2] = {0, 0};
        bool given = true;
        for (unsigned int k = 0; k < size; ++k) {
            values[k] = puzzle->getTable().at(static_cast<int>(group[k] / side),
                                              static_cast<int>(group[k] % side));
            given = given && values[k] != 0;
        }
        if (!given) {
            continue; // emptied already with its image
        }
        for (unsigned int k = 0; k < size; ++k) {
            (*puzzle)(static_cast<int>(group[k] / side), static_cast<int>(group[k] % side)) = 0;
        }
        bool unique = false;
        const std::uint64_t budget = countBudget(side);
        if (budget == UINT64_MAX) {
            // The board before had one completion, the filled grid: any
            // other of this one differs from it in the emptied cells.
            bool stopped = false;
            unique = !hasOtherCompletion(*puzzle, filled, group, size, stop, &stopped);
            if (stopped) {
                return nullptr;
            }
        } else {
            // A budget is the reference count's: it decides.
            bool stopped = false;
            unique = uniqueWithin(*puzzle, filled, stop, budget, &stopped);
            if (stopped) {
                return nullptr;
            }
        }
        if (unique) {
            givens -= size;
        } else {
            for (unsigned int k = 0; k < size; ++k) {
                (*puzzle)(static_cast<int>(group[k] / side), static_cast<int>(group[k] % side)) =
                    values[k];
            }
        }
    }
    return puzzle;
}

} // namespace

std::unique_ptr<Sudoku> generatePuzzle(PuzzleRandom& random, unsigned int side,
                                       unsigned int minGivens, unsigned int maxGivens,
                                       const std::atomic<bool>* stop) {
    return emptyCells(random, side, minGivens, maxGivens, Symmetry::None, stop);
}

std::unique_ptr<Sudoku> generateSymmetricPuzzle(PuzzleRandom& random, unsigned int side,
                                                unsigned int minGivens, unsigned int maxGivens,
                                                Symmetry symmetry, const std::atomic<bool>* stop) {
    return emptyCells(random, side, minGivens, maxGivens, symmetry, stop);
}

unsigned int symmetricImage(unsigned int cell, unsigned int side, Symmetry symmetry) {
    const unsigned int i = cell / side;
    const unsigned int j = cell % side;
    switch (symmetry) {
    case Symmetry::Rotational:
        return (side - 1 - i) * side + (side - 1 - j);
    case Symmetry::Diagonal:
        return j * side + i;
    case Symmetry::Mirror:
        return i * side + (side - 1 - j);
    case Symmetry::None:
        break;
    }
    return cell;
}
