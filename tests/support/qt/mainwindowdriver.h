// Drives the real MainWindow through its widgets, found by object name: the part its test suites
// share.
#ifndef QUADREL_TESTS_SUPPORT_QT_MAINWINDOWDRIVER_H
#define QUADREL_TESTS_SUPPORT_QT_MAINWINDOWDRIVER_H

#include <QString>
#include <QTableWidget>

#include <memory>

#include "mainwindow.h"

namespace support {

// The built-in puzzles in reading order, '.' for an empty cell.
inline const QString puzzle4 = QStringLiteral(".2.4"
                                              "3.1."
                                              ".321"
                                              ".1..");
inline const QString puzzle9 = QStringLiteral(".9.81..4."
                                              "8..4.5..6"
                                              ".2....18."
                                              ".8...3..9"
                                              "....6..2."
                                              "3.7.52.1."
                                              "..9...43."
                                              "....3..71"
                                              "4.1...5..");

// The object name of the size button of a side: 4, 9 or 16.
QString sizeButtonFor(int side);

// A test suite's hold on one window: it makes `window` in its init and
// drops it in its cleanup, and reaches the widgets through these.
class MainWindowDriver {
protected:
    // The child of that name, or null with a warning naming it.
    template <class T> T* child(const QString& name) const {
        T* found = window->findChild<T*>(name);
        if (found == nullptr) {
            qWarning("no child %s", qPrintable(name));
        }
        return found;
    }
    QTableWidget* table() const;
    // A left click on the button of that name, as a user gives it.
    void click(const QString& button) const;

    std::unique_ptr<MainWindow> window;
};

} // namespace support

#endif
