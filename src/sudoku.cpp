#include "sudoku.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "helper.h"

namespace {

struct Given {
    int line;
    int column;
    unsigned int value;
};

const Given kNineByNine[] = {
    {0, 1, 9}, {0, 3, 8}, {0, 4, 1}, {0, 7, 4}, {1, 0, 8}, {1, 3, 4}, {1, 5, 5}, {1, 8, 6},
    {2, 1, 2}, {2, 6, 1}, {2, 7, 8}, {3, 1, 8}, {3, 5, 3}, {3, 8, 9}, {4, 4, 6}, {4, 7, 2},
    {5, 0, 3}, {5, 2, 7}, {5, 4, 5}, {5, 5, 2}, {5, 7, 1}, {6, 2, 9}, {6, 6, 4}, {6, 7, 3},
    {7, 4, 3}, {7, 7, 7}, {7, 8, 1}, {8, 0, 4}, {8, 2, 1}, {8, 6, 5},
};

const Given kFourByFour[] = {
    {0, 1, 2}, {0, 3, 4}, {1, 0, 3}, {1, 2, 1}, {2, 1, 3}, {2, 2, 2}, {2, 3, 1}, {3, 1, 1},
};

unsigned int blockSide(unsigned int dimension) {
    return static_cast<unsigned int>(std::sqrt(static_cast<double>(dimension)));
}

} // namespace

Sudoku::Sudoku(unsigned int dimension) : table(dimension), cellSize(blockSide(dimension)) {
    blank();
}

Sudoku::Sudoku(const Sudoku& game)
    : table(game.getDimension()), cellSize(blockSide(game.getDimension())) {
    const unsigned int n = table.getDimension();
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            table[i][j] = game.getTable().at(i, j);
        }
    }
}

Sudoku::~Sudoku() = default;

void Sudoku::blank() {
    const unsigned int n = table.getDimension();
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            table[i][j] = 0;
        }
    }
}

void Sudoku::generateGame() {
    blank();
    if (getDimension() == 9) {
        for (const Given& g : kNineByNine) {
            table[g.line][g.column] = g.value;
        }
    }
    if (getDimension() == 4) {
        for (const Given& g : kFourByFour) {
            table[g.line][g.column] = g.value;
        }
    }
}

bool Sudoku::check() const {
    return checkAllLines() && checkAllColumns() && checkAllCells();
}

bool Sudoku::checkAllLines() const {
    for (unsigned int i = 0; i < getDimension(); ++i) {
        if (!checkLine(i)) {
            return false;
        }
    }
    return true;
}

bool Sudoku::checkAllColumns() const {
    for (unsigned int j = 0; j < getDimension(); ++j) {
        if (!checkColumn(j)) {
            return false;
        }
    }
    return true;
}

bool Sudoku::checkAllCells() const {
    const unsigned int n = getDimension();
    for (unsigned int a = 0; a < n; a += cellSize) {
        for (unsigned int l = 0; l < n; l += cellSize) {
            if (!checkCell(a, l)) {
                return false;
            }
        }
    }
    return true;
}

bool Sudoku::checkLine(int line) const {
    const unsigned int n = getDimension();
    for (unsigned int j = 0; j < n; ++j) {
        for (unsigned int l = j + 1; l < n; ++l) {
            const unsigned int first = table.at(line, j);
            const unsigned int second = table.at(line, l);
            if (first == second || first == 0 || second == 0) {
                return false;
            }
        }
    }
    return true;
}

bool Sudoku::checkColumn(int column) const {
    const unsigned int n = getDimension();
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int l = i + 1; l < n; ++l) {
            const unsigned int first = table.at(i, column);
            const unsigned int second = table.at(l, column);
            if (first == second || first == 0 || second == 0) {
                return false;
            }
        }
    }
    return true;
}

