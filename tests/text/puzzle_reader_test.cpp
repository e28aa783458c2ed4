// The puzzle reader: one table of texts, good and bad, each with the exact
// boards or messages it must give, read with LF, CRLF and CR line ends and
// without a final newline.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "puzzletext.h"
#include "text.h"

namespace {

using support::valuesOf;

const char kSymbols[] = ".123456789ABCDEFG";

// The value of each cell of `cells`, written with kSymbols.
std::vector<unsigned int> valuesOf(const std::string& cells) {
    std::vector<unsigned int> values;
    for (char c : cells) {
        values.push_back(static_cast<unsigned int>(std::string(kSymbols).find(c)));
    }
    return values;
}

// The rows of a one-line puzzle of side n.
std::vector<std::string> rowsOf(const std::string& cells, unsigned int n) {
    std::vector<std::string> rows;
    for (unsigned int i = 0; i < n; ++i) {
        rows.push_back(cells.substr(i * n, n));
    }
    return rows;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// Blank-separated or comma-separated numbers of a one-line puzzle.
std::string numbersOf(const std::string& cells, const char* separator) {
    std::string text;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        text += (k == 0 ? "" : separator) + std::to_string(valuesOf(cells.substr(k, 1))[0]);
    }
    return text;
}

// The built-in puzzles and a 16 x 16 puzzle cut from a pattern completion.
const std::string kNine =
    ".9.81..4.8..4.5..6.2....18..8...3..9....6..2.3.7.52.1...9...43.....3..714.1...5..";
const std::string kFour = ".2.43.1..321.1..";

std::string sixteen() {
    std::string cells;
    for (unsigned int i = 0; i < 16; ++i) {
        for (unsigned int j = 0; j < 16; ++j) {
            const unsigned int v = (4 * (i % 4) + i / 4 + j) % 16 + 1;
            cells += (i * 16 + j) % 3 == 0 ? '.' : kSymbols[v];
        }
    }
    return cells;
}
const std::string kSixteen = sixteen();

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return s;
}

std::string replaced(std::string s, char from, char to) {
    std::replace(s.begin(), s.end(), from, to);
    return s;
}

// A grid drawn the .ss way: '|' between blocks, a rule line between bands.
std::string drawnGrid(const std::string& cells, unsigned int n, unsigned int block) {
    std::vector<std::string> lines;
    std::string rule;
    for (unsigned int j = 0; j < n; ++j) {
        rule += (j > 0 && j % block == 0) ? "+-" : "-";
    }
    const std::vector<std::string> rows = rowsOf(cells, n);
    for (unsigned int i = 0; i < n; ++i) {
        if (i > 0 && i % block == 0) {
            lines.push_back(rule);
        }
        std::string row;
        for (unsigned int j = 0; j < n; ++j) {
            row += (j > 0 && j % block == 0) ? std::string("|") : std::string();
            row += rows[i][j];
        }
        lines.push_back(row);
    }
    return joined(lines);
}

// The grid part of a Solo game ID: a letter for a run of 1-26 empty
// cells, decimal numbers, '_' between two numbers.
std::string soloGrid(const std::string& cells) {
    std::string id;
    std::size_t run = 0;
    bool afterNumber = false;
    auto flush = [&] {
        while (run > 0) {
            const std::size_t part = std::min<std::size_t>(run, 26);
            id += static_cast<char>('a' + part - 1);
            run -= part;
            afterNumber = false;
        }
    };
    for (char c : cells) {
        if (c == '.') {
            ++run;
            continue;
        }
        flush();
        id += (afterNumber ? "_" : "") + std::to_string(valuesOf(std::string(1, c))[0]);
        afterNumber = true;
    }
    flush();
    return id;
}

// Each cell of a row followed by a blank, " | " between blocks.
std::string spaced(const std::string& row, unsigned int block) {
    std::string text;
    for (std::size_t j = 0; j < row.size(); ++j) {
        text += (j > 0 && j % block == 0) ? "| " : "";
        text += std::string(1, row[j]) + " ";
    }
    return text;
}

struct Expected {
    unsigned int line;
    unsigned int column; // of an error; 0 when no one place is at fault
    std::string cells;   // the board in kSymbols, or empty for an error
    std::string error;
};

Expected good(unsigned int line, const std::string& cells) {
    return Expected{line, 0, cells, ""};
}

Expected bad(unsigned int line, const std::string& error) {
    return Expected{line, 0, "", error};
}

