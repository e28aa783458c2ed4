// Independent views of a board for the robustness tests: a plain grid, rule
// checks by recount, the engine's three strategies and a solve that captures
// the status echo. Written without the engine's own tests so that the two can
// disagree.
#ifndef QUADREL_TESTS_ORACLE_H
#define QUADREL_TESTS_ORACLE_H

#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "blindsolver.h"
#include "restrictionsatisfactionsolver.h"
#include "restrictionsatisfactionsolverplus.h"
#include "solver.h"
#include "sudoku.h"

namespace oracle {

inline const char* const kFound = "Solucao encontrada!";
inline const char* const kEmptyStack = "FALHA, nada na pilha.";
inline const char* const kLimit = "Atingiu o numero maximo de iteracoes";

// A board as plain data, cells in reading order.
struct Grid {
    unsigned int side = 0;
    std::vector<unsigned int> cells;

    unsigned int at(unsigned int line, unsigned int column) const {
        return cells[line * side + column];
    }
    unsigned int& at(unsigned int line, unsigned int column) { return cells[line * side + column]; }
    bool operator==(const Grid& other) const { return side == other.side && cells == other.cells; }
    bool operator!=(const Grid& other) const { return !(*this == other); }
};

inline std::ostream& operator<<(std::ostream& out, const Grid& grid) {
    out << "side " << grid.side << ":";
    for (unsigned int i = 0; i < grid.side; ++i) {
        out << "\n ";
        for (unsigned int j = 0; j < grid.side; ++j) {
            out << ' ' << grid.at(i, j);
        }
    }
    return out;
}

// Block side as a person computes it: the largest b with b * b <= side.
inline unsigned int blockSide(unsigned int side) {
    unsigned int b = 0;
    while ((b + 1) * (b + 1) <= side) {
        ++b;
    }
    return b;
}

inline Sudoku toSudoku(const Grid& grid) {
    Sudoku sudoku(grid.side);
    for (unsigned int i = 0; i < grid.side; ++i) {
        for (unsigned int j = 0; j < grid.side; ++j) {
            sudoku(i, j) = grid.at(i, j);
        }
    }
    return sudoku;
}

inline Grid toGrid(const Sudoku& sudoku) {
    Grid grid;
    grid.side = sudoku.getDimension();
    for (unsigned int i = 0; i < grid.side; ++i) {
        for (unsigned int j = 0; j < grid.side; ++j) {
            grid.cells.push_back(sudoku.getTable().at(i, j));
        }
    }
    return grid;
}

// The cells of one line, one column, or the block whose top-left cell is
// (top, left), clipped at the edge of the board.
inline std::vector<unsigned int> lineOf(const Grid& g, unsigned int line) {
    return std::vector<unsigned int>(g.cells.begin() + line * g.side,
                                     g.cells.begin() + (line + 1) * g.side);
}

inline std::vector<unsigned int> columnOf(const Grid& g, unsigned int column) {
    std::vector<unsigned int> out;
    for (unsigned int i = 0; i < g.side; ++i) {
        out.push_back(g.at(i, column));
    }
    return out;
}

inline std::vector<unsigned int> blockAt(const Grid& g, unsigned int top, unsigned int left) {
    const unsigned int b = blockSide(g.side);
    std::vector<unsigned int> out;
    for (unsigned int i = top; i < top + b && i < g.side; ++i) {
        for (unsigned int j = left; j < left + b && j < g.side; ++j) {
            out.push_back(g.at(i, j));
        }
    }
    return out;
}

// Recounts: how often each non-zero value occurs.
inline bool noRepeat(const std::vector<unsigned int>& values) {
    std::map<unsigned int, unsigned int> seen;
    for (unsigned int v : values) {
        if (v != 0 && ++seen[v] > 1) {
            return false;
        }
    }
    return true;
}

inline bool complete(const std::vector<unsigned int>& values) {
    for (unsigned int v : values) {
        if (v == 0) {
            return false;
        }
    }
    return noRepeat(values);
}

// Top-left corners of every block, in block order.
inline std::vector<std::pair<unsigned int, unsigned int>> blockCorners(unsigned int side) {
    const unsigned int b = blockSide(side);
    std::vector<std::pair<unsigned int, unsigned int>> out;
    for (unsigned int top = 0; b > 0 && top < side; top += b) {
        for (unsigned int left = 0; left < side; left += b) {
            out.emplace_back(top, left);
        }
    }
    return out;
}

// No non-zero value twice in any line, column or block.
inline bool repeatFree(const Grid& g) {
    for (unsigned int k = 0; k < g.side; ++k) {
        if (!noRepeat(lineOf(g, k)) || !noRepeat(columnOf(g, k))) {
            return false;
        }
    }
    for (const auto& corner : blockCorners(g.side)) {
        if (!noRepeat(blockAt(g, corner.first, corner.second))) {
            return false;
        }
    }
    return true;
}

// A solved grid: no zero and no repeat anywhere. The range of values is not
// part of the rule.
inline bool valid(const Grid& g) {
    for (unsigned int v : g.cells) {
        if (v == 0) {
            return false;
        }
    }
    return repeatFree(g);
}

enum class Strategy { Blind, Restriction, RestrictionPlus };

inline const char* strategyName(Strategy s) {
    switch (s) {
    case Strategy::Blind:
        return "Cega";
    case Strategy::Restriction:
        return "Restricao";
    case Strategy::RestrictionPlus:
        return "Restringida";
    }
    return "?";
}

inline std::unique_ptr<Solver> makeSolver(Strategy s) {
    switch (s) {
    case Strategy::Blind:
        return std::make_unique<BlindSolver>();
    case Strategy::Restriction:
        return std::make_unique<RestrictionSatisfactionSolver>();
    case Strategy::RestrictionPlus:
        return std::make_unique<RestrictionSatisfactionSolverPlus>();
    }
    return nullptr;
}

inline const Strategy kStrategies[] = {Strategy::Blind, Strategy::Restriction,
                                       Strategy::RestrictionPlus};

// Memory estimate a strategy must report for a peak of `peak` open boards.
inline double expectedMemory(Strategy s, unsigned int peak, unsigned int side) {
    if (peak == 0) {
        return 0.0;
    }
    double bytes = 16.0 * peak;
    if (s == Strategy::RestrictionPlus) {
        bytes += 8.0 * (side + 1.0);
    }
    return bytes;
}

// What one solve produced, with the text it wrote to standard output.
struct Outcome {
    Grid result;
    std::string status;
    std::string echoed;
    bool haveSolution = false;
    unsigned int iterations = 0;
    unsigned int peak = 0;
    double memory = 0;
    Grid kept; // the solver's own result board after the solve
};

inline Outcome runSolve(Solver& solver, const Sudoku& input) {
    std::ostringstream captured;
    std::streambuf* previous = std::cout.rdbuf(captured.rdbuf());
    Sudoku solved = solver.solve(input);
    std::cout.rdbuf(previous);

    Outcome out;
    out.result = toGrid(solved);
    out.status = solver.getStatus();
    out.echoed = captured.str();
    out.haveSolution = solver.haveSolution();
    out.iterations = solver.numberOfIterations();
    out.peak = solver.numberOfNodesOfSolutionTree();
    out.memory = solver.usedMemoryToFindSolution();
    out.kept = toGrid(*solver.getSolvedSudoku());
    return out;
}

// A valid completion of any side the tests use: bands of shifted lines for
// perfect squares, and for other sides a shift of 3 per line.
inline Grid patternCompletion(unsigned int side) {
    // Side 8 has 2 x 2 blocks: shifting each line by 3 keeps every line,
    // column and aligned 2 x 2 block distinct.
    Grid g;
    g.side = side;
    g.cells.resize(side * side);
    const unsigned int b = blockSide(side);
    for (unsigned int i = 0; i < side; ++i) {
        for (unsigned int j = 0; j < side; ++j) {
            unsigned int v;
            if (b * b == side) {
                v = (b * (i % b) + i / b + j) % side;
            } else {
                v = (3 * i + j) % side;
            }
            g.at(i, j) = v + 1;
        }
    }
    return g;
}

// Up to `limit` fillings of the empty cells with 1..side that make the grid
// valid, by plain backtracking; counts them and keeps the first.
struct SolutionCount {
    unsigned int count = 0;
    Grid first;
    bool exhausted = true; // false when the step budget ran out
};

inline void countFrom(Grid& g, std::size_t pos, unsigned int limit, long& budget,
                      SolutionCount& out) {
    if (out.count >= limit || budget <= 0) {
        if (budget <= 0) {
            out.exhausted = false;
        }
        return;
    }
    --budget;
    while (pos < g.cells.size() && g.cells[pos] != 0) {
        ++pos;
    }
    if (pos == g.cells.size()) {
        if (valid(g)) {
            if (out.count++ == 0) {
                out.first = g;
            }
        }
        return;
    }
    const unsigned int line = static_cast<unsigned int>(pos / g.side);
    const unsigned int column = static_cast<unsigned int>(pos % g.side);
    const unsigned int b = blockSide(g.side);
    for (unsigned int v = 1; v <= g.side; ++v) {
        g.cells[pos] = v;
        if (noRepeat(lineOf(g, line)) && noRepeat(columnOf(g, column)) &&
            noRepeat(blockAt(g, line / b * b, column / b * b))) {
            countFrom(g, pos + 1, limit, budget, out);
        }
        g.cells[pos] = 0;
    }
}

inline SolutionCount countSolutions(Grid g, unsigned int limit, long budget = 200000) {
    SolutionCount out;
    countFrom(g, 0, limit, budget, out);
    return out;
}

} // namespace oracle

#endif
