// Columns of text aligned for a terminal.
#include "texttable.h"

#include <algorithm>
#include <cstdio>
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

void TextTable::writeLine(std::ostream& out, const std::vector<std::string>& cells,
                          const std::vector<std::size_t>& widths) const {
    std::string line;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const std::size_t width = displayWidth(cells[c]);
        const std::size_t padding = widths[c] > width ? widths[c] - width : 0;
        if (c > 0) {
            line += "  ";
        }
        if (aligns[c] == Align::Right) {
            line.append(padding, ' ');
            line += cells[c];
        } else {
            line += cells[c];
            line.append(padding, ' ');
        }
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
}

void TextTable::write(std::ostream& out) const {
    const std::vector<std::size_t> widths = measure();
    writeLine(out, titles, widths);
    std::vector<std::string> rule;
    for (std::size_t width : widths) {
        rule.emplace_back(width, '-');
    }
    writeLine(out, rule, widths);
    for (const std::vector<std::string>& row : rows) {
        writeLine(out, row, widths);
    }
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
    writeLine(out, cells, fixed);
}
