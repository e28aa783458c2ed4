// Strategy plugins in the lab: the files remembered between runs, and loading them.
#ifndef QUADREL_LAB_LABPLUGINS_H
#define QUADREL_LAB_LABPLUGINS_H

#include <QString>
#include <QStringList>

class QSettings;

// The plugin files the lab loads at every start, in the order they were added.
QStringList rememberedPlugins(const QSettings& settings);
// Adds `file` (made absolute) to them, once.
void rememberPlugin(QSettings& settings, const QString& file);
// Empties the list; the strategies loaded already stay until the lab ends.
void forgetPlugins(QSettings& settings);

// What loading gave: the registry names added and a line per refused plugin.
struct LabPluginLoad {
    QStringList strategies;
    QStringList messages; // "FILE: reason"
};

// The plugins of a start: those of QUADREL_PLUGIN_PATH, the remembered ones,
// then `extra` (--plugin). Each refused one is a line on standard error and
// in the result, for the window to show: a desktop start has no terminal.
QStringList loadStartupPlugins(const QStringList& extra);

// Loads the plugins of QUADREL_PLUGIN_PATH when `withSearchPath`, then `files`.
// Load before a comparison starts: the registry grows while no search reads it.
LabPluginLoad loadLabPlugins(const QStringList& files, bool withSearchPath);

#endif