Expected bad(unsigned int line, unsigned int column, const std::string& error) {
    return Expected{line, column, "", error};
}

// ASCII text in a wide encoding: each byte in `width` bytes, the low one
// first or last; with its byte order mark when `mark`.
std::string wide(const std::string& text, std::size_t width, bool little, bool mark) {
    std::string out;
    auto unit = [&](unsigned int c) {
        for (std::size_t k = 0; k < width; ++k) {
            const std::size_t shift = 8 * (little ? k : width - 1 - k);
            out.push_back(static_cast<char>((c >> shift) & 0xFF));
        }
    };
    if (mark) {
        unit(0xFEFF);
    }
    for (char c : text) {
        unit(static_cast<unsigned char>(c));
    }
    return out;
}

const char kUtf16[] = "not text: UTF-16; save it as UTF-8 to read it";
const char kUtf32[] = "not text: UTF-32; save it as UTF-8 to read it";

struct ReaderCase {
    const char* name;
    std::string input;
    std::vector<Expected> entries;
};

std::vector<ReaderCase> readerCases() {
    const std::string nine80 = kNine.substr(0, 80);
    const std::string sixteenRows = joined(rowsOf(kSixteen, 16));
    std::vector<ReaderCase> cases = {
        // One puzzle per line.
        {"line 9", kNine + "\n", {good(1, kNine)}},
        {"line 9 other empty symbols and blanks",
         replaced(replaced(kNine.substr(0, 27), '.', '0'), '9', '9') + " " +
             replaced(kNine.substr(27, 27), '.', '_') + "\t" +
             replaced(kNine.substr(54, 9), '.', '-') + replaced(kNine.substr(63, 9), '.', '*') +
             replaced(kNine.substr(72), '.', 'x') + "\n",
         {good(1, kNine)}},
        {"line 4", kFour + "\n", {good(1, kFour)}},
        {"comments after puzzles",
         kNine + "  # hard\n" + kFour + "#\n" + "2x2:" + "a2a4_3a1b3_2_1a1b # solo\n",
         {good(1, kNine), good(2, kFour), good(3, kFour)}},
        {"line 16 lower case", lower(kSixteen) + "\n", {good(1, kSixteen)}},
        {"line 9 grouped in words",
         [] {
             std::string text;
             for (unsigned int i = 0; i < 9; ++i) {
                 text += (i ? " " : "") + replaced(kNine.substr(i * 9, 9), '.', '0');
             }
             return text + "\n";
         }(),
         {good(1, kNine)}},
        {"consecutive 4x4 lines stay puzzles", joined(std::vector<std::string>(16, kFour)),
         [] {
             std::vector<Expected> e;
             for (unsigned int k = 1; k <= 16; ++k) {
                 e.push_back(good(k, kFour));
             }
             return e;
         }()},

        // Grids.
        {"grid 9 .sdk", "#A someone\n#D a comment\n" + joined(rowsOf(kNine, 9)), {good(3, kNine)}},
        {"grid 9 .ss", drawnGrid(kNine, 9, 3), {good(1, kNine)}},
        {"grid 9 spaced",
         [] {
             std::string text;
             for (const std::string& row : rowsOf(kNine, 9)) {
                 text += spaced(row, 3) + "\n";
             }
             return text;
         }(),
         {good(1, kNine)}},
        {"grid 9 within full rule lines",
         "-----------\n" + replaced(drawnGrid(kNine, 9, 3), '+', '-') + "-----------\n",
         {good(1, kNine)}},
        {"grid 9 .ss boxed, after a line of empty cells",
         [] {
             std::string text = "****************\n\n*-----------*\n";
             for (unsigned int i = 0; i < 9; ++i) {
                 if (i == 3 || i == 6) {
                     text += "|---+---+---|\n";
                 }
                 const std::string row = kNine.substr(i * 9, 9);
                 text +=
                     "|" + row.substr(0, 3) + "|" + row.substr(3, 3) + "|" + row.substr(6) + "|\n";
             }
             return text + "*-----------*\n";
         }(),
         {good(1, std::string(16, '.')), good(3, kNine)}},
        {"grid 4", drawnGrid(kFour, 4, 2), {good(1, kFour)}},
        {"grid 16 drawn", drawnGrid(kSixteen, 16, 4), {good(1, kSixteen)}},
        {"grid 16 plain", sixteenRows, {good(1, kSixteen)}},
        {"two grids back to back and a line",
         joined(rowsOf(kNine, 9)) + joined(rowsOf(kFour, 4)) + kNine + "\n",
         {good(1, kNine), good(10, kFour), good(14, kNine)}},

        // Numbers.
        {"numbers 9 commas", numbersOf(kNine, ",") + "\n", {good(1, kNine)}},
        {"numbers 4 commas and blanks", numbersOf(kFour, ", ") + "\n", {good(1, kFour)}},
        {"numbers 16 blanks", numbersOf(kSixteen, " ") + "\n", {good(1, kSixteen)}},
        {"numbers 16 commas", numbersOf(kSixteen, ",") + "\n", {good(1, kSixteen)}},
        {"numbers grid 16",
         [&] {
             std::string text;
             for (const std::string& row : rowsOf(kSixteen, 16)) {
                 text += numbersOf(row, " ") + "\n";
             }
             return text;
         }(),
         {good(1, kSixteen)}},

        // Solo game IDs.
        {"solo 2x2", "2x2:a2a4_3a1b3_2_1a1b\n", {good(1, kFour)}},
        {"solo 3x3", "3x3:" + soloGrid(kNine) + "\n", {good(1, kNine)}},
        {"solo 4x4", "4x4:" + soloGrid(kSixteen) + "\n", {good(1, kSixteen)}},
        {"solo long runs", "3x3:zzzb1\n", {good(1, std::string(80, '.') + "1")}},
        {"solo forms that are not read",
         "3x2:f\n9j:i\n3x3k:a\n3x3x:a\n3x3jx:a\n3x3q:a\n5x5:a\n3:a\n",
         {bad(1, "Solo form 3x2 has rectangular blocks; only 2x2, 3x3 and 4x4 are read"),
          bad(2, "Solo form 9j is jigsaw; only 2x2, 3x3 and 4x4 are read"),
          bad(3, "Solo form 3x3k is killer; only 2x2, 3x3 and 4x4 are read"),
          bad(4, "Solo form 3x3x is X; only 2x2, 3x3 and 4x4 are read"),
          bad(5, "Solo form 3x3jx is jigsaw and X; only 2x2, 3x3 and 4x4 are read"),
          bad(6, "unknown Solo form 3x3q; only 2x2, 3x3 and 4x4 are read"),
          bad(7, "Solo form 5x5 is not read; only 2x2, 3x3 and 4x4 are read"),
          bad(8, "unknown Solo form 3; only 2x2, 3x3 and 4x4 are read")}},
        {"solo random seed",
         "3x3#12345\n2x2kx #9\n",
         {bad(1, "Solo random seed 3x3#... is not a game ID; copy the game ID, with ':'"),
          bad(2, "Solo random seed 2x2kx#... is not a game ID; copy the game ID, with ':'")}},
        {"solo bad grids",
         "2x2:a2a4_3a1b3_2_1a1a\n2x2:a2a5_3a1b3_2_1a1b\n2x2:0o\n2x2:A2\n",
         {bad(1, "expected 16 cells, found 15"), bad(2, 8, "5 is above the side 4"),
          bad(3, 5, "0 is not a number of a Solo grid"),
          bad(4, 5, "'A' is not part of a Solo grid")}},

        // Errors, each followed by a good puzzle that must still be read.
        {"one cell short",
         nine80 + "\n" + kFour + "\n",
         {bad(1, "expected 81 cells, found 80"), good(2, kFour)}},
        {"not a cell",
         "q" + kNine.substr(1) + "\n" + kFour + "\n",
         {bad(1, 1, "'q' is not a cell"), good(2, kFour)}},
        {"not a cell, UTF-8 and not",
         "\xC3\xA9" + kNine.substr(1) + "\n\xFF" + kNine.substr(1) + "\n",
         {bad(1, 1, "'\xC3\xA9' is not a cell"), bad(2, 1, "byte 0xff is not a cell")}},
        {"column counts characters",
         "  \xC3\xA9\xC3\xA9" + kNine.substr(4) + "\n" + kNine.substr(0, 40) + " | q" +
             kNine.substr(41) + "\n",
         {bad(1, 3, "'\xC3\xA9' is not a cell"), bad(2, 44, "'q' is not a cell")}},
        {"values above the side",
         "5" + kFour.substr(1) + "\nA" + kNine.substr(1) + "\n" +
             numbersOf(kSixteen, ",").replace(0, 1, "17") + "\n" + kFour + "\n",
         {bad(1, 1, "'5' is above the side 4"), bad(2, 1, "'A' is above the side 9"),
          bad(3, 1, "17 is above the side 16"), good(4, kFour)}},
        {"numbers without a side",
         numbersOf(std::string(49, '1'), ",") + "\n" + numbersOf(std::string(80, '1'), ",") +
             "\n1,2,a5\n" + kFour + "\n",
         {bad(1, "49 numbers give side 7, which has no square blocks"),
          bad(2, "80 numbers do not make a square grid"), bad(3, 5, "'a5' is not a number"),
          good(4, kFour)}},
        {"grid short of lines",
         [] {
             std::vector<std::string> rows = rowsOf(kNine, 9);
             rows.pop_back();
             return joined(rows) + "\n" + kFour + "\n";
         }(),
         {bad(1, "expected 9 lines, found 8"), good(10, kFour)}},
        {"grid row short of a cell",
         [&] {
             std::vector<std::string> rows = rowsOf(kNine, 9);
             rows[2].pop_back();
             return joined(rows) + "\n" + joined(rowsOf(kFour, 4));
         }(),
         {bad(3, "expected 9 cells, found 8"), good(11, kFour)}},
        {"grid first row short",
         joined(rowsOf(kNine, 9)).substr(1) + kNine + "\n",
         {bad(1, "expected 9 cells, found 8"), good(10, kNine)}},
        {"grid cut by a one-line puzzle",
         joined(rowsOf(kNine, 9)).substr(0, 30) + kFour + "\n",
         {bad(1, "expected 9 lines, found 3"), good(4, kFour)}},
        {"grid value above the side",
         replaced(drawnGrid(kFour, 4, 2), '3', '7'),
         {bad(2, 1, "'7' is above the side 4")}},
        {"binary junk stops the reading",
         kFour + "\n\x01\x02junk\n" + kFour + std::string("\n\x7f\n") + kFour + "\nab" +
             std::string(1, '\0') + "cd\n" + kFour + "\n",
         {good(1, kFour), bad(2, 1, "not text: control byte 0x01"), good(3, kFour),
          bad(4, 1, "not text: control byte 0x7f"), good(5, kFour),
          bad(6, 3, "not text: NUL byte; the rest of the input is not read")}},
        {"control bytes in a comment and past the longest line",
         kFour + " # note\x01\n" + std::string(PuzzleReader::kMaxLine + 10, '.') + "\x02\n" + kFour +
             "\n",
         {bad(1, 24, "not text: control byte 0x01"),
          bad(2, PuzzleReader::kMaxLine + 11, "not text: control byte 0x02"), good(3, kFour)}},
        {"columns past the longest line count characters",
         std::string(PuzzleReader::kMaxLine, '.') + "\xC3\xA9\xC3\xA9# \xC3\xA9\x03\n" + kFour + "\n",
         {bad(1, PuzzleReader::kMaxLine + 6, "not text: control byte 0x03"), good(2, kFour)}},
        // The first line's marks: a lone FF or FE is a byte of the line, and a
        // UTF-8 byte order mark no character of it.
        {"a first byte 0xff that marks nothing",
         "\xFF" + kNine.substr(1) + "\n" + kFour + "\n",
         {bad(1, 1, "byte 0xff is not a cell"), good(2, kFour)}},
        {"a first byte 0xfe before 0xfe",
         "\xFE\xFE" + kFour.substr(2) + "\n" + kFour + "\n",
         {bad(1, 1, "byte 0xfe is not a cell"), good(2, kFour)}},
        {"a control byte after a UTF-8 byte order mark",
         "\xEF\xBB\xBF..\x01" + kFour.substr(3) + "\n" + kFour + "\n",
         {bad(1, 3, "not text: control byte 0x01"), good(2, kFour)}},
        {"UTF-16",
         std::string("\xFF\xFE"
                     "1\0"
                     "2\0"
                     "\n\0",
                     8),
         {bad(1, kUtf16)}},
        {"overlong line",
         std::string(PuzzleReader::kMaxLine + 1, '.') + "\n" + kFour + "\n",
         {bad(1, "line longer than 65536 bytes"), good(2, kFour)}},
        {"longest line kept whole",
         std::string(PuzzleReader::kMaxLine - 81, ' ') + kNine + "\n",
         {good(1, kNine)}},

        // A failed grid gives back the good puzzles among its lines.
        {"a bad line of 16 numbers before a 4x4 line",
         "9" + numbersOf(kFour, ",").substr(1) + "\n" + kFour + "\n",
         {bad(1, 1, "9 is above the side 4"), good(2, kFour)}},
        {"a bad 4x4 line among 4x4 lines",
         kFour + "\n" + replaced(kFour, '3', 'C') + "\n" + kFour + "\n" + kFour + "\n\n" +
             kNine + "\n",
         {good(1, kFour), bad(2, 5, "'C' is above the side 4"), good(3, kFour), good(4, kFour),
          good(6, kNine)}},
        {"a 16x16 grid short of a line stays one error",
         [&] {
             std::vector<std::string> rows = rowsOf(kSixteen, 16);
             rows.pop_back();
             return joined(rows) + "\n" + kFour + "\n";
         }(),
         {bad(1, "expected 16 lines, found 15"), good(17, kFour)}},
        {"a 16x16 grid with a bad row, then 4x4 lines",
         [&] {
             std::vector<std::string> rows = rowsOf(kSixteen, 16);
             rows.resize(3);
             rows.push_back(kFour.substr(1));
             return joined(rows) + kFour + "\n" + kFour + "\n";
         }(),
         {bad(1, 5, "'5' is above the side 4"), bad(2, 1, "'5' is above the side 4"),
          bad(3, 1, "'9' is above the side 4"), bad(4, "expected 16 cells, found 15"),
          good(5, kFour), good(6, kFour)}},
        {"a short first row takes no 4x4 line with it",
         kFour.substr(1) + "\n" + kFour + "\n" + kFour + "\n",
         {bad(1, "expected 16 cells, found 15"), good(2, kFour), good(3, kFour)}},
        {"a 16x16 grid with a value above 16 gives back its 4x4 lines",
         [&] {
             const std::string four = numbersOf(kFour, ",") + "\n";
             std::string text = "17" + four.substr(1);
             for (unsigned int k = 1; k < 16; ++k) {
                 text += four;
             }
             return text;
         }(),
         [] {
             std::vector<Expected> e = {bad(1, 1, "17 is above the side 4")};
             for (unsigned int k = 2; k <= 16; ++k) {
                 e.push_back(good(k, kFour));
             }
             return e;
         }()},

        // Comments of any length.
        {"long comment lines",
         "# " + std::string(3 * PuzzleReader::kMaxLine, 'c') + "\n" + kFour + "  #" +
             std::string(2 * PuzzleReader::kMaxLine, '#') + "\n" +
             std::string(PuzzleReader::kMaxLine, ' ') + "#\n" + kNine + "\n",
         {good(2, kFour), good(4, kNine)}},
        {"a long line with a comment beyond the limit",
         std::string(PuzzleReader::kMaxLine + 1, '.') + "# c\n" + kFour + "\n",
         {bad(1, "line longer than 65536 bytes"), good(2, kFour)}},

        // Everything together.
        {"mixed file",
         "\xEF\xBB\xBF# puzzles of every kind\n" + kNine + "\n\n" + drawnGrid(kFour, 4, 2) +
             "\n# next\n" + numbersOf(kSixteen, ",") + "\n3x3:" + soloGrid(kNine) + "\n\n" +
             sixteenRows + "\n" + nine80 + "\n" + kFour,
         {good(2, kNine), good(4, kFour), good(11, kSixteen), good(12, kNine), good(14, kSixteen),
          bad(31, "expected 81 cells, found 80"), good(32, kFour)}},
        {"nothing but comments and blanks", "# one\n\n   \n\t# two\n", {}},
        {"empty input", "", {}},
    };
    return cases;
}

