// Entry of the desktop program quadrel: one window and Qt's event loop.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstring>

#include "mainwindow.h"

#ifndef QUADREL_VERSION
#define QUADREL_VERSION "unknown"
#endif

namespace {

// Whether the command line asks for the help or the version, the only
// options of the program's own; anything else goes to QApplication as ever.
bool asksForInformation(int argc, char** argv) {
    for (int k = 1; k < argc; ++k) {
        for (const char* option : {"-h", "--help", "--help-all", "--version"}) {
            if (std::strcmp(argv[k], option) == 0) {
                return true;
            }
        }
    }
    return false;
}

// Writes the help or the version without opening a window (so without a
// display too) and returns the exit status.
int showInformation(int argc, char** argv) {
    QCoreApplication information(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quadrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUADREL_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Solves Sudoku puzzles by depth-first search in a window and shows the statistics of "
        "the search: time, memory estimate, peak open nodes, iterations. Qt's own options "
        "(such as -platform or -style) are taken as by any Qt program."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("version"))) {
        parser.showVersion();
    }
    parser.showHelp(0);
}

} // namespace

int main(int argc, char** argv) {
    if (asksForInformation(argc, argv)) {
        return showInformation(argc, argv);
    }
    QApplication a(argc, argv);
    MainWindow w;
    w.show();
    return a.exec();
}
