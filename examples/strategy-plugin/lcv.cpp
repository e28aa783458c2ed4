// A strategy plugin: minimum remaining values with least-constraining-value order ("lcv").
#include <quadrel/boardunits.h>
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
        const unsigned n = game->getDimension();
        // The engine's geometry of the side: each cell's line, column and block, and its peers.
        const BoardUnits& units = BoardUnits::of(n);
        const auto value = [game, n](unsigned cell) {
            return (*game)(int(cell / n), int(cell % n));
        };
        // used[unit * (n + 1) + v]: v is in that unit.
        std::vector<char> used(units.unitCount() * (n + 1), 0);
        for (unsigned cell = 0; cell < n * n; ++cell) {
            const unsigned v = value(cell);
            for (unsigned k = 0; k < 3 && v >= 1 && v <= n; ++k) {
                used[units.unitsOf(cell)[k] * (n + 1) + v] = 1;
            }
        }
        const auto fits = [&](unsigned cell, unsigned v) {
            const unsigned* unit = units.unitsOf(cell);
            return value(cell) == 0 && !used[unit[0] * (n + 1) + v] &&
                   !used[unit[1] * (n + 1) + v] && !used[unit[2] * (n + 1) + v];
        };
        std::unique_ptr<Tree> children(new Tree);
        unsigned fewest = n + 1, chosen = 0;
        for (unsigned cell = 0; cell < n * n; ++cell) {
            unsigned count = 0;
            for (unsigned v = 1; v <= n; ++v) {
                count += fits(cell, v);
            }
            if (value(cell) == 0 && count < fewest) {
                fewest = count, chosen = cell;
            }
        }
        if (fewest > n) {
            return children.release(); // no empty cell
        }
        std::vector<std::pair<unsigned, unsigned>> order; // (peers that could take it, value)
        for (unsigned v = 1; v <= n; ++v) {
            if (!fits(chosen, v)) {
                continue;
            }
            unsigned peers = 0;
            for (unsigned k = 0; k < units.peerCount(chosen); ++k) {
                peers += fits(units.peersOf(chosen)[k], v);
            }
            order.emplace_back(peers, v);
        }
        std::sort(order.begin(), order.end());
        // The child inserted last is explored first.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            std::unique_ptr<Sudoku> child(new Sudoku(*game));
            (*child)(int(chosen / n), int(chosen % n)) = it->second;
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
