// The registry of search strategies and the lookup by name or alias.
#include "strategyregistry.h"

#include <algorithm>
#include <cctype>

#include "blindsolver.h"
#include "forwardcheckingsolver.h"
#include "logicsolver.h"
#include "minimumremainingvaluessolver.h"
#include "propagationsolver.h"
#include "restrictionsatisfactionsolver.h"
#include "restrictionsatisfactionsolverplus.h"

namespace {

template <class S> std::unique_ptr<Solver> make() {
    return std::make_unique<S>();
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

const std::vector<StrategyInfo>& strategyRegistry() {
    static const std::vector<StrategyInfo> registry = {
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
    return registry;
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
