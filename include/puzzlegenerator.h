// Random puzzles with exactly one solution, reproducible from a seed on every machine.
#ifndef QUADREL_PUZZLEGENERATOR_H
#define QUADREL_PUZZLEGENERATOR_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "sudoku.h"

// The random numbers of the generator: std::mt19937_64, whose output the
// C++ standard fixes, mapped to a range by rejection here rather than by a
// standard distribution, whose output differs between standard libraries.
class PuzzleRandom {
public:
    explicit PuzzleRandom(std::uint64_t seed);

    // A number 0..n-1, each equally likely; 0 when n is 0.
    std::uint64_t below(std::uint64_t n);
    // Fisher-Yates on below(): the same order for the same seed everywhere.
    void shuffle(std::vector<unsigned int>& items);

private:
    std::mt19937_64 engine;
};

// A puzzle of side `side` (a perfect square: 1, 4, 9, 16, ...) with exactly
// one solution. A complete grid is filled by a randomised search; then its
// cells, in random order, are emptied one by one, each kept empty only if
// the solution stays unique, until the givens reach a target drawn from
// minGivens..maxGivens or no cell can go. So the result lies inside the
// range, or is a minimal puzzle (no given can go) above it: every side has
// a floor below which no unique puzzle exists, 17 for side 9.
// minGivens = maxGivens = 0 asks for a minimal puzzle. Above side 9 each
// uniqueness count has a budget of search nodes, and a cell whose count
// does not end within it stays given, so such a puzzle is minimal up to
// that budget; it still has exactly one solution.
//
// Null when `stop` is raised (read between steps, and inside every count),
// when the side is not a perfect square or 0, or when minGivens > maxGivens.
std::unique_ptr<Sudoku> generatePuzzle(PuzzleRandom& random, unsigned int side,
                                       unsigned int minGivens, unsigned int maxGivens,
                                       const std::atomic<bool>* stop = nullptr);

// Where the givens of a symmetric puzzle lie: a given's image is a given.
enum class Symmetry {
    None,       // anywhere
    Rotational, // half-turn about the centre: (i, j) and (n-1-i, n-1-j)
    Diagonal,   // about the main diagonal: (i, j) and (j, i)
    Mirror,     // about the middle column: (i, j) and (i, n-1-j)
};

// The image of cell number `cell` (reading order) of a board of side `side`
// under `symmetry`: the cell itself for Symmetry::None and on the axis.
unsigned int symmetricImage(unsigned int cell, unsigned int side, Symmetry symmetry);

// generatePuzzle with the givens placed symmetrically: the cells are
// emptied a symmetric group at a time (a cell with its image), each group
// kept empty only if the solution stays unique. Symmetry::None is
// generatePuzzle itself, draw for draw.
std::unique_ptr<Sudoku> generateSymmetricPuzzle(PuzzleRandom& random, unsigned int side,
                                                unsigned int minGivens, unsigned int maxGivens,
                                                Symmetry symmetry,
                                                const std::atomic<bool>* stop = nullptr);

#endif
