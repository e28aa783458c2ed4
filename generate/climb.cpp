// The climb towards puzzles hard for search: symmetric moves on the givens, scored by propagation.
#include "climb.h"

#include <algorithm>
#include <vector>

#include "grader.h"
#include "propagationsolver.h"
#include "solutioncounter.h"

namespace {

bool raised(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

// A cell with its image, in reading order of the first.
struct Group {
    unsigned int cells[2];
    unsigned int size;
};

std::vector<Group> groupsOf(unsigned int side, Symmetry symmetry) {
    std::vector<Group> groups;
    for (unsigned int cell = 0; cell < side * side; ++cell) {
        const unsigned int image = symmetricImage(cell, side, symmetry);
        if (image < cell) {
            continue; // met with its image already
        }
        groups.push_back({{cell, image}, image == cell ? 1u : 2u});
    }
    return groups;
}

bool isGiven(const Sudoku& board, const Group& group) {
    const unsigned int* cells = board.cells();
    return cells[group.cells[0]] != 0 || cells[group.cells[1]] != 0;
}

void setGroup(Sudoku& board, const Group& group, const Sudoku* solution) {
    const unsigned int n = board.getDimension();
    for (unsigned int k = 0; k < group.size; ++k) {
        const unsigned int cell = group.cells[k];
        board(static_cast<int>(cell / n), static_cast<int>(cell % n)) =
            solution != nullptr ? solution->cells()[cell] : 0;
    }
}

// Search effort with a solver kept between calls, so that its work
// buffers serve every move.
std::optional<unsigned int> effortWith(PropagationSolver& solver, const Sudoku& puzzle,
                                       unsigned int* spent) {
    solver.solve(puzzle);
    if (spent != nullptr) {
        *spent = solver.numberOfIterations();
    }
    if (!solver.haveSolution()) {
        return std::nullopt;
    }
    return solver.numberOfIterations();
}

// The tolerance at the first round: kShare percent of the effort plus kFloor.
constexpr std::uint64_t kShare = 30;
constexpr std::uint64_t kFloor = 10;

// Nodes a uniqueness count of a move may search on sides above 9: a
// multiple of the effort, since a count searches the whole tree that
// propagation leaves at its first solution.
std::uint64_t countBudget(unsigned int effort) {
    return 20000 + 20 * static_cast<std::uint64_t>(effort);
}

void copyCells(const Sudoku& from, Sudoku& to) {
    const unsigned int n = from.getDimension();
    for (unsigned int cell = 0; cell < n * n; ++cell) {
        to(static_cast<int>(cell / n), static_cast<int>(cell % n)) = from.cells()[cell];
    }
}

// How far below the current effort a move may fall and still be kept:
// threshold accepting, a share of the effort that shrinks to nothing over
// the rounds, so that the climb leaves a local top early and ends by pure
// ascent. Whole numbers only, so that every machine climbs alike.
unsigned int tolerance(unsigned int effort, unsigned int round, unsigned int rounds) {
    const std::uint64_t left = rounds - round;
    return static_cast<unsigned int>((static_cast<std::uint64_t>(effort) + kFloor) * kShare * left /
                                     (100 * static_cast<std::uint64_t>(rounds)));
}

// What the two searches of propagation tell of a board whose values are
// all the solution's.
struct Probe {
    bool solved = false;              // both searches ended within the limit
    unsigned int effort = 0;          // iterations of the search in ascending order
    std::vector<unsigned int> differ; // cells where another completion differs; none: unique
    std::uint64_t spent = 0;          // iterations of both searches
};

// Propagation on the board and on the board with every number v written
// n + 1 - v. Their trees mirror each other (the rules and the choice of
// cell do not depend on the numbers' names), so each finds the first
// completion that the other finds last: they find the same one exactly
// when there is one.
class Prober {
public:
    Prober(PropagationSolver& solver, const Sudoku& solution)
        : solver(solver), solution(solution), mirrored(solution.getDimension()) {}

    Probe run(const Sudoku& board) {
        Probe probe;
        const unsigned int n = board.getDimension();
        solver.solve(board);
        probe.spent += solver.numberOfIterations();
        if (!solver.haveSolution()) {
            return probe;
        }
        probe.effort = solver.numberOfIterations();
        if (differences(*solver.getSolvedSudoku(), 0, probe.differ)) {
            probe.solved = true;
            return probe;
        }
        for (unsigned int cell = 0; cell < n * n; ++cell) {
            const unsigned int v = board.cells()[cell];
            mirrored(static_cast<int>(cell / n), static_cast<int>(cell % n)) =
                v == 0 ? 0 : n + 1 - v;
        }
        solver.solve(mirrored);
        probe.spent += solver.numberOfIterations();
        if (!solver.haveSolution()) {
            return probe;
        }
        differences(*solver.getSolvedSudoku(), n + 1, probe.differ);
        probe.solved = true;
        return probe;
    }

private:
    // The cells where `found` (its numbers written back from n + 1 - v when
    // `mirror` is n + 1) differs from the solution; whether there are any.
    bool differences(const Sudoku& found, unsigned int mirror, std::vector<unsigned int>& out) {
        out.clear();
        const unsigned int n = found.getDimension();
        for (unsigned int cell = 0; cell < n * n; ++cell) {
            const unsigned int v = found.cells()[cell];
            if ((mirror == 0 ? v : mirror - v) != solution.cells()[cell]) {
                out.push_back(cell);
            }
        }
        return !out.empty();
    }

    PropagationSolver& solver;
    const Sudoku& solution;
    Sudoku mirrored;
};

} // namespace

std::optional<unsigned int> searchEffort(const Sudoku& puzzle, unsigned int* spent) {
    PropagationSolver solver;
    solver.setEcho(nullptr);
    return effortWith(solver, puzzle, spent);
}

std::optional<std::vector<unsigned int>> otherCompletionCells(const Sudoku& board,
                                                              const Sudoku& solution) {
    PropagationSolver solver;
    solver.setEcho(nullptr);
    Prober prober(solver, solution);
    Probe probe = prober.run(board);
    if (!probe.solved) {
        return std::nullopt;
    }
    return std::move(probe.differ);
}

ClimbResult climbPuzzle(PuzzleRandom& random, const Sudoku& start, const ClimbOptions& options) {
    ClimbResult result;
    const unsigned int n = start.getDimension();
    PropagationSolver solver;
    solver.setEcho(nullptr);
    solver.setStopFlag(options.stop);
    const SolutionCount startCount = countSolutions(start, 2, options.stop);
    if (startCount.stopped || startCount.solutions != 1) {
        return result;
    }
    unsigned int spent = 0;
    const std::optional<unsigned int> startEffort = effortWith(solver, start, &spent);
    result.spent += spent;
    if (!startEffort || raised(options.stop)) {
        return result;
    }
    const Sudoku solution(*solver.getSolvedSudoku());
    Sudoku current(start);
    Sudoku best(start);
    result.startEffort = result.effort = *startEffort;
    unsigned int currentEffort = *startEffort;

    logic::RatingOptions rating;
    rating.knownUnique = true;
    rating.searchEffort = false;
    rating.stop = options.stop;

    const std::vector<Group> groups = groupsOf(n, options.symmetry);
    std::vector<unsigned int> groupOf(n * n);
    for (unsigned int g = 0; g < groups.size(); ++g) {
        for (unsigned int k = 0; k < groups[g].size; ++k) {
            groupOf[groups[g].cells[k]] = g;
        }
    }
    Prober probe(solver, solution);
    std::vector<unsigned int> given;
    for (unsigned int round = 0; round < options.rounds; ++round) {
        if (raised(options.stop)) {
            return ClimbResult();
        }
        if (result.spent >= options.budget) {
            result.budgetOut = true;
            break;
        }
        result.rounds = round + 1;
        given.clear();
        for (unsigned int g = 0; g < groups.size(); ++g) {
            if (isGiven(current, groups[g])) {
                given.push_back(g);
            }
        }
        // 0: drop one group; 1: drop one and repair; 2: drop two and repair.
        const unsigned int kind = static_cast<unsigned int>(random.below(3));
        const unsigned int drops = kind == 2 ? 2 : 1;
        if (given.size() < drops) {
            continue;
        }
        Sudoku candidate(current);
        for (unsigned int d = 0; d < drops; ++d) {
            // Drawn without repeats: the drawn one moves to the end.
            const std::size_t pick = random.below(given.size() - d);
            std::swap(given[pick], given[given.size() - 1 - d]);
            setGroup(candidate, groups[given[given.size() - 1 - d]], nullptr);
        }
        // A repair gives a cell where another completion differs from the
        // solution its solution's value, until none is left.
        std::optional<unsigned int> effort;
        for (unsigned int repair = 0; repair <= groups.size(); ++repair) {
            const Probe found = probe.run(candidate);
            result.spent += found.spent;
            if (!found.solved || raised(options.stop)) {
                break;
            }
            if (found.differ.empty()) {
                effort = found.effort;
                break;
            }
            if (kind == 0) {
                break;
            }
            const unsigned int cell = found.differ[random.below(found.differ.size())];
            setGroup(candidate, groups[groupOf[cell]], &solution);
        }
        if (raised(options.stop)) {
            return ClimbResult();
        }
        if (!effort || *effort + tolerance(currentEffort, round, options.rounds) < currentEffort) {
            continue;
        }
        // Every value is the solution's, so it is one completion: the move
        // is kept only when it is the one.
        bool gaveUp = false;
        const SolutionCount count = countSolutionsWithin(
            candidate, 2, options.stop, n <= 9 ? UINT64_MAX : countBudget(currentEffort), &gaveUp);
        if (count.stopped) {
            return ClimbResult();
        }
        if (gaveUp || count.solutions != 1) {
            continue;
        }
        if (options.levels) {
            const logic::Rating rated = logic::ratePuzzle(candidate, rating);
            if (rated.verdict == logic::Verdict::Stopped) {
                return ClimbResult();
            }
            if (rated.verdict != logic::Verdict::Rated || !options.levels->holds(rated.level)) {
                continue;
            }
        }
        copyCells(candidate, current);
        currentEffort = *effort;
        ++result.kept;
        if (currentEffort >= result.effort) {
            copyCells(current, best);
            result.effort = currentEffort;
        }
    }
    result.puzzle = std::make_unique<Sudoku>(best);
    return result;
}
