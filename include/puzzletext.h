// Puzzle text formats: reading any number of puzzles from a stream, and writing a board.
#ifndef QUADREL_PUZZLETEXT_H
#define QUADREL_PUZZLETEXT_H

#include <cstddef>
#include <deque>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "sudoku.h"

// One puzzle read from a text, or the reason it could not be read.
struct PuzzleEntry {
    std::string file;        // the name given to the reader ("-" for standard input)
    unsigned int line = 0;   // 1-based line where the puzzle (or the bad text) starts
    unsigned int column = 0; // 1-based column of the bad text; 0 when no one place is at fault
    std::unique_ptr<Sudoku> board; // null when the text was rejected
    std::string error; // why it was rejected, without the place: "expected 81 cells, found 80"

    bool ok() const { return board != nullptr; }
    std::string origin() const;  // "FILE:LINE"
    std::string message() const; // "FILE:LINE:COLUMN: <error>", or "FILE:LINE: <error>"
};

// The parts the reader's modules share: not for use elsewhere.
namespace puzzletext {

// One cell as written: its value, for a symbol the character, and its column.
struct Cell {
    unsigned int value = 0;
    char symbol = 0;         // 0 for a number
    unsigned int column = 0; // 0 when it has no place of its own (a run of a Solo ID)
};

// What is wrong, and where.
struct Fault {
    unsigned int line = 0;
    unsigned int column = 0;
    std::string error;
};

// One line of the input, classified.
struct Line {
    enum class Kind { End, Blank, Drawing, Solo, Cells, Bad };
    Kind kind = Kind::End;
    unsigned int number = 0;
    unsigned int column = 0;      // Bad: where it is at fault (0: the whole line); Solo: the start
    std::vector<Cell> cells;      // Cells: the cells in reading order
    bool drawn = false;           // Cells: holds '|' or '+'
    bool numbers = false;         // Cells: the counts of the numbers form apply
    bool explicitNumbers = false; // Cells: commas or numbers of several digits
    bool alone = false;           // Cells: a line of a failed grid, read again on its own
    bool stop = false;            // Bad: nothing after it is read
    std::string text;             // Solo: the game ID; Bad: the error
};

// Classifies one line of text, as read with its end removed and the bytes
// of its comment dropped; false when it is a comment alone. `ascii`: no byte
// of `text` is above 0x7F. A comment after the puzzle is cut from `text`.
bool classifyText(std::string& text, bool ascii, Line& line);
// The short way for the common line, exactly one plain puzzle of 16, 81 or
// 256 cell symbols and nothing else: fills `line` just as classifyText would
// and gives true. Gives false, leaving `line` as it was, for any other line.
bool readPlainPuzzle(const std::string& text, Line& line);

} // namespace puzzletext

