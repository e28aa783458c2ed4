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
        if (boards.size() < boards.capacity() && typeid(*board) == typeid(Sudoku)) {
            boards.push_back(board);
            return;
        }
        delete board;
    }

    // A new board, equal to `parent` in every field, for the caller to own.
    std::unique_ptr<Sudoku> copyOf(const Sudoku& parent) {
        while (!boards.empty()) {
            std::unique_ptr<Sudoku> spare(boards.back());
            boards.pop_back();
            if (spare->getDimension() == parent.getDimension()) {
                SudokuAccess::assignSameSide(*spare, parent);
                return spare;
            }
        }
        // Room to keep every board made here once the search is done with
        // it, taken now, where a failure can be reported.
        if (boards.capacity() <= made) {
            boards.reserve(2 * made + 16);
        }
        std::unique_ptr<Sudoku> fresh(new Sudoku(parent));
        ++made;
        return fresh;
    }
    // The boards kept and not yet reused.
    std::size_t size() const { return boards.size(); }

private:
    std::vector<Sudoku*, blockpool::ArrayAllocator<Sudoku*>> boards;
    std::size_t made = 0; // boards constructed by copyOf
};

#endif
