// Boards, probes and helpers shared by the engine tests.
#ifndef QUADREL_TESTS_ENGINE_TEST_BOARDS_H
#define QUADREL_TESTS_ENGINE_TEST_BOARDS_H

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "blindsolver.h"
#include "restrictionsatisfactionsolver.h"
#include "restrictionsatisfactionsolverplus.h"
#include "sudoku.h"

// A board as plain rows of values, independent of the engine's own storage.
using Grid = std::vector<std::vector<unsigned int>>;

// Rows separated by '/', values by blanks; '.' or 0 is an empty cell.
Grid parseGrid(const std::string& text);
Grid emptyGrid(unsigned int side);
Grid withCell(Grid grid, unsigned int line, unsigned int column, unsigned int value);
Sudoku toSudoku(const Grid& grid);
Grid toGrid(const Sudoku& board);
unsigned int emptyCells(const Grid& grid);

// Fixed boards, written out here rather than taken from generateGame.
Grid builtin4();
Grid builtin9();
Grid completion4();
Grid completion9();
// Built-in 9 x 9 with 5 at (0, 0): the console benchmark's board.
Grid benchBoard();
// Full 8 x 8 grid, every line, column and 2 x 2 block distinct.
Grid latin8();
// Full 5 x 5 grid whose edge-clipped 2 x 2 blocks are distinct.
Grid latin5();
// Side 8: the top-left 2 x 2 block is full, the next one holds one number,
// so a full block must be passed over however many numbers it holds.
Grid side8Board();

enum class Strategy { Blind, Constraint, MostRestricted };
const char* strategyName(Strategy strategy);
inline void PrintTo(Strategy strategy, std::ostream* out) {
    *out << strategyName(strategy);
}
std::unique_ptr<Solver> makeSolver(Strategy strategy);
// The iteration limit each strategy sets in its constructor.
unsigned int defaultLimit(Strategy strategy);

// Swaps std::cout's buffer for the lifetime of the object.
class CoutCapture {
public:
    CoutCapture() : old(std::cout.rdbuf(buffer.rdbuf())) {}
    ~CoutCapture() { std::cout.rdbuf(old); }
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;
    std::string text() const { return buffer.str(); }

private:
    std::ostringstream buffer;
    std::streambuf* old;
};

// Exposes the protected hooks of each strategy.
class BlindProbe : public BlindSolver {
public:
    using BlindSolver::expandNode;
};

class ConstraintProbe : public RestrictionSatisfactionSolver {
public:
    using RestrictionSatisfactionSolver::checkRestritions;
    using RestrictionSatisfactionSolver::expandNode;
};

class PlusProbe : public RestrictionSatisfactionSolverPlus {
public:
    using RestrictionSatisfactionSolverPlus::expandNode;
};

// One expandNode call outside a search; the children in insertion order.
// The returned tree and its boards are released here.
std::vector<Grid> expandOnce(Strategy strategy, Sudoku& board);

#endif
