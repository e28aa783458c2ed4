// The puzzle reader: the classification of its lines into cells, drawing and
// Solo game IDs, and the assembly of one-line puzzles and grids.
#include "puzzletext.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <utility>

#include "puzzletextparts.h"
#include "solodecoder.h"

namespace {

// A number with more digits than this cannot be a cell of any side.
constexpr std::size_t kMaxDigits = 9;

} // namespace

namespace puzzletext {

std::string hexByte(unsigned char c) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", static_cast<unsigned int>(c));
    return text;
}

unsigned int readNumber(const std::string& text, std::size_t& pos) {
    unsigned int value = 0;
    std::size_t digits = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        if (value != 0 || text[pos] != '0') {
            ++digits;
        }
        if (digits <= kMaxDigits) {
            value = value * 10 + static_cast<unsigned int>(text[pos] - '0');
        }
        ++pos;
    }
    return digits > kMaxDigits ? kLargestNumber + 1 : value;
}

std::string describeChar(const std::string& text, std::size_t pos) {
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
        return "'" + std::string(1, static_cast<char>(c)) + "'";
    }
    std::size_t length = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
    }
    if (length == 0 || pos + length > text.size()) {
        return "byte " + hexByte(c);
    }
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[pos + k]);
        if (next < 0x80 || next > 0xBF) {
            return "byte " + hexByte(c);
        }
    }
    return "'" + text.substr(pos, length) + "'";
}

std::string aboveSide(unsigned int value, char symbol, unsigned int side) {
    const std::string shown =
        symbol != 0 ? "'" + std::string(1, symbol) + "'" : std::to_string(value);
    return shown + " is above the side " + std::to_string(side);
}

std::string expectedCells(std::size_t expected, std::size_t found) {
    return "expected " + std::to_string(expected) + " cells, found " + std::to_string(found);
}

std::unique_ptr<Sudoku> makeBoard(unsigned int side, const std::vector<Cell>& cells) {
    auto board = std::make_unique<Sudoku>(side);
    // Line and column counted along, not divided out of the index.
    int i = 0;
    int j = 0;
    for (const Cell& cell : cells) {
        (*board)(i, j) = cell.value;
        if (++j == static_cast<int>(side)) {
            j = 0;
            ++i;
        }
    }
    return board;
}

} // namespace puzzletext

namespace {

using namespace puzzletext;

constexpr unsigned int kSides[] = {4, 9, 16, 25, 36, 49, 64};
constexpr unsigned int kLargestSide = 64;

// Characters that divide a row into blocks.
bool isDivider(char c) {
    return c == '|' || c == '+';
}

// Characters of a drawing line: rules, junctions and the '*' corners of .ss.
bool isDrawingChar(char c) {
    return c == '-' || c == '+' || c == '|' || c == '=' || c == '*';
}

constexpr bool isEmptySymbol(char c) {
    return c == '0' || c == '.' || c == '_' || c == '-' || c == '*' || c == 'x' || c == 'X';
}

// The value of a cell symbol, or -1 when the character is not one.
constexpr int symbolValue(char c) {
    if (c >= '1' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'G') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'g') {
        return c - 'a' + 10;
    }
    return isEmptySymbol(c) ? 0 : -1;
}

// The value of every byte that may stand in a plain one-line puzzle (the
// cell symbols), kNotPlain for any other: blanks, dividers, '#', ',' and
// every byte that needs the general reading.
constexpr unsigned char kNotPlain = 0xFF;
struct PlainSymbols {
    unsigned char value[256];
    constexpr PlainSymbols() : value() {
        for (int c = 0; c < 256; ++c) {
            const int v = symbolValue(static_cast<char>(c));
            value[c] = v < 0 ? kNotPlain : static_cast<unsigned char>(v);
        }
    }
};
constexpr PlainSymbols kPlainSymbols;

bool isSide(std::size_t n) {
    return std::find(std::begin(kSides), std::end(kSides), n) != std::end(kSides);
}

