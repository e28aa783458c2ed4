// The registry of search strategies: names, labels, default limits and factories.
#ifndef QUADREL_STRATEGYREGISTRY_H
#define QUADREL_STRATEGYREGISTRY_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "solver.h"

// One strategy as the tools offer it.
struct StrategyInfo {
    std::string name;                                // registry name, lower case: "most-restricted"
    std::vector<std::string> aliases;                // other names a user may type: "restringida"
    std::string label;                               // the name shown to people: "Restringida"
    unsigned int defaultLimit;                       // the iteration limit its constructor sets
    std::function<std::unique_ptr<Solver>()> create; // a new solver of this strategy
};

// Every strategy, in the order the tools list them: the built-in ones, then
// those registered later in the order they came. An entry never moves, so
// pointers to entries stay valid while strategies are added.
const std::vector<StrategyInfo>& strategyRegistry();

// Adds a strategy after the others. Returns an empty text when it was
// added, else why not: its name or one of its aliases is a registered name
// or alias already (in any case), or the registry is full. Add strategies
// before any search starts; lookups are not guarded against a registration
// running at the same time.
// `plugin` names the plugin file it comes from.
std::string registerStrategy(StrategyInfo info, const std::string& plugin = std::string());

// The plugin file a registered strategy came from; empty for a built-in one.
std::string strategyPlugin(const StrategyInfo& info);

// The strategy called `name` (a registry name or an alias, in any case), or
// nullptr when there is none.
const StrategyInfo* findStrategy(const std::string& name);

#endif
