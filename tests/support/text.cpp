// Small helpers of the tests over boards and text.
#include "text.h"

#include <algorithm>
#include <sstream>

namespace support {

std::vector<unsigned int> valuesOf(const Sudoku& board) {
    std::vector<unsigned int> values;
    const unsigned int n = board.getDimension();
    values.reserve(static_cast<std::size_t>(n) * n);
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            values.push_back(board.getTable().at(static_cast<int>(i), static_cast<int>(j)));
        }
    }
    return values;
}

unsigned int givens(const Sudoku& board) {
    const std::vector<unsigned int> values = valuesOf(board);
    return static_cast<unsigned int>(
        std::count_if(values.begin(), values.end(), [](unsigned int v) { return v != 0; }));
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace support
