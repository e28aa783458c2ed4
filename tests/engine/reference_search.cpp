#include "reference_search.h"

#include <algorithm>
#include <map>
#include <utility>

const char* endStatus(End end) {
    switch (end) {
    case End::Solution:
        return "Solucao encontrada!";
    case End::EmptyStack:
        return "FALHA, nada na pilha.";
    case End::Limit:
        return "Atingiu o numero maximo de iteracoes";
    }
    return "?";
}

namespace reference {

namespace {

// Cells as flat indices line * n + column.
using Cells = std::vector<unsigned int>;
using Flat = std::vector<unsigned int>;

// The units of one side, built once: lines, columns and blocks (clipped at
// the edge), plus the blocks in their order, top line first.
struct Layout {
    unsigned int n = 0;
    unsigned int c = 0;
    std::vector<Cells> lines;
    std::vector<Cells> columns;
    std::vector<Cells> blocks;
    std::vector<unsigned int> blockOf; // cell -> index into blocks
};

const Layout& layoutFor(unsigned int n) {
    static std::map<unsigned int, Layout> layouts;
    Layout& layout = layouts[n];
    if (layout.n == n && !layout.lines.empty()) {
        return layout;
    }
    layout.n = n;
    layout.c = blockSide(n);
    layout.lines.assign(n, Cells());
    layout.columns.assign(n, Cells());
    layout.blockOf.assign(n * n, 0);
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            layout.lines[i].push_back(i * n + j);
            layout.columns[j].push_back(i * n + j);
        }
    }
    for (unsigned int top = 0; top < n; top += layout.c) {
        for (unsigned int left = 0; left < n; left += layout.c) {
            Cells block;
            for (unsigned int i = top; i < top + layout.c && i < n; ++i) {
                for (unsigned int j = left; j < left + layout.c && j < n; ++j) {
                    block.push_back(i * n + j);
                    layout.blockOf[i * n + j] = static_cast<unsigned int>(layout.blocks.size());
                }
            }
            layout.blocks.push_back(block);
        }
    }
    return layout;
}

bool repeats(const Flat& board, const Cells& cells) {
    std::vector<bool> seen;
    for (unsigned int cell : cells) {
        const unsigned int v = board[cell];
        if (v == 0) {
            continue;
        }
        if (v >= seen.size()) {
            seen.resize(v + 1, false);
        }
        if (seen[v]) {
            return true;
        }
        seen[v] = true;
    }
    return false;
}

bool hasEmpty(const Flat& board, const Cells& cells) {
    return std::any_of(cells.begin(), cells.end(), [&](unsigned int k) { return board[k] == 0; });
}

bool completeFlat(const Layout& layout, const Flat& board) {
    if (std::find(board.begin(), board.end(), 0u) != board.end()) {
        return false;
    }
    for (const auto* units : {&layout.lines, &layout.columns, &layout.blocks}) {
        for (const Cells& unit : *units) {
            if (repeats(board, unit)) {
                return false;
            }
        }
    }
    return true;
}

bool consistentFlat(const Layout& layout, const Flat& board, unsigned int cell) {
    return !repeats(board, layout.lines[cell / layout.n]) &&
           !repeats(board, layout.columns[cell % layout.n]) &&
           !repeats(board, layout.blocks[layout.blockOf[cell]]);
}

// Among the blocks with an empty cell, the most filled (a tie goes to the
// earlier block); its first empty cell.
bool mostRestrictedCell(const Layout& layout, const Flat& board, unsigned int* found) {
    const Cells* best = nullptr;
    std::size_t bestFilled = 0;
    for (const Cells& block : layout.blocks) {
        if (!hasEmpty(board, block)) {
            continue;
        }
        const std::size_t filled = static_cast<std::size_t>(std::count_if(
            block.begin(), block.end(), [&](unsigned int k) { return board[k] != 0; }));
        if (best == nullptr || filled > bestFilled) {
            best = &block;
            bestFilled = filled;
        }
    }
    if (best == nullptr) {
        return false;
    }
    *found =
        *std::find_if(best->begin(), best->end(), [&](unsigned int k) { return board[k] == 0; });
    return true;
}