// Hands out its text `chunk` bytes at a time, so that lines cross the ends
// of the bytes a buffer holds, or with no bytes held at all (chunk 0), as
// unbuffered input does.
class ChunkedBuffer : public std::streambuf {
public:
    ChunkedBuffer(std::string text, std::size_t chunk) : text(std::move(text)), chunk(chunk) {}

protected:
    int_type underflow() override {
        if (pos >= text.size()) {
            return traits_type::eof();
        }
        if (chunk == 0) {
            return traits_type::to_int_type(text[pos]);
        }
        const std::size_t n = std::min(chunk, text.size() - pos);
        char* begin = &text[pos];
        setg(begin, begin, begin + n);
        pos += n;
        return traits_type::to_int_type(*begin);
    }
    int_type uflow() override {
        if (chunk != 0) {
            return std::streambuf::uflow();
        }
        return pos < text.size() ? traits_type::to_int_type(text[pos++]) : traits_type::eof();
    }

private:
    std::string text;
    std::size_t chunk;
    std::size_t pos = 0;
};

constexpr std::size_t kWhole = static_cast<std::size_t>(-1);

// Every entry of `text` read as the file "in.txt", from a string stream or
// handed out `chunk` bytes at a time.
std::vector<PuzzleEntry> readAll(const std::string& text, std::size_t chunk = kWhole) {
    std::istringstream whole(text);
    ChunkedBuffer chunked(text, chunk);
    std::istream parts(&chunked);
    PuzzleReader reader(chunk == kWhole ? static_cast<std::istream&>(whole) : parts, "in.txt");
    std::vector<PuzzleEntry> entries;
    PuzzleEntry entry;
    while (reader.next(entry)) {
        entries.push_back(std::move(entry));
        // Bounds the damage of a reader that never ends.
        if (entries.size() > 100) {
            break;
        }
    }
    return entries;
}

