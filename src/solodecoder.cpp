// The Solo decoder: the square forms of a game ID and the runs and numbers
// of its grid.
#include "solodecoder.h"

#include <algorithm>
#include <vector>

#include "puzzletextparts.h"

namespace puzzletext {

namespace {

// Tests plain character ranges, so the answer does not depend on the locale and a negative char is
// simply no match.
bool isAlnum(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string soloOnly(const std::string& form) {
    return form + "; only 2x2, 3x3 and 4x4 are read";
}

// The side of a Solo form such as "3x3", or 0 with the reason in `error`.
unsigned int soloSide(const std::string& form, std::string& error) {
    std::size_t pos = 0;
    const unsigned int columns = readNumber(form, pos);
    unsigned int rows = 0;
    bool haveRows = false;
    // An 'x' separates two sides only when a digit follows. In "3x3x" the first gives the rows,
    // and the last is left for the loop below, which reads it as the X kind.
    if (pos + 1 < form.size() && form[pos] == 'x' && isDigit(form[pos + 1])) {
        ++pos;
        rows = readNumber(form, pos);
        haveRows = true;
    }
    std::vector<std::string> kinds;
    bool unknown = false;
    for (std::size_t k = pos; k < form.size(); ++k) {
        const char c = form[k];
        const char* kind = c == 'j' ? "jigsaw" : c == 'k' ? "killer" : c == 'x' ? "X" : nullptr;
        if (kind == nullptr) {
            unknown = true;
        } else if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            kinds.emplace_back(kind);
        }
    }
    // Unknown letters win over known kinds, so "3x3jq" is unknown rather than jigsaw. A form
    // without rows passes only when it names a kind: "9j" goes on to the jigsaw message, a bare
    // "9" stops here.
    if (unknown || (!haveRows && kinds.empty())) {
        error = soloOnly("unknown Solo form " + form);
        return 0;
    }
    if (!kinds.empty()) {
        std::string list;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            list += (k == 0 ? "" : k + 1 == kinds.size() ? " and " : ", ") + kinds[k];
        }
        error = soloOnly("Solo form " + form + " is " + list);
        return 0;
    }
    if (columns != rows) {
        error = soloOnly("Solo form " + form + " has rectangular blocks");
        return 0;
    }
    // Both sides are equal by now, so testing one bounds both, and the side returned is 4, 9 or
    // 16.
    if (columns < 2 || columns > 4) {
        error = soloOnly("Solo form " + form + " is not read");
        return 0;
    }
    return columns * rows;
}

} // namespace

// `begin` may be at most text.size(), since text[begin] is read before any bound is checked.
bool isSoloId(const std::string& text, std::size_t begin) {
    if (!isDigit(text[begin])) {
        return false;
    }
    std::size_t k = begin;
    // Capitals pass too, so "3x3A:" counts as an ID and soloSide then refuses its form with a
    // reason.
    while (k < text.size() && isAlnum(text[k])) {
        ++k;
    }
    return k < text.size() && text[k] == ':';
}

bool isSoloSeed(const std::string& text) {
    std::size_t pos = 0;
    // Moves the shared `pos` past the whole run of digits, then accepts one to three of them; a
    // run of four fails instead of being split.
    auto digits = [&]() {
        const std::size_t start = pos;
        while (pos < text.size() && isDigit(text[pos])) {
            ++pos;
        }
        return pos > start && pos - start <= 3;
    };
    if (!digits() || pos >= text.size() || text[pos] != 'x') {
        return false;
    }
    ++pos;
    if (!digits()) {
        return false;
    }
    while (pos < text.size() && text[pos] >= 'a' && text[pos] <= 'z') {
        ++pos;
    }
    return pos == text.size() && pos <= 12;
}

// The grid after the form: a letter for a run of 1-26 empty cells, and
// decimal numbers, '_' between two numbers.
void readSolo(const Line& line, PuzzleEntry& entry) {
    const std::string& id = line.text;
    entry.line = line.number;
    const std::size_t colon = id.find(':');
    const std::string form = id.substr(0, colon);
    const unsigned int side = soloSide(form, entry.error);
    if (side == 0) {
        return;
    }
    ColumnCounter columns(id);
    auto columnAt = [&](std::size_t pos) { return line.column - 1 + columns.at(pos); };
    const std::size_t cellCount = static_cast<std::size_t>(side) * side;
    std::vector<Cell> cells;
    // Counts the cells the ID describes, even past the grid's end, while `cells` stops growing at
    // cellCount. For 2x2, a lone "z" stores 16 cells but counts 26, so the error can give the true
    // number.
    std::size_t count = 0;
    for (std::size_t pos = colon + 1; pos < id.size();) {
        const char c = id[pos];
        if (c >= 'a' && c <= 'z') {
            const std::size_t run = static_cast<std::size_t>(c - 'a' + 1);
            for (std::size_t k = 0; k < run && count + k < cellCount; ++k) {
                cells.push_back({0, 0, 0});
            }
            count += run;
            ++pos;
        } else if (isDigit(c)) {
            // Taken before readNumber moves `pos` past the number, so that an error points at its
            // first digit.
            const unsigned int column = columnAt(pos);
            const unsigned int value = readNumber(id, pos);
            if (value == 0 || value > side) {
                entry.column = column;
                entry.error =
                    value == 0 ? "0 is not a number of a Solo grid" : aboveSide(value, 0, side);
                return;
            }
            if (count < cellCount) {
                cells.push_back({value, 0, column});
            }
            // Adjacent digits are read as one number: on a 3x3 grid "1_2" fills two cells, while
            // "12" is refused as above 9.
            ++count;
        } else if (c == '_' || isBlank(c)) {
            ++pos;
        } else {
            entry.column = columnAt(pos);
            entry.error = describeChar(id, pos) + " is not part of a Solo grid";
            return;
        }
    }
    // When the counts agree nothing was cut off, so `cells` holds exactly side * side entries for
    // makeBoard.
    if (count != cellCount) {
        entry.error = expectedCells(cellCount, count);
        return;
    }
    entry.board = makeBoard(side, cells);
}

} // namespace puzzletext
