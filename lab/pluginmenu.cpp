// The File menu's strategy plugin actions: Load strategy plugin… and Forget.
#include "pluginmenu.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include "labplugins.h"

// Adds two actions to a menu and turns a click into a plugin load or a clearing of the remembered
// plugins. A load runs from the file dialog through load(), which asks mayLoad, loads the file,
// announces the strategies and then writes the path to the settings. Messages for the user leave
// as signals, so connect failed() and statusMessage() before calling load(), reportRefused() or
// forget().
PluginMenu::PluginMenu(QMenu* menu, QAction* before, QWidget* dialogParent)
    : QObject(dialogParent), parentWidget(dialogParent) {
    auto* loadAction = new QAction(tr("Load strategy &plugin…"), dialogParent);
    loadAction->setObjectName(QStringLiteral("actionLoadPlugin"));
    auto* forgetAction = new QAction(tr("&Forget strategy plugins"), dialogParent);
    forgetAction->setObjectName(QStringLiteral("actionForgetPlugins"));
    menu->insertActions(before, {loadAction, forgetAction});
    connect(loadAction, &QAction::triggered, this, &PluginMenu::chooseFile);
    connect(forgetAction, &QAction::triggered, this, &PluginMenu::forget);
}

void PluginMenu::chooseFile() {
    const QString path = QFileDialog::getOpenFileName(parentWidget, tr("Load a strategy plugin"),
                                                      folder ? folder() : QString(),
                                                      tr("Strategy plugins (*.so);;All files (*)"));
    if (!path.isEmpty()) {
        load(path);
    }
}

bool PluginMenu::load(const QString& path) {
    // Asked before the file is touched; an unset mayLoad is skipped, as calling an empty
    // std::function throws.
    if (mayLoad && !mayLoad()) {
        emit failed(
            tr("Strategy plugin not loaded"),
            tr("%1: load strategy plugins while no comparison or recording runs").arg(path));
        return false;
    }
    const LabPluginLoad loaded = loadLabPlugins({path}, false);
    // Any message counts as a refusal, so neither the settings nor the strategy lists hear of the
    // file.
    if (!loaded.messages.isEmpty()) {
        emit failed(tr("Strategy plugin not loaded"), loaded.messages.join(QLatin1Char('\n')));
        return false;
    }
    // Sent before the settings are written: the strategies are usable in this run even if
    // remembering the path fails.
    emit strategiesAdded();
    QSettings settings;
    rememberPlugin(settings, path);
    settings.sync();
    // sync() writes now, so status() can show a write error here; the result is still true because
    // the plugin is loaded.
    if (settings.status() != QSettings::NoError) {
        emit failed(tr("Strategy plugin not remembered"),
                    tr("%1: its strategies are here for this run only, as the settings file %2 "
                       "cannot be written")
                        .arg(path, settings.fileName()));
    }
    emit statusMessage(
        tr("Strategies of %1: %2").arg(QFileInfo(path).fileName(), loaded.strategies.join(", ")),
        5000);
    return true;
}

void PluginMenu::reportRefused(const QStringList& messages) {
    if (!messages.isEmpty()) {
        emit failed(tr("Strategy plugin not loaded"),
                    messages.join(QLatin1Char('\n')) +
                        tr("\nFile → Forget strategy plugins stops loading the remembered ones."));
    }
}

void PluginMenu::forget() {
    QSettings settings;
    forgetPlugins(settings);
    // Without sync() the write could come later, after status() was read and success reported.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        emit failed(
            tr("Strategy plugins not forgotten"),
            tr("The settings file %1 cannot be written: the plugins will be loaded again at "
               "the next start")
                .arg(settings.fileName()));
        return;
    }
    emit statusMessage(tr("No strategy plugin will be loaded at the next start"), 5000);
}
