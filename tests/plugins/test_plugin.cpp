// Plugins for the loader's tests, one per fault, chosen by PLUGIN_KIND when built.
#include <stdexcept>

#include <quadrel/blindsolver.h>
#include <quadrel/strategyplugin.h>

namespace {

// The blind search that gives up with an exception in its third expansion.
class GivingUpSolver : public BlindSolver {
protected:
    Tree* expandNode(Sudoku* game) override {
        if (++expansions == 3) {
            throw std::runtime_error("gave up in the third expansion");
        }
        return BlindSolver::expandNode(game);
    }

private:
    int expansions = 0;
};

// Answers every board of side 4 with one fixed grid, whatever its givens.
class CheatingSolver : public BlindSolver {
protected:
    Tree* expandNode(Sudoku* game) override {
        if (game->getDimension() != 4) {
            return BlindSolver::expandNode(game);
        }
        Tree* children = new Tree;
        Sudoku* grid = new Sudoku(4);
        const unsigned int cells[] = {1, 2, 3, 4, 3, 4, 1, 2, 2, 1, 4, 3, 4, 3, 2, 1};
        for (int k = 0; k < 16; ++k) {
            (*grid)(k / 4, k % 4) = cells[k];
        }
        children->insert(grid);
        return children;
    }
};

[[maybe_unused]] Solver* makeCheating() {
    return new CheatingSolver;
}

[[maybe_unused]] Solver* makeBlind() {
    return new BlindSolver;
}

[[maybe_unused]] Solver* makeGivingUp() {
    return new GivingUpSolver;
}

[[maybe_unused]] Solver* throwing() {
    throw std::runtime_error("no solver today");
}

[[maybe_unused]] Solver* none() {
    return nullptr;
}

[[maybe_unused]] const char* const testAliases[] = {"test-cega", nullptr};

#if PLUGIN_KIND == 1 // good: two strategies
const QuadrelStrategyEntry entries[] = {
    {"test-blind", "Test blind", testAliases, 100000, &makeBlind},
    {"test-giving-up", "Test giving up", nullptr, 100000, &makeGivingUp},
    {"test-cheating", "Test cheating", nullptr, 100000, &makeCheating},
};
const unsigned int version = QUADREL_PLUGIN_INTERFACE_VERSION;
#elif PLUGIN_KIND == 2 // another interface version
const QuadrelStrategyEntry entries[] = {{"wrong-version", "Wrong", nullptr, 100, &makeBlind}};
const unsigned int version = QUADREL_PLUGIN_INTERFACE_VERSION + 98;
#elif PLUGIN_KIND == 3 // a factory that throws
const QuadrelStrategyEntry entries[] = {
    {"fine-first", "Fine", nullptr, 100, &makeBlind},
    {"throwing", "Throwing", nullptr, 100, &throwing},
};
const unsigned int version = QUADREL_PLUGIN_INTERFACE_VERSION;
#elif PLUGIN_KIND == 4 // a name of the built-in strategies
const QuadrelStrategyEntry entries[] = {
    {"own-name", "Own", nullptr, 100, &makeBlind},
    {"mrv", "Clash", nullptr, 100, &makeBlind},
};
const unsigned int version = QUADREL_PLUGIN_INTERFACE_VERSION;
#elif PLUGIN_KIND == 5 // an alias of the built-in strategies
const char* const builtInAlias[] = {"fine-alias", "Restringida", nullptr};
const QuadrelStrategyEntry entries[] = {{"aliased", "Aliased", builtInAlias, 100, &makeBlind}};
const unsigned int version = QUADREL_PLUGIN_INTERFACE_VERSION;
#elif PLUGIN_KIND == 6 // a factory that returns no solver
const QuadrelStrategyEntry entries[] = {{"empty-handed", "Empty", nullptr, 100, &none}};
const unsigned int version = QUADREL_PLUGIN_INTERFACE_VERSION;
#elif PLUGIN_KIND == 7 // a name outside the rules
const QuadrelStrategyEntry entries[] = {{"Bad Name", "Bad", nullptr, 100, &makeBlind}};
const unsigned int version = QUADREL_PLUGIN_INTERFACE_VERSION;
#elif PLUGIN_KIND == 8 // one name twice in the table
const QuadrelStrategyEntry entries[] = {
    {"twice", "Twice", nullptr, 100, &makeBlind},
    {"twice", "Twice again", nullptr, 100, &makeBlind},
};
const unsigned int version = QUADREL_PLUGIN_INTERFACE_VERSION;
#endif

} // namespace

#if PLUGIN_KIND != 0
QUADREL_PLUGIN_EXPORT const QuadrelPluginTable* quadrel_strategy_plugin() {
    static const QuadrelPluginTable table = {version, sizeof entries / sizeof entries[0], entries};
    return &table;
}
#else
// No entry function: a library that is no strategy plugin.
extern "C" __attribute__((visibility("default"))) int quadrel_something_else() {
    return 0;
}
#endif
