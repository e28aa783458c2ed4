// The lab window's menus: shortcuts and the parts' actions in their places.
#include "labmenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "boardpane.h"
#include "comparepane.h"
#include "pluginmenu.h"
#include "puzzledocument.h"
#include "setpane.h"
#include "ui_labwindow.h"

// Fills the menus of a form whose widgets already exist: it gives the form's own actions their
// shortcuts, then inserts the actions that the document and the panes bring or answer to. Places
// are found relative to actions already in a menu, so the form must be set up and the parts made
// before this runs. The plugin menu and the View menu are kept for plugins() and retranslate();
// the rest is reached through the menus and signal connections alone.
LabMenus::LabMenus(QMainWindow* window, Ui::LabWindow& ui, PuzzleDocument* document,
                   BoardPane* board, ComparePane* compare, SetPane* set)
    : QObject(window) {
    ui.actionNew->setShortcut(QKeySequence::New);
    ui.actionOpen->setShortcut(QKeySequence::Open);
    ui.actionSaveAs->setShortcut(QKeySequence::SaveAs);
    ui.actionQuit->setShortcut(QKeySequence::Quit);
    ui.actionCopy->setShortcut(QKeySequence::Copy);
    ui.actionPaste->setShortcut(QKeySequence::Paste);
    ui.actionClear->setShortcut(QKeySequence::DeleteCompleteLine);
    ui.actionStop->setShortcut(QKeySequence::Cancel);
    ui.actionCompare->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    ui.actionGenerate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));

    // Load and Forget strategy plugins, before the separator above Quit.
    const QList<QAction*> fileActions = ui.menuFile->actions();
    // indexOf gives -1 when Quit is not in the menu, and quit > 0 also keeps the read of the entry
    // before it in range. With Open, separator, Quit the index is 2, so entry 1, the separator, is
    // the anchor; without a separator there it is Quit itself.
    const int quit = static_cast<int>(fileActions.indexOf(ui.actionQuit));
    pluginMenu = new PluginMenu(
        ui.menuFile,
        quit > 0 && fileActions[quit - 1]->isSeparator() ? fileActions[quit - 1] : ui.actionQuit,
        window);

    // value(0) gives null for an empty menu, and inserting before null appends, so an empty Edit
    // menu works too.
    QAction* first = ui.menuEdit->actions().value(0);
    ui.menuEdit->insertActions(first, document->createUndoActions(window));
    ui.menuEdit->insertSeparator(first);

    auto* reset = new QAction(tr("Reset limits"), window);
    reset->setObjectName(QStringLiteral("actionResetLimits"));
    connect(reset, &QAction::triggered, compare, &ComparePane::resetLimits);
    ui.menuSearch->addSeparator();
    ui.menuSearch->addAction(reset);

    ui.menuSearch->insertActions(ui.actionCompare, {board->hintAction(), board->applyAction()});
    // Inserted second before the same anchor, the separator lands between Apply and Compare.
    ui.menuSearch->insertSeparator(ui.actionCompare);
    view = new QMenu(tr("&View"), window);
    view->setObjectName(QStringLiteral("menuView"));
    view->addAction(board->pencilMarksAction());
    window->menuBar()->insertMenu(ui.menuSearch->menuAction(), view);

    auto* previous = new QAction(tr("Previous puzzle"), window);
    previous->setObjectName(QStringLiteral("actionPreviousPuzzle"));
    previous->setShortcut(QKeySequence(Qt::Key_PageUp));
    connect(previous, &QAction::triggered, set, &SetPane::previous);
    auto* next = new QAction(tr("Next puzzle"), window);
    next->setObjectName(QStringLiteral("actionNextPuzzle"));
    next->setShortcut(QKeySequence(Qt::Key_PageDown));
    connect(next, &QAction::triggered, set, &SetPane::next);
    ui.menuFile->insertActions(ui.actionSaveAs, {previous, next});
}

PluginMenu& LabMenus::plugins() const {
    return *pluginMenu;
}

void LabMenus::retranslate() {
    view->setTitle(tr("&View"));
}
