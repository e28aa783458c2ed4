// The board: the cell table template Table and the Sudoku board class.
#ifndef QUADREL_SUDOKU_H
#define QUADREL_SUDOKU_H

#include <cassert>
#include <cstddef>
#include <cstring>
#include <new>
#include <ostream>
#include <type_traits>

#include "blockpool.h"

// Square n x n array of cells. Owns its rows; never copied or assigned.
// Cells are left uninitialised: the board clears them.
//
// The row pointers and the cells live in one block, the cells in reading
// order right after the n row pointers, so a table costs one allocation and
// its cells can be scanned and copied as one run (data()).
template <class T> class Table {
public:
    explicit Table(unsigned int dimension) : dimension(dimension), table(nullptr) { createTable(); }
    ~Table() { destroyTable(); }

    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Row pointer of line i; its cells can be read and written through it.
    T* operator[](int i) { return table[i]; }
    const unsigned int& getDimension() const { return dimension; }
    const T& at(int i, int j) const { return table[i][j]; }

    // The n * n cells in reading order: line 0 first.
    T* data() { return reinterpret_cast<T*>(reinterpret_cast<char*>(table) + rowsBytes()); }
    const T* data() const {
        return reinterpret_cast<const T*>(reinterpret_cast<const char*>(table) + rowsBytes());
    }

private:
    // Tables of unsigned cells, the boards' tables, recycle their blocks with
    // the rows in place: for them a block's size tells its side. From side n
    // to n + 1 the block grows by sizeof(T*) + (2n + 1) sizeof(T) bytes, more
    // than the pool's grain from n = 1 on (and side 0 takes a block of no
    // bytes), so no two sides share a list of the pool.
    static constexpr bool kOwnLists = std::is_same<T, unsigned int>::value;
    static_assert(!kOwnLists || sizeof(T*) + 3 * sizeof(T) > blockpool::kGrain,
                  "two sides of table would share a list of recycled blocks");

    std::size_t rowsBytes() const {
        const std::size_t bytes = static_cast<std::size_t>(dimension) * sizeof(T*);
        return (bytes + alignof(T) - 1) / alignof(T) * alignof(T);
    }
    std::size_t blockBytes() const {
        return rowsBytes() + static_cast<std::size_t>(dimension) * dimension * sizeof(T);
    }
    void createTable() {
        static_assert(alignof(T) <= alignof(std::max_align_t), "cells need a stronger alignment");
        bool recycled = false;
        if constexpr (kOwnLists) {
            table = static_cast<T**>(blockpool::acquireTable(blockBytes(), recycled));
        } else {
            table = static_cast<T**>(blockpool::acquire(blockBytes()));
        }
        T* cells = data();
        if (recycled) {
            // A block of a table of this side: its rows are in place but for
            // the first, which the pool's link overwrote.
            if (dimension > 0) {
                table[0] = cells;
            }
            assert(dimension < 2 || table[dimension - 1] == cells + (dimension - 1) * dimension);
        } else {
            T* row = cells;
            for (unsigned int i = 0; i < dimension; ++i, row += dimension) {
                table[i] = row;
            }
        }
        for (std::size_t k = 0, n = static_cast<std::size_t>(dimension) * dimension; k < n; ++k) {
            ::new (static_cast<void*>(cells + k)) T;
        }
    }
    void destroyTable() {
        T* cells = data();
        for (std::size_t k = 0, n = static_cast<std::size_t>(dimension) * dimension; k < n; ++k) {
            cells[k].~T();
        }
        if constexpr (kOwnLists) {
            blockpool::releaseTable(table, blockBytes());
        } else {
            blockpool::release(table, blockBytes());
        }
        table = nullptr;
    }

    const unsigned int dimension;
    T** table;
};

// The board: n x n cells addressed as (line, column) from 0, divided into
// blocks of cellSize x cellSize cells, cellSize = floor(sqrt(n)).
//
// Cell values: 0 is an empty cell, 1..n are numbers. The board stores any
// value and its tests never check the range. Coordinates are not validated:
// 0 <= line, column < n is the caller's duty. Where the blocks do not tile
// the grid (n not a multiple of cellSize) the last blocks are cut off at the
// edge of the board.
class Sudoku {
public:
    explicit Sudoku(unsigned int dimension);
    // Independent deep copy. The side fixes the block side, so cellSize is
    // taken from the source rather than from another square root.
    Sudoku(const Sudoku& game)
        : table(game.getDimension()), cellSize(game.cellSize), filledPrefix(game.filledPrefix) {
        const std::size_t n = table.getDimension();
        std::memcpy(table.data(), game.table.data(), n * n * sizeof(unsigned int));
    }
    Sudoku& operator=(const Sudoku&) = delete;
    virtual ~Sudoku();

