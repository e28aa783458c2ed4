// Strategy plugins for the tools: the search path first, then the files named.
#include "pluginloading.h"

#include <algorithm>

#include "strategyplugin.h"

PluginLoading loadPlugins(const char* searchPath, const std::vector<std::string>& files) {
    std::vector<std::string> all;
    if (searchPath != nullptr) {
        all = strategyPluginFiles(searchPath);
    }
    all.insert(all.end(), files.begin(), files.end());
    PluginLoading result;
    for (const std::string& file : all) {
        const StrategyPluginLoad load = loadStrategyPlugin(file);
        if (!load.loaded) {
            result.messages.push_back(load.message);
            continue;
        }
        for (const std::string& name : load.strategies) {
            // A file loaded twice names its strategies again: keep them once.
            if (std::find(result.strategies.begin(), result.strategies.end(), name) ==
                result.strategies.end()) {
                result.strategies.push_back(name);
            }
        }
    }
    return result;
}