bool isSymbolSide(std::size_t n) {
    return n == 4 || n == 9 || n == 16;
}

std::size_t integerRoot(std::size_t n) {
    std::size_t r = 0;
    while ((r + 1) * (r + 1) <= n) {
        ++r;
    }
    return r;
}

bool isSquare(std::size_t n) {
    const std::size_t r = integerRoot(n);
    return r * r == n;
}

// The side of a one-line puzzle of `count` cells, or 0 when there is none.
unsigned int oneLineSide(std::size_t count, bool numbers) {
    for (unsigned int side : kSides) {
        if (count == static_cast<std::size_t>(side) * side && (numbers || side <= 16)) {
            return side;
        }
    }
    return 0;
}

// Whether a line of `count` cells may be a row of a grid.
bool isRowCount(std::size_t count, bool numbers) {
    return numbers ? isSide(count) : isSymbolSide(count);
}

// Of `counts`, the one nearest to `found` (the larger one on a tie).
std::size_t nearest(std::initializer_list<std::size_t> counts, std::size_t found) {
    std::size_t best = *counts.begin();
    for (std::size_t c : counts) {
        const std::size_t d = c > found ? c - found : found - c;
        const std::size_t bestD = best > found ? best - found : found - best;
        if (d <= bestD) {
            best = c;
        }
    }
    return best;
}

std::string numbersMessage(std::size_t count) {
    const std::string numbers = std::to_string(count) + (count == 1 ? " number" : " numbers");
    if (!isSquare(count) || count == 0) {
        return numbers + (count == 1 ? " does" : " do") + " not make a square grid";
    }
    const std::size_t side = integerRoot(count);
    const std::string gives =
        numbers + (count == 1 ? " gives" : " give") + " side " + std::to_string(side) + ", which ";
    if (side < kSides[0]) {
        return gives + "is below the smallest side 4";
    }
    if (!isSquare(side)) {
        return gives + "has no square blocks";
    }
    return gives + "is above the largest side 64";
}

// A word of a line as a message shows it; long or non-ASCII words are cut.
std::string describeWord(const std::string& text, std::size_t begin, std::size_t end) {
    const bool ascii = std::all_of(text.begin() + static_cast<std::ptrdiff_t>(begin),
                                   text.begin() + static_cast<std::ptrdiff_t>(end),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        for (std::size_t k = begin; k < end; ++k) {
            if (static_cast<unsigned char>(text[k]) >= 0x80) {
                return describeChar(text, k);
            }
        }
    }
    constexpr std::size_t kShown = 20;
    if (end - begin > kShown) {
        return "'" + text.substr(begin, kShown) + "...'";
    }
    return "'" + text.substr(begin, end - begin) + "'";
}

// The bytes of a word in a line.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// A line read as words separated by blanks, dividers and (when it has one)
// commas: the survey that tells the numbers form from cells.
struct Words {
    std::vector<Cell> numbers;  // the numbers, a lone empty symbol as 0; their
                                // `column` holds the byte until keepNumbers
    bool allNumbers = true;     // no word is other than those
    bool severalDigits = false; // a number has two or more digits
    bool plausible = true;      // no leading zero and nothing above the largest side
    Span notNumber;             // the first word that is no number (allNumbers false)
    Span tooLarge;              // the first number too large for any cell
    bool anyTooLarge = false;
};

