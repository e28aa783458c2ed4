// The geometry of a board side: which cells form each line, column and block, and a cell's peers.
#ifndef QUADREL_BOARDUNITS_H
#define QUADREL_BOARDUNITS_H

#include <cmath>
#include <mutex>
#include <vector>

// The units of a board of side n, cells numbered line * n + column. Units
// are numbered lines 0..n-1, columns n..2n-1, then the blocks 2n.. in block
// reading order. A block has blockSide() = floor(sqrt(n)) cells a side (as
// a board's cellSize) and its top-left cell on lines and columns that are
// multiples of it; where that does not divide n the last blocks of a band
// are cut off at the edge of the board, so they hold fewer than n cells.
//
// Everything is precomputed when a side is first asked for; of(side) keeps
// one geometry per side until the program ends and may be called from
// any thread.
class BoardUnits {
public:
    enum Kind { kLine = 0, kColumn = 1, kBlock = 2 };

    // The rectangle [top, bottom) x [left, right) of a block, clipped.
    struct Rect {
        unsigned int top;
        unsigned int bottom;
        unsigned int left;
        unsigned int right;
    };

    // The shared geometry of a side.
    static const BoardUnits& of(unsigned int side);

    explicit BoardUnits(unsigned int side);

    // The block side of a board of side n: floor(sqrt(n)), as Sudoku's cellSize.
    static unsigned int blockSideOf(unsigned int side) {
        return static_cast<unsigned int>(std::sqrt(static_cast<double>(side)));
    }

    unsigned int side() const { return n; }
    // At least 1, also for side 0.
    unsigned int blockSide() const { return c; }
    // Blocks in a band of blocks: n / blockSide rounded up.
    unsigned int blocksPerLine() const { return perLine; }
    unsigned int cellCount() const { return n * n; }
    unsigned int blockCount() const { return perLine * perLine; }
    unsigned int unitCount() const { return 2 * n + blockCount(); }

    unsigned int lineUnit(unsigned int line) const { return line; }
    unsigned int columnUnit(unsigned int column) const { return n + column; }
    unsigned int blockUnit(unsigned int block) const { return 2 * n + block; }
    Kind kindOf(unsigned int unit) const {
        return unit < n ? kLine : unit < 2 * n ? kColumn : kBlock;
    }

    // The line, column and block units of a cell, in that order (3 entries).
    const unsigned int* unitsOf(unsigned int cell) const { return &cellUnits[3 * cell]; }
    unsigned int unitOf(unsigned int cell, Kind kind) const { return cellUnits[3 * cell + kind]; }
    // The block (0 .. blockCount() - 1) of a cell.
    unsigned int blockOf(unsigned int cell) const { return cellUnits[3 * cell + 2] - 2 * n; }
    // The block holding (line, column), by arithmetic.
    unsigned int blockAt(unsigned int line, unsigned int column) const {
        return line / c * perLine + column / c;
    }
    Rect blockRect(unsigned int block) const {
        return blockFrom(n, c, block / perLine * c, block % perLine * c);
    }

    // The same by arithmetic alone, for scans that need no table. The block
    // of side c whose top-left cell is (top, left), cut off at the edge of a
    // board of side n:
    static Rect blockFrom(unsigned int n, unsigned int c, unsigned int top, unsigned int left) {
        return {top, top + c < n ? top + c : n, left, left + c < n ? left + c : n};
    }
    // and the block of blocks of side c (at least 1) that holds (line, column).
    static Rect blockAround(unsigned int n, unsigned int c, unsigned int line,
                            unsigned int column) {
        return blockFrom(n, c, line / c * c, column / c * c);
    }

    // The cells of a unit in reading order.
    const unsigned int* cellsOf(unsigned int unit) const {
        return unitCells.data() + unitStart[unit];
    }
    unsigned int sizeOf(unsigned int unit) const { return unitStart[unit + 1] - unitStart[unit]; }
    // Whether the unit has n cells and so must hold every number 1..n: a
    // block cut off at the edge need not.
    bool holdsEveryNumber(unsigned int unit) const { return sizeOf(unit) == n; }

    // The other cells sharing a unit with `cell`, each once, in reading order.
    // Made on the first call for the side (about 3n cells a cell, so only a
    // side that asks for them pays for them).
    const unsigned int* peersOf(unsigned int cell) const {
        makePeers();
        // data(), not [], since a side-1 board has no peers at all.
        return peerCells.data() + peerStart[cell];
    }
    unsigned int peerCount(unsigned int cell) const {
        makePeers();
        return peerStart[cell + 1] - peerStart[cell];
    }

private:
    void makePeers() const {
        std::call_once(peersMade, [this] { buildPeers(); });
    }
    void buildPeers() const;

    unsigned int n;
    unsigned int c;
    unsigned int perLine;
    std::vector<unsigned int> cellUnits; // 3 per cell
    std::vector<unsigned int> unitStart; // unitCount() + 1 offsets into unitCells
    std::vector<unsigned int> unitCells;
    mutable std::once_flag peersMade;
    mutable std::vector<unsigned int> peerStart; // cellCount() + 1 offsets into peerCells
    mutable std::vector<unsigned int> peerCells;
};

#endif
