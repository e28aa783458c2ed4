// What the engine's own code may reach of a board and of the search loop beyond their public faces.
#ifndef QUADREL_SRC_ACCESS_H
#define QUADREL_SRC_ACCESS_H

#include <typeinfo>

#include "sudoku.h"

// What the engine's own code may know of a board beyond its cells.
struct SudokuAccess {
    static unsigned int filledPrefix(const Sudoku& board) { return board.filledPrefix; }
    // Only for a board that nothing else has reached yet.
    static void setFilledPrefix(Sudoku& board, unsigned int prefix) { board.filledPrefix = prefix; }
    static unsigned int* cells(Sudoku& board) { return board.table.data(); }
};

// How the engine's own strategies reach the search loop of the framework.
// A template, so that this header needs only the board: the solver's class
// is known where a strategy calls it.
struct SolverAccess {
    // `expansion` does what `solver`'s expandNode does, but pushes the
    // children straight onto the stack; the loop uses it while `solver` is
    // exactly of class `type`.
    template <class AnySolver, class Expansion>
    static void expandDirectly(AnySolver& solver, const std::type_info& type, Expansion expansion) {
        solver.directClass = &type;
        solver.directExpansion = expansion;
    }
};

#endif