Words readWords(const std::string& text, bool commas) {
    auto isSeparator = [commas](char c) {
        return isBlank(c) || isDivider(c) || (commas && c == ',');
    };
    Words words;
    // One word a cell at most, and room for all of them at once.
    words.numbers.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        if (isSeparator(text[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && !isSeparator(text[end])) {
            ++end;
        }
        const Span word{pos, end};
        const auto at = static_cast<unsigned int>(pos);
        const bool digits = std::all_of(text.begin() + static_cast<std::ptrdiff_t>(pos),
                                        text.begin() + static_cast<std::ptrdiff_t>(end), isDigit);
        if (digits) {
            std::size_t next = pos;
            const unsigned int value = readNumber(text, next);
            if (end - pos > 1) {
                words.severalDigits = true;
                words.plausible = words.plausible && text[pos] != '0' && value <= kLargestSide;
            }
            if (value > kLargestNumber && !words.anyTooLarge) {
                words.anyTooLarge = true;
                words.tooLarge = word;
            }
            words.numbers.push_back({value, 0, at});
        } else if (end - pos == 1 && isEmptySymbol(text[pos])) {
            words.numbers.push_back({0, 0, at});
        } else {
            if (words.allNumbers) {
                words.notNumber = word;
            }
            words.allNumbers = false;
        }
        pos = end;
    }
    return words;
}

// Whether a line with no comma reads as blank-separated numbers.
bool isNumbersForm(const Words& words) {
    const std::size_t count = words.numbers.size();
    return words.allNumbers && words.severalDigits && count >= 2 && words.plausible &&
           (isSide(count) || oneLineSide(count, true) != 0);
}

void setBad(Line& line, std::string reason, unsigned int column) {
    line.kind = Line::Kind::Bad;
    line.text = std::move(reason);
    line.column = column;
    line.cells.clear();
}

// The numbers of `words` as the cells of `line`, each with its column.
void keepNumbers(const std::string& text, bool ascii, Words& words, Line& line) {
    line.numbers = line.explicitNumbers = true;
    ColumnCounter columns(text, ascii);
    for (Cell& cell : words.numbers) {
        cell.column = columns.at(cell.column);
    }
    line.cells = std::move(words.numbers);
}

// A line with commas: numbers, every word of it.
void readCommaLine(const std::string& text, bool ascii, Words& words, Line& line) {
    auto bad = [&](const Span& w, const char* what) {
        setBad(line, describeWord(text, w.begin, w.end) + what, ColumnCounter(text).at(w.begin));
    };
    line.numbers = line.explicitNumbers = true;
    if (!words.allNumbers) {
        bad(words.notNumber, " is not a number");
    } else if (words.anyTooLarge) {
        bad(words.tooLarge, " is too large for a cell");
    } else if (words.numbers.empty()) {
        setBad(line, "no numbers between the commas", 0);
    } else {
        keepNumbers(text, ascii, words, line);
    }
}

// A line of symbols: every character but blanks and dividers is a cell.
void readSymbols(const std::string& text, bool ascii, Line& line) {
    ColumnCounter columns(text, ascii);
    line.cells.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (isBlank(c) || isDivider(c)) {
            continue;
        }
        const int value = symbolValue(c);
        if (value < 0) {
            setBad(line, describeChar(text, pos) + " is not a cell", columns.at(pos));
            return;
        }
        line.cells.push_back({static_cast<unsigned int>(value), c, columns.at(pos)});
    }
}

// Reads a line of cells both as words and as symbols, and keeps the reading
// the rules in the header choose. `ascii`: no byte of `text` is above 0x7F.
void classifyCells(const std::string& text, bool ascii, Line& line) {
    line.kind = Line::Kind::Cells;
    line.drawn = std::any_of(text.begin(), text.end(), isDivider);
    const bool commas = text.find(',') != std::string::npos;
    Words words = readWords(text, commas);
    if (commas) {
        readCommaLine(text, ascii, words, line);
        return;
    }
    if (isNumbersForm(words)) {
        keepNumbers(text, ascii, words, line);
        return;
    }
    readSymbols(text, ascii, line);
    // Words of one character each read the same either way.
    line.numbers = line.kind == Line::Kind::Cells && words.allNumbers && !words.severalDigits;
}