void expectEntries(const std::string& input, const std::vector<Expected>& expected,
                   std::size_t chunk = kWhole) {
    const std::vector<PuzzleEntry> entries = readAll(input, chunk);
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        SCOPED_TRACE("entry " + std::to_string(k));
        const PuzzleEntry& entry = entries[k];
        const Expected& want = expected[k];
        EXPECT_EQ(entry.file, "in.txt");
        EXPECT_EQ(entry.line, want.line);
        EXPECT_EQ(entry.column, want.column);
        EXPECT_EQ(entry.origin(), "in.txt:" + std::to_string(want.line));
        if (want.cells.empty()) {
            EXPECT_FALSE(entry.ok());
            EXPECT_EQ(entry.error, want.error);
            const std::string column = want.column ? ":" + std::to_string(want.column) : "";
            EXPECT_EQ(entry.message(),
                      "in.txt:" + std::to_string(want.line) + column + ": " + want.error);
        } else {
            ASSERT_TRUE(entry.ok()) << entry.message();
            EXPECT_EQ(entry.error, "");
            EXPECT_EQ(entry.board->getDimension() * entry.board->getDimension(), want.cells.size());
            EXPECT_EQ(valuesOf(*entry.board), valuesOf(want.cells));
        }
    }
}

// `text` with every LF replaced by `end`.
std::string withEnds(const std::string& text, const std::string& end) {
    std::string out;
    for (char c : text) {
        out += c == '\n' ? end : std::string(1, c);
    }
    return out;
}

