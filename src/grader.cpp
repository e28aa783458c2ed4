// The grader: the simplest technique again and again, and the level of the hardest one used.
#include "grader.h"

#include <algorithm>

#include "propagationsolver.h"
#include "solutioncounter.h"

namespace logic {

namespace {

// Rates a puzzle by solving it on a LogicBoard and turns levels and verdicts into text. ratePuzzle
// first rejects unsupported sides, then, unless the caller vouches for uniqueness, counts
// solutions, and only then applies steps one by one until the board is solved or no step is found.
// The level is the highest any applied step had, or kLevelSearch when the steps ran out. Both name
// tables are indexed by level - 1, so they must keep the same order and one entry per level up to
// kLevelSearch.
const char* const kEnglish[] = {"easy", "medium", "hard", "expert", "search"};
const char* const kPortuguese[] = {"fácil", "médio", "difícil", "especialista", "busca"};

} // namespace

const char* levelName(unsigned int level) {
    return level >= 1 && level <= kLevelSearch ? kEnglish[level - 1] : "";
}

const char* levelNamePortuguese(unsigned int level) {
    return level >= 1 && level <= kLevelSearch ? kPortuguese[level - 1] : "";
}

const char* verdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Rated:
        return "rated";
    case Verdict::NoSolution:
        return "no solution";
    case Verdict::SeveralSolutions:
        return "several solutions";
    case Verdict::Unsupported:
        return "unsupported";
    case Verdict::Undecided:
        return "undecided";
    case Verdict::Stopped:
        break;
    }
    return "stopped";
}

// Matches either language exactly, accents and case included; 0 means no match, and levelName
// turns 0 into an empty string.
unsigned int levelNamed(const std::string& name) {
    for (unsigned int level = 1; level <= kLevelSearch; ++level) {
        if (name == kEnglish[level - 1] || name == kPortuguese[level - 1]) {
            return level;
        }
    }
    return 0;
}

Rating ratePuzzle(const Sudoku& puzzle, const RatingOptions& options) {
    Rating rating;
    const unsigned int side = puzzle.getDimension();
    if (!LogicBoard::supports(side)) {
        rating.verdict = Verdict::Unsupported;
        rating.reason = "side " + std::to_string(side) + " has no square blocks of at most 64";
        return rating;
    }
    if (!options.knownUnique) {
        bool gaveUp = false;
        // A limit of 2 is enough to tell none, one and several apart without counting further.
        const SolutionCount count =
            countSolutionsWithin(puzzle, 2, options.stop, options.countBudget, &gaveUp);
        if (count.stopped) {
            return rating;
        }
        // Two solutions found decide it even when the budget ran out.
        if (gaveUp && count.solutions < 2) {
            rating.verdict = Verdict::Undecided;
            rating.reason = "uniqueness undecided: the solution count gave up after " +
                            std::to_string(options.countBudget) + " nodes";
            return rating;
        }
        if (count.solutions == 0) {
            rating.verdict = Verdict::NoSolution;
            rating.reason = count.reason;
            return rating;
        }
        if (count.solutions > 1) {
            rating.verdict = Verdict::SeveralSolutions;
            return rating;
        }
    }
    LogicBoard board;
    if (!board.load(puzzle)) {
        rating.verdict = Verdict::NoSolution;
        return rating;
    }
    // A board that arrives already solved skips the loop and stays at level 1 with zero steps.
    rating.level = 1;
    Step step;
    while (!board.solved()) {
        if (options.stop != nullptr && options.stop->load(std::memory_order_relaxed)) {
            rating.verdict = Verdict::Stopped;
            return rating;
        }
        if (!findSimplestStep(board, step)) {
            // The counts, steps and path gathered so far are kept; only the level is overridden.
            rating.level = kLevelSearch;
            break;
        }
        ++rating.counts[static_cast<unsigned int>(step.technique)];
        ++rating.steps;
        // The level never drops: steps of levels 1, 3 and 1 leave it at 3.
        rating.level = std::max(rating.level, levelOf(step.technique));
        applyStep(board, step);
        if (options.keepPath) {
            rating.path.push_back(step);
        }
    }
    if (rating.level == kLevelSearch && options.searchEffort) {
        // The search starts from the original puzzle, not from the board the steps have advanced,
        // so its iterations measure the whole puzzle.
        PropagationSolver solver;
        solver.setEcho(nullptr);
        solver.setStopFlag(options.stop);
        solver.setMaxIterations(options.searchLimit);
        solver.solve(puzzle);
        const std::string status = solver.getStatus();
        // Tested before the iterations are stored, so an interrupted search leaves no partial
        // figure in the rating.
        if (status == kStatusInterrupted) {
            rating.verdict = Verdict::Stopped;
            return rating;
        }
        rating.searchIterations = solver.numberOfIterations();
        rating.searchLimitReached = status == kStatusLimit;
    }
    rating.verdict = Verdict::Rated;
    return rating;
}

} // namespace logic