// The first cell of `cells` above `side`, as a fault at its place; `rowLines`
// holds the text line of every row, or one line for a one-line puzzle.
bool findAboveSide(unsigned int side, const std::vector<Cell>& cells,
                   const std::vector<unsigned int>& rowLines, Fault& fault) {
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (cells[k].value > side) {
            fault.line = rowLines.size() == 1 ? rowLines[0] : rowLines[k / side];
            fault.column = cells[k].column;
            fault.error = aboveSide(cells[k].value, cells[k].symbol, side);
            return true;
        }
    }
    return false;
}

void setFault(const Fault& fault, PuzzleEntry& entry) {
    entry.line = fault.line;
    entry.column = fault.column;
    entry.error = fault.error;
}

// Whether `line`, read on its own, is a good puzzle.
bool isPuzzleAlone(const Line& line) {
    if (line.kind != Line::Kind::Cells) {
        return false;
    }
    const unsigned int side = oneLineSide(line.cells.size(), line.numbers);
    return side != 0 && std::none_of(line.cells.begin(), line.cells.end(),
                                     [side](const Cell& c) { return c.value > side; });
}

} // namespace

std::string PuzzleEntry::origin() const {
    return file + ":" + std::to_string(line);
}

std::string PuzzleEntry::message() const {
    const std::string column = this->column > 0 ? ":" + std::to_string(this->column) : "";
    return origin() + column + ": " + error;
}

PuzzleReader::PuzzleReader(std::istream& in, std::string fileName)
    : in(in), fileName(std::move(fileName)) {}

namespace puzzletext {

bool classifyText(std::string& text, bool ascii, Line& line) {
    const std::size_t begin = static_cast<std::size_t>(
        std::find_if(text.begin(), text.end(), [](char c) { return !isBlank(c); }) - text.begin());
    if (begin == text.size()) {
        line.kind = Line::Kind::Blank;
        return true;
    }
    if (text[begin] == '#') {
        return false; // a comment
    }
    // A comment after a puzzle ("...5.. # hard") is dropped too.
    const std::size_t hash = text.find('#');
    if (hash != std::string::npos) {
        std::size_t end = hash;
        while (end > begin && isBlank(text[end - 1])) {
            --end;
        }
        const std::string before = text.substr(begin, end - begin);
        if (isSoloSeed(before)) {
            line.kind = Line::Kind::Bad;
            line.text =
                "Solo random seed " + before + "#... is not a game ID; copy the game ID, with ':'";
            return true;
        }
        text.erase(hash);
    }
    // A rule needs a dash, so that a line of '*' stays empty cells.
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return isBlank(c) || isDrawingChar(c); }) &&
        text.find_first_of("-=") != std::string::npos) {
        line.kind = Line::Kind::Drawing;
        return true;
    }
    if (isSoloId(text, begin)) {
        std::size_t end = text.size();
        while (isBlank(text[end - 1])) {
            --end;
        }
        line.kind = Line::Kind::Solo;
        line.text = text.substr(begin, end - begin);
        line.column = ColumnCounter(text, ascii).at(begin);
        return true;
    }

    classifyCells(text, ascii, line);
    return true;
}

bool readPlainPuzzle(const std::string& text, Line& line) {
    const std::size_t size = text.size();
    if (size != 16 && size != 81 && size != 256) {
        return false;
    }
    line.cells.resize(size);
    Cell* cell = line.cells.data();
    // A line of '-' and '*' alone may be a drawing: the general reading decides.
    bool notDrawing = false;
    for (std::size_t pos = 0; pos < size; ++pos) {
        const char c = text[pos];
        const unsigned char value = kPlainSymbols.value[static_cast<unsigned char>(c)];
        if (value == kNotPlain) {
            line.cells.clear();
            return false;
        }
        notDrawing = notDrawing || (c != '-' && c != '*');
        cell[pos] = {value, c, static_cast<unsigned int>(pos) + 1};
    }
    if (!notDrawing) {
        line.cells.clear();
        return false;
    }
    line.kind = Line::Kind::Cells;
    return true;
}

} // namespace puzzletext

