// What the engine's own code may reach of a board and of the search loop beyond their public faces.
#ifndef QUADREL_SRC_ACCESS_H
#define QUADREL_SRC_ACCESS_H

#include <cassert>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "cellscan.h"
#include "sudoku.h"

class Solver;

// What the engine's own code may know of a board beyond its cells.
struct SudokuAccess {
    static unsigned int filledPrefix(const Sudoku& board) { return board.filledPrefix; }
    // Index in reading order of the first cell holding 0, or n * n when none does.
    static std::size_t firstEmpty(const Sudoku& board) {
        const std::size_t n = board.getDimension();
        const std::size_t count = n * n;
        const std::size_t from = board.filledPrefix;
        if (from >= count) {
            return count;
        }
        return from + firstZero(board.cells() + from, count - from);
    }
    // Only for a board that nothing else has reached yet, whose cells before
    // `prefix` (reading order) are all filled.
    static void setFilledPrefix(Sudoku& board, unsigned int prefix) {
        assert(prefixFilled(board, prefix));
        board.filledPrefix = prefix;
    }
    // Writes `value` (not 0) into `cell`, the first empty cell in reading order
    // of a board that nothing else has reached yet: the filled prefix then
    // runs past it.
    static void fillFirstEmpty(Sudoku& board, std::size_t cell, unsigned int value) {
        assert(value != 0 && prefixFilled(board, static_cast<unsigned int>(cell)));
        board.table.data()[cell] = value;
        board.filledPrefix = static_cast<unsigned int>(cell) + 1;
    }
    // Whether no cell before `prefix` holds 0: the invariant of filledPrefix.
    static bool prefixFilled(const Sudoku& board, unsigned int prefix) {
        const unsigned int* all = board.cells();
        for (unsigned int k = 0; k < prefix; ++k) {
            if (all[k] == 0) {
                return false;
            }
        }
        return true;
    }
    // The cells of `board` for writing in bulk, reading order. The filled
    // prefix drops to 0, which holds whatever is written.
    static unsigned int* cellsForWriting(Sudoku& board) {
        board.filledPrefix = 0;
        return board.table.data();
    }
    // `board`, of the same side as `source`, becomes equal to it in every field.
    static void assignSameSide(Sudoku& board, const Sudoku& source) {
        assert(board.getDimension() == source.getDimension());
        board.assignSameSide(source);
    }
    // The same for a board that already holds the cells of `source` outside
    // [from, to) in reading order: only those cells are copied.
    static void assignSameSide(Sudoku& board, const Sudoku& source, std::size_t from,
                               std::size_t to) {
        assert(board.getDimension() == source.getDimension() && from <= to &&
               to <= static_cast<std::size_t>(source.getDimension()) * source.getDimension());
        board.assignSameSide(source, from, to);
    }
    // Whether `board` equals `other` in every field.
    static bool sameFields(const Sudoku& board, const Sudoku& other) {
        const std::size_t n = board.getDimension();
        return n == other.getDimension() && board.cellSize == other.cellSize &&
               board.filledPrefix == other.filledPrefix &&
               std::memcmp(board.cells(), other.cells(), n * n * sizeof(unsigned int)) == 0;
    }
};

// How the engine's own strategies reach the search loop of the framework.
// Templates, so that this header needs only the board: the solver's class
// is known where a strategy calls them.
struct SolverAccess {
    // `search` does what `solver`'s hooks do, with the children pushed
    // straight onto the stack; justSolve runs it while `solver` is exactly of
    // class `type`.
    //
    // While it does, the loop also does what the framework's own treeSize and
    // calculateTreeSizeAndMemory do without the virtual table, so `type` must
    // keep both as the framework has them.
    template <class AnySolver, class DirectSearch>
    static void searchDirectly(AnySolver& solver, const std::type_info& type, DirectSearch search) {
        static_assert(
            std::is_same<decltype(&AnySolver::treeSize), unsigned int (Solver::*)()>::value &&
                std::is_same<decltype(&AnySolver::calculateTreeSizeAndMemory),
                             void (Solver::*)()>::value,
            "a strategy with a search loop's fast path keeps the framework's hooks");
        solver.directClass = &type;
        solver.directSearch = search;
    }
    // The search loop of `solver`, expanding as `Expand` says (searchloop.h).
    template <class Expand> static Sudoku* search(Solver& solver);
};

#endif
