// The candidate board of the solving techniques and the unit geometry it reads.
#include "logicboard.h"

namespace logic {

// Keeps, for each cell, a value and a mask of candidates, and translates cells, units and masks
// into readable form. load must succeed first, since it sets the side, the geometry and the full
// mask the other methods rely on. After that place and eliminate only take candidates away, and
// contradiction tells whether the position can still be completed as far as single cells and units
// show.
std::vector<unsigned int> numbersOf(Mask mask) {
    std::vector<unsigned int> numbers;
    for (; mask != 0; mask &= mask - 1) {
        numbers.push_back(lowestOf(mask));
    }
    return numbers;
}

// Units run lines, columns, blocks, n of each: on side 9, unit 13 gives 13 / 9 = 1 and 13 % 9 + 1
// = 5, so "column 5".
std::string unitName(unsigned int unit, unsigned int side) {
    static const char* const kinds[] = {"line ", "column ", "block "};
    return kinds[unit / side] + std::to_string(unit % side + 1);
}

std::string cellName(unsigned int cell, unsigned int side) {
    return "line " + std::to_string(cell / side + 1) + ", column " +
           std::to_string(cell % side + 1);
}

// b ends as the largest whole root not above side: 12 stops at 3, and 9 differs from 12, so it is
// refused. Side 0 would pass the square test, hence the lower bound.
bool LogicBoard::supports(unsigned int side) {
    unsigned int b = 0;
    while ((b + 1) * (b + 1) <= side) {
        ++b;
    }
    return side >= 1 && side <= 64 && b * b == side;
}

bool LogicBoard::load(const Sudoku& board) {
    const unsigned int side = board.getDimension();
    if (!supports(side)) {
        return false;
    }
    n = side;
    units = &BoardUnits::of(side);
    b = units->blockSide();
    // Shifting a 64-bit mask by 64 is undefined, so side 64 takes all ones directly.
    all = n >= 64 ? ~Mask(0) : (Mask(1) << n) - 1;
    values.assign(board.cells(), board.cells() + static_cast<std::size_t>(n) * n);
    masks.assign(values.size(), 0);
    broken = false;
    empty = 0;
    std::vector<Mask> used(3 * n, 0);
    for (unsigned int cell = 0; cell < n * n; ++cell) {
        const unsigned int v = values[cell];
        if (v == 0) {
            ++empty;
            continue;
        }
        // Checked before bitOf sees the value, so a number above n never reaches the unit masks.
        if (v > n) {
            return false;
        }
        const unsigned int units[3] = {lineUnit(cell), columnUnit(cell), blockUnit(cell)};
        for (unsigned int u : units) {
            if (used[u] & bitOf(v)) {
                return false;
            }
            used[u] |= bitOf(v);
        }
    }
    // Needs a second pass, because a unit's used numbers are complete only once every cell has
    // been read.
    for (unsigned int cell = 0; cell < n * n; ++cell) {
        if (values[cell] == 0) {
            masks[cell] =
                all & ~(used[lineUnit(cell)] | used[columnUnit(cell)] | used[blockUnit(cell)]);
        }
    }
    return true;
}

void LogicBoard::place(unsigned int cell, unsigned int number) {
    if (values[cell] != 0 || (masks[cell] & bitOf(number)) == 0) {
        // Stays set until the next load, so contradiction reports the refused placement even
        // though the board itself is unchanged.
        broken = true;
        return;
    }
    values[cell] = number;
    // Filled cells hold an empty mask, which makes eliminate return false on them.
    masks[cell] = 0;
    --empty;
    const Mask keep = ~bitOf(number);
    const unsigned int units[3] = {lineUnit(cell), columnUnit(cell), blockUnit(cell)};
    for (unsigned int u : units) {
        for (unsigned int k = 0; k < n; ++k) {
            masks[cellOf(u, k)] &= keep;
        }
    }
}

// True only when the candidate was there. Taking a cell's last one is not flagged here;
// contradiction finds it.
bool LogicBoard::eliminate(unsigned int cell, unsigned int number) {
    const Mask bit = bitOf(number);
    if ((masks[cell] & bit) == 0) {
        return false;
    }
    masks[cell] &= ~bit;
    return true;
}

bool LogicBoard::contradiction() const {
    if (broken) {
        return true;
    }
    for (unsigned int cell = 0; cell < n * n; ++cell) {
        if (values[cell] == 0 && masks[cell] == 0) {
            return true;
        }
    }
    for (unsigned int u = 0; u < 3 * n; ++u) {
        Mask seen = 0;
        for (unsigned int k = 0; k < n; ++k) {
            const unsigned int cell = cellOf(u, k);
            const unsigned int v = values[cell];
            // Joins what the unit holds with what its empty cells could take; a number missing
            // from the result has no place left.
            seen |= v != 0 ? bitOf(v) : masks[cell];
        }
        if (seen != all) {
            return true;
        }
    }
    return false;
}

void LogicBoard::store(Sudoku& board) const {
    for (unsigned int cell = 0; cell < n * n; ++cell) {
        board(static_cast<int>(cell / n), static_cast<int>(cell % n)) = values[cell];
    }
}

} // namespace logic
