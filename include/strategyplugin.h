// The interface of a strategy plugin: the table a plugin exports and the loader that reads it.
#ifndef QUADREL_STRATEGYPLUGIN_H
#define QUADREL_STRATEGYPLUGIN_H

// A strategy plugin is a shared library that holds one or more search
// strategies (subclasses of Solver) and exports one C function,
// quadrel_strategy_plugin, which returns a pointer to a table describing
// them. A program loads the plugin with loadStrategyPlugin; its strategies
// then join the registry (strategyregistry.h) beside the built-in ones and
// are offered by name, run and reported like them.
//
// A minimal plugin:
//
//     #include <quadrel/strategyplugin.h>
//
//     class MyStrategy : public Solver { ... expandNode ... };
//
//     static Solver* makeMyStrategy() { return new MyStrategy; }
//
//     static const QuadrelStrategyEntry entries[] = {
//         {"my-strategy", "My strategy", nullptr, 100000, &makeMyStrategy},
//     };
//     static const QuadrelPluginTable table = {QUADREL_PLUGIN_INTERFACE_VERSION, 1, entries};
//
//     QUADREL_PLUGIN_EXPORT const QuadrelPluginTable* quadrel_strategy_plugin() {
//         return &table;
//     }
//
// A plugin is built against the installed engine of the same major version
// (find_package(Quadrel) gives Quadrel::engine). The table, the names and
// the labels must stay valid while the program runs: a loaded plugin is
// never unloaded.

#include <exception>
#include <string>
#include <vector>

#include "solver.h"

// The version of the table below and of the Solver class it hands out. A
// loader accepts only a table of its own version.
#define QUADREL_PLUGIN_INTERFACE_VERSION 1

// The name of the exported function, as the loader looks it up.
#define QUADREL_PLUGIN_ENTRY_NAME "quadrel_strategy_plugin"

// Marks the table function: C linkage, visible outside the library.
#define QUADREL_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

extern "C" {

// A new solver of the strategy, owned by the caller (deleted through
// Solver's virtual destructor). It may throw; it must not return null.
typedef Solver* (*QuadrelStrategyFactory)();

// One strategy of a plugin.
struct QuadrelStrategyEntry {
    // Registry name: lower-case letters, digits and '-', starting with a
    // letter, at most 40 characters ("lcv"). Must differ from every name
    // and alias already registered.
    const char* name;
    // The name shown to people, not empty ("MRV + LCV").
    const char* label;
    // Other names a user may type, under the rules of `name`; an array
    // ended by a null pointer, or null for none.
    const char* const* aliases;
    // The iteration limit the strategy's constructor sets.
    unsigned int defaultLimit;
    QuadrelStrategyFactory create;
};

// What quadrel_strategy_plugin returns.
struct QuadrelPluginTable {
    unsigned int interfaceVersion; // QUADREL_PLUGIN_INTERFACE_VERSION
    unsigned int strategyCount;    // entries in `strategies`, at least 1
    const QuadrelStrategyEntry* strategies;
};

// The function a plugin exports under QUADREL_PLUGIN_ENTRY_NAME.
typedef const QuadrelPluginTable* (*QuadrelPluginEntry)();
}

// What loading one plugin file gave.
struct StrategyPluginLoad {
    bool loaded = false;
    // "FILE: reason" when the plugin was refused; empty when it loaded.
    std::string message;
    // The registry names of the strategies it added, in its table's order.
    std::vector<std::string> strategies;
};

// Opens the shared library at `path`, reads and checks its table and adds
// its strategies to the registry. The plugin is refused as a whole, with
// nothing registered, when the file cannot be opened, lacks the entry
// function, returns no table or a table of another interface version, has
// a name, alias or label that breaks the rules above or clashes with a
// registered strategy, or has a factory that throws or returns null when
// called once to try it. The message then names the file and the reason.
// A file that is loaded already (by the same path, after symbolic links)
// is not loaded again: the result names the strategies it added then.
//
// Load plugins before any search starts: the registry is not guarded
// against searches that read it while it grows.
StrategyPluginLoad loadStrategyPlugin(const std::string& path);

// The plugin files named by a search path such as QUADREL_PLUGIN_PATH:
// entries separated by ':', each a plugin file or a folder whose files
// ending in ".so" are taken in name order. Empty entries are skipped; an
// entry that does not exist is returned as it is, so that loading it
// reports the fault.
std::vector<std::string> strategyPluginFiles(const std::string& searchPath);

// The message of whatever a plugin's code threw, as the loader and the
// self-test report it: what() of a std::exception, a fixed text otherwise.
std::string thrownText(const std::exception_ptr& thrown);

#endif
