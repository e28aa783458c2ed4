// A strategy plugin: minimum remaining values with least-constraining-value order ("lcv").
#include <quadrel/strategyplugin.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Fills the empty cell with the fewest candidates (the first in reading order among equals)
// and tries its candidates least constraining first: the value that the fewest empty cells
// of its line, column and block could also take. Equals go in ascending order.
class LeastConstrainingValueSolver : public Solver {
protected:
    Tree* expandNode(Sudoku* game) override {
        const unsigned n = game->getDimension(), c = game->getCellSize(), across = (n + c - 1) / c;
        const auto value = [game](unsigned i, unsigned j) { return (*game)(int(i), int(j)); };
        const auto block = [=](unsigned i, unsigned j) { return 2 * n + i / c * across + j / c; };
        // used[unit * (n + 1) + v]: v is in that unit (lines, then columns, then blocks).
        std::vector<char> used((2 * n + across * across) * (n + 1), 0);
        for (unsigned cell = 0; cell < n * n; ++cell) {
            const unsigned i = cell / n, j = cell % n, v = value(i, j);
            if (v >= 1 && v <= n) {
                used[i * (n + 1) + v] = used[(n + j) * (n + 1) + v] = 1;
                used[block(i, j) * (n + 1) + v] = 1;
            }
        }
        const auto fits = [&](unsigned i, unsigned j, unsigned v) {
            return value(i, j) == 0 && !used[i * (n + 1) + v] && !used[(n + j) * (n + 1) + v] &&
                   !used[block(i, j) * (n + 1) + v];
        };
        std::unique_ptr<Tree> children(new Tree);
        unsigned fewest = n + 1, line = 0, column = 0;
        for (unsigned cell = 0; cell < n * n; ++cell) {
            unsigned count = 0;
            for (unsigned v = 1; v <= n; ++v) {
                count += fits(cell / n, cell % n, v);
            }
            if (value(cell / n, cell % n) == 0 && count < fewest) {
                fewest = count, line = cell / n, column = cell % n;
            }
        }
        if (fewest > n) {
            return children.release(); // no empty cell
        }
        std::vector<std::pair<unsigned, unsigned>> order; // (peers that could take it, value)
        for (unsigned v = 1; v <= n; ++v) {
            if (!fits(line, column, v)) {
                continue;
            }
            unsigned peers = 0;
            for (unsigned i = 0; i < n; ++i) {
                for (unsigned j = 0; j < n; ++j) {
                    const bool sameBlock = i / c == line / c && j / c == column / c;
                    if ((i == line || j == column || sameBlock) && !(i == line && j == column)) {
                        peers += fits(i, j, v);
                    }
                }
            }
            order.emplace_back(peers, v);
        }
        std::sort(order.begin(), order.end());
        // The child inserted last is explored first.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            std::unique_ptr<Sudoku> child(new Sudoku(*game));
            (*child)(int(line), int(column)) = it->second;
            children->insert(child.get());
            child.release();
        }
        return children.release();
    }
};

Solver* makeLcv() {
    return new LeastConstrainingValueSolver;
}

const char* const aliases[] = {"least-constraining-value", nullptr};
const QuadrelStrategyEntry strategies[] = {{"lcv", "MRV + LCV", aliases, 100000, &makeLcv}};
const QuadrelPluginTable table = {QUADREL_PLUGIN_INTERFACE_VERSION, 1, strategies};

} // namespace

QUADREL_PLUGIN_EXPORT const QuadrelPluginTable* quadrel_strategy_plugin() {
    return &table;
}
