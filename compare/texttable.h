// Columns of text aligned for a terminal.
#ifndef QUADREL_COMPARE_TEXTTABLE_H
#define QUADREL_COMPARE_TEXTTABLE_H

#include <iosfwd>
#include <string>
#include <vector>

// A table of text cells: a header line, a rule of dashes, then the rows.
// Columns are two spaces apart, as wide as their widest cell (in characters,
// UTF-8 aware); text columns are padded on the right, number columns on the
// left. Trailing blanks are never written, and control characters are
// written as C escapes ("\n", "\x1b"), so that a cell never breaks its line.
class TextTable {
public:
    enum class Align { Left, Right };

    void addColumn(std::string title, Align align);
    // One cell per column; missing cells are blank.
    void addRow(std::vector<std::string> cells);
    void write(std::ostream& out) const;

    // For a table written as its rows come: fixes the column widths from
    // the titles and the rows added so far, writes the head and those rows
    // and forgets them.
    void writeStart(std::ostream& out);
    // One more row at the fixed widths; a wider cell pushes the rest of its
    // line to the right.
    void writeRow(std::ostream& out, std::vector<std::string> cells) const;
    // The same appended to `out` cell by cell, with nothing allocated once
    // `out` has room: the cells of columns 0, 1, ... in turn, then endLine
    // with the size `out` had before the first of them.
    void appendCell(std::string& out, std::size_t column, const std::string& cell) const;
    static void endLine(std::string& out, std::size_t lineStart);
    // One whole line at the fixed widths appended to `out`: the cells are
    // `joined`, cell c ending at ends[c], one per column, at most 32 columns.
    void appendJoined(std::string& out, const std::string& joined, const std::size_t* ends) const;

private:
    std::vector<std::size_t> measure() const;
    // A cell of `width` characters padded to `target` in its column.
    void appendPadded(std::string& out, std::size_t column, const std::string& cell,
                      std::size_t width, std::size_t target) const;
    void appendLine(std::string& text, const std::vector<std::string>& cells,
                    const std::vector<std::size_t>& widths) const;

    std::vector<std::string> titles;
    std::vector<Align> aligns;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::size_t> fixed; // the widths fixed by writeStart
};

// `text` with its control characters as C escapes.
std::string printable(const std::string& text);

// The number of characters of a UTF-8 text (its code points).
std::size_t displayWidth(const std::string& text);

#endif