bool Sudoku::checkCell(int line, int column) const {
    const unsigned int n = getDimension();
    const unsigned int top = static_cast<unsigned int>(line);
    const unsigned int left = static_cast<unsigned int>(column);
    // A block cut off by the edge of the board holds only the cells inside it.
    const unsigned int bottom = std::min(top + cellSize, n);
    const unsigned int right = std::min(left + cellSize, n);
    std::vector<unsigned int> cellsContent;
    for (unsigned int i = top; i < bottom; ++i) {
        for (unsigned int j = left; j < right; ++j) {
            cellsContent.push_back(table.at(i, j));
        }
    }
    if (std::find(cellsContent.begin(), cellsContent.end(), 0u) != cellsContent.end()) {
        return false;
    }
    return isDistinctVector(cellsContent);
}

bool Sudoku::checkNumbersLine(int line) const {
    const unsigned int maxColumns = getDimension();
    for (unsigned int j = 0; j < maxColumns; ++j) {
        const unsigned int value = table.at(line, j);
        if (value == 0) {
            continue;
        }
        for (unsigned int a = j + 1; a < maxColumns; ++a) {
            if (table.at(line, a) == value) {
                return false;
            }
        }
    }
    return true;
}

bool Sudoku::checkNumbersColumn(int column) const {
    const unsigned int maxLines = getDimension();
    for (unsigned int i = 0; i < maxLines; ++i) {
        const unsigned int value = table.at(i, column);
        if (value == 0) {
            continue;
        }
        for (unsigned int a = i + 1; a < maxLines; ++a) {
            if (table.at(a, column) == value) {
                return false;
            }
        }
    }
    return true;
}

bool Sudoku::checkNumbersCell(int line, int column) const {
    const unsigned int n = getDimension();
    const unsigned int lineCell = (static_cast<unsigned int>(line) / cellSize) * cellSize;
    const unsigned int columnCell = (static_cast<unsigned int>(column) / cellSize) * cellSize;
    const unsigned int bottom = std::min(lineCell + cellSize, n);
    const unsigned int right = std::min(columnCell + cellSize, n);
    std::vector<unsigned int> cellsContent;
    for (unsigned int i = lineCell; i < bottom; ++i) {
        for (unsigned int j = columnCell; j < right; ++j) {
            cellsContent.push_back(table.at(i, j));
        }
    }
    for (std::size_t i = 0; i < cellsContent.size(); ++i) {
        if (cellsContent[i] == 0) {
            continue;
        }
        for (std::size_t j = i + 1; j < cellsContent.size(); ++j) {
            if (cellsContent[i] == cellsContent[j]) {
                return false;
            }
        }
    }
    return true;
}

unsigned int Sudoku::getErrorLine() const {
    for (unsigned int i = 0; i < getDimension(); ++i) {
        if (!checkLine(i)) {
            return i;
        }
    }
    return 0;
}

unsigned int Sudoku::getErrorColumn() const {
    for (unsigned int j = 0; j < getDimension(); ++j) {
        if (!checkColumn(j)) {
            return j;
        }
    }
    return 0;
}

const unsigned int& Sudoku::getDimension() const {
    return table.getDimension();
}

const unsigned int& Sudoku::getCellSize() const {
    return cellSize;
}

const Table<unsigned int>& Sudoku::getTable() const {
    return table;
}

unsigned int Sudoku::getMaxNumberToFill() const {
    return getDimension();
}

unsigned int& Sudoku::operator()(int i, int j) {
    return table[i][j];
}

std::ostream& operator<<(std::ostream& out, Sudoku& sudoku) {
    const unsigned int n = sudoku.getDimension();
    const unsigned int cellSize = sudoku.getCellSize();
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            const unsigned int value = sudoku(i, j);
            if (value == 0) {
                out << 'x';
            } else {
                out << value;
            }
            out << "  ";
            if ((j + 1) % cellSize == 0) {
                out << '\t';
            }
        }
        out << std::endl;
        if ((i + 1) % cellSize == 0) {
            out << std::endl;
        }
    }
    return out;
}
