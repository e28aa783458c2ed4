#include "restrictionsatisfactionsolverplus.h"

#include <algorithm>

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
    for (const auto& record : gameRestrictedVariables) {
        record->clean();
    }
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            const unsigned int v = (*game)(i, j);
            // A value above n has no record and is not counted.
            if (v != 0 && v < gameRestrictedVariables.size()) {
                ++*gameRestrictedVariables[v];
            }
        }
    }
    std::vector<Count*> copy;
    copy.reserve(gameRestrictedVariables.size());
    for (const auto& record : gameRestrictedVariables) {
        copy.push_back(record.get());
    }
    return copy;
}

bool RestrictionSatisfactionSolverPlus::getMostRestrictedBlockEmpty(Sudoku* game, int* i, int* j) {
    const unsigned int n = game->getDimension();
    const unsigned int c = game->getCellSize();
    if (n == 0 || c == 0) {
        return false;
    }
    // One entry per block. A side that is not a perfect square has more
    // blocks than its side (side 8: sixteen 2 x 2 blocks), and blocks past
    // a multiple of c are cut off at the edge.
    const unsigned int blocksPerSide = (n + c - 1) / c;
    const std::size_t blocks = static_cast<std::size_t>(blocksPerSide) * blocksPerSide;
    std::vector<unsigned int> count(blocks, 0);
    std::vector<unsigned int> capacity(blocks, 0);
    std::vector<unsigned int> auxindexl(blocks, 0);
    std::vector<unsigned int> auxindexc(blocks, 0);

    std::size_t f = 0;
    for (unsigned int k = 0; k < n; k += c) {
        for (unsigned int m = 0; m < n; m += c, ++f) {
            const unsigned int bottom = std::min(k + c, n);
            const unsigned int right = std::min(m + c, n);
            capacity[f] = (bottom - k) * (right - m);
            auxindexl[f] = k;
            auxindexc[f] = m;
            for (unsigned int a = k; a < bottom; ++a) {
                for (unsigned int b = m; b < right; ++b) {
                    if ((*game)(a, b) != 0) {
                        ++count[f];
                    }
                }
            }
        }
    }

    // The most filled block among those neither empty nor full; the first
    // in block order wins a tie.
    unsigned int high = 0;
    std::size_t chosen = blocks;
    for (f = 0; f < blocks; ++f) {
        if (count[f] > high && count[f] < capacity[f]) {
            high = count[f];
            chosen = f;
        }
    }
    // Otherwise every block is empty or full: the first one not full.
    if (chosen == blocks) {
        for (f = 0; f < blocks; ++f) {
            if (count[f] < capacity[f]) {
                chosen = f;
                break;
            }
        }
    }
    if (chosen == blocks) {
        return false;
    }

    const unsigned int indexl = auxindexl[chosen];
    const unsigned int indexc = auxindexc[chosen];
    const unsigned int bottom = std::min(indexl + c, n);
    const unsigned int right = std::min(indexc + c, n);
    for (unsigned int a = indexl; a < bottom; ++a) {
        for (unsigned int b = indexc; b < right; ++b) {
            if ((*game)(a, b) == 0) {
                *i = static_cast<int>(a);
                *j = static_cast<int>(b);
                return true;
            }
        }
    }
    return false;
}

Solver::Tree* RestrictionSatisfactionSolverPlus::expandNode(Sudoku* game) {
    Tree* list = new Tree();
    int i = 0;
    int j = 0;
    if (!getMostRestrictedBlockEmpty(game, &i, &j)) {
        return list;
    }
    std::vector<Count*> restrictedVariables = getRestrictedVariables(game);
    // Stable: equal counts keep ascending numbers.
    std::stable_sort(restrictedVariables.begin(), restrictedVariables.end(), Count::mySort);
    for (Count* record : restrictedVariables) {
        if (record->number == 0) {
            continue;
        }
        Sudoku* sudoku = new Sudoku(*game);
        (*sudoku)(i, j) = record->number;
        if (checkRestritions(sudoku, i, j)) {
            list->insert(sudoku);
        } else {
            delete sudoku;
        }
    }
    return list;
}