// Numbers 1..n, the most frequent on the board first, ties ascending.
std::vector<unsigned int> valueOrder(unsigned int n, const Flat& board) {
    std::vector<std::pair<unsigned int, unsigned int>> tally; // (count, number)
    for (unsigned int v = 1; v <= n; ++v) {
        tally.emplace_back(static_cast<unsigned int>(std::count(board.begin(), board.end(), v)), v);
    }
    std::sort(tally.begin(), tally.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<unsigned int> order;
    for (const auto& entry : tally) {
        order.push_back(entry.second);
    }
    return order;
}

std::vector<Flat> childrenFlat(const Layout& layout, const Flat& board, Strategy strategy) {
    unsigned int cell = 0;
    std::vector<unsigned int> order;
    if (strategy == Strategy::MostRestricted) {
        if (!mostRestrictedCell(layout, board, &cell)) {
            return {};
        }
        order = valueOrder(layout.n, board);
    } else {
        const auto empty = std::find(board.begin(), board.end(), 0u);
        if (empty == board.end()) {
            return {};
        }
        cell = static_cast<unsigned int>(empty - board.begin());
        for (unsigned int v = 1; v <= layout.n; ++v) {
            order.push_back(v);
        }
    }
    std::vector<Flat> result;
    for (unsigned int v : order) {
        Flat child = board;
        child[cell] = v;
        if (strategy == Strategy::Blind || consistentFlat(layout, child, cell)) {
            result.push_back(std::move(child));
        }
    }
    return result;
}

Flat flatten(const Grid& grid) {
    Flat flat;
    for (const auto& row : grid) {
        flat.insert(flat.end(), row.begin(), row.end());
    }
    return flat;
}

Grid unflatten(unsigned int n, const Flat& flat) {
    Grid grid = emptyGrid(n);
    for (unsigned int k = 0; k < flat.size(); ++k) {
        grid[k / n][k % n] = flat[k];
    }
    return grid;
}

} // namespace

unsigned int blockSide(unsigned int n) {
    unsigned int c = 0;
    while ((c + 1) * (c + 1) <= n) {
        ++c;
    }
    return c;
}

bool complete(const Grid& grid) {
    return completeFlat(layoutFor(static_cast<unsigned int>(grid.size())), flatten(grid));
}

bool consistentAt(const Grid& grid, unsigned int i, unsigned int j) {
    const unsigned int n = static_cast<unsigned int>(grid.size());
    return consistentFlat(layoutFor(n), flatten(grid), i * n + j);
}

std::vector<Grid> children(const Grid& grid, Strategy strategy) {
    const unsigned int n = static_cast<unsigned int>(grid.size());
    std::vector<Grid> result;
    for (const Flat& child : childrenFlat(layoutFor(n), flatten(grid), strategy)) {
        result.push_back(unflatten(n, child));
    }
    return result;
}

Outcome search(const Grid& start, Strategy strategy, unsigned int limit) {
    const unsigned int n = static_cast<unsigned int>(start.size());
    const Layout& layout = layoutFor(n);
    std::vector<Flat> stack{flatten(start)};
    Flat node;
    Outcome outcome{End::Limit, 0, 0, 0.0, Grid()};
    while (true) {
        if (stack.empty()) {
            outcome.end = End::EmptyStack;
            break;
        }
        node = std::move(stack.back());
        stack.pop_back();
        if (completeFlat(layout, node)) {
            outcome.end = End::Solution;
            break;
        }
        for (Flat& child : childrenFlat(layout, node, strategy)) {
            stack.push_back(std::move(child));
        }
        outcome.peak = std::max(outcome.peak, static_cast<unsigned int>(stack.size()));
        // The count is compared before it is incremented.
        const bool stop = outcome.iterations > limit;
        ++outcome.iterations;
        if (stop) {
            break;
        }
    }
    outcome.board = unflatten(n, node);
    if (outcome.peak > 0) {
        outcome.memory = 16.0 * outcome.peak;
        if (strategy == Strategy::MostRestricted) {
            outcome.memory += 8.0 * (n + 1);
        }
    }
    return outcome;
}

} // namespace reference
