// Round trips of the puzzle text formats over random boards of every side
// the reader takes (RapidCheck): what is written reads back to the same
// board, alone and in a stream of several.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "puzzletext.h"

namespace {

// Checks that the writers and PuzzleReader agree, using random boards instead of fixed texts. A
// plain board of side and row-major cells is the reference: it is turned into a Sudoku, written in
// one of the forms, read back from a string stream and compared with the reference. The first two
// properties cover good puzzles alone and in a stream, the last two mix in bad texts. Each also
// tracks the line on which a puzzle starts, since the reader reports that with its entry.
struct Board {
    unsigned int side = 0;
    std::vector<unsigned int> cells;
};

Board randomBoard() {
    const unsigned int side = *rc::gen::element(4u, 9u, 16u, 25u, 36u, 49u, 64u);
    // The upper bound is excluded, so the weight runs from 0 to 7 against 4 for a filled cell: 0
    // gives a full board, 7 leaves about 7 cells in 11 empty.
    const int emptyWeight = *rc::gen::inRange(0, 8);
    Board b;
    b.side = side;
    // Filled cells take any value from 1 to side with no regard to Sudoku rules, so duplicates in
    // a row are normal here; the round trip is about text, not about solvable puzzles.
    b.cells = *rc::gen::container<std::vector<unsigned int>>(
        side * side, rc::gen::weightedOneOf<unsigned int>({
                         {emptyWeight, rc::gen::just(0u)},
                         {4, rc::gen::inRange(1u, side + 1)},
                     }));
    return b;
}

std::unique_ptr<Sudoku> toSudoku(const Board& b) {
    auto board = std::make_unique<Sudoku>(b.side);
    // Splits the row-major index: on side 9, k = 10 gives row 1, column 1. fromSudoku() walks rows
    // then columns, so it restores the same order.
    for (std::size_t k = 0; k < b.cells.size(); ++k) {
        (*board)(static_cast<int>(k / b.side), static_cast<int>(k % b.side)) = b.cells[k];
    }
    return board;
}

Board fromSudoku(const Sudoku& s) {
    Board b;
    b.side = s.getDimension();
    for (unsigned int i = 0; i < b.side; ++i) {
        for (unsigned int j = 0; j < b.side; ++j) {
            b.cells.push_back(s.getTable().at(static_cast<int>(i), static_cast<int>(j)));
        }
    }
    return b;
}

enum class Form { Line, Grid, Numbers };

// Gives each form a closing newline, so that texts can be joined and their newlines counted.
// formatGrid() already ends its last row with one; the other two do not.
std::string write(const Sudoku& board, Form form) {
    switch (form) {
    case Form::Line:
        return formatLine(board) + "\n";
    case Form::Grid:
        return formatGrid(board);
    default:
        return formatNumbers(board) + "\n";
    }
}

std::vector<PuzzleEntry> readAll(const std::string& text) {
    std::istringstream in(text);
    PuzzleReader reader(in, "round");
    std::vector<PuzzleEntry> entries;
    PuzzleEntry entry;
    // The size test caps the result at 65 entries, well above what the properties write, so a
    // reader that never reached the end would fail a check instead of hanging the test.
    while (entries.size() <= 64 && reader.next(entry)) {
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool sameBoard(const PuzzleEntry& entry, const Board& b) {
    // The board is dereferenced below, so an entry holding an error has to be turned away first.
    if (!entry.ok()) {
        return false;
    }
    const Board read = fromSudoku(*entry.board);
    return read.side == b.side && read.cells == b.cells;
}

} // namespace

RC_GTEST_PROP(PuzzleTextProperty, EveryFormReadsBackToTheSameBoard, ()) {
    const Board b = randomBoard();
    const auto board = toSudoku(b);
    for (Form form : {Form::Line, Form::Grid, Form::Numbers}) {
        const std::vector<PuzzleEntry> entries = readAll(write(*board, form));
        RC_ASSERT(entries.size() == 1u);
        // Lines count from 1, and a grid is reported by its first row, not by its last.
        RC_ASSERT(entries[0].line == 1u);
        if (!sameBoard(entries[0], b)) {
            RC_FAIL("read back as " + entries[0].message());
        }
    }
}

RC_GTEST_PROP(PuzzleTextProperty, AStreamOfPuzzlesReadsBackInOrderWithTheirLines, ()) {
    const std::size_t count = *rc::gen::inRange<std::size_t>(1, 8);
    std::vector<Board> boards;
    std::vector<unsigned int> lines;
    std::string text;
    unsigned int line = 1;
    for (std::size_t k = 0; k < count; ++k) {
        boards.push_back(randomBoard());
        const Form form = *rc::gen::element(Form::Line, Form::Grid, Form::Numbers);
        // A grid starts after a blank line; one-line puzzles follow each
        // other directly.
        if (form == Form::Grid && k > 0) {
            text += "\n";
            ++line;
        }
        if (*rc::gen::inRange(0, 4) == 0) {
            text += "# puzzle " + std::to_string(k) + "\n";
            ++line;
        }
        lines.push_back(line);
        const std::string written = write(*toSudoku(boards.back()), form);
        text += written;
        line += static_cast<unsigned int>(std::count(written.begin(), written.end(), '\n'));
    }
    const std::vector<PuzzleEntry> entries = readAll(text);
    // Must hold before the loop, which indexes entries by the number of the puzzle.
    RC_ASSERT(entries.size() == boards.size());
    for (std::size_t k = 0; k < boards.size(); ++k) {
        RC_ASSERT(entries[k].line == lines[k]);
        if (!sameBoard(entries[k], boards[k])) {
            RC_FAIL("puzzle " + std::to_string(k) + " read back as " + entries[k].message());
        }
    }
}

RC_GTEST_PROP(PuzzleTextProperty, ReadingGoesOnPastBadPuzzles, ()) {
    // Bad texts of every kind, each one line; the message is checked by the
    // table of cases, here only that it is an error of its own line.
    const std::vector<std::string> badTexts = {
        std::string(80, '.'),
        "q" + std::string(80, '.'),
        "5" + std::string(15, '.'),
        "1,2,a5",
        "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1",
        "3x3k:a",
        "2x2:b",
        "bad\x01line",
        "53..7...",
    };
    const std::size_t count = *rc::gen::inRange<std::size_t>(1, 10);
    std::vector<Board> boards; // side 0 for a bad text
    std::vector<unsigned int> lines;
    std::string text;
    unsigned int line = 1;
    for (std::size_t k = 0; k < count; ++k) {
        // The blank line keeps neighbours apart, so that a short bad row cannot be taken together
        // with the text after it and one entry per text can be expected.
        if (k > 0) {
            text += "\n";
            ++line;
        }
        lines.push_back(line);
        std::string written;
        if (*rc::gen::inRange(0, 3) == 0) {
            boards.push_back(Board{});
            written = *rc::gen::elementOf(badTexts) + "\n";
        } else {
            boards.push_back(randomBoard());
            written = write(*toSudoku(boards.back()),
                            *rc::gen::element(Form::Line, Form::Grid, Form::Numbers));
        }
        text += written;
        line += static_cast<unsigned int>(std::count(written.begin(), written.end(), '\n'));
    }
    const std::vector<PuzzleEntry> entries = readAll(text);
    RC_ASSERT(entries.size() == boards.size());
    for (std::size_t k = 0; k < boards.size(); ++k) {
        RC_ASSERT(entries[k].line == lines[k]);
        // Side 0 is a usable mark because randomBoard() starts at side 4.
        if (boards[k].side == 0) {
            RC_ASSERT(!entries[k].ok());
        } else if (!sameBoard(entries[k], boards[k])) {
            RC_FAIL("puzzle " + std::to_string(k) + " read back as " + entries[k].message());
        }
    }
}

RC_GTEST_PROP(PuzzleTextProperty, NoBadLineSwallowsAPuzzleBesideIt, ()) {
    // One-line puzzles and bad lines with no blank line between them, ended
    // each its own way. Some bad lines start a grid that fails (16 numbers or
    // symbols holding a value above 4, a short row); fewer than 16 lines in
    // all, so no 16 x 16 grid can be made of them.
    const std::vector<std::string> badTexts = {
        "9,2,0,4,3,0,1,0,0,3,2,1,0,1,0,0",
        "5" + std::string(15, '.'),
        "G" + std::string(15, '1'),
        std::string(16, 'A'),
        std::string(15, '.'),
        "53..7...",
        "1,2,a5",
        std::string(80, '.'),
    };
    // No text here is empty or starts with a newline, so a lone carriage return cannot merge with
    // what follows into one line ending, and each pass of the loop adds exactly one line.
    const char* ends[] = {"\n", "\r\n", "\r"};
    const std::size_t count = *rc::gen::inRange<std::size_t>(1, 15);
    std::vector<Board> boards; // side 0 for a bad line
    std::string text;
    for (std::size_t k = 0; k < count; ++k) {
        if (*rc::gen::inRange(0, 2) == 0) {
            boards.push_back(Board{});
            text += *rc::gen::elementOf(badTexts);
        } else {
            boards.push_back(randomBoard());
            const auto board = toSudoku(boards.back());
            // Grids are left out because they span several lines, which would break the rule that
            // text k stands on line k + 1.
            text += *rc::gen::element(Form::Line, Form::Numbers) == Form::Line
                        ? formatLine(*board)
                        : formatNumbers(*board);
        }
        text += *rc::gen::elementOf(std::vector<const char*>(std::begin(ends), std::end(ends)));
    }
    const std::vector<PuzzleEntry> entries = readAll(text);
    std::size_t next = 0;
    for (const PuzzleEntry& entry : entries) {
        // Guards the index into boards below. The number of entries is not compared with count, as
        // bad lines next to each other may be reported together.
        RC_ASSERT(entry.line >= 1u && entry.line <= count);
        // Lines must strictly rise from 0, so no line is reported twice or out of order.
        RC_ASSERT(entry.line > next);
        next = entry.line;
        const Board& written = boards[entry.line - 1];
        if (written.side == 0) {
            RC_ASSERT(!entry.ok());
        } else if (!sameBoard(entry, written)) {
            RC_FAIL("line " + std::to_string(entry.line) + " read back as " + entry.message());
        }
    }
    // The loop above judges only the entries that came back; this one goes from the written boards
    // to the entries, so a good puzzle lost to a neighbouring bad line is noticed.
    for (std::size_t k = 0; k < count; ++k) {
        if (boards[k].side != 0) {
            const bool found =
                std::any_of(entries.begin(), entries.end(),
                            [k](const PuzzleEntry& e) { return e.line == k + 1 && e.ok(); });
            RC_ASSERT(found);
        }
    }
}
