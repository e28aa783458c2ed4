// Drives the real MainWindow through its widgets, found by object name.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <memory>

#include "mainwindow.h"
#include "mainwindowdriver.h"

namespace {

using support::puzzle4;
using support::puzzle9;
using support::sizeButtonFor;

// Both solutions are written as grid() returns them: reading order, one character a cell, the
// literals joined into 16 and 81 characters. This form suits sides 4 and 9, where each number has
// one digit.
const QString solution4 = QStringLiteral("1234"
                                         "3412"
                                         "4321"
                                         "2143");
const QString solution9 = QStringLiteral("596817243"
                                         "813425796"
                                         "724396185"
                                         "182743659"
                                         "945168327"
                                         "367952814"
                                         "679581432"
                                         "258634971"
                                         "431279568");

// Colours are compared with their alpha. Cleared is a white that was really painted: an item never
// given a background reports black, the colour of an empty brush.
const QColor cleared(255, 255, 255, 255);
const QColor rowMark(255, 0, 255, 50);
const QColor columnMark(255, 0, 0, 50);

// A valid completed grid of side k*k for any k: rows are shifted copies of
// 1..n, so every line, column and block holds each number once.
unsigned int patternValue(int side, int row, int column) {
    // k is the side of a block: 4, 3 or 2 for sides 16, 9 and 4.
    const int k = side == 16 ? 4 : side == 9 ? 3 : 2;
    // For side 4, row 1, column 0 this is (2 * 1 + 0 + 0) % 4 + 1 = 3, so the rows read 1234,
    // 3412, 2341 and 4123. The last cell of row 0 is always the side itself, which the typing test
    // relies on.
    return static_cast<unsigned int>((k * (row % k) + row / k + column) % side + 1);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table of rows for
// the slot of the same name. The methods outside the slots section are helpers and are not run by
// themselves. The window and the lookups of its widgets come from the driver base class, so tests
// act by clicking and typing and then read labels, cells and colours.
class TestMainWindow : public QObject, support::MainWindowDriver {
    Q_OBJECT

private:
    QString text(const QString& label) const { return child<QLabel>(label)->text(); }
    void clickCell(int row, int column) const {
        // The rectangle is in viewport coordinates, so the click has to go to the viewport and not
        // to the table. The cell must be scrolled into view, as it is for the 4x4 grids used with
        // this helper.
        const QRect rect = table()->visualRect(table()->model()->index(row, column));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
    // The grid in reading order, '.' for a cell showing " ".
    QString grid() const {
        QString cells;
        for (int i = 0; i < table()->rowCount(); ++i) {
            for (int j = 0; j < table()->columnCount(); ++j) {
                const QTableWidgetItem* item = table()->item(i, j);
                // A cell without an item gives '?', which keeps it apart from a blank one. Numbers
                // of two digits take two characters, so an index into the string matches a cell
                // only when every cell shows one character.
                cells += item == nullptr                      ? QStringLiteral("?")
                         : item->text() == QLatin1String(" ") ? QStringLiteral(".")
                                                              : item->text();
            }
        }
        return cells;
    }
    // Chooses the side and writes a complete valid grid into the cells.
    void fillSolved(int side) {
        // The size comes first because choosing it gives every cell the item that the loop below
        // dereferences.
        click(sizeButtonFor(side));
        for (int i = 0; i < side; ++i) {
            for (int j = 0; j < side; ++j) {
                // Setting the text of an item makes the table emit its change signals, and through
                // them the window's board follows the cells.
                table()->item(i, j)->setText(QString::number(patternValue(side, i, j)));
            }
        }
    }
    // The answer replaces whatever lStatus showed. A test that also wants the status left by a
    // search must read it before calling this.
    QString checkAnswer() {
        click(QStringLiteral("check"));
        return text(QStringLiteral("lStatus"));
    }
    // Types into a cell through the table's own editor, as a user does.
    bool typeInto(int row, int column, const QString& typed) {
        QTableWidgetItem* item = table()->item(row, column);
        table()->editItem(item);
        // The open editor is a child of the viewport. If the cell could not be edited there is
        // none, and the caller gets false instead of a null dereference.
        auto* editor = table()->viewport()->findChild<QLineEdit*>();
        if (editor == nullptr) {
            return false;
        }
        // Taken before Return is pressed, because the editor is deleted after that. The guarded
        // pointer then turns null, where a raw one would dangle.
        const QPointer<QLineEdit> open(editor);
        editor->selectAll();
        if (typed.isEmpty()) {
            // Sending an empty string would press no key and leave the old text in place.
            // Backspace removes the selected text instead.
            QTest::keyClick(editor, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(editor, typed);
        }
        // Return commits the text to the item and closes the editor.
        QTest::keyClick(editor, Qt::Key_Return);
        // The view lets the closed editor go with a deferred delete.
        return QTest::qWaitFor([&] { return open.isNull(); });
    }

private slots:
    void init() {
        // Runs before every test and every data row, so each starts from a new window with no
        // size, strategy or statistics left from the one before.
        window = std::make_unique<MainWindow>();
        window->show();
        // Mouse clicks need a window that is really on screen with its viewport laid out.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Qt Test calls this after a failed test as well, so the old window is gone before init()
    // makes the next.
    void cleanup() { window.reset(); }

    // --- The form ---

    void members_data() {
        QTest::addColumn<QString>("className");
        // The parent is the QObject parent, not the layout that places the widget. label is placed
        // by verticalLayout, yet its parent is layoutWidget1, while the nested layout itself is a
        // child of horizontalLayout.
        QTest::addColumn<QString>("parentName");
        const char* rows[][3] = {
            {"actionAboutUs", "QAction", "MainWindow"},
            {"actionEquipe", "QAction", "MainWindow"},
            {"centralWidget", "QWidget", "MainWindow"},
            {"lStatus", "QLabel", "centralWidget"},
            {"groupBox_4", "QGroupBox", "centralWidget"},
            {"layoutWidget", "QWidget", "groupBox_4"},
            {"verticalLayout_3", "QVBoxLayout", "layoutWidget"},
            {"rbFourTable", "QRadioButton", "layoutWidget"},
            {"rbNineTable", "QRadioButton", "layoutWidget"},
            {"rbSixteenTable", "QRadioButton", "layoutWidget"},
            {"generate", "QPushButton", "groupBox_4"},
            {"groupBox", "QGroupBox", "centralWidget"},
            {"layoutWidget1", "QWidget", "groupBox"},
            {"horizontalLayout", "QHBoxLayout", "layoutWidget1"},
            {"verticalLayout", "QVBoxLayout", "horizontalLayout"},
            {"label", "QLabel", "layoutWidget1"},
            {"label_2", "QLabel", "layoutWidget1"},
            {"label_3", "QLabel", "layoutWidget1"},
            {"label_4", "QLabel", "layoutWidget1"},
            {"verticalLayout_2", "QVBoxLayout", "horizontalLayout"},
            {"lTime", "QLabel", "layoutWidget1"},
            {"lMemory", "QLabel", "layoutWidget1"},
            {"lNode", "QLabel", "layoutWidget1"},
            {"lIterations", "QLabel", "layoutWidget1"},
            {"groupBox_2", "QGroupBox", "centralWidget"},
            {"tableWidget", "QTableWidget", "groupBox_2"},
            {"groupBox_3", "QGroupBox", "centralWidget"},
            {"find", "QPushButton", "groupBox_3"},
            {"stop", "QPushButton", "groupBox_3"},
            {"layoutWidget2", "QWidget", "groupBox_3"},
            {"verticalLayout_4", "QVBoxLayout", "layoutWidget2"},
            {"rbBlind", "QRadioButton", "layoutWidget2"},
            {"rbRestricted", "QRadioButton", "layoutWidget2"},
            {"rbRestricted2", "QRadioButton", "layoutWidget2"},
            {"check", "QPushButton", "centralWidget"},
            {"menuBar", "QMenuBar", "MainWindow"},
            {"menuSobre", "QMenu", "menuBar"},
            {"mainToolBar", "QToolBar", "MainWindow"},
            {"statusBar", "QStatusBar", "MainWindow"},
        };
        for (const auto& row : rows) {
            // The tag of the row is the object name, and members() looks the object up by it. A
            // tag worded freely would find nothing.
            QTest::newRow(row[0]) << row[1] << row[2];
        }
    }
    void members() {
        QFETCH(QString, className);
        QFETCH(QString, parentName);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        // The search goes through all descendants and must give exactly one. With a second object
        // of the same name, the lookups by name in the other tests could pick the wrong one.
        const QList<QObject*> found = window->findChildren<QObject*>(name);
        QCOMPARE(found.size(), 1);
        // The exact class is compared, so a subclass would fail here too.
        QCOMPARE(QString::fromLatin1(found.front()->metaObject()->className()), className);
        QVERIFY(found.front()->parent() != nullptr);
        QCOMPARE(found.front()->parent()->objectName(), parentName);
        // Actions and layouts are no widgets: the cast gives null and the two checks do not apply
        // to them.
        if (auto* widget = qobject_cast<QWidget*>(found.front())) {
            QVERIFY(widget->isEnabled());
            // A menu stays hidden until it is opened, hence the exception.
            QVERIFY(!widget->isHidden() || qobject_cast<QMenu*>(widget) != nullptr);
        }
    }

    // Creation order is stacking and focus order: later siblings lie on top.
    void creationOrder_data() {
        QTest::addColumn<QString>("parentName");
        // The lists hold direct children only, layouts and actions included, in the order in which
        // they were added to their parent.
        QTest::addColumn<QStringList>("children");
        QTest::newRow("window") << "MainWindow"
                                << QStringList{"actionAboutUs", "actionEquipe", "centralWidget",
                                               "menuBar",       "mainToolBar",  "statusBar"};
        QTest::newRow("central") << "centralWidget"
                                 << QStringList{"lStatus",    "groupBox_4", "groupBox",
                                                "groupBox_2", "groupBox_3", "check"};
        QTest::newRow("size box") << "groupBox_4" << QStringList{"layoutWidget", "generate"};
        QTest::newRow("sizes") << "layoutWidget"
                               << QStringList{"verticalLayout_3", "rbFourTable", "rbNineTable",
                                              "rbSixteenTable"};
        QTest::newRow("statistics")
            << "layoutWidget1"
            << QStringList{"horizontalLayout", "label", "label_2",    "label_3", "label_4", "lTime",
                           "lMemory",          "lNode", "lIterations"};
        QTest::newRow("search box") << "groupBox_3" << QStringList{"find", "stop", "layoutWidget2"};
        QTest::newRow("strategies")
            << "layoutWidget2"
            << QStringList{"verticalLayout_4", "rbBlind", "rbRestricted", "rbRestricted2"};
    }
    void creationOrder() {
        QFETCH(QString, parentName);
        QFETCH(QStringList, children);
        // findChild looks only below the window, so the window itself has to be picked apart from
        // its descendants.
        QObject* parent = parentName == QLatin1String("MainWindow")
                              ? window.get()
                              : window->findChild<QObject*>(parentName);
        QVERIFY(parent != nullptr);
        QStringList named;
        for (const QObject* object : parent->children()) {
            // Qt puts helper objects of its own among the children, without a name or with names
            // that begin with an underscore or qt_. They are no part of the form and would upset
            // the comparison.
            if (!object->objectName().isEmpty() &&
                !object->objectName().startsWith(QLatin1Char('_')) &&
                !object->objectName().startsWith(QLatin1String("qt_"))) {
                named << object->objectName();
            }
        }
        QCOMPARE(named, children);
    }

    void geometry_data() {
        // Positions are relative to the parent widget. The table at (5, 19) with size 360 x 320
        // ends at 365 and 339, inside its 370 x 343 group box.
        QTest::addColumn<QRect>("rect");
        QTest::newRow("lStatus") << QRect(10, 360, 350, 17);
        QTest::newRow("groupBox_4") << QRect(371, 105, 152, 108);
        QTest::newRow("layoutWidget") << QRect(12, 22, 71, 60);
        QTest::newRow("generate") << QRect(12, 83, 73, 20);
        QTest::newRow("groupBox") << QRect(371, 0, 152, 98);
        QTest::newRow("layoutWidget1") << QRect(5, 23, 141, 70);
        QTest::newRow("groupBox_2") << QRect(0, 0, 370, 343);
        QTest::newRow("tableWidget") << QRect(5, 19, 360, 320);
        QTest::newRow("groupBox_3") << QRect(371, 219, 152, 140);
        QTest::newRow("find") << QRect(10, 83, 93, 20);
        QTest::newRow("stop") << QRect(10, 103, 93, 20);
        QTest::newRow("layoutWidget2") << QRect(10, 20, 103, 60);
        QTest::newRow("check") << QRect(4, 340, 70, 18);
    }
    void geometry() {
        QFETCH(QRect, rect);
        // As in members(), the tag of the row is the name of the widget.
        QCOMPARE(child<QWidget>(QString::fromLatin1(QTest::currentDataTag()))->geometry(), rect);
    }

    // Size and menu bar as the form leaves them, before the window is shown
    // and the toolkit lays out its bars.
    void unshownWindow() {
        // A second window is needed because init() has already shown the shared one.
        MainWindow fresh;
        QCOMPARE(fresh.objectName(), QStringLiteral("MainWindow"));
        QCOMPARE(fresh.size(), QSize(519, 445));
        QCOMPARE(fresh.findChild<QMenuBar*>("menuBar")->geometry(), QRect(0, 0, 519, 25));
        // menuBar() and statusBar() make a new, unnamed bar when the window has none. Comparing
        // them with the bars found by name shows that the form's own bars are the ones installed.
        QCOMPARE(fresh.menuBar(), fresh.findChild<QMenuBar*>("menuBar"));
        QCOMPARE(fresh.centralWidget(), fresh.findChild<QWidget*>("centralWidget"));
        QCOMPARE(fresh.statusBar(), fresh.findChild<QStatusBar*>("statusBar"));
    }

    void layouts_data() {
        // False means that the margins are not checked, not that they differ from zero. It is used
        // for the two layouts nested in horizontalLayout.
        QTest::addColumn<bool>("marginsZero");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("verticalLayout_3")
            << true << QStringList{"rbFourTable", "rbNineTable", "rbSixteenTable"};
        QTest::newRow("horizontalLayout")
            << true << QStringList{"verticalLayout", "verticalLayout_2"};
        QTest::newRow("verticalLayout")
            << false << QStringList{"label", "label_2", "label_3", "label_4"};
        QTest::newRow("verticalLayout_2")
            << false << QStringList{"lTime", "lMemory", "lNode", "lIterations"};
        QTest::newRow("verticalLayout_4")
            << true << QStringList{"rbBlind", "rbRestricted", "rbRestricted2"};
    }
    void layouts() {
        QFETCH(bool, marginsZero);
        QFETCH(QStringList, items);
        auto* layout = child<QBoxLayout>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(layout != nullptr);
        QCOMPARE(layout->spacing(), 6);
        if (marginsZero) {
            QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 0, 0));
        }
        QStringList names;
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            // A layout item holds either a widget or a nested layout. For horizontalLayout
            // widget() is null and the names come from its two inner layouts.
            names << (item->widget() != nullptr ? item->widget()->objectName()
                                                : item->layout()->objectName());
            // No item may have a stretch factor or an alignment of its own, as either would change
            // how the rows share the space.
            QCOMPARE(layout->stretch(i), 0);
            QCOMPARE(item->alignment(), Qt::Alignment());
        }
        // The order counts as well: it is the order in which the entries appear on screen.
        QCOMPARE(names, items);
    }

    void texts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("expected");
        // The second column names a Qt property, so one table can cover window titles, box titles
        // and the texts of labels, buttons and actions.
        const char* rows[][3] = {
            {"MainWindow", "windowTitle", "Resolvedor Sudoku"},
            {"actionAboutUs", "text", "AboutUs"},
            {"actionEquipe", "text", "Equipe"},
            {"lStatus", "text", "Status:"},
            {"groupBox_4", "title", "Tabela"},
            {"rbFourTable", "text", "4x4"},
            {"rbNineTable", "text", "9x9"},
            {"rbSixteenTable", "text", "16x16"},
            {"generate", "text", "Gerar"},
            {"groupBox", "title", "Estatisticas"},
            {"label", "text", "Tempo:"},
            {"label_2", "text", "Memoria:"},
            {"label_3", "text", "Nodos:"},
            {"label_4", "text", "Iterações:"},
            {"lTime", "text", "0 seg"},
            {"lMemory", "text", "0 bytes"},
            {"lNode", "text", "0"},
            {"lIterations", "text", "0"},
            {"groupBox_2", "title", "Sudoku"},
            {"groupBox_3", "title", "Busca"},
            {"find", "text", "Buscar"},
            {"stop", "text", "Parar"},
            {"rbBlind", "text", "Cega"},
            {"rbRestricted", "text", "Restricao"},
            {"rbRestricted2", "text", "Restringida"},
            {"check", "text", "check"},
            {"menuSobre", "title", "Ajuda"},
        };
        for (const auto& row : rows) {
            // The expected text is read as UTF-8 because one label has accented letters; read as
            // Latin-1 it would come out garbled.
            QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QByteArray(row[1])
                                  << QString::fromUtf8(row[2]);
        }
    }
    void texts() {
        QFETCH(QString, name);
        QFETCH(QByteArray, property);
        QFETCH(QString, expected);
        QObject* object =
            name == QLatin1String("MainWindow") ? window.get() : window->findChild<QObject*>(name);
        // A property that does not exist reads as an empty string. No expected text is empty, so a
        // misspelt property name fails.
        QCOMPARE(object->property(property.constData()).toString(), expected);
    }

    void widgetSettings() {
        auto* statistics = child<QGroupBox>("groupBox");
        QVERIFY(!statistics->autoFillBackground());
        QVERIFY(!statistics->isFlat());
        QVERIFY(!child<QMenu>("menuSobre")->isTearOffEnabled());

        // The table keeps the toolkit's defaults.
        const QTableWidget defaults;
        // The settings are compared with those of a new table and not with fixed values, since
        // some of them, such as the section size, depend on the style in use.
        QCOMPARE(table()->editTriggers(), defaults.editTriggers());
        QCOMPARE(table()->selectionMode(), defaults.selectionMode());
        QCOMPARE(table()->selectionBehavior(), defaults.selectionBehavior());
        QCOMPARE(table()->horizontalHeader()->isHidden(), defaults.horizontalHeader()->isHidden());
        QCOMPARE(table()->verticalHeader()->isHidden(), defaults.verticalHeader()->isHidden());
        QCOMPARE(table()->horizontalHeader()->defaultSectionSize(),
                 defaults.horizontalHeader()->defaultSectionSize());
    }

    void barsAndMenu() {
        const QList<QAction*> entries = window->menuBar()->actions();
        // The menu bar holds one menu with one entry, actionEquipe.
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.front()->menu(), child<QMenu>("menuSobre"));
        QCOMPARE(entries.front()->text(), QStringLiteral("Ajuda"));
        const QList<QAction*> items = child<QMenu>("menuSobre")->actions();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.front(), child<QAction>("actionEquipe"));
        // actionAboutUs exists and has a text, but it is attached to no menu or tool bar, so the
        // user cannot reach it.
        QVERIFY(child<QAction>("actionAboutUs")->associatedObjects().isEmpty());

