// Strategy plugins for the tools: those of the search path and those named on the command line.
#ifndef QUADREL_COMPARE_PLUGINLOADING_H
#define QUADREL_COMPARE_PLUGINLOADING_H

#include <iosfwd>
#include <string>
#include <vector>

// The variable that names plugin files and folders, separated by ':'.
inline constexpr const char* kPluginPathVariable = "QUADREL_PLUGIN_PATH";

// What loading the plugins of a tool gave.
struct PluginLoading {
    std::vector<std::string> strategies; // registry names added, in loading order
    std::vector<std::string> messages;   // one "FILE: reason" per refused plugin
};

// Loads the plugins of `searchPath` (the value of QUADREL_PLUGIN_PATH, or
// null when it is not set), then each of `files`, in that order. A refused
// plugin leaves the others and the built-in strategies as they were.
PluginLoading loadPlugins(const char* searchPath, const std::vector<std::string>& files);

#endif