    // Boards come from the thread's block pool (blockpool.h).
    static void* operator new(std::size_t bytes) { return blockpool::acquire(bytes); }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void* block, std::size_t bytes) noexcept {
        blockpool::release(block, bytes);
    }
    static void operator delete(void*, void*) noexcept {}

    // Clears the board and loads the built-in puzzle of side 9 or 4;
    // any other side is left empty.
    void generateGame();

    // Complete tests: empty cells and repeated values fail.
    bool check() const; // all lines, then all columns, then all blocks (inline below)
    bool checkAllLines() const;
    bool checkAllColumns() const;
    bool checkAllCells() const;
    bool checkLine(int line) const;
    bool checkColumn(int column) const;
    // (line, column) is the top-left cell of the block.
    bool checkCell(int line, int column) const;

    // Partial tests: false only when a non-zero value occurs twice.
    bool checkNumbersLine(int line) const;
    bool checkNumbersColumn(int column) const;
    // (line, column) may be any cell of the block.
    bool checkNumbersCell(int line, int column) const;

    // Lowest line (column) failing checkLine (checkColumn), or 0 when none
    // fails: 0 does not tell "line 0 fails" from "no line fails".
    unsigned int getErrorLine() const;
    unsigned int getErrorColumn() const;

    const unsigned int& getDimension() const { return table.getDimension(); }
    const unsigned int& getCellSize() const { return cellSize; }
    const Table<unsigned int>& getTable() const { return table; }
    // The largest number a cell may receive: the side n.
    unsigned int getMaxNumberToFill() const { return getDimension(); }
    // The n * n cells in reading order, for scans that walk the whole board.
    const unsigned int* cells() const { return table.data(); }

    unsigned int& operator()(int i, int j) {
        // The cell may be emptied through the reference.
        const unsigned int k =
            static_cast<unsigned int>(i) * getDimension() + static_cast<unsigned int>(j);
        if (k < filledPrefix) {
            filledPrefix = k;
        }
        // Row i starts at cell i * n: no need to read its pointer.
        return table.data()[k];
    }

private:
    friend struct SudokuAccess; // the engine's own scans and expansions

    // Makes this board, of the same side, equal to `source` in every field,
    // keeping its own table block: a scratch board rewritten from one parent
    // again and again (inline below).
    void assignSameSide(const Sudoku& source);
    // The same for a board that already equals `source` in every cell
    // outside [from, to) (reading order): only those cells are copied.
    void assignSameSide(const Sudoku& source, std::size_t from, std::size_t to);
    // Every field but the cells.
    void assignFieldsOf(const Sudoku& source);
    // check() past its quick answers.
    bool checkWhole() const;
    void blank();

    Table<unsigned int> table;
    unsigned int cellSize;
    // No cell before this index (reading order) holds 0. Lowered whenever a
    // cell is handed out for writing; raised only by an expansion, for a new
    // child whose parent's first empty cell it has just filled.
    unsigned int filledPrefix;
};

inline void Sudoku::assignFieldsOf(const Sudoku& source) {
    // The fields of the board as they are laid out: a field added to Sudoku
    // fails this until it is copied below as well.
    struct Layout {
        void* vtable;
        Table<unsigned int> table;
        unsigned int cellSize;
        unsigned int filledPrefix;
    };
    static_assert(sizeof(Sudoku) == sizeof(Layout), "a new field of Sudoku must be copied here");
    cellSize = source.cellSize;
    filledPrefix = source.filledPrefix;
}

inline void Sudoku::assignSameSide(const Sudoku& source) {
    const std::size_t n = source.getDimension();
    std::memcpy(table.data(), source.table.data(), n * n * sizeof(unsigned int));
    assignFieldsOf(source);
}

inline void Sudoku::assignSameSide(const Sudoku& source, std::size_t from, std::size_t to) {
    unsigned int* into = table.data();
    const unsigned int* cells = source.table.data();
    const std::size_t count = to > from ? to - from : 0;
    if (count > 16) {
        std::memcpy(into + from, cells + from, count * sizeof(unsigned int));
    } else {
        // Mostly a cell or two: cheaper than the call.
        for (std::size_t k = from; k < from + count; ++k) {
            into[k] = cells[k];
        }
    }
    assignFieldsOf(source);
}

// A search calls this on every board it pops: the two quick answers, an empty
// cell where the filled run ends (a board still being filled) and a repeat at
// the start of line 0 (a full board of a blind search), cost no call.
inline bool Sudoku::check() const {
    const unsigned int n = getDimension();
    const unsigned int* all = cells();
    if (filledPrefix < n * n) {
        if (all[filledPrefix] == 0) {
            return false;
        }
    } else if (n >= 2 && all[0] == all[1]) {
        return false;
    }
    return checkWhole();
}

// Text form: "x" for an empty cell, two spaces after every cell, a tab after
// every block column, std::endl after every line and an empty line after
// every band of blocks.
std::ostream& operator<<(std::ostream& out, Sudoku& sudoku);

#endif
