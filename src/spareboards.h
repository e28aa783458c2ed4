// Boards a search is done with, kept whole for the children it makes next.
#ifndef QUADREL_SRC_SPAREBOARDS_H
#define QUADREL_SRC_SPAREBOARDS_H

#include <algorithm>
#include <cassert>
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
        for (const Spare& spare : spares) {
            delete spare.board;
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
        if (spares.size() < spares.capacity() && isPlain(*board)) {
            push(board);
            return;
        }
        delete board;
    }

    // The same for a search whose every board is of class Sudoku itself.
    void keepPlain(Sudoku* board) noexcept {
        if (board == nullptr) {
            return;
        }
        assert(isPlain(*board));
        if (spares.size() < spares.capacity()) {
            push(board);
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
        std::size_t changed = 0;
        if (Sudoku* spare = popSameSide(parent, changed)) {
            SudokuAccess::assignSameSide(*spare, parent);
            return spare;
        }
        return makeFresh(parent);
    }

    // ---- Rewriting only the cells that changed (the blind strategy's own search) ----
    //
    // In a search whose every board is its parent with its first empty cell
    // filled, a board differs from the search's root only before its filled
    // prefix, and two boards differ only from the first cell in which a board
    // popped between them differs from its own parent: the search pops in
    // depth-first order, so that board is a child of the two boards' nearest
    // common ancestor, whose cells before that one every board below it shares.
    // The search tells each board it expands (`popped`, with the cell in
    // which it differs from its parent, or any lower one) before it takes
    // its children; a spare taken for a child of the board popped last
    // (`takeNear`) is rewritten from the lowest cell so told since the spare
    // was kept, up to where either board's filled prefix ends. Every board
    // expanded between a spare's keeping and its taking must have been told,
    // or the spare may keep cells of the board it was. A dead end need not
    // be: the shallowest board popped between the two is the parent or one
    // of its ancestors, which were all expanded.

    // The search has popped a board that differs from its parent in no cell
    // before `cell`.
    void popped(std::size_t cell) noexcept {
        if (cell < changedSinceTop) {
            changedSinceTop = cell;
        }
    }
    // A board equal to `parent`, the board popped last, in every field.
    // Inline: a blind search takes one for nearly every cycle.
    [[gnu::always_inline]] Sudoku* takeNear(const Sudoku& parent) {
        if (spares.empty() || spares.back().board->getDimension() != parent.getDimension()) {
            return takeNearSlowly(parent);
        }
        Sudoku* spare = spares.back().board;
        const std::size_t changed = changedSinceTop;
        spares.pop_back();
        if (!spares.empty()) {
            changedSinceTop = std::min(changedSinceTop, spares.back().changedAbove);
        }
        rewriteNear(*spare, parent, changed);
        return spare;
    }

    // ---- The popped board as its own last child ----
    //
    // The search lends the board it has just popped while nothing reads it
    // after its expansion (no monitor, and not the board the search may end
    // with); the expansion may turn it into its last child, which the search
    // then pops next instead of keeping it here.

    // `parent` (or none) may become its own last child in this expansion.
    void lend(Sudoku* parent) noexcept {
        lent = parent;
        lentPushed = false;
    }
    // The lent board, once (null when none is lent).
    Sudoku* borrowParent() noexcept {
        Sudoku* parent = lent;
        lent = nullptr;
        return parent;
    }
    // The expansion has pushed the borrowed board as its last child.
    void pushedParent() noexcept { lentPushed = true; }
    // Whether the board lent last is now on the stack, its own last child.
    bool parentPushed() const noexcept { return lentPushed; }

    // The boards kept and not yet reused.
    std::size_t size() const { return spares.size(); }

private:
    static constexpr std::size_t kNoChange = static_cast<std::size_t>(-1);

    struct Spare {
        // Each field is written on its own: a pair built aside and copied
        // whole was read back as one 16-byte load from two 8-byte stores,
        // which the processor cannot forward.
        explicit Spare(Sudoku* board) noexcept : board(board), changedAbove(kNoChange) {}
        Sudoku* board;
        // The lowest cell told changed between this spare's keeping and the
        // keeping of the spare above it.
        std::size_t changedAbove;
    };

    // Keeps `board`; there is room.
    void push(Sudoku* board) noexcept {
        if (!spares.empty()) {
            spares.back().changedAbove = changedSinceTop;
        }
        spares.emplace_back(board);
        changedSinceTop = kNoChange;
    }

    // The top spare of the parent's side, taken off, with the lowest cell
    // told changed since it was kept (in `changed`); spares of another side
    // are released. Null when none is left.
    Sudoku* popSameSide(const Sudoku& parent, std::size_t& changed) noexcept {
        while (!spares.empty()) {
            const Spare top = spares.back();
            spares.pop_back();
            changed = changedSinceTop;
            // The spare below now is the top: what was told since it was kept.
            if (!spares.empty()) {
                changedSinceTop = std::min(changedSinceTop, spares.back().changedAbove);
            }
            if (top.board->getDimension() == parent.getDimension()) {
                return top.board;
            }
            delete top.board;
        }
        return nullptr;
    }

    // `spare`, told of changes from `changed` on since it was kept, becomes
    // equal to `parent` in every field.
    static void rewriteNear(Sudoku& spare, const Sudoku& parent, std::size_t changed) noexcept {
        const std::size_t kept = SudokuAccess::filledPrefix(spare);
        const std::size_t from = std::min(changed, kept);
        const std::size_t to =
            std::max(kept, static_cast<std::size_t>(SudokuAccess::filledPrefix(parent)));
        SudokuAccess::assignSameSide(spare, parent, from, to);
        assert(SudokuAccess::sameFields(spare, parent));
    }
    // takeNear past the spare on top when it is not of the parent's side.
    [[gnu::noinline]] Sudoku* takeNearSlowly(const Sudoku& parent) {
        std::size_t changed = 0;
        Sudoku* spare = popSameSide(parent, changed);
        if (spare == nullptr) {
            return makeFresh(parent);
        }
        rewriteNear(*spare, parent, changed);
        return spare;
    }

    // Room to keep every board made here once the search is done with it,
    // taken first, where a failure can be reported.
    Sudoku* makeFresh(const Sudoku& parent) {
        if (spares.capacity() <= made) {
            spares.reserve(2 * made + 16);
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

    std::vector<Spare, blockpool::ArrayAllocator<Spare>> spares;
    std::size_t made = 0; // boards constructed by copyOf
    // The lowest cell told changed since the top spare was kept.
    std::size_t changedSinceTop = kNoChange;
    Sudoku* lent = nullptr;  // the popped board while it may become its last child
    bool lentPushed = false; // the board lent last is on the stack
};

#endif
