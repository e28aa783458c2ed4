// Boards a search is done with, kept whole for the children it makes next.
#ifndef QUADREL_SRC_SPAREBOARDS_H
#define QUADREL_SRC_SPAREBOARDS_H

#include <cstddef>
#include <memory>
#include <typeinfo>
#include <vector>

#include "access.h"
#include "blockpool.h"
#include "sudoku.h"

// A search pops one board per cycle and releases it a cycle later; a blind
// search makes one board per cycle as well. Handing the released board to the
// next child saves a board's construction and destruction (two blocks taken
// and given back, the table's set-up, a virtual destructor): the child is the
// spare rewritten from its parent in every field.
//
// One object lives for one search, on the searching thread. It keeps boards
// only while it has room, and it makes room only for the boards a strategy
// has had constructed through it (so a strategy that makes its boards
// otherwise releases them as ever), and only plain boards: a board of a
// subclass is released. It holds at most the boards the search has popped
// and not reused, and releases them when it goes.
class SpareBoards {
public:
    SpareBoards() = default;
    ~SpareBoards() {
        for (Sudoku* board : boards) {
            delete board;
        }
    }
    SpareBoards(const SpareBoards&) = delete;
    SpareBoards& operator=(const SpareBoards&) = delete;

    // Takes `board`, which the search has finished with (none for null).
    // Allocates nothing, so it cannot fail: a board with no room left is
    // released.
    void keep(Sudoku* board) noexcept {
        if (board == nullptr) {
            return;
        }
        if (boards.size() < boards.capacity() && isPlain(*board)) {
            boards.push_back(board);
            return;
        }
        delete board;
    }

    // A new board, equal to `parent` in every field, for the caller to own.
    std::unique_ptr<Sudoku> copyOf(const Sudoku& parent) {
        return std::unique_ptr<Sudoku>(take(parent));
    }
    // The same as a plain pointer, for a caller that hands the board on at
    // once (and releases it should that fail). Never null.
    Sudoku* take(const Sudoku& parent) {
        while (!boards.empty()) {
            Sudoku* spare = boards.back();
            boards.pop_back();
            if (spare->getDimension() == parent.getDimension()) {
                SudokuAccess::assignSameSide(*spare, parent);
                return spare;
            }
            delete spare;
        }
        return makeFresh(parent);
    }
    // The boards kept and not yet reused.
    std::size_t size() const { return boards.size(); }

private:
    // Room to keep every board made here once the search is done with it,
    // taken first, where a failure can be reported.
    Sudoku* makeFresh(const Sudoku& parent) {
        if (boards.capacity() <= made) {
            boards.reserve(2 * made + 16);
        }
        Sudoku* fresh = new Sudoku(parent);
        ++made;
        return fresh;
    }

    // Whether `board` is of class Sudoku itself. The type's own record is
    // compared first: one load less on the path every cycle takes.
    static bool isPlain(const Sudoku& board) noexcept {
        const std::type_info& type = typeid(board);
        return &type == &typeid(Sudoku) || type == typeid(Sudoku);
    }

    std::vector<Sudoku*, blockpool::ArrayAllocator<Sudoku*>> boards;
    std::size_t made = 0; // boards constructed by copyOf
};

#endif
