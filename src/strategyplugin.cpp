// Loading strategy plugins: opening the library, checking its table, registering its strategies.
#include "strategyplugin.h"

#include <dlfcn.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include "strategyregistry.h"

namespace {

constexpr std::size_t kMaxNameLength = 40;

// Why `name` cannot be a registry name, or empty when it can.
std::string nameFault(const char* name) {
    if (name == nullptr) {
        return "no name";
    }
    const std::string text(name);
    if (text.empty()) {
        return "an empty name";
    }
    if (text.size() > kMaxNameLength) {
        return "the name '" + text + "' is longer than " + std::to_string(kMaxNameLength) +
               " characters";
    }
    const bool letterFirst = text[0] >= 'a' && text[0] <= 'z';
    const bool allowed = std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
    if (!letterFirst || !allowed) {
        return "the name '" + text +
               "' is not lower-case letters, digits and '-' starting with a letter";
    }
    return std::string();
}

// Checks one entry of a table and makes its registry entry; an empty
// `fault` on success.
StrategyInfo readEntry(const QuadrelStrategyEntry& entry, std::string& fault) {
    StrategyInfo info;
    fault = nameFault(entry.name);
    if (!fault.empty()) {
        return info;
    }
    info.name = entry.name;
    const std::string where = "strategy '" + info.name + "': ";
    if (entry.label == nullptr || *entry.label == '\0') {
        fault = where + "no label";
        return info;
    }
    info.label = entry.label;
    for (const char* const* alias = entry.aliases; alias != nullptr && *alias != nullptr; ++alias) {
        const std::string aliasFault = nameFault(*alias);
        if (!aliasFault.empty()) {
            fault = where + "alias: " + aliasFault;
            return info;
        }
        info.aliases.emplace_back(*alias);
    }
    const QuadrelStrategyFactory factory = entry.create;
    if (factory == nullptr) {
        fault = where + "no factory";
        return info;
    }
    // One solver made and dropped here, so that a factory that cannot make
    // one is refused now rather than in the middle of a comparison.
    try {
        std::unique_ptr<Solver> trial(factory());
        if (!trial) {
            fault = where + "the factory returned no solver";
            return info;
        }
    } catch (...) {
        fault = where + "the factory threw: " + thrownText(std::current_exception());
        return info;
    }
    info.defaultLimit = entry.defaultLimit;
    const std::string name = info.name;
    info.create = [factory, name]() {
        std::unique_ptr<Solver> solver(factory());
        if (!solver) {
            throw std::runtime_error("the factory of the strategy '" + name +
                                     "' returned no solver");
        }
        return solver;
    };
    return info;
}

std::mutex& loadMutex() {
    static std::mutex mutex;
    return mutex;
}

// The files loaded so far with the strategies each added, so that one file
// named twice (on the command line and in a search path, say) loads once.
std::map<std::string, std::vector<std::string>>& loadedPlugins() {
    static std::map<std::string, std::vector<std::string>> plugins;
    return plugins;
}

StrategyPluginLoad refused(const std::string& path, const std::string& reason) {
    StrategyPluginLoad result;
    result.message = path + ": " + reason;
    return result;
}

} // namespace

