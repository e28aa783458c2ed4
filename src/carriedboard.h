// A board that carries the propagated candidate state it was stored from.
#ifndef QUADREL_SRC_CARRIEDBOARD_H
#define QUADREL_SRC_CARRIEDBOARD_H

#include <type_traits>

#include "sudoku.h"

namespace candidates {

// An open board of the propagation strategy: an ordinary board to everyone
// (the stack, the monitor, a copy), and to the strategy that pops it the
// grid it was propagated to, so that it is not loaded and propagated again.
// The grid is plain data of fixed size, so the board is one block of the
// pool like any other.
template <class Grid> class CarriedBoard final : public Sudoku {
public:
    static_assert(std::is_trivially_copyable<Grid>::value, "a grid of fixed size");

    // A copy of `parent` holding the cells of `grid`, which is propagated.
    CarriedBoard(const Sudoku& parent, const Grid& grid) : Sudoku(parent), grid(grid) {
        grid.store(*this);
    }

    // The carried grid when `board` is such a board and its cells are still
    // those of the grid (a subclass's hook may have written to it), or null.
    static const Grid* carriedBy(const Sudoku& board) {
        if (typeid(board) != typeid(CarriedBoard)) {
            return nullptr;
        }
        const CarriedBoard& carried = static_cast<const CarriedBoard&>(board);
        return carried.grid.holds(board) ? &carried.grid : nullptr;
    }

private:
    Grid grid;
};

} // namespace candidates

#endif
