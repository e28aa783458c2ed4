// Columns of text aligned for a terminal.
#include "texttable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace {

bool needsEscape(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

// A cell made printable, rewritten only when it has something to escape.
void escapeInPlace(std::string& cell) {
    if (needsEscape(cell)) {
        cell = printable(cell);
    }
}

// Blanks copied from a block rather than one at a time.
void appendSpaces(std::string& out, std::size_t count) {
    static const std::string blanks(64, ' ');
    while (count > 0) {
        const std::size_t part = count < blanks.size() ? count : blanks.size();
        out.append(blanks.data(), part);
        count -= part;
    }
}

} // namespace

std::string printable(const std::string& text) {
    std::string result;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            result += "\\n";
        } else if (c == '\r') {
            result += "\\r";
        } else if (c == '\t') {
            result += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            result += escape;
        } else {
            result += c;
        }
    }
    return result;
}

std::size_t displayWidth(const std::string& text) {
    // Count every byte but UTF-8 continuation bytes.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void TextTable::addColumn(std::string title, Align align) {
    titles.push_back(std::move(title));
    aligns.push_back(align);
}

void TextTable::addRow(std::vector<std::string> cells) {
    cells.resize(titles.size());
    for (std::string& cell : cells) {
        escapeInPlace(cell);
    }
    rows.push_back(std::move(cells));
}

std::vector<std::size_t> TextTable::measure() const {
    std::vector<std::size_t> widths;
    for (const std::string& title : titles) {
        widths.push_back(displayWidth(title));
    }
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], displayWidth(row[c]));
        }
    }
    return widths;
}

void TextTable::appendLine(std::string& text, const std::vector<std::string>& cells,
                           const std::vector<std::size_t>& widths) const {
    // The line's length first, so that it is made in place with one resize
    // and plain copies.
    std::size_t length = 0;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const std::size_t width = displayWidth(cells[c]);
        length += (c > 0 ? 2 : 0) + cells[c].size() + (widths[c] > width ? widths[c] - width : 0);
    }
    const std::size_t start = text.size();
    text.resize(start + length);
    char* at = &text[start];
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const std::size_t width = displayWidth(cells[c]);
        const std::size_t padding = widths[c] > width ? widths[c] - width : 0;
        if (c > 0) {
            at[0] = ' ';
            at[1] = ' ';
            at += 2;
        }
        if (aligns[c] == Align::Right) {
            std::memset(at, ' ', padding);
            at += padding;
        }
        std::memcpy(at, cells[c].data(), cells[c].size());
        at += cells[c].size();
        if (aligns[c] == Align::Left) {
            std::memset(at, ' ', padding);
            at += padding;
        }
    }
    endLine(text, start);
}

void TextTable::write(std::ostream& out) const {
    const std::vector<std::size_t> widths = measure();
    // The whole table made first, then written at once.
    std::string text;
    appendLine(text, titles, widths);
    std::vector<std::string> rule;
    for (std::size_t width : widths) {
        rule.emplace_back(width, '-');
    }
    appendLine(text, rule, widths);
    for (const std::vector<std::string>& row : rows) {
        appendLine(text, row, widths);
    }
    out << text;
}

void TextTable::writeStart(std::ostream& out) {
    write(out);
    fixed = measure();
    rows.clear();
}

void TextTable::writeRow(std::ostream& out, std::vector<std::string> cells) const {
    cells.resize(titles.size());
    for (std::string& cell : cells) {
        escapeInPlace(cell);
    }
    std::string line;
    appendLine(line, cells, fixed);
    out << line;
}

void TextTable::appendCell(std::string& out, std::size_t column, const std::string& cell) const {
    // One pass tells both whether the cell needs escapes and its width.
    std::size_t width = 0;
    for (char c : cell) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            appendCell(out, column, printable(cell));
            return;
        }
        width += (byte & 0xC0) != 0x80 ? 1 : 0;
    }
    appendPadded(out, column, cell, width, fixed[column]);
}

void TextTable::appendPadded(std::string& out, std::size_t column, const std::string& cell,
                             std::size_t width, std::size_t target) const {
    const std::size_t padding = target > width ? target - width : 0;
    if (column > 0) {
        appendSpaces(out, 2);
    }
    if (aligns[column] == Align::Right) {
        appendSpaces(out, padding);
        out.append(cell);
    } else {
        out.append(cell);
        appendSpaces(out, padding);
    }
}

void TextTable::endLine(std::string& out, std::size_t lineStart) {
    // Trailing blanks of the line go, as writeLine drops them.
    std::size_t end = out.size();
    while (end > lineStart && out[end - 1] == ' ') {
        --end;
    }
    out.resize(end);
    out += '\n';
}

void TextTable::appendJoined(std::string& out, const std::string& joined,
                             const std::size_t* ends) const {
    // The line's length first, from each cell's width, so that the line is
    // made in place with one resize and plain copies.
    constexpr std::size_t kMostColumns = 32;
    const std::size_t columns = titles.size();
    std::size_t paddings[kMostColumns];
    std::size_t length = 0;
    std::size_t from = 0;
    for (std::size_t c = 0; c < columns && c < kMostColumns; ++c) {
        std::size_t continuations = 0;
        bool control = false;
        for (std::size_t k = from; k < ends[c]; ++k) {
            const auto byte = static_cast<unsigned char>(joined[k]);
            control = control || byte < 0x20 || byte == 0x7f;
            continuations += (byte & 0xC0) == 0x80 ? 1 : 0;
        }
        if (control) {
            // Escapes change the cell: the general way, cell by cell.
            const std::size_t start = out.size();
            std::size_t begin = 0;
            for (std::size_t d = 0; d < columns; ++d) {
                appendCell(out, d, joined.substr(begin, ends[d] - begin));
                begin = ends[d];
            }
            endLine(out, start);
            return;
        }
        const std::size_t bytes = ends[c] - from;
        const std::size_t width = bytes - continuations;
        paddings[c] = fixed[c] > width ? fixed[c] - width : 0;
        length += (c > 0 ? 2 : 0) + bytes + paddings[c];
        from = ends[c];
    }
    const std::size_t start = out.size();
    out.resize(start + length);
    char* at = &out[start];
    from = 0;
    for (std::size_t c = 0; c < columns && c < kMostColumns; ++c) {
        const std::size_t bytes = ends[c] - from;
        if (c > 0) {
            at[0] = ' ';
            at[1] = ' ';
            at += 2;
        }
        if (aligns[c] == Align::Right) {
            std::memset(at, ' ', paddings[c]);
            at += paddings[c];
        }
        std::memcpy(at, joined.data() + from, bytes);
        at += bytes;
        if (aligns[c] == Align::Left) {
            std::memset(at, ' ', paddings[c]);
            at += paddings[c];
        }
        from = ends[c];
    }
    endLine(out, start);
}
