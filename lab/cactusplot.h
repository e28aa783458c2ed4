// The cactus plot of a set run, as SAT competitions draw their solvers: per
// strategy, how many puzzles it solved within so many expansions, and
// within so much time, on a logarithmic axis.
#ifndef QUADREL_LAB_CACTUSPLOT_H
#define QUADREL_LAB_CACTUSPLOT_H

#include <QPointF>
#include <QWidget>

#include <string>
#include <vector>

#include "comparison.h"

class QChart;
class QChartView;

class CactusPlot : public QWidget {
    Q_OBJECT

public:
    explicit CactusPlot(QWidget* parent = nullptr);

    // One line per strategy, in the order the rows first name them.
    void setRows(const std::vector<ComparisonRow>& rows);

    // The points of a strategy's line: the k-th solved puzzle, in order of
    // its cost, at (cost, k). Costs are iterations, or seconds.
    struct Line {
        std::string strategy;
        std::vector<QPointF> byIterations;
        std::vector<QPointF> bySeconds;
    };
    const std::vector<Line>& lines() const;
    QChart* iterationChart() const;
    QChart* timeChart() const;

private:
    std::vector<Line> shown;
    QChartView* iterationView;
    QChartView* timeView;
};

#endif
