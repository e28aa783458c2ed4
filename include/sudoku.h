#ifndef QUADREL_SUDOKU_H
#define QUADREL_SUDOKU_H

#include <ostream>

// Square n x n array of cells. Owns its rows; never copied or assigned.
// Cells are left uninitialised: the board clears them.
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

private:
    void createTable() {
        table = new T*[dimension];
        for (unsigned int i = 0; i < dimension; ++i) {
            table[i] = new T[dimension];
        }
    }
    void destroyTable() {
        for (unsigned int i = 0; i < dimension; ++i) {
            delete[] table[i];
        }
        delete[] table;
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
    // Independent deep copy; cellSize is recomputed from the side.
    Sudoku(const Sudoku& game);
    Sudoku& operator=(const Sudoku&) = delete;
    virtual ~Sudoku();

    // Clears the board and loads the built-in puzzle of side 9 or 4;
    // any other side is left empty.
    void generateGame();

    // Complete tests: empty cells and repeated values fail.
    bool check() const; // all lines, then all columns, then all blocks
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

    const unsigned int& getDimension() const;
    const unsigned int& getCellSize() const;
    const Table<unsigned int>& getTable() const;
    // The largest number a cell may receive: the side n.
    unsigned int getMaxNumberToFill() const;

    unsigned int& operator()(int i, int j);

private:
    void blank();

    Table<unsigned int> table;
    unsigned int cellSize;
};

// Text form: "x" for an empty cell, two spaces after every cell, a tab after
// every block column, std::endl after every line and an empty line after
// every band of blocks.
std::ostream& operator<<(std::ostream& out, Sudoku& sudoku);

#endif
