// Strategy plugins in the lab: the files remembered between runs, and loading them.
#include "labplugins.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTextStream>

#include <cstdlib>
#include <string>
#include <vector>

#include "pluginloading.h"

namespace {

// Keeps a list of plugin paths under one settings key and passes plugin files to the loader,
// converting between Qt and standard strings on the way. A start joins the remembered files and
// the extra ones, loads them through loadLabPlugins and both prints and returns the refusals. The
// application's names must be set before that, since the settings opened there are found by them.
const QString kKey = QStringLiteral("plugins/files");

} // namespace

QStringList rememberedPlugins(const QSettings& settings) {
    return settings.value(kKey).toStringList();
}

void rememberPlugin(QSettings& settings, const QString& file) {
    QStringList files = rememberedPlugins(settings);
    // The absolute path is both compared and stored, so a file named relatively is found again
    // from another working directory, and adding it twice leaves one entry.
    const QString absolute = QFileInfo(file).absoluteFilePath();
    if (!files.contains(absolute)) {
        files.append(absolute);
        settings.setValue(kKey, files);
    }
}

void forgetPlugins(QSettings& settings) {
    settings.remove(kKey);
}

QStringList loadStartupPlugins(const QStringList& extra) {
    const QSettings settings;
    const LabPluginLoad plugins = loadLabPlugins(rememberedPlugins(settings) + extra, true);
    for (const QString& message : plugins.messages) {
        QTextStream(stderr) << QCoreApplication::applicationName() << ": " << message << Qt::endl;
    }
    return plugins.messages;
}

LabPluginLoad loadLabPlugins(const QStringList& files, bool withSearchPath) {
    std::vector<std::string> names;
    for (const QString& file : files) {
        names.push_back(QFile::encodeName(file).toStdString());
    }
    // getenv gives null for an unset variable, so the loader gets the same value then as when the
    // search path is not wanted.
    const PluginLoading loading =
        loadPlugins(withSearchPath ? std::getenv(kPluginPathVariable) : nullptr, names);
    LabPluginLoad result;
    for (const std::string& name : loading.strategies) {
        result.strategies.append(QString::fromStdString(name));
    }
    for (const std::string& message : loading.messages) {
        result.messages.append(QString::fromLocal8Bit(message.c_str()));
    }
    return result;
}
