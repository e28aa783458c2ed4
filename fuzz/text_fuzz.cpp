// libFuzzer target of the puzzle reader: reads the input as a text of
// puzzles and checks every entry. Any violation aborts.
//
// Checked: reading ends; entries come in line order within the input (a
// line ends with LF, CRLF or CR); an entry is either a board or an error,
// never both; a board has a side the reader takes and no value above it,
// and no column; every form the writers give reads back to the same board;
// a message is one line of text with its place; the short way for a plain
// one-line puzzle reads every line it takes as the general way does.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "puzzletext.h"
#include "text.h"

namespace {

using support::valuesOf;

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

void requireReadsBack(const std::string& text, const Sudoku& board, const char* what) {
    std::istringstream in(text);
    PuzzleReader reader(in, "back");
    PuzzleEntry entry;
    require(reader.next(entry), what);
    require(entry.ok() && entry.line == 1, what);
    require(entry.board->getDimension() == board.getDimension(), what);
    require(valuesOf(*entry.board) == valuesOf(board), what);
    require(!reader.next(entry), what);
}

bool isAllowedSide(unsigned int side) {
    for (unsigned int s : {4u, 9u, 16u, 25u, 36u, 49u, 64u}) {
        if (side == s) {
            return true;
        }
    }
    return false;
}

// Every line of `text` that the short way takes must read the same the
// general way: its kind, flags and every cell with its column.
void requirePlainAsGeneral(const std::string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash + 1);
        }
        puzzletext::Line fast;
        if (puzzletext::readPlainPuzzle(line, fast)) {
            puzzletext::Line general;
            bool ascii = true;
            for (char c : line) {
                ascii = ascii && static_cast<unsigned char>(c) < 0x80;
            }
            require(puzzletext::classifyText(line, ascii, general), "plain line is no comment");
            require(fast.kind == general.kind && fast.drawn == general.drawn &&
                        fast.numbers == general.numbers &&
                        fast.explicitNumbers == general.explicitNumbers &&
                        fast.column == general.column && fast.text == general.text,
                    "plain line classified as the general way does");
            require(fast.cells.size() == general.cells.size(), "plain line's cells");
            for (std::size_t k = 0; k < fast.cells.size(); ++k) {
                require(fast.cells[k].value == general.cells[k].value &&
                            fast.cells[k].symbol == general.cells[k].symbol &&
                            fast.cells[k].column == general.cells[k].column,
                        "plain line's cells");
            }
        } else {
            require(fast.kind == puzzletext::Line::Kind::End && fast.cells.empty(),
                    "a line the short way leaves stays untouched");
        }
        start = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t lines = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const bool crlf = text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n';
        lines += (text[k] == '\n' || (text[k] == '\r' && !crlf)) ? 1 : 0;
    }
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') {
        ++lines;
    }

    requirePlainAsGeneral(text);

    std::istringstream in(text);
    PuzzleReader reader(in, "fuzz");
    PuzzleEntry entry;
    unsigned int lastLine = 0;
    std::size_t entries = 0;
    while (reader.next(entry)) {
        ++entries;
        require(entries <= lines, "at most one entry per line");
        require(entry.file == "fuzz", "file name");
        require(entry.line > lastLine && entry.line <= lines, "entries in line order");
        lastLine = entry.line;
        require(entry.ok() == entry.error.empty(), "a board or an error");
        if (!entry.ok()) {
            const std::string column =
                entry.column > 0 ? ":" + std::to_string(entry.column) : std::string();
            require(entry.message() == entry.origin() + column + ": " + entry.error, "message");
            require(entry.column <= size, "column within the input");
            for (char c : entry.error) {
                require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "message is text");
            }
            continue;
        }
        require(entry.column == 0, "a board has no column");
        const Sudoku& board = *entry.board;
        const unsigned int side = board.getDimension();
        require(isAllowedSide(side), "side");
        for (unsigned int value : valuesOf(board)) {
            require(value <= side, "value within the side");
        }
        requireReadsBack(formatLine(board) + "\n", board, "formatLine reads back");
        requireReadsBack(formatNumbers(board), board, "formatNumbers reads back");
        requireReadsBack(formatGrid(board), board, "formatGrid reads back");
    }
    require(!reader.next(entry), "the end stays the end");
    return 0;
}