TEST(PuzzleReader, ReadsEveryCaseOfTheTable) {
    for (const ReaderCase& c : readerCases()) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("LF");
            expectEntries(c.input, c.entries);
        }
        {
            SCOPED_TRACE("CRLF");
            expectEntries(withEnds(c.input, "\r\n"), c.entries);
        }
        {
            SCOPED_TRACE("CR");
            expectEntries(withEnds(c.input, "\r"), c.entries);
        }
        if (!c.input.empty() && c.input.back() == '\n') {
            SCOPED_TRACE("no final newline");
            expectEntries(c.input.substr(0, c.input.size() - 1), c.entries);
        }
    }
}

TEST(PuzzleReader, ReadsEveryCaseOfTheTableHandedOutInPieces) {
    for (std::size_t chunk : {0, 1, 3, 80, 81, 4096}) {
        SCOPED_TRACE("chunk " + std::to_string(chunk));
        for (const ReaderCase& c : readerCases()) {
            SCOPED_TRACE(c.name);
            expectEntries(c.input, c.entries, chunk);
            expectEntries(withEnds(c.input, "\r\n"), c.entries, chunk);
        }
    }
}

TEST(PuzzleReader, TellsWideTextWhateverItsForm) {
    const std::string text = kFour + "\n" + kNine + "\n";
    const std::string nul = "not text: NUL byte; the rest of the input is not read";
    struct Case {
        const char* name;
        std::string input;
        std::vector<Expected> entries;
    };
    const std::vector<Case> cases = {
        {"UTF-16 little end first, marked", wide(text, 2, true, true), {bad(1, kUtf16)}},
        {"UTF-16 big end first, marked", wide(text, 2, false, true), {bad(1, kUtf16)}},
        {"UTF-16 little end first", wide(text, 2, true, false), {bad(1, kUtf16)}},
        {"UTF-16 big end first", wide(text, 2, false, false), {bad(1, kUtf16)}},
        {"UTF-32 little end first, marked", wide(text, 4, true, true), {bad(1, kUtf32)}},
        {"UTF-32 big end first, marked", wide(text, 4, false, true), {bad(1, kUtf32)}},
        {"UTF-32 little end first", wide(text, 4, true, false), {bad(1, kUtf32)}},
        {"UTF-32 big end first", wide(text, 4, false, false), {bad(1, kUtf32)}},
        {"marked, no character in ASCII", "\xFF\xFE\x3B\x30\x6C\x30", {bad(1, kUtf16)}},
        {"one short line", wide("1\n", 2, true, false), {bad(1, kUtf16)}},
        // The byte order mark as a lenient UTF-8 decoder leaves it.
        {"mark decoded as UTF-8",
         "\xEF\xBF\xBD\xEF\xBF\xBD" + wide(text, 2, true, false),
         {bad(1, kUtf16)}},
        {"after a good line",
         kFour + "\n" + wide(text, 2, true, false),
         {good(1, kFour), bad(2, kUtf16)}},
        {"NUL bytes alone", std::string(8, '\0') + "\n" + kFour + "\n", {bad(1, 1, nul)}},
        {"a NUL byte in text",
         kFour.substr(0, 5) + std::string(1, '\0') + kFour.substr(5),
         {bad(1, 6, nul)}},
        {"a NUL byte after a UTF-8 byte order mark",
         "\xEF\xBB\xBF" + kFour.substr(0, 5) + std::string(1, '\0') + kFour.substr(5),
         {bad(1, 6, nul)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectEntries(c.input, c.entries);
    }
}

TEST(PuzzleReader, ReadsLinesEndedEachTheirOwnWay) {
    const std::vector<std::string> rows = rowsOf(kNine, 9);
    std::string text;
    const char* ends[] = {"\n", "\r\n", "\r"};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        text += rows[k] + ends[k % 3];
    }
    text += "\r\n\r" + kFour + "\r\r\n" + kNine;
    expectEntries(text, {good(1, kNine), good(12, kFour), good(14, kNine)});
}

TEST(PuzzleReader, SkipsTheRestOfAnOverlongLineWithoutKeepingIt) {
    // Ten megabytes on one line, then a puzzle: the reader must get past the
    // line and count lines right.
    std::string text(10 * 1024 * 1024, '1');
    text += "\n\n" + kFour + "\n";
    const std::vector<PuzzleEntry> entries = readAll(text);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message(), "in.txt:1: line longer than 65536 bytes");
    EXPECT_EQ(entries[1].line, 3u);
    EXPECT_TRUE(entries[1].ok());
}