StrategyPluginLoad loadStrategyPlugin(const std::string& path) {
    const std::lock_guard<std::mutex> lock(loadMutex());
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    const std::string key = error ? path : canonical.string();
    const auto loaded = loadedPlugins().find(key);
    if (loaded != loadedPlugins().end()) {
        StrategyPluginLoad again;
        again.loaded = true;
        again.strategies = loaded->second;
        return again;
    }
    if (!std::filesystem::is_regular_file(path, error)) {
        return refused(path, std::filesystem::exists(path, error) ? "not a file" : "no such file");
    }
    // dlopen takes a name without a slash as a library to search for; a
    // path given here is always a file.
    const std::string openPath = path.find('/') == std::string::npos ? "./" + path : path;
    dlerror();
    void* handle = dlopen(openPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        return refused(path, std::string("cannot be opened as a shared library: ") +
                                 (why != nullptr ? why : "unknown reason"));
    }
    // A refused plugin is closed again; a loaded one stays open for the
    // life of the program, since its solvers' code lives in it.
    std::unique_ptr<void, int (*)(void*)> library(handle, &dlclose);
    void* symbol = dlsym(handle, QUADREL_PLUGIN_ENTRY_NAME);
    if (symbol == nullptr) {
        return refused(path,
                       "no function " QUADREL_PLUGIN_ENTRY_NAME " (not a Quadrel strategy plugin)");
    }
    const QuadrelPluginEntry entry = reinterpret_cast<QuadrelPluginEntry>(symbol);
    const QuadrelPluginTable* table = nullptr;
    try {
        table = entry();
    } catch (...) {
        return refused(path,
                       QUADREL_PLUGIN_ENTRY_NAME " threw: " + thrownText(std::current_exception()));
    }
    if (table == nullptr) {
        return refused(path, QUADREL_PLUGIN_ENTRY_NAME " returned no table");
    }
    if (table->interfaceVersion != QUADREL_PLUGIN_INTERFACE_VERSION) {
        return refused(path, "plugin interface version " + std::to_string(table->interfaceVersion) +
                                 ", but this program loads version " +
                                 std::to_string(QUADREL_PLUGIN_INTERFACE_VERSION) +
                                 " (rebuild the plugin against this Quadrel)");
    }
    if (table->strategyCount == 0 || table->strategies == nullptr) {
        return refused(path, "the table holds no strategy");
    }

    std::vector<StrategyInfo> infos;
    for (unsigned int k = 0; k < table->strategyCount; ++k) {
        std::string fault;
        infos.push_back(readEntry(table->strategies[k], fault));
        if (!fault.empty()) {
            return refused(path, "entry " + std::to_string(k + 1) + ": " + fault);
        }
    }
    // Clashes with the registry and within the table, before anything is
    // registered, so that a refused plugin leaves the registry as it was.
    for (std::size_t k = 0; k < infos.size(); ++k) {
        std::vector<std::string> names{infos[k].name};
        names.insert(names.end(), infos[k].aliases.begin(), infos[k].aliases.end());
        for (const std::string& name : names) {
            if (const StrategyInfo* taken = findStrategy(name)) {
                const std::string file = strategyPlugin(*taken);
                const std::string owner = file.empty()
                                              ? "the built-in strategy '" + taken->name + "'"
                                              : "the strategy '" + taken->name + "' of " + file;
                return refused(path, "strategy '" + infos[k].name + "': the name '" + name +
                                         "' is taken by " + owner);
            }
            for (std::size_t m = 0; m < k; ++m) {
                const StrategyInfo& earlier = infos[m];
                if (earlier.name == name ||
                    std::find(earlier.aliases.begin(), earlier.aliases.end(), name) !=
                        earlier.aliases.end()) {
                    return refused(path, "strategy '" + infos[k].name + "': the name '" + name +
                                             "' is given twice in the plugin");
                }
            }
        }
    }
    if (strategyRegistry().size() + infos.size() > strategyRegistry().capacity()) {
        return refused(path, "the registry has no room for " + std::to_string(infos.size()) +
                                 " more strategies");
    }

    StrategyPluginLoad result;
    for (StrategyInfo& info : infos) {
        result.strategies.push_back(info.name);
        const std::string fault = registerStrategy(std::move(info), path);
        if (!fault.empty()) {
            // Not reached: every name was checked above under the load lock.
            result.message = path + ": " + fault;
            return result;
        }
    }
    library.release();
    loadedPlugins().emplace(key, result.strategies);
    result.loaded = true;
    return result;
}

std::vector<std::string> strategyPluginFiles(const std::string& searchPath) {
    std::vector<std::string> files;
    std::size_t begin = 0;
    while (begin <= searchPath.size()) {
        std::size_t end = searchPath.find(':', begin);
        if (end == std::string::npos) {
            end = searchPath.size();
        }
        const std::string entry = searchPath.substr(begin, end - begin);
        begin = end + 1;
        if (entry.empty()) {
            continue;
        }
        std::error_code error;
        if (!std::filesystem::is_directory(entry, error)) {
            files.push_back(entry);
            continue;
        }
        std::vector<std::string> found;
        for (std::filesystem::directory_iterator it(entry, error), last; !error && it != last;
             it.increment(error)) {
            const std::filesystem::path& file = it->path();
            std::error_code kind;
            if (file.extension() == ".so" && !it->is_directory(kind)) {
                found.push_back(file.string());
            }
        }
        if (error) {
            // An unreadable folder: passed on, so that loading it says so.
            files.push_back(entry);
            continue;
        }
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

std::string thrownText(const std::exception_ptr& thrown) {
    try {
        std::rethrow_exception(thrown);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}