        auto* toolBar = child<QToolBar>("mainToolBar");
        QCOMPARE(window->toolBarArea(toolBar), Qt::TopToolBarArea);
        QVERIFY(toolBar->actions().isEmpty());
        QVERIFY(window->statusBar()->currentMessage().isEmpty());
    }

    // The slots Qt connects by name, in declaration order, then aboutUs.
    void slotsOfTheWindow() {
        const QMetaObject* meta = window->metaObject();
        QCOMPARE(QString::fromLatin1(meta->className()), QStringLiteral("MainWindow"));
        QStringList found;
        // methodOffset() skips the methods inherited from QMainWindow, so only those that the
        // window declares itself are listed.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            // Meta-methods include signals and invokable methods too. Adding one to the window
            // would fail here, as would a slot that is not private.
            QCOMPARE(method.methodType(), QMetaMethod::Slot);
            QCOMPARE(method.access(), QMetaMethod::Private);
            found << QString::fromLatin1(method.methodSignature());
        }
        // Qt connects these slots by the pattern on_object_signal, so renaming a widget or a slot
        // would cut the link without a compile error. aboutUs() does not follow the pattern and
        // needs a connection of its own. The parentheses around the list keep the macro from
        // splitting it at the commas.
        QCOMPARE(found,
                 (QStringList{"on_tableWidget_itemChanged(QTableWidgetItem*)",
                              "on_tableWidget_itemSelectionChanged()",
                              "on_tableWidget_cellClicked(int,int)", "on_check_clicked()",
                              "on_tableWidget_cellChanged(int,int)", "on_find_clicked()",
                              "on_rbRestricted2_toggled(bool)", "on_rbRestricted_toggled(bool)",
                              "on_rbBlind_toggled(bool)", "on_rbSixteenTable_toggled(bool)",
                              "on_rbNineTable_toggled(bool)", "on_rbFourTable_toggled(bool)",
                              "on_generate_clicked()", "aboutUs()"}));
    }

    // --- Behaviour ---

    void startState() {
        // This covers both sets of buttons: neither a size nor a strategy is chosen at the start.
        for (QRadioButton* button : window->findChildren<QRadioButton*>()) {
            QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));
        }
        QCOMPARE(table()->rowCount(), 0);
        QCOMPARE(table()->columnCount(), 0);
        QCOMPARE(text("lTime"), QStringLiteral("0 seg"));
        QCOMPARE(text("lMemory"), QStringLiteral("0 bytes"));
        QCOMPARE(text("lNode"), QStringLiteral("0"));
        QCOMPARE(text("lIterations"), QStringLiteral("0"));
        QCOMPARE(text("lStatus"), QStringLiteral("Status:"));
        // This comes last because the check overwrites the status text compared just above.
        QCOMPARE(checkAnswer(), QStringLiteral("Nao solucionado"));
    }

    // Before any size is chosen the actions work on the hidden 4x4 board and
    // the table stays without cells; nothing touches a cell that has no item.
    void actionsBeforeAnySize() {
        // Counts each change of a cell from here on; the test ends by asking for none.
        QSignalSpy changes(table(), &QTableWidget::cellChanged);
        click("generate");
        click("find");
        QCOMPARE(text("lStatus"), QStringLiteral("Solucao encontrada!"));
        // 25 nodes is also what search_data() expects for the 4x4 puzzle with the starting
        // strategy, so the hidden board was given that puzzle.
        QCOMPARE(text("lNode"), QStringLiteral("25"));
        // The result reaches the board only through the table, which has no cells.
        QCOMPARE(checkAnswer(), QStringLiteral("Nao solucionado"));
        // There is no cell to click, so the signals are emitted by hand. The slots then run for a
        // position that has no item and must not dereference it.
        emit table()->cellClicked(0, 0);
        emit table()->itemSelectionChanged();
        QCOMPARE(table()->rowCount(), 0);
        QCOMPARE(table()->columnCount(), 0);
        QCOMPARE(changes.count(), 0);
    }

    void sizeChoice_data() {
        // An empty previous means a new window. The other rows start from another size, growing
        // and shrinking, to show that nothing of the old grid is left.
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("side");
        QTest::newRow("4x4") << ""
                             << "rbFourTable" << 4;
        QTest::newRow("9x9") << ""
                             << "rbNineTable" << 9;
        QTest::newRow("16x16") << ""
                               << "rbSixteenTable" << 16;
        QTest::newRow("9x9 to 4x4") << "rbNineTable"
                                    << "rbFourTable" << 4;
        QTest::newRow("4x4 to 16x16") << "rbFourTable"
                                      << "rbSixteenTable" << 16;
        QTest::newRow("16x16 to 9x9") << "rbSixteenTable"
                                      << "rbNineTable" << 9;
    }
    void sizeChoice() {
        QFETCH(QString, previous);
        QFETCH(QString, button);
        QFETCH(int, side);
        if (!previous.isEmpty()) {
            click(previous);
            // Fills the old grid, so that cells carried over would show up as numbers.
            click("generate");
        }
        // Made after the earlier size and puzzle, so it counts only the changes caused by this
        // click.
        QSignalSpy changes(table(), &QTableWidget::cellChanged);
        click(button);

        QVERIFY(child<QRadioButton>(button)->isChecked());
        if (!previous.isEmpty()) {
            QVERIFY(!child<QRadioButton>(previous)->isChecked());
        }
        QCOMPARE(table()->rowCount(), side);
        QCOMPARE(table()->columnCount(), side);
        for (int j = 0; j < side; ++j) {
            QCOMPARE(table()->columnWidth(j), 35);
        }
        // All cells show as blank and none as '?', so each already has its item.
        QCOMPARE(grid(), QString(side * side, QLatin1Char('.')));
        // Each cell is written exactly once, 81 times for side 9. A second pass over the cells
        // would double the count.
        QCOMPARE(changes.count(), side * side);
        QCOMPARE(checkAnswer(), QStringLiteral("Nao solucionado"));

        // The table keeps its size; sixteen columns do not fit and scroll.
        QCOMPARE(table()->size(), QSize(360, 320));
        // Nine columns of 35 pixels take 315 and sixteen take 560, while the whole table is 360
        // wide.
        QCOMPARE(table()->horizontalHeader()->length() > table()->viewport()->width(), side == 16);
        // The view may update the range of its scroll bar only once events are processed, so the
        // test waits for it.
        QVERIFY(QTest::qWaitFor(
            [&] { return (table()->horizontalScrollBar()->maximum() > 0) == (side == 16); }));
    }

    void reclickingTheCheckedSizeChangesNothing() {
        // The puzzle is put in first so that a size slot run again would be noticed: it would
        // blank the cells.
        click("rbNineTable");
        click("generate");
        QSignalSpy toggles(child<QRadioButton>("rbNineTable"), &QRadioButton::toggled);
        QSignalSpy changes(table(), &QTableWidget::cellChanged);
        click("rbNineTable");
        QVERIFY(child<QRadioButton>("rbNineTable")->isChecked());
        // Clicking the checked button of an exclusive group does not change its state, so no
        // toggled signal is sent and the size slot does not run.
        QCOMPARE(toggles.count(), 0);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(grid(), puzzle9);
    }

    void sizeAndStrategyChoicesAreIndependent() {
        // Radio buttons exclude one another among the children of one parent. Sizes and strategies
        // lie in layoutWidget and layoutWidget2, and that alone keeps the two choices apart;
        // moving both sets into one container would break this.
        click("rbNineTable");
        click("rbRestricted");
        QVERIFY(child<QRadioButton>("rbNineTable")->isChecked());
        QVERIFY(child<QRadioButton>("rbRestricted")->isChecked());
        click("rbSixteenTable");
        click("rbRestricted2");
        QVERIFY(child<QRadioButton>("rbSixteenTable")->isChecked());
        QVERIFY(!child<QRadioButton>("rbNineTable")->isChecked());
        QVERIFY(child<QRadioButton>("rbRestricted2")->isChecked());
        QVERIFY(!child<QRadioButton>("rbRestricted")->isChecked());
    }

    void generate_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("expected");
        QTest::newRow("4x4 puzzle") << 4 << puzzle4;
        QTest::newRow("9x9 puzzle") << 9 << puzzle9;
        // For side 16 the button puts in no puzzle and leaves 256 blank cells.
        QTest::newRow("16x16 cleared") << 16 << QString(256, QLatin1Char('.'));
    }
    void generate() {
        QFETCH(int, side);
        QFETCH(QString, expected);
        // Starts from a solved grid, so that any cell which generate leaves alone would show.
        fillSolved(side);
        click("generate");
        QCOMPARE(grid(), expected);
        // This asks the board and not the table: a board that still held the solved grid would
        // answer Solucionado.
        QCOMPARE(checkAnswer(), QStringLiteral("Nao solucionado"));
        // Whatever was typed before is gone from the board as well.
        click("generate");
        QCOMPARE(grid(), expected);
    }

    // A complete grid but for its last cell of line 0, whose right number is
    // the side; the typed text decides whether the board is solved.
    void typing_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("solved");
        QTest::newRow("4x4 number") << 4 << "4" << true;
        QTest::newRow("9x9 number") << 9 << "9" << true;
        QTest::newRow("16x16 number") << 16 << "16" << true;
        QTest::newRow("letters") << 4 << "abc" << false;
        QTest::newRow("empty text") << 4 << "" << false;
        QTest::newRow("zero") << 4 << "0" << false;
        // Reading only the leading digits would take 4x as 4 and solve the grid. The whole text
        // has to be a number.
        QTest::newRow("number then letter") << 4 << "4x" << false;
        QTest::newRow("9x9 number then letter") << 9 << "9x" << false;
        // Out of range: stored, these would pass the board's rule tests,
        // which never test the range.
        QTest::newRow("4x4 above side") << 4 << "5" << false;
        QTest::newRow("9x9 above side") << 9 << "10" << false;
        QTest::newRow("16x16 above side") << 16 << "17" << false;
        QTest::newRow("negative") << 4 << "-1" << false;
        // The value does not fit a 32-bit integer, so it has to count as unreadable and not wrap
        // round to some small number.
        QTest::newRow("too large to read") << 4 << "99999999999" << false;
    }
    void typing() {
        QFETCH(int, side);
        QFETCH(QString, typed);
        QFETCH(bool, solved);
        fillSolved(side);
        // The cell is blanked and the board checked first, so a later Solucionado can come only
        // from the typed text.
        table()->item(0, side - 1)->setText(" ");
        QCOMPARE(checkAnswer(), QStringLiteral("Nao solucionado"));

        QVERIFY(typeInto(0, side - 1, typed));
        // The cell keeps the text as typed even when the board does not accept it as a number, so
        // table and board may differ here.
        QCOMPARE(table()->item(0, side - 1)->text(), typed);
        QCOMPARE(checkAnswer(),
                 solved ? QStringLiteral("Solucionado") : QStringLiteral("Nao solucionado"));
    }

    // An out-of-range value reads as an empty cell for every strategy too:
    // the search fills it like any other.
    void outOfRangeTextIsAnEmptyCellForTheSearch() {
        // The size and the puzzle must be in place before typing, since the cell has no item
        // before a size is chosen.
        click("rbFourTable");
        click("generate");
        click("rbRestricted2");
        // 7 is above the side 4. The search must end with 1 in this cell, as the solution has it,
        // and not keep the 7.
        QVERIFY(typeInto(0, 0, "7"));
        click("find");
        QCOMPARE(text("lStatus"), QStringLiteral("Solucao encontrada!"));
        QCOMPARE(grid(), solution4);
    }

    // Complete 4x4 grid with (0,0) emptied: line 0 and column 0 are
    // incomplete, everything else is complete. A first click on (0,0) marks
    // both, so every case also shows that earlier marks are cleared.
    void marking_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // The index of the row and of the column expected to be coloured; -1 matches no index and
        // so means none.
        QTest::addColumn<int>("markedRow");
        QTest::addColumn<int>("markedColumn");
        // A click marks the row or column through the cell only where it is incomplete. Cell (0,
        // 2) lies in row 0, which lacks a number, and in column 2, which is full, so only the row
        // is marked.
        QTest::newRow("row only") << 0 << 2 << 0 << -1;
        QTest::newRow("column only") << 3 << 0 << -1 << 0;
        QTest::newRow("row and column") << 0 << 0 << 0 << 0;
        QTest::newRow("neither") << 2 << 3 << -1 << -1;
    }
    void marking() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, markedRow);
        QFETCH(int, markedColumn);
        fillSolved(4);
        table()->item(0, 0)->setText(" ");
        // Both row 0 and column 0 are coloured after this. The second click has to remove those
        // marks before it sets its own.
        clickCell(0, 0);
        clickCell(row, column);
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                // The column is tested first because its colour wins where the two cross. After a
                // click on (0, 0) that cell shows the column colour, while (0, 3) shows that of
                // the row.
                const QColor expected = j == markedColumn ? columnMark
                                        : i == markedRow  ? rowMark
                                                          : cleared;
                QCOMPARE(table()->item(i, j)->background().color(), expected);
            }
        }
        // Painting rewrites each cell into the board: it is unchanged.
        QCOMPARE(grid(), QStringLiteral(".23434122341"
                                        "4123"));
    }

    void marksAreClearedWithTheSelection() {
        click("rbFourTable");
        click("generate");
        clickCell(1, 1);
        // Cell (1, 0) lies in the clicked row but not in the clicked column, so it must have the
        // row colour.
        QCOMPARE(table()->item(1, 0)->background().color(), rowMark);
        // Another selection keeps the marks; an empty one clears them.
        table()->setCurrentCell(2, 2);
        QCOMPARE(table()->item(1, 0)->background().color(), rowMark);
        // This empties the selection, the case in which the marks go away.
        table()->clearSelection();
        QVERIFY(table()->selectedItems().isEmpty());
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                QCOMPARE(table()->item(i, j)->background().color(), cleared);
            }
        }
    }

    // A cell whose item was taken out reads as empty and is never painted.
    void cellWithoutItem() {
        fillSolved(4);
        // takeItem() hands the item over to the caller, which has to delete it.
        delete table()->takeItem(1, 2);
        QCOMPARE(checkAnswer(), QStringLiteral("Nao solucionado"));
        // The position of a cell comes from its index and not from its item, so it can still be
        // clicked.
        clickCell(1, 2);
        QVERIFY(table()->item(1, 2) == nullptr);
        // The missing number leaves row 1 and column 2 incomplete. The colours of these neighbours
        // show that painting goes on past the gap.
        QCOMPARE(table()->item(1, 0)->background().color(), rowMark);
        QCOMPARE(table()->item(0, 2)->background().color(), columnMark);
        table()->clearSelection();
        QCOMPARE(table()->item(1, 0)->background().color(), cleared);
        // The table takes ownership of the new item. Its number is (2 * 1 + 0 + 2) % 4 + 1 = 1,
        // the one taken out, and putting it in must bring the board up to date without any typing.
        table()->setItem(1, 2, new QTableWidgetItem(QString::number(patternValue(4, 1, 2))));
        QCOMPARE(checkAnswer(), QStringLiteral("Solucionado"));
    }

    void search_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<QStringList>("strategyClicks");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("iterations");
        QTest::addColumn<QString>("nodes");
        QTest::addColumn<QString>("memory");
        // The counts are exact because the search takes the same course each time. A change in the
        // order in which it tries cells or numbers will show here even if the solution stays the
        // same.
        const QString found = QStringLiteral("Solucao encontrada!");
        // With no strategy clicked the figures equal those of Cega, so that is what the window
        // uses while no button is checked. With Cega and Restricao the memory is 16 bytes a node:
        // 25 * 16 = 400.
        QTest::newRow("4x4 start strategy") << 4 << QStringList{} << found << "71729"
                                            << "25"
                                            << "400 bytes";
        QTest::newRow("4x4 Cega") << 4 << QStringList{"rbBlind"} << found << "71729"
                                  << "25"
                                  << "400 bytes";
        // Going to another strategy and back must give the same figures as choosing Cega directly.
        QTest::newRow("4x4 Cega after Restricao")
            << 4 << QStringList{"rbRestricted", "rbBlind"} << found << "71729"
            << "25"
            << "400 bytes";
        QTest::newRow("4x4 Restricao") << 4 << QStringList{"rbRestricted"} << found << "8"
                                       << "1"
                                       << "16 bytes";
        // The memory does not follow the 16 bytes a node seen for the other two strategies: one
        // node is shown with 56 bytes.
        QTest::newRow("4x4 Restringida") << 4 << QStringList{"rbRestricted2"} << found << "8"
                                         << "1"
                                         << "56 bytes";
        // The blind search does not finish this puzzle. It gives up with the counter at 100002 and
        // shows the message for the limit; 409 nodes at 16 bytes make 6544.
        QTest::newRow("9x9 Cega") << 9 << QStringList{"rbBlind"}
                                  << "Atingiu o numero maximo de iteracoes"
                                  << "100002"
                                  << "409"
                                  << "6544 bytes";
        QTest::newRow("9x9 Restricao") << 9 << QStringList{"rbRestricted"} << found << "490"
                                       << "10"
                                       << "160 bytes";
        QTest::newRow("9x9 Restringida") << 9 << QStringList{"rbRestricted2"} << found << "239"
                                         << "11"
                                         << "256 bytes";
    }
    void search() {
        QFETCH(int, side);
        QFETCH(QStringList, strategyClicks);
        QFETCH(QString, status);
        QFETCH(QString, iterations);
        QFETCH(QString, nodes);
        QFETCH(QString, memory);
        click(sizeButtonFor(side));
        // The clicks are made in list order, so the last one decides the strategy.
        for (const QString& strategy : strategyClicks) {
            click(strategy);
        }
        click("generate");
        click("find");

        // Read before checkAnswer() below, which writes its own answer into the same label.
        QCOMPARE(text("lStatus"), status);
        QCOMPARE(text("lIterations"), iterations);
        QCOMPARE(text("lNode"), nodes);
        QCOMPARE(text("lMemory"), memory);
        // The time differs from run to run, so only its form is tested.
        verifyTimeText(text("lTime"));

        const QString puzzle = side == 4 ? puzzle4 : puzzle9;
        // A solution found must reach both the table and the board. The first line checks the
        // cells and the second asks the board through its own check.
        if (status == QLatin1String("Solucao encontrada!")) {
            QCOMPARE(grid(), side == 4 ? solution4 : solution9);
            QCOMPARE(checkAnswer(), QStringLiteral("Solucionado"));
        } else {
            // The last board examined: the givens, and more cells filled in.
            const QString last = grid();
            for (int k = 0; k < puzzle.size(); ++k) {
                if (puzzle[k] != QLatin1Char('.')) {
                    // The givens must survive the search. Comparing by index works because every
                    // cell shows one character at this size.
                    QCOMPARE(last[k], puzzle[k]);
                }
            }
            // Fewer blanks than in the puzzle means that the board the search had reached was
            // shown, and not the puzzle it started from.
            QVERIFY(last.count(QLatin1Char('.')) < puzzle.count(QLatin1Char('.')));
            QCOMPARE(checkAnswer(), QStringLiteral("Nao solucionado"));
        }
    }

    void statisticsStayAcrossASizeChange() {
        click("rbFourTable");
        click("rbRestricted");
        click("generate");
        click("find");
        // Only the grid is replaced. The figures below are those of the 4x4 search with Restricao,
        // and the choice of strategy stays as well.
        click("rbNineTable");
        QCOMPARE(grid(), QString(81, QLatin1Char('.')));
        QCOMPARE(text("lIterations"), QStringLiteral("8"));
        QCOMPARE(text("lNode"), QStringLiteral("1"));
        QCOMPARE(text("lMemory"), QStringLiteral("16 bytes"));
        QCOMPARE(text("lStatus"), QStringLiteral("Solucao encontrada!"));
        QVERIFY(child<QRadioButton>("rbRestricted")->isChecked());
    }

    void languageChangeResetsTheTexts() {
        click("rbFourTable");
        click("rbRestricted");
        click("generate");
        click("find");
        // Makes sure that there is a result to lose; otherwise the zeros below would prove
        // nothing.
        QCOMPARE(text("lNode"), QStringLiteral("1"));
        QEvent change(QEvent::LanguageChange);
        // sendEvent() delivers at once and leaves the event with the caller, so the object can
        // live on the stack and the labels can be read on the next line.
        QCoreApplication::sendEvent(window.get(), &change);
        QCOMPARE(text("lTime"), QStringLiteral("0 seg"));
        QCOMPARE(text("lMemory"), QStringLiteral("0 bytes"));
        QCOMPARE(text("lNode"), QStringLiteral("0"));
        QCOMPARE(text("lIterations"), QStringLiteral("0"));
        QCOMPARE(text("lStatus"), QStringLiteral("Status:"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Resolvedor Sudoku"));
        // The grid is no form text: it stays.
        QCOMPARE(grid(), solution4);
    }

    void stopDoesNothing() {
        click("rbNineTable");
        click("generate");
        // Made after the puzzle is in place, so that only the effect of the stop button is
        // counted.
        QSignalSpy changes(table(), &QTableWidget::cellChanged);
        click("stop");
        QCOMPARE(changes.count(), 0);
        QCOMPARE(grid(), puzzle9);
        // No search has run, so status and counter must still show their starting texts.
        QCOMPARE(text("lStatus"), QStringLiteral("Status:"));
        QCOMPARE(text("lIterations"), QStringLiteral("0"));
    }

    void creditsBox() {
        // These are filled by the timer below while the box is open and compared only after it has
        // closed. A failing comparison inside the lambda would leave just the lambda and keep the
        // box open.
        QString title;
        QString body;
        QMessageBox::StandardButtons buttons;
        bool noDefault = false;
        QWidget* parent = nullptr;
        bool modal = false;
        // The box runs its own event loop; close it from a timer.
        QTimer closer;
        // The timer repeats, because at its first ticks the box may not be up yet. Each tick that
        // finds no message box simply returns.
        closer.setInterval(10);
        connect(&closer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            // Stopped before the click, so that no further tick handles a box that is already
            // closing.
            closer.stop();
            title = box->windowTitle();
            body = box->text();
            buttons = box->standardButtons();
            noDefault = box->defaultButton() == nullptr;
            // The pointer is kept only to be compared with the window afterwards.
            parent = box->parentWidget();
            modal = box->isModal();
            // Clicking Close ends the event loop of the box, and trigger() below can return.
            box->button(QMessageBox::Close)->click();
        });
        closer.start();
        // A way out if the dialog is not a message box or lacks what the other timer expects.
        // After ten seconds any modal widget is closed, so the test fails instead of hanging.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        connect(&giveUp, &QTimer::timeout, this, [] {
            if (QWidget* modalWidget = QApplication::activeModalWidget()) {
                modalWidget->close();
            }
        });
        giveUp.start(10000);

        // Both timers must be running by now: the call does not return until the box is closed.
        child<QAction>("actionEquipe")->trigger();

        QCOMPARE(title, QStringLiteral("Equipe"));
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Close));
        QVERIFY(noDefault);
        QCOMPARE(parent, window.get());
        QVERIFY(modal);
        const QStringList lines = body.split(QLatin1Char('\n'));
        // A line break at the end of the text would add a fourth, empty line and fail here.
        QCOMPARE(lines.size(), 3);
        for (const QString& line : lines) {
            // Credits go to the team, by its name and roles.
            QVERIFY2(line.startsWith(QStringLiteral("Equipe Quadrel: ")), qPrintable(line));
            // The prefix has 16 characters, so some text must follow it.
            QVERIFY(line.size() > 16);
        }
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

