// The lab's Help menu: keyboard shortcuts, the user guide and About Quadrel.
#ifndef QUADREL_LAB_LABHELP_H
#define QUADREL_LAB_LABHELP_H

#include <QObject>
#include <QString>

class QMainWindow;

class LabHelp : public QObject {
    Q_OBJECT

public:
    // Adds the Help menu to the window's menu bar; its boxes are children of
    // the window and do not hold it up.
    explicit LabHelp(QMainWindow* window);

    // The user guide that Help opens: the installed one, else the one of
    // the source tree; empty when neither is there.
    static QString userGuidePath();

    // Every action of the window that has a shortcut, with the board's keys.
    void showShortcuts();
    void showUserGuide();
    void showAbout();

signals:
    // The guide could not be opened: the window shows why.
    void failed(const QString& title, const QString& text);

private:
    QMainWindow* window;
};

#endif
