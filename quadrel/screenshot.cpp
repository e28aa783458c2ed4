// Drives the real window through a solved 9x9 search and saves a picture of
// it: 9x9, Gerar, Restringida, Buscar.
#include <QAbstractButton>
#include <QApplication>
#include <QPixmap>
#include <QTextStream>

#include "mainwindow.h"

namespace {

bool click(QWidget& window, const char* name) {
    auto* button = window.findChild<QAbstractButton*>(QLatin1String(name));
    if (button == nullptr) {
        QTextStream(stderr) << "no button " << name << "\n";
        return false;
    }
    button->click();
    QApplication::processEvents();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: quadrel-screenshot <output.png>\n";
        return 2;
    }

    MainWindow window;
    window.show();
    QApplication::processEvents();
    for (const char* name : {"rbNineTable", "generate", "rbRestricted2", "find"}) {
        if (!click(window, name)) {
            return 1;
        }
    }

    if (!window.grab().save(args.at(1))) {
        QTextStream(stderr) << "cannot write " << args.at(1) << "\n";
        return 1;
    }
    return 0;
}
