// Rating a puzzle by the hardest solving technique a person needs, or as one that needs search.
#ifndef QUADREL_GRADER_H
#define QUADREL_GRADER_H

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "sudoku.h"
#include "techniques.h"

namespace logic {

// Levels 1..4 by the hardest technique used; 5 when the techniques leave
// the puzzle unfinished and only search completes it.
constexpr unsigned int kLevelSearch = 5;
// The iterations `propagation` may take for the search effort unless told otherwise.
constexpr unsigned int kDefaultSearchLimit = 1000000;

// "easy", "medium", "hard", "expert", "search"; "" for any other level.
const char* levelName(unsigned int level);
// The same in Portuguese: "fácil", "médio", "difícil", "especialista", "busca".
const char* levelNamePortuguese(unsigned int level);
// The level of a name in either language ("medium", "médio"); 0 for none.
unsigned int levelNamed(const std::string& name);

enum class Verdict {
    Rated,            // one solution: level, counts and steps are set
    NoSolution,       // `reason` may say why
    SeveralSolutions, // two or more
    Unsupported,      // a side the techniques do not work on; `reason` says which
    Undecided,        // the solution count used up its budget; `reason` says so
    Stopped,          // the stop flag ended the rating
};

// "rated", "no solution", "several solutions", "unsupported", "undecided", "stopped".
const char* verdictName(Verdict verdict);

struct Rating {
    Verdict verdict = Verdict::Stopped;
    std::string reason;
    unsigned int level = 0;                             // 1..5 when rated
    std::array<unsigned int, kTechniqueCount> counts{}; // steps per technique
    unsigned int steps = 0;                             // steps made by the techniques
    unsigned int searchIterations = 0;                  // level 5: iterations of `propagation`
    // Level 5: `propagation` stopped at RatingOptions::searchLimit before it
    // solved the puzzle, so searchIterations is where it stopped, not its effort.
    bool searchLimitReached = false;
    std::vector<Step> path; // the steps, when asked for
};

struct RatingOptions {
    bool keepPath = false;    // keep every step in Rating::path
    bool knownUnique = false; // skip the solution count: the caller knows there is one
    bool searchEffort = true; // level 5: run `propagation` for its iterations
    unsigned int searchLimit = kDefaultSearchLimit; // its iteration limit
    // Nodes the solution count may search (countSolutionsWithin) before the
    // puzzle is left Undecided; UINT64_MAX for no budget.
    std::uint64_t countBudget = UINT64_MAX;
    const std::atomic<bool>* stop = nullptr;
};

// Counts the solutions; for exactly one, applies again and again the
// simplest technique that makes progress, until the puzzle is solved or no
// technique applies.
Rating ratePuzzle(const Sudoku& puzzle, const RatingOptions& options = RatingOptions());

} // namespace logic

#endif
