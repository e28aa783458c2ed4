// The lab window's menus: the shortcuts of the form's actions and the
// actions the parts bring, each in its place.
#ifndef QUADREL_LAB_LABMENUS_H
#define QUADREL_LAB_LABMENUS_H

#include <QObject>

class BoardPane;
class ComparePane;
class PluginMenu;
class PuzzleDocument;
class QMainWindow;
class QMenu;
class SetPane;

namespace Ui {
class LabWindow;
}

class LabMenus : public QObject {
    Q_OBJECT

public:
    // Adds to the menus of `ui`: Undo and Redo atop Edit; Previous and Next
    // puzzle above Save as; Load and Forget strategy plugins above Quit;
    // Hint and Apply above Compare, Reset limits at the end of Search; a View
    // menu of pencil marks before Search. The actions belong to `window`.
    LabMenus(QMainWindow* window, Ui::LabWindow& ui, PuzzleDocument* document, BoardPane* board,
             ComparePane* compare, SetPane* set);

    // The strategy plugin actions of the File menu.
    PluginMenu& plugins() const;
    // The window's language changed: the titles of the menus added here.
    void retranslate();

private:
    PluginMenu* pluginMenu;
    QMenu* view;
};

#endif
