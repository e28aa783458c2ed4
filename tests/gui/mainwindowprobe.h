#ifndef QUADREL_MAINWINDOWPROBE_H
#define QUADREL_MAINWINDOWPROBE_H

#include "mainwindow.h"
#include "sudoku.h"

// Read-only view of a window's own board and side, which no widget shows
// directly: the tests compare them with what the table shows.
class MainWindowProbe {
public:
    static const Sudoku& board(const MainWindow& window) { return *window.sudoku; }
    static unsigned int dimension(const MainWindow& window) { return window.dimension; }
};

#endif
