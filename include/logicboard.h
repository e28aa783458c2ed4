// A board with a candidate mask per cell, as the solving techniques read and change it.
#ifndef QUADREL_LOGICBOARD_H
#define QUADREL_LOGICBOARD_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boardunits.h"
#include "sudoku.h"

namespace logic {

// The set of numbers 1..64 in one word: number v is bit v - 1.
using Mask = std::uint64_t;

inline Mask bitOf(unsigned int number) {
    return Mask(1) << (number - 1);
}
inline unsigned int countOf(Mask mask) {
    // Bit counting in a few word operations: without a popcount
    // instruction the compiler's builtin is a library call.
    mask = mask - ((mask >> 1) & 0x5555555555555555ull);
    mask = (mask & 0x3333333333333333ull) + ((mask >> 2) & 0x3333333333333333ull);
    mask = (mask + (mask >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<unsigned int>((mask * 0x0101010101010101ull) >> 56);
}
// The smallest number of a non-empty set.
inline unsigned int lowestOf(Mask mask) {
    return static_cast<unsigned int>(__builtin_ctzll(mask)) + 1;
}
// The numbers of a set in ascending order.
std::vector<unsigned int> numbersOf(Mask mask);

// Names as people read them, counted from 1: "line 5", "column 3",
// "block 4"; "line 3, column 4".
std::string unitName(unsigned int unit, unsigned int side);
std::string cellName(unsigned int cell, unsigned int side);

// The cells of a puzzle with, for every empty cell, the numbers it may still
// hold. Loading takes away the numbers of the cell's line, column and block;
// the techniques then place numbers and eliminate candidates. Sides whose
// blocks tile the board and fit a mask: n = b * b up to 64.
class LogicBoard {
public:
    // Whether a board of this side can be loaded.
    static bool supports(unsigned int side);

    // Loads `board`. False when the side is not supported, a value is above
    // the side, or a number repeats in a line, column or block.
    bool load(const Sudoku& board);

    unsigned int side() const { return n; }
    unsigned int blockSide() const { return b; }
    unsigned int cellCount() const { return n * n; }
    unsigned int unitCount() const { return 3 * n; }
    Mask full() const { return all; }

    unsigned int value(unsigned int cell) const { return values[cell]; }
    // The candidates of an empty cell; none for a filled one.
    Mask candidates(unsigned int cell) const { return masks[cell]; }

    // Units: lines 0..n-1, columns n..2n-1, blocks 2n..3n-1 in reading
    // order. The k-th cell of a unit, k = 0..n-1: a block's in reading order.
    unsigned int cellOf(unsigned int unit, unsigned int k) const { return units->cellsOf(unit)[k]; }
    // The n cells of a unit.
    const unsigned int* cellsOf(unsigned int unit) const { return units->cellsOf(unit); }
    unsigned int lineOf(unsigned int cell) const { return cell / n; }
    unsigned int columnOf(unsigned int cell) const { return cell % n; }
    unsigned int blockOf(unsigned int cell) const { return units->blockOf(cell); }
    // Unit indices of the cell's line, column and block.
    unsigned int lineUnit(unsigned int cell) const { return lineOf(cell); }
    unsigned int columnUnit(unsigned int cell) const { return n + columnOf(cell); }
    unsigned int blockUnit(unsigned int cell) const { return 2 * n + blockOf(cell); }
    // The other cells of the cell's line, column and block, each once.
    const unsigned int* peersOf(unsigned int cell) const { return units->peersOf(cell); }
    unsigned int peerCount(unsigned int cell) const { return units->peerCount(cell); }
    // Two different cells that share a line, a column or a block.
    bool sees(unsigned int a, unsigned int b) const {
        return a != b &&
               (lineOf(a) == lineOf(b) || columnOf(a) == columnOf(b) || blockOf(a) == blockOf(b));
    }

    // Writes `number` into the cell and takes it from the candidates of the
    // cell's line, column and block. A cell already filled, or one that
    // lacks the candidate, leaves the board contradicted.
    void place(unsigned int cell, unsigned int number);
    // Takes `number` from the cell's candidates; true when it was one.
    bool eliminate(unsigned int cell, unsigned int number);

    // An empty cell without candidates, a number with no place left in a
    // unit, or a placement that was not possible.
    bool contradiction() const;
    // A placement was not possible: a contradiction the cells alone may not show.
    bool failed() const { return broken; }
    bool solved() const { return empty == 0; }
    unsigned int emptyCells() const { return empty; }

    // Writes every cell into `board`, a board of the same side.
    void store(Sudoku& board) const;

private:
    unsigned int n = 0;
    unsigned int b = 1;
    const BoardUnits* units = nullptr; // the geometry of the side, shared
    Mask all = 0;
    unsigned int empty = 0;
    bool broken = false;
    std::vector<unsigned int> values;
    std::vector<Mask> masks;
};

} // namespace logic

#endif
