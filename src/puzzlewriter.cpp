// The puzzle writers: a board as one line, as a drawn grid, or as numbers.
#include <algorithm>
#include <string>

#include "puzzletext.h"

namespace {

constexpr unsigned int kLargestSymbol = 16; // 'G'

// Gives one character: 0 becomes '.', 7 becomes '7', 10 becomes 'A' and 16 becomes 'G'. Nothing
// here checks the upper bound, so callers ask symbolsFit first.
std::string symbolOf(unsigned int value) {
    if (value == 0) {
        return ".";
    }
    if (value <= 9) {
        return std::string(1, static_cast<char>('0' + value));
    }
    return std::string(1, static_cast<char>('A' + (value - 10)));
}

// Whether every value of `board` has a symbol of its own.
bool symbolsFit(const Sudoku& board) {
    const unsigned int n = board.getDimension();
    // The side alone can rule symbols out: an empty board of side 17 is still written as numbers.
    // A value above the side but at most 16 passes.
    if (n > kLargestSymbol) {
        return false;
    }
    const Table<unsigned int>& table = board.getTable();
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            if (table.at(static_cast<int>(i), static_cast<int>(j)) > kLargestSymbol) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::string formatLine(const Sudoku& board) {
    // The fallback changes the format as well: commas between values, and 0 instead of '.' for an
    // empty cell.
    if (!symbolsFit(board)) {
        return formatNumbers(board);
    }
    const unsigned int n = board.getDimension();
    const Table<unsigned int>& table = board.getTable();
    std::string text;
    text.reserve(static_cast<std::size_t>(n) * n);
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            text += symbolOf(table.at(static_cast<int>(i), static_cast<int>(j)));
        }
    }
    return text;
}

std::string formatGrid(const Sudoku& board) {
    const unsigned int n = board.getDimension();
    // At least 1, because the block side is the divisor of the remainders below.
    const unsigned int block = std::max(board.getCellSize(), 1u);
    const Table<unsigned int>& table = board.getTable();
    const bool symbols = symbolsFit(board);
    std::size_t width = 1;
    if (!symbols) {
        for (unsigned int i = 0; i < n; ++i) {
            for (unsigned int j = 0; j < n; ++j) {
                width = std::max(
                    width,
                    std::to_string(table.at(static_cast<int>(i), static_cast<int>(j))).size());
            }
        }
    }
    // Each cell comes out exactly `width` characters long, which keeps the columns aligned with
    // the rule.
    auto cellText = [&](unsigned int i, unsigned int j) {
        const unsigned int v = table.at(static_cast<int>(i), static_cast<int>(j));
        if (symbols) {
            return symbolOf(v);
        }
        const std::string shown = v == 0 ? "." : std::to_string(v);
        // The subtraction cannot wrap: `width` is the longest number over these same cells, and
        // '.' is as long as the 0 measured for it. With width 2, 7 becomes " 7".
        return std::string(width - shown.size(), ' ') + shown;
    };
    // The drawing line between bands: dashes under the cells, '+' under the
    // dividers.
    std::string rule;
    // Must mirror the separators of the rows below. For side 4, block 2 and width 2, a row "17  1
    // |  2  3" and the rule "------+------" both take 13 characters.
    for (unsigned int j = 0; j < n; ++j) {
        if (j > 0 && j % block == 0) {
            rule += symbols ? "+" : "-+-";
        } else if (j > 0 && !symbols) {
            rule += "-";
        }
        rule += std::string(width, '-');
    }
    std::string text;
    for (unsigned int i = 0; i < n; ++i) {
        if (i > 0 && i % block == 0) {
            text += rule + "\n";
        }
        for (unsigned int j = 0; j < n; ++j) {
            if (j > 0 && j % block == 0) {
                text += symbols ? "|" : " | ";
            } else if (j > 0 && !symbols) {
                text += " ";
            }
            text += cellText(i, j);
        }
        text += "\n";
    }
    return text;
}

std::string formatNumbers(const Sudoku& board) {
    const unsigned int n = board.getDimension();
    const Table<unsigned int>& table = board.getTable();
    std::string text;
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            // The first cell alone has no comma before it, so none trails and row ends are not
            // marked.
            if (i > 0 || j > 0) {
                text += ",";
            }
            text += std::to_string(table.at(static_cast<int>(i), static_cast<int>(j)));
        }
    }
    return text;
}