// Reads the puzzles of one stream, one at a time, in any of the formats:
// one puzzle per line, a grid over several lines, numbers separated by
// commas or blanks, and a Solo game ID ("3x3:..."). '#' lines are comments.
// A bad puzzle yields an entry with its error and reading goes on.
//
// How a line is read:
// - A line ends with LF, CRLF or CR. '#' starts a comment, on a line of its
//   own or after a puzzle, of any length; a line of blanks ends a grid. A
//   line made only of '-', '+', '|', '=', '*' and blanks, with a '-' or '='
//   among them, is the drawing of a grid and is skipped (so an empty row
//   cannot be written with '-' alone). A grid in a box starts at its top
//   rule.
// - A line that starts with a number and has ':' after letters and digits
//   ("3x3:a2b...") is a Solo game ID. Only the square 2x2, 3x3 and 4x4
//   forms are read; others are rejected naming the form, and so is a Solo
//   random seed ("3x3#12345"), which holds no grid.
// - Any other line holds cells: '|' and '+' are drawing, blanks are
//   ignored, and every other character is a cell: '.', '0', '_', '-', '*',
//   'x' empty, 1-9, A-G (a-g) for 10-16.
// - It is in the numbers form instead when it has a comma, or when its
//   blank-separated words are all numbers, one of them has two or more
//   digits, none is above 64 or has a leading zero, and their count is a
//   side (4, 9, 16, 25, 36, 49, 64) or the square of one. So
//   "530070000 600195000 ..." is 81 cells, while "1 2 ... 10 ..." is
//   numbers. In this form '0' or a lone empty symbol is an empty cell.
// - 16, 81 or 256 cells on a line (or the square of a larger side in the
//   numbers form) are one puzzle. A line of n cells, n a side, is the first
//   row of a grid of side n, and the next n - 1 rows follow (drawing and
//   comments between them are skipped); so is a line of fewer than 16
//   cells, as a bad first row. A bad row takes the rest of its grid with
//   it: the rows after it, up to n in all, that are not a puzzle of their
//   own.
// - Where both readings are possible the context decides: a line of 16 is
//   the first row of a 16 x 16 grid when the grid is drawn ('|', '+' or a
//   drawing line next to it) or when one or more 16-cell lines follow it
//   and these lines hold a value above 4; otherwise it is a 4 x 4 puzzle. A line of n
//   numbers starts a grid only when it is drawn or the next line has n
//   numbers too; alone it is a one-line puzzle ("49 numbers give side 7,
//   which has no square blocks").
// - A grid that fails (too few lines, a bad row, a value above the side)
//   does not swallow a good puzzle: when one of the lines it took is a good
//   puzzle on its own (a line of 16 cells is a 4 x 4 puzzle), every line it
//   took is read again on its own, so each gives its puzzle or its own
//   error. Otherwise the grid is one error: at its bad row or value, or at
//   its first line when it runs short of lines.
// - Values above the side, lines longer than kMaxLine bytes (a comment
//   after '#' not counted), and bytes that are not text (control bytes; a
//   NUL byte stops the reading) are errors. A UTF-16 or UTF-32 text, told by
//   its byte order mark or by the NUL bytes between its characters, stops
//   the reading with "not text: UTF-16; save it as UTF-8 to read it".
// - An error names its line, and its column when one character or word is at
//   fault; columns count characters from 1, a UTF-8 sequence as one.
// Memory stays bounded by a grid's lines of at most kMaxLine bytes each.
class PuzzleReader {
public:
    static constexpr std::size_t kMaxLine = 64 * 1024;

    PuzzleReader(std::istream& in, std::string fileName);

    // The next puzzle or error into `entry`; false when the input is done.
    bool next(PuzzleEntry& entry);

private:
    using Cell = puzzletext::Cell;
    using Line = puzzletext::Line;
    using Fault = puzzletext::Fault;

    // Why a raw line is not text.
    struct RawFault {
        std::string reason;      // empty when it is text
        unsigned int column = 0; // 0 when no one byte is at fault
        bool stop = false;       // nothing after it is read
    };

    // The reading of one raw line, step by step.
    class RawLine;

    bool readRaw(std::string& text, RawFault& fault, bool& ascii);
    Line readLine();
    Line& peek(std::size_t index);
    Line take();

    // These give true when `entry` is filled, false when the lines went back
    // to be read one by one.
    bool readCells(Line line, PuzzleEntry& entry);
    bool readAlone(const Line& line, PuzzleEntry& entry);
    bool readGrid(Line first, unsigned int side, PuzzleEntry& entry);
    bool failGrid(std::vector<Line> rows, const Fault& fault, PuzzleEntry& entry);
    bool startsGrid16(const Line& line);
    void takeRestOfGrid(unsigned int side, std::vector<Line>& rows);

    std::istream& in;
    std::string fileName;
    unsigned int lineNumber = 0;
    bool ended = false;           // the stream gives no more lines
    bool afterDrawing = false;    // the last line read at the top was drawing
    unsigned int drawingLine = 0; // the line of that drawing
    std::deque<Line> ahead;       // lines read but not yet used
};

// Writes `board` as one line: ".", 1-9 and A-G. A side above 16 is written
// in the numbers form, since no single symbol names its values (so is a
// board holding a value above 16).
std::string formatLine(const Sudoku& board);
// Writes `board` as a grid: one text line per board line, blocks divided by
// "|" and lines of "-" and "+", the .sdk/.ss drawing that the reader skips.
// Above side 16 the cells are numbers separated by blanks, "." when empty.
// Every text line ends with a newline.
std::string formatGrid(const Sudoku& board);
// Writes `board` as n*n numbers separated by commas, 0 for an empty cell.
std::string formatNumbers(const Sudoku& board);

#endif