TEST(PuzzleReader, GivesFreshEntriesWhenOneIsReused) {
    std::istringstream in("q\n" + kFour + "\n");
    PuzzleReader reader(in, "-");
    PuzzleEntry entry;
    ASSERT_TRUE(reader.next(entry));
    EXPECT_EQ(entry.message(), "-:1:1: 'q' is not a cell");
    ASSERT_TRUE(reader.next(entry));
    EXPECT_TRUE(entry.ok());
    EXPECT_EQ(entry.error, "");
    EXPECT_EQ(entry.origin(), "-:2");
    EXPECT_FALSE(reader.next(entry));
    EXPECT_FALSE(reader.next(entry));
}

// The short way for plain one-line puzzles against the general reading.
using puzzletext::Line;

// `text` as the reader's raw line: the bytes after a '#' dropped, the '#' kept.
std::string rawLine(std::string text) {
    const std::size_t hash = text.find('#');
    if (hash != std::string::npos) {
        text.erase(hash + 1);
    }
    return text;
}

void expectSameLine(const Line& got, const Line& want) {
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.number, want.number);
    EXPECT_EQ(got.column, want.column);
    EXPECT_EQ(got.drawn, want.drawn);
    EXPECT_EQ(got.numbers, want.numbers);
    EXPECT_EQ(got.explicitNumbers, want.explicitNumbers);
    EXPECT_EQ(got.alone, want.alone);
    EXPECT_EQ(got.stop, want.stop);
    EXPECT_EQ(got.text, want.text);
    ASSERT_EQ(got.cells.size(), want.cells.size());
    for (std::size_t k = 0; k < got.cells.size(); ++k) {
        SCOPED_TRACE("cell " + std::to_string(k));
        EXPECT_EQ(got.cells[k].value, want.cells[k].value);
        EXPECT_EQ(got.cells[k].symbol, want.cells[k].symbol);
        EXPECT_EQ(got.cells[k].column, want.cells[k].column);
    }
}

