// Hill climbing towards puzzles that are hard for search: moves that keep one solution, kept when
// propagation's iterations do not fall.
#ifndef QUADREL_GENERATE_CLIMB_H
#define QUADREL_GENERATE_CLIMB_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "difficulty.h"
#include "puzzlegenerator.h"
#include "sudoku.h"

// The search effort of a puzzle: the iterations of the `propagation`
// strategy on it, as the grader reports for puzzles rated search; empty
// when propagation does not solve it within its limit. *spent, when given,
// gets the iterations run either way.
std::optional<unsigned int> searchEffort(const Sudoku& puzzle, unsigned int* spent = nullptr);

// Where another completion of `board` differs from `solution`, a
// completion of it: propagation runs on the board and on the board with
// every number v written n + 1 - v. Their trees mirror each other (the
// rules and the choice of cell do not depend on the numbers' names), so
// each finds the completion the other finds last, and they find the same
// one exactly when it is the only one: then no cell. Empty when either
// search ends at its limit.
std::optional<std::vector<unsigned int>> otherCompletionCells(const Sudoku& board,
                                                              const Sudoku& solution);

struct ClimbOptions {
    unsigned int rounds = 0;            // moves tried
    Symmetry symmetry = Symmetry::None; // moves take a cell with its image
    std::optional<LevelRange> levels;   // every kept puzzle is rated in this range
    std::uint64_t budget = UINT64_MAX;  // propagation iterations the probes may spend
    const std::atomic<bool>* stop = nullptr;
};

struct ClimbResult {
    std::unique_ptr<Sudoku> puzzle; // null when stopped or when the start is unusable
    unsigned int startEffort = 0;
    unsigned int effort = 0; // of `puzzle`; never below startEffort
    unsigned int rounds = 0; // rounds made: less than asked when the budget ran out
    unsigned int kept = 0;   // moves kept (some below the best)
    std::uint64_t spent = 0; // propagation iterations of every probe
    bool budgetOut = false;
};

// Climbs from `start`, a puzzle with exactly one solution that propagation
// solves within its limit. Each round draws a move on the givens, whole
// symmetric groups (a cell with its image) at a time, every value taken
// from the solution: drop one group; or drop one or two and, while another
// completion exists, give back the solution's number to the group of a
// cell, drawn at random, where that completion differs. Propagation in
// ascending and in descending order of the numbers finds that completion,
// or the same one twice when the puzzle has exactly one. A move is kept
// when the counter then finds exactly one solution (on sides above 9
// within a node budget, else the move is dropped), the rating stays in
// `levels` when given, and the search effort falls by no more than a
// tolerance: a share of the effort that shrinks to 0 by the last round
// (threshold accepting), so the climb leaves a local top early and ends
// by pure ascent; ties are kept. The hardest puzzle met is the result, so
// its effort is never below the start's. The same random numbers give the
// same climb. Ends after `rounds` rounds, or early when the probes have
// spent `budget` iterations (budgetOut). Null puzzle when `stop` is
// raised, or when the start has not one solution or propagation does not
// solve it.
ClimbResult climbPuzzle(PuzzleRandom& random, const Sudoku& start, const ClimbOptions& options);

#endif
