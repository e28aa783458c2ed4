// The named child widget a window test needs, or a stop of the test when the window lacks it.
#ifndef QUADREL_TESTS_SUPPORT_QT_WIDGETLOOKUP_H
#define QUADREL_TESTS_SUPPORT_QT_WIDGETLOOKUP_H

#include <QLatin1String>
#include <QWidget>

namespace support {

// A missing widget ends the test at once: every later step would read a null pointer.
template <class T> T* child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QLatin1String(name));
    if (found == nullptr) {
        qFatal("no widget %s", name);
    }
    return found;
}

} // namespace support

#endif
