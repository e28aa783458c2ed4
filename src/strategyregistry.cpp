// The registry of search strategies and the lookup by name or alias.
#include "strategyregistry.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "blindsolver.h"
#include "forwardcheckingsolver.h"
#include "logicsolver.h"
#include "minimumremainingvaluessolver.h"
#include "propagationsolver.h"
#include "restrictionsatisfactionsolver.h"
#include "restrictionsatisfactionsolverplus.h"

namespace {

// Holds the process-wide list of search strategies, seeded with the built-in ones and extended by
// registerStrategy. A lookup lowers the wanted name and walks the list, so stored names and
// aliases have to be lower case. The list gets its full capacity once, which keeps the pointers
// handed out by findStrategy valid while strategies are added. registerStrategy tests names and
// room before it writes to the list or to the map of plugin files, so a refusal leaves both as
// they were.
template <class S> std::unique_ptr<Solver> make() {
    return std::make_unique<S>();
}

std::string lower(std::string text) {
    // std::tolower is undefined for negative values, so each char passes through unsigned char
    // first.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Room for every strategy the registry will hold, reserved at once so that
// adding one never moves the others.
constexpr std::size_t kCapacity = 256;

// These entries enter the store without passing through lower(), so their names and aliases must
// be written in lower case here or findStrategy cannot match them.
std::vector<StrategyInfo> builtIn() {
    return {
        {"blind", {"cega"}, "Cega", 100000, &make<BlindSolver>},
        {"constraint", {"restricao"}, "Restricao", 600, &make<RestrictionSatisfactionSolver>},
        {"most-restricted",
         {"restringida"},
         "Restringida",
         1000,
         &make<RestrictionSatisfactionSolverPlus>},
        {"mrv", {"minimum-remaining-values"}, "MRV", 100000, &make<MinimumRemainingValuesSolver>},
        {"forward-checking",
         {"verificacao-adiante"},
         "Verificação adiante",
         100000,
         &make<ForwardCheckingSolver>},
        {"propagation", {"propagacao"}, "Propagação", 100000, &make<PropagationSolver>},
        {"logic", {"logica"}, "Lógica", 100000, &make<LogicSolver>},
    };
}

std::vector<StrategyInfo>& registryStore() {
    // Built once, on the first call. Returning the vector hands over its buffer, so the reserved
    // capacity survives.
    static std::vector<StrategyInfo> store = [] {
        std::vector<StrategyInfo> strategies;
        strategies.reserve(kCapacity);
        for (StrategyInfo& info : builtIn()) {
            strategies.push_back(std::move(info));
        }
        return strategies;
    }();
    return store;
}

// Registry name -> plugin file, for the strategies of plugins.
std::map<std::string, std::string>& pluginFiles() {
    static std::map<std::string, std::string> files;
    return files;
}

std::mutex& registrationMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

const std::vector<StrategyInfo>& strategyRegistry() {
    return registryStore();
}

std::string registerStrategy(StrategyInfo info, const std::string& plugin) {
    // findStrategy and strategyPlugin take no lock, which lets them be called below while this
    // non-recursive mutex is held.
    const std::lock_guard<std::mutex> lock(registrationMutex());
    std::vector<StrategyInfo>& store = registryStore();
    // Lookups lower the name they are given, so the registry keeps lower case.
    info.name = lower(info.name);
    for (std::string& alias : info.aliases) {
        alias = lower(alias);
    }
    std::vector<std::string> names{info.name};
    names.insert(names.end(), info.aliases.begin(), info.aliases.end());
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (const StrategyInfo* taken = findStrategy(names[k])) {
            const std::string file = strategyPlugin(*taken);
            const std::string owner =
                file.empty() ? "a built-in strategy" : "a strategy of " + file;
            return "the name '" + names[k] + "' is taken by " + owner + " ('" + taken->name + "')";
        }
        // Catches a repeat within the entry itself: the name "abc" with the alias "ABC" gives
        // "abc" twice after lowering, found at k = 1, m = 0.
        for (std::size_t m = 0; m < k; ++m) {
            if (names[m] == names[k]) {
                return "the name '" + names[k] + "' is given twice";
            }
        }
    }
    // A push_back at full capacity would move the entries and leave earlier findStrategy pointers
    // dangling.
    if (store.size() == store.capacity()) {
        return "the registry is full (" + std::to_string(kCapacity) + " strategies)";
    }
    // Has to come before the push_back, which moves info.name away. Built-in strategies have no
    // entry here, and strategyPlugin answers with an empty string for them.
    if (!plugin.empty()) {
        pluginFiles()[info.name] = plugin;
    }
    store.push_back(std::move(info));
    return std::string();
}

std::string strategyPlugin(const StrategyInfo& info) {
    const auto found = pluginFiles().find(info.name);
    return found == pluginFiles().end() ? std::string() : found->second;
}

const StrategyInfo* findStrategy(const std::string& name) {
    const std::string wanted = lower(name);
    for (const StrategyInfo& info : strategyRegistry()) {
        if (info.name == wanted ||
            std::find(info.aliases.begin(), info.aliases.end(), wanted) != info.aliases.end()) {
            return &info;
        }
    }
    return nullptr;
}
