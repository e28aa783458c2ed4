// The parts of the puzzle reader that its raw lines, its line classification
// and its Solo decoder share: character classes, numbers, messages and the
// board maker.
#ifndef QUADREL_PUZZLETEXTPARTS_H
#define QUADREL_PUZZLETEXTPARTS_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "puzzletext.h"

namespace puzzletext {

// Larger numbers cannot be a cell of any side; readNumber saturates above it.
constexpr unsigned int kLargestNumber = 999999999u;

inline bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool isContinuationByte(unsigned char c) {
    return c >= 0x80 && c <= 0xBF;
}

// The columns of a line's bytes, for messages: characters from 1, a UTF-8
// sequence counting one. Positions are asked in increasing order. In a line
// known to be ASCII a byte is a character, and nothing is counted.
class ColumnCounter {
public:
    explicit ColumnCounter(const std::string& text, bool ascii = false)
        : text(text), ascii(ascii) {}
    unsigned int at(std::size_t pos) {
        if (ascii) {
            return static_cast<unsigned int>(pos) + 1;
        }
        for (; counted < pos && counted < text.size(); ++counted) {
            if (!isContinuationByte(static_cast<unsigned char>(text[counted]))) {
                ++characters;
            }
        }
        return characters + 1;
    }

private:
    const std::string& text;
    bool ascii;
    std::size_t counted = 0;
    unsigned int characters = 0;
};

// A byte as a message shows it: "0x7f".
std::string hexByte(unsigned char c);
// Reads a run of digits at `pos`, moving past it; saturates far above any side.
unsigned int readNumber(const std::string& text, std::size_t& pos);
// The character at `pos` as a message shows it: 'q', 'é', or byte 0xff
// when the bytes there are not UTF-8.
std::string describeChar(const std::string& text, std::size_t pos);
// "'7' is above the side 4", or "17 is above the side 16" for a number.
std::string aboveSide(unsigned int value, char symbol, unsigned int side);
// "expected 81 cells, found 80".
std::string expectedCells(std::size_t expected, std::size_t found);
// The board of `side` with `cells` in reading order, all within the side.
std::unique_ptr<Sudoku> makeBoard(unsigned int side, const std::vector<Cell>& cells);

} // namespace puzzletext

#endif