PuzzleReader::Line PuzzleReader::readLine() {
    std::string text;
    RawFault fault;
    bool ascii = true;
    for (;;) {
        Line line;
        if (!readRaw(text, fault, ascii)) {
            line.number = lineNumber;
            return line;
        }
        line.number = lineNumber;
        if (!fault.reason.empty()) {
            line.kind = Line::Kind::Bad;
            line.text = std::move(fault.reason);
            line.column = fault.column;
            line.stop = fault.stop;
            return line;
        }
        if (readPlainPuzzle(text, line) || classifyText(text, ascii, line)) {
            return line;
        }
        // A comment: on to the next line.
    }
}

PuzzleReader::Line& PuzzleReader::peek(std::size_t index) {
    while (ahead.size() <= index) {
        if (!ahead.empty() && ahead.back().kind == Line::Kind::End) {
            return ahead.back();
        }
        ahead.push_back(readLine());
    }
    return ahead[index];
}

PuzzleReader::Line PuzzleReader::take() {
    Line line = std::move(peek(0));
    ahead.pop_front();
    return line;
}

bool PuzzleReader::next(PuzzleEntry& entry) {
    entry.file = fileName;
    entry.line = 0;
    entry.column = 0;
    entry.board.reset();
    entry.error.clear();
    for (;;) {
        Line line = take();
        switch (line.kind) {
        case Line::Kind::End:
            return false;
        case Line::Kind::Blank:
            afterDrawing = false;
            continue;
        case Line::Kind::Drawing:
            afterDrawing = true;
            drawingLine = line.number;
            continue;
        case Line::Kind::Bad:
            afterDrawing = false;
            setFault({line.number, line.column, line.text}, entry);
            if (line.stop) {
                ahead.clear();
            }
            return true;
        case Line::Kind::Solo:
            afterDrawing = false;
            readSolo(line, entry);
            return true;
        case Line::Kind::Cells: {
            const bool given = readCells(std::move(line), entry);
            afterDrawing = false;
            if (given) {
                return true;
            }
            continue; // the lines went back to be read one by one
        }
        }
    }
}

bool PuzzleReader::startsGrid16(const Line& line) {
    if (line.drawn || afterDrawing) {
        return true;
    }
    auto above4 = [](const Line& l) {
        return std::any_of(l.cells.begin(), l.cells.end(),
                           [](const Cell& c) { return c.value > 4; });
    };
    bool large = above4(line);
    std::size_t rows = 1;
    for (std::size_t k = 0; rows < 16; ++k) {
        const Line& next = peek(k);
        if (next.kind == Line::Kind::Drawing) {
            return true;
        }
        if (next.kind != Line::Kind::Cells || next.cells.size() != 16 || next.alone) {
            break;
        }
        if (next.drawn) {
            return true;
        }
        large = large || above4(next);
        ++rows;
    }
    return rows >= 2 && large;
}

bool PuzzleReader::readCells(Line line, PuzzleEntry& entry) {
    const std::size_t count = line.cells.size();
    if (line.alone) {
        return readAlone(line, entry);
    }
    if (count == 16) {
        return startsGrid16(line) ? readGrid(std::move(line), 16, entry) : readAlone(line, entry);
    }
    if (isRowCount(count, line.numbers)) {
        const bool numbersRow = line.explicitNumbers || count > 16;
        const Line& next = peek(0);
        if (!numbersRow || line.drawn || afterDrawing || next.kind == Line::Kind::Drawing ||
            (next.kind == Line::Kind::Cells && next.cells.size() == count && !next.alone)) {
            return readGrid(std::move(line), static_cast<unsigned int>(count), entry);
        }
        return readAlone(line, entry);
    }
    if (oneLineSide(count, line.numbers) == 0 && count < 16 && !line.explicitNumbers) {
        // Too short for a one-line puzzle: a bad first row of a grid.
        const auto side = static_cast<unsigned int>(nearest({4, 9, 16}, count));
        return readGrid(std::move(line), side, entry);
    }
    return readAlone(line, entry);
}

