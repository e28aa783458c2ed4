// Bar charts of a comparison: iterations and time per strategy, each on a
// logarithmic axis, each bar in the colour of its outcome.
#ifndef QUADREL_LAB_RESULTSCHART_H
#define QUADREL_LAB_RESULTSCHART_H

#include <QWidget>

#include <vector>

#include "comparison.h"

class QChart;
class QChartView;

class ResultsChart : public QWidget {
    Q_OBJECT

public:
    explicit ResultsChart(QWidget* parent = nullptr);

    void setRows(const std::vector<ComparisonRow>& rows);
    // The values drawn, per chart, in the order of the rows.
    const std::vector<double>& iterationBars() const;
    const std::vector<double>& timeBars() const; // in seconds
    QChart* iterationChart() const;
    QChart* timeChart() const;

private:
    void changeEvent(QEvent* event) override;
    void rebuild();

    std::vector<ComparisonRow> shown;
    std::vector<double> iterations;
    std::vector<double> seconds;
    QChartView* iterationView;
    QChartView* timeView;
};

#endif
