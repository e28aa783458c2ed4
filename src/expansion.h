// Engine-private helpers of the strategies: making children and testing candidates.
#ifndef QUADREL_EXPANSION_H
#define QUADREL_EXPANSION_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "access.h"
#include "boardunits.h"
#include "cellscan.h"
#include "searchloop.h"
#include "solver.h"
#include "spareboards.h"
#include "sudoku.h"

namespace expansion {

// The children of one expansion. In a new tree of their own, owned until it
// is handed over, so that an exception on the way leaks no board; or
// appended to a tree that owns every board it gets (the search's stack).
class Children {
public:
    Children() : owned(new Solver::Tree()), tree(owned.get()) {}
    explicit Children(Solver::Tree& owner) : tree(&owner) {}
    // Appended to `owner`, the new boards made from the search's spares
    // (when there are any).
    Children(Solver::Tree& owner, SpareBoards& spares) : tree(&owner), spares(&spares) {}
    Children(Solver::Tree& owner, SpareBoards* spares) : tree(&owner), spares(spares) {}
    ~Children() {
        if (owned) {
            for (unsigned int k = 0; k < owned->size(); ++k) {
                delete owned->at(k);
            }
        }
    }
    Children(const Children&) = delete;
    Children& operator=(const Children&) = delete;

    // Appends a copy of `parent` holding `value` at (line, column).
    void add(const Sudoku& parent, int line, int column, unsigned int value) {
        std::unique_ptr<Sudoku> child = copyOf(parent);
        (*child)(line, column) = value;
        keep(std::move(child));
    }
    // The same, where (line, column) is the parent's first empty cell in
    // reading order and `value` is not 0: the child has no empty cell up to
    // and including that one.
    void addAtFirstEmpty(const Sudoku& parent, int line, int column, unsigned int value) {
        std::unique_ptr<Sudoku> child = copyOf(parent);
        (*child)(line, column) = value;
        SudokuAccess::setFilledPrefix(
            *child, static_cast<unsigned int>(line) * parent.getDimension() + column + 1);
        keep(std::move(child));
    }
    // A new board equal to `parent` in every field.
    std::unique_ptr<Sudoku> copyOf(const Sudoku& parent) {
        if (spares != nullptr) {
            return spares->copyOf(parent);
        }
        return std::unique_ptr<Sudoku>(new Sudoku(parent));
    }
    // Appends a finished child.
    void keep(std::unique_ptr<Sudoku> child) {
        tree->insert(child.get());
        child.release();
    }
    // The tree the children go to.
    Solver::Tree& target() { return *tree; }
    // The new tree with its boards, for the search loop; null for children
    // appended to an owner.
    Solver::Tree* release() { return owned.release(); }

private:
    std::unique_ptr<Solver::Tree> owned;
    Solver::Tree* tree;
    SpareBoards* spares = nullptr;
};

// A strategy's expansion: `S::expandOnto(game, out)` appends the children of
// `game` to `out`. Both ways of running it are made here, once for every
// strategy.

// What the strategy's expandNode returns: a new Tree holding the children.
// Should expandOnto throw, the boards appended so far are released.
template <class S, void (S::*ExpandOnto)(Sudoku*, Solver::Tree&)>
Solver::Tree* inNewTree(S& solver, Sudoku* game) {
    Children children;
    (solver.*ExpandOnto)(game, children.target());
    return children.release();
}

// The same for an expansion that takes the search's spare boards, or none.
template <class S, void (S::*ExpandOnto)(Sudoku*, Solver::Tree&, SpareBoards*)>
Solver::Tree* inNewTree(S& solver, Sudoku* game) {
    Children children;
    (solver.*ExpandOnto)(game, children.target(), nullptr);
    return children.release();
}

// The own expansions of the search loop (searchloop.h) made of the three
// kinds of strategy expansion below.
namespace own {

template <class S, void (S::*ExpandOnto)(Sudoku*, Solver::Tree&)> struct Onto {
    static constexpr bool kOwn = true;
    static constexpr bool kPlainBoards = false;
    static constexpr bool kBorrowsParent = false;
    static void expand(Solver& base, Sudoku* game, Solver::Tree& stack, SpareBoards&) {
        (static_cast<S&>(base).*ExpandOnto)(game, stack);
    }
};

template <class S, void (S::*ExpandOnto)(Sudoku*, Solver::Tree&, SpareBoards*)>
struct OntoWithSpares {
    static constexpr bool kOwn = true;
    static constexpr bool kPlainBoards = false;
    static constexpr bool kBorrowsParent = false;
    static void expand(Solver& base, Sudoku* game, Solver::Tree& stack, SpareBoards& spares) {
        (static_cast<S&>(base).*ExpandOnto)(game, stack, &spares);
    }
};

template <class S, void (*OwnExpansion)(S&, Sudoku*, Solver::Tree&, SpareBoards&), bool Blind>
struct Function {
    static constexpr bool kOwn = true;
    static constexpr bool kPlainBoards = Blind;
    static constexpr bool kBorrowsParent = Blind;
    static void expand(Solver& base, Sudoku* game, Solver::Tree& stack, SpareBoards& spares) {
        OwnExpansion(static_cast<S&>(base), game, stack, spares);
    }
};

} // namespace own

// Called by the strategy's constructor: the search of a solver of exactly
// class S runs expandOnto straight onto its stack, in a search loop of its
// own with the expansion inlined.
template <class S, void (S::*ExpandOnto)(Sudoku*, Solver::Tree&)> void expandDirectly(S& solver) {
    SolverAccess::searchDirectly(solver, typeid(S),
                                 &SolverAccess::search<own::Onto<S, ExpandOnto>>);
}

// The same for an expansion that makes its children from the search's spare
// boards: the search of a solver of exactly class S hands them over.
template <class S, void (S::*ExpandOnto)(Sudoku*, Solver::Tree&, SpareBoards*)>
void expandDirectly(S& solver) {
    SolverAccess::searchDirectly(solver, typeid(S),
                                 &SolverAccess::search<own::OntoWithSpares<S, ExpandOnto>>);
}

// The same for an expansion that knows it runs for a solver of exactly class
// S and makes its children from the search's spare boards:
// `OwnExpansion(solver, game, stack, spares)`. `Blind`: every board of its
// search is of class Sudoku itself, and the expansion may borrow the parent
// for its last child (SpareBoards::borrowParent).
template <class S, void (*OwnExpansion)(S&, Sudoku*, Solver::Tree&, SpareBoards&),
          bool Blind = false>
void expandDirectly(S& solver) {
    SolverAccess::searchDirectly(solver, typeid(S),
                                 &SolverAccess::search<own::Function<S, OwnExpansion, Blind>>);
}

// Tests each candidate value of a cell through a solver's own hook, as the
// constraint strategies always have: a copy of the parent with the value
// written, handed to `test`; a passing copy is kept, a failing one is reused
// for the next candidate, so a rejected candidate allocates nothing.
template <class Test> class CandidateTester {
public:
    CandidateTester(const Sudoku& parent, int line, int column, Test test)
        : parent(parent), line(line), column(column), test(test) {}

    void offer(Children& children, unsigned int value) {
        if (!scratch) {
            scratch.reset(new Sudoku(parent));
        } else {
            // The hook may have written to the last candidate: start afresh.
            SudokuAccess::assignSameSide(*scratch, parent);
        }
        (*scratch)(line, column) = value;
        if (test(scratch.get())) {
            children.keep(std::move(scratch));
        }
    }

private:
    const Sudoku& parent;
    int line;
    int column;
    Test test;
    std::unique_ptr<Sudoku> scratch;
};

// The numbers present in the line, column and block of an empty cell, as a
// mask (bit v for number v), when the partial tests of the candidate boards
// can be told from it: the cell holds 0, every value there is below 64, and
// none of the three already repeats a number (`repeats`). Otherwise `known`
// is false.
struct Around {
    std::uint64_t used = 0;
    bool known = false;
    bool repeats = false; // the line, column or block already repeats a number
};

// The values met in a cell's line, column and block, each unit's as a mask
// (bit v for value v; bit 0 gathers the empty cells and is dropped at the
// end), with those met twice, and all values or-ed to tell a value of 64 or
// more. Always inlined, as every function of the reading: left to the
// compiler's choice, its callers were laid out otherwise and the constraint
// searches ran 1 % more instructions.
struct UnitsSeen {
    std::uint64_t lineSeen = 0, lineTwice = 0;
    std::uint64_t columnSeen = 0, columnTwice = 0;
    std::uint64_t blockSeen = 0, blockTwice = 0;
    unsigned int all = 0;