bool PuzzleReader::readAlone(const Line& line, PuzzleEntry& entry) {
    entry.line = line.number;
    const std::size_t count = line.cells.size();
    const unsigned int side = oneLineSide(count, line.numbers);
    if (side == 0) {
        if (line.explicitNumbers || (line.numbers && isSquare(count))) {
            entry.error = numbersMessage(count);
        } else {
            entry.error = expectedCells(nearest({16, 81, 256}, count), count);
        }
        return true;
    }
    Fault fault;
    if (findAboveSide(side, line.cells, {line.number}, fault)) {
        setFault(fault, entry);
        return true;
    }
    entry.board = makeBoard(side, line.cells);
    return true;
}

bool PuzzleReader::readGrid(Line first, unsigned int side, PuzzleEntry& entry) {
    // A grid drawn in a box starts at its top rule.
    const unsigned int start = afterDrawing ? drawingLine : first.number;
    std::vector<Line> rows;
    Fault fault;
    bool failed = false;
    if (first.cells.size() != side) {
        fault = {first.number, 0, expectedCells(side, first.cells.size())};
        failed = true;
    }
    rows.push_back(std::move(first));
    if (failed) {
        takeRestOfGrid(side, rows);
    }
    while (!failed && rows.size() < side) {
        Line& next = peek(0);
        if (next.kind == Line::Kind::Drawing) {
            take();
            continue;
        }
        if (next.kind == Line::Kind::Cells && next.cells.size() == side && !next.alone) {
            rows.push_back(take());
            continue;
        }
        failed = true;
        if (next.kind == Line::Kind::Bad) {
            fault = {next.number, next.column, next.text};
            rows.push_back(take());
            if (!rows.back().stop) {
                takeRestOfGrid(side, rows);
            }
        } else if (next.kind == Line::Kind::Cells && !next.alone &&
                   !oneLineSide(next.cells.size(), next.numbers)) {
            fault = {next.number, 0, expectedCells(side, next.cells.size())};
            rows.push_back(take());
            takeRestOfGrid(side, rows);
        } else {
            // A blank line, the end, or the next puzzle: the grid stops short.
            fault = {start, 0,
                     "expected " + std::to_string(side) + " lines, found " +
                         std::to_string(rows.size())};
        }
    }
    if (failed) {
        return failGrid(std::move(rows), fault, entry);
    }
    std::vector<Cell> cells;
    std::vector<unsigned int> rowLines;
    cells.reserve(static_cast<std::size_t>(side) * side);
    for (const Line& row : rows) {
        cells.insert(cells.end(), row.cells.begin(), row.cells.end());
        rowLines.push_back(row.number);
    }
    if (findAboveSide(side, cells, rowLines, fault)) {
        return failGrid(std::move(rows), fault, entry);
    }
    entry.line = start;
    entry.board = makeBoard(side, cells);
    return true;
}

// After a bad row, takes the rest of that grid into `rows`: its drawing and
// the rows that are not a puzzle of their own, up to the grid's side.
void PuzzleReader::takeRestOfGrid(unsigned int side, std::vector<Line>& rows) {
    while (rows.size() < side) {
        const Line& next = peek(0);
        if (next.kind == Line::Kind::Drawing) {
            take();
            continue;
        }
        const bool row =
            next.kind == Line::Kind::Cells && !next.alone &&
            (next.cells.size() == side || !oneLineSide(next.cells.size(), next.numbers));
        if (!row) {
            return;
        }
        rows.push_back(take());
    }
}

bool PuzzleReader::failGrid(std::vector<Line> rows, const Fault& fault, PuzzleEntry& entry) {
    if (std::none_of(rows.begin(), rows.end(), isPuzzleAlone)) {
        setFault(fault, entry);
        if (rows.back().stop) {
            ahead.clear();
        }
        return true;
    }
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        row->alone = true;
        ahead.push_front(std::move(*row));
    }
    return false;
}
