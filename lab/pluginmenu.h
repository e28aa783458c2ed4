// The File menu's strategy plugin actions: Load strategy plugin… and Forget.
#ifndef QUADREL_LAB_PLUGINMENU_H
#define QUADREL_LAB_PLUGINMENU_H

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QAction;
class QWidget;

class PluginMenu : public QObject {
    Q_OBJECT

public:
    // Adds the two actions to `menu` before `before` (the separator above
    // Quit); `dialogParent` holds the file dialog.
    PluginMenu(QMenu* menu, QAction* before, QWidget* dialogParent);

    // Says whether a plugin may be loaded now: not while a search reads the
    // registry. Unset, always.
    std::function<bool()> mayLoad;
    // The folder the file dialog opens in.
    std::function<QString()> folder;

    // Loads a strategy plugin and remembers it for the next starts; false,
    // through failed(), when it is refused or mayLoad says no. A plugin the
    // settings cannot remember is loaded, and failed() says so.
    bool load(const QString& path);
    // The plugins refused at the start ("FILE: reason" each), in one
    // message box; nothing for none.
    void reportRefused(const QStringList& messages);
    // The remembered plugins are not loaded at the next start; failed() when
    // the settings cannot be written.
    void forget();

signals:
    // A plugin's strategies are in the registry: the lists take them.
    void strategiesAdded();
    void failed(const QString& title, const QString& text);
    void statusMessage(const QString& text, int timeout);

private:
    void chooseFile();

    QWidget* parentWidget;
};

#endif