private:
    // At most three significant digits, exponent notation outside
    // [0.0001, 1000), then " seg".
    static void verifyTimeText(const QString& shown) {
        QVERIFY2(shown.endsWith(QStringLiteral(" seg")), qPrintable(shown));
        // Cuts off the four characters of " seg", which the check above has made sure are there.
        const QString number = shown.chopped(4);
        bool ok = false;
        const double seconds = number.toDouble(&ok);
        QVERIFY2(ok && seconds >= 0, qPrintable(shown));
        const bool exponent = number.contains(QLatin1Char('e'));
        // Compared in both directions: the exponent must be present outside the range and absent
        // inside it. Zero is below 0.0001 but is shown plainly as 0, hence the separate test.
        QCOMPARE(exponent, seconds != 0 && (seconds < 0.0001 || seconds >= 1000));
        // Takes the part before the exponent, drops the point and then the leading zeros, which
        // are not significant. For 0.0123 this leaves 123, three digits, and for 1.5e-05 it leaves
        // 15.
        QString digits = number.section(QLatin1Char('e'), 0, 0);
        digits.remove(QLatin1Char('.'));
        // The test of the size keeps the last digit, so that 0 stays 0 and does not become empty.
        while (digits.startsWith(QLatin1Char('0')) && digits.size() > 1) {
            digits.remove(0, 1);
        }
        QVERIFY2(digits.size() <= 3, qPrintable(shown));
    }
};

// Makes the application object that widgets need and runs the tests. The class is declared in a
// source file and not in a header, so the generated meta-object code has to be included below.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