// Reads `text` the short way and, when it takes the line, the general way
// too, and expects both to agree; a line it leaves must stay untouched. Gives
// whether the short way took it.
bool expectPlainAsGeneral(const std::string& text) {
    Line fast;
    fast.number = 7;
    if (!puzzletext::readPlainPuzzle(text, fast)) {
        Line untouched;
        untouched.number = 7;
        expectSameLine(fast, untouched);
        return false;
    }
    Line general;
    general.number = 7;
    std::string copy = text;
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    EXPECT_TRUE(puzzletext::classifyText(copy, ascii, general));
    expectSameLine(fast, general);
    return true;
}

TEST(PlainPuzzleLine, ReadsJustAsTheGeneralWayOrLeavesTheLine) {
    const std::string allDigits = replaced(kNine, '.', '0');
    struct PlainCase {
        const char* name;
        std::string text;
        bool taken;
    };
    const std::vector<PlainCase> cases = {
        {"9 x 9", kNine, true},
        {"4 x 4", kFour, true},
        {"16 x 16", kSixteen, true},
        {"16 x 16 lower case", lower(kSixteen), true},
        {"digits only, 0 empty", allDigits, true},
        {"empty '0'", replaced(kNine, '.', '0'), true},
        {"empty '_'", replaced(kNine, '.', '_'), true},
        {"empty '-'", replaced(kNine, '.', '-'), true},
        {"empty '*'", replaced(kNine, '.', '*'), true},
        {"empty 'x'", replaced(kNine, '.', 'x'), true},
        {"empty 'X'", replaced(kNine, '.', 'X'), true},
        {"16 digits, a grid's row or a 4 x 4", "1234567891234567", true},
        {"4 x 4 with a value above its side", "5..." + kFour.substr(4), true},
        {"a dash and digits", "-" + std::string(15, '1'), true},
        {"80 cells", kNine.substr(0, 80), false},
        {"82 cells", kNine + ".", false},
        {"15 cells", kFour.substr(1), false},
        {"9 cells", kNine.substr(0, 9), false},
        {"a trailing blank", kNine + " ", false},
        {"a leading blank", " " + kNine, false},
        {"a tab", kNine.substr(0, 40) + "\t" + kNine.substr(41), false},
        {"a comment", kNine.substr(0, 80) + "#", false},
        {"a divider", kNine.substr(0, 40) + "|" + kNine.substr(41), false},
        {"a junction", kNine.substr(0, 40) + "+" + kNine.substr(41), false},
        {"a comma", kNine.substr(0, 40) + "," + kNine.substr(41), false},
        {"a stray letter", kNine.substr(0, 40) + "q" + kNine.substr(41), false},
        {"a letter above G", kFour.substr(0, 15) + "H", false},
        {"a colon", "3x3:" + kNine.substr(4), false},
        {"a carriage return", kNine.substr(0, 80) + "\r", false},
        {"a byte order mark", "\xEF\xBB\xBF" + kNine.substr(3), false},
        {"a UTF-8 letter", kNine.substr(0, 79) + "\xC3\xA9", false},
        {"a NUL byte", kNine.substr(0, 80) + std::string(1, '\0'), false},
        {"a rule of dashes", std::string(16, '-'), false},
        {"a rule of dashes and stars", "*" + std::string(79, '-') + "*", false},
        {"stars only", std::string(16, '*'), false},
        {"empty", "", false},
    };
    for (const PlainCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(expectPlainAsGeneral(c.text), c.taken);
    }
}

TEST(PlainPuzzleLine, AgreesWithTheGeneralWayOnEveryLineOfTheTableAndTheData) {
    std::vector<std::string> lines;
    auto addLines = [&lines](std::istream& in) {
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines.push_back(rawLine(line));
        }
    };
    for (const ReaderCase& c : readerCases()) {
        std::istringstream in(c.input);
        addLines(in);
    }
    const std::size_t tableLines = lines.size();
    std::size_t files = 0;
    for (const auto& file : std::filesystem::directory_iterator(QUADREL_DATA_DIR)) {
        if (file.path().extension() == ".txt") {
            std::ifstream in(file.path());
            ASSERT_TRUE(in) << file.path();
            addLines(in);
            ++files;
        }
    }
    ASSERT_GT(files, 5u);
    std::size_t taken = 0;
    std::size_t takenInTable = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE("line '" + lines[k] + "'");
        if (expectPlainAsGeneral(lines[k])) {
            ++taken;
            takenInTable += k < tableLines ? 1 : 0;
        }
    }
    // Most sample puzzles are plain lines: the short way must take them.
    EXPECT_GT(takenInTable, 5u);
    EXPECT_GT(taken - takenInTable, 100u);
}

} // namespace