    [[gnu::always_inline]] static void see(unsigned int v, std::uint64_t& seen,
                                           std::uint64_t& twice) {
        const std::uint64_t bit = std::uint64_t{1} << (v & 63);
        twice |= seen & bit;
        seen |= bit;
    }

    // The line from `row` and the column from `down`, n cells each, the
    // column's cells n apart. `Count` is a compile-time constant for the
    // sides read by fixed strides.
    template <class Count>
    [[gnu::always_inline]] void lineAndColumn(const unsigned int* row, const unsigned int* down,
                                              Count n) {
        for (unsigned int t = 0; t < n; ++t) {
            const unsigned int a = row[t];
            const unsigned int b = down[t * n];
            all |= a | b;
            see(a, lineSeen, lineTwice);
            see(b, columnSeen, columnTwice);
        }
    }

    [[gnu::always_inline]] void block(unsigned int v) {
        all |= v;
        see(v, blockSeen, blockTwice);
    }

    // What was met, unless a value was 64 or more.
    [[gnu::always_inline]] Around around() const {
        Around result;
        if (all >= 64) {
            return result;
        }
        const std::uint64_t numbers = ~std::uint64_t{1};
        result.known = true;
        result.repeats = ((lineTwice | columnTwice | blockTwice) & numbers) != 0;
        result.used = (lineSeen | columnSeen | blockSeen) & numbers;
        return result;
    }
};

// `around` for a side N whose blocks of C x C tile the board: the strides
// and the block's corner are known when compiled, so the common sides are
// read with no division and no loop over a clipped block.
template <unsigned int N, unsigned int C>
inline Around aroundTiled(const unsigned int* cells, unsigned int line, unsigned int column) {
    static_assert(C * C == N, "the blocks of the side tile the board");
    const unsigned int* row = cells + line * N;
    if (row[column] != 0) {
        return Around();
    }
    UnitsSeen seen;
    seen.lineAndColumn(row, cells + column, std::integral_constant<unsigned int, N>());
    const unsigned int* corner = cells + (line / C * C) * N + column / C * C;
    for (unsigned int i = 0; i < C; ++i) {
        for (unsigned int j = 0; j < C; ++j) {
            seen.block(corner[i * N + j]);
        }
    }
    return seen.around();
}

// `around` for any side and block side, clipped blocks included.
inline Around aroundAnySide(const Sudoku& board, unsigned int line, unsigned int column) {
    const unsigned int n = board.getDimension();
    const unsigned int c = board.getCellSize();
    const unsigned int* cells = board.cells();
    const unsigned int* row = cells + static_cast<std::size_t>(line) * n;
    if (row[column] != 0) {
        return Around();
    }
    UnitsSeen seen;
    seen.lineAndColumn(row, cells + column, n);
    const BoardUnits::Rect block = BoardUnits::blockAround(n, c, line, column);
    for (unsigned int i = block.top; i < block.bottom; ++i) {
        const unsigned int* blockRow = cells + static_cast<std::size_t>(i) * n;
        for (unsigned int j = block.left; j < block.right; ++j) {
            seen.block(blockRow[j]);
        }
    }
    return seen.around();
}

// The Around of the empty cell (line, column) of `board`, by the reading
// that fits its side; every reading gives the same answer.
inline Around around(const Sudoku& board, unsigned int line, unsigned int column) {
    const unsigned int n = board.getDimension();
    const unsigned int c = board.getCellSize();
    if (n == 9 && c == 3) {
        return aroundTiled<9, 3>(board.cells(), line, column);
    }
    if (n == 16 && c == 4) {
        return aroundTiled<16, 4>(board.cells(), line, column);
    }
    if (n == 4 && c == 2) {
        return aroundTiled<4, 2>(board.cells(), line, column);
    }
    return aroundAnySide(board, line, column);
}

// Would the partial tests of the cell's line, column and block pass on the
// parent with `value` written into the empty cell that `a` describes? Exact
// for a known `a` and any value.
inline bool accepts(const Around& a, unsigned int value) {
    if (a.repeats) {
        return false;
    }
    return value >= 64 || (a.used & (std::uint64_t{1} << value)) == 0;
}

// The children of the constraint strategies: `game` with each value
// valueAt(0), ..., valueAt(count - 1) at its empty cell (line, column), kept
// when no number repeats in that cell's line, column and block. When the
// solver's test is known to be exactly that (`ownTest`), each value is judged
// on the parent's masks; otherwise every candidate board goes to `test`, the
// solver's hook. `firstEmpty`: the cell is the first empty one in reading
// order.
template <class ValueAt, class Test>
void addAccepted(Children& children, const Sudoku& game, int line, int column, unsigned int count,
                 ValueAt valueAt, bool ownTest, bool firstEmpty, Test test) {
    if (ownTest) {
        const Around a = around(game, line, column);
        if (a.known) {
            for (unsigned int t = 0; t < count; ++t) {
                const unsigned int value = valueAt(t);
                if (!accepts(a, value)) {
                    continue;
                }
                if (firstEmpty) {
                    children.addAtFirstEmpty(game, line, column, value);
                } else {
                    children.add(game, line, column, value);
                }
            }
            return;
        }
    }
    CandidateTester<Test> tester(game, line, column, test);
    for (unsigned int t = 0; t < count; ++t) {
        tester.offer(children, valueAt(t));
    }
}

// Children of a search whose every child is its parent with the first empty
// cell filled (SpareBoards::takeNear and lend rely on it). A child is a
// spare rewritten where it differs from `parent`; a failed push releases it.
[[gnu::always_inline]] inline void pushFilledSpare(Solver::Tree& stack, SpareBoards& spares,
                                                   const Sudoku& parent, std::size_t cell,
                                                   unsigned int value) {
    Sudoku* child = spares.takeNear(parent);
    SudokuAccess::fillFirstEmpty(*child, cell, value);
    try {
        stack.insert(child);
    } catch (...) {
        delete child;
        throw;
    }
}

// The last child, once every other one is made: the parent itself when the
// search lends it, else a spare.
[[gnu::always_inline]] inline void pushLastFilled(Solver::Tree& stack, SpareBoards& spares,
                                                  Sudoku& parent, std::size_t cell,
                                                  unsigned int value) {
    if (Sudoku* lent = spares.borrowParent()) {
        SudokuAccess::fillFirstEmpty(*lent, cell, value);
        stack.insert(lent);
        spares.pushedParent();
        return;
    }
    pushFilledSpare(stack, spares, parent, cell, value);
}

} // namespace expansion

#endif
