// The stack depth of a recorded search over its cycles, with the cycle on
// the board marked.
#ifndef QUADREL_LAB_DEPTHPLOT_H
#define QUADREL_LAB_DEPTHPLOT_H

#include <QChartView>

#include <vector>

class QLineSeries;
class QValueAxis;

class DepthPlot : public QChartView {
    Q_OBJECT

public:
    explicit DepthPlot(QWidget* parent = nullptr);

    // The depth at the end of each cycle, in order; cycle k is drawn at k + 1.
    void setDepths(const std::vector<unsigned int>& depths);
    // Marks cycle `index` (from 0); -1 for none.
    void setCurrent(int index);

    const QLineSeries* depthSeries() const;
    // Where the mark stands: the cycle number drawn, 0 when none.
    double markedCycle() const;

private:
    QLineSeries* depths;
    QLineSeries* marker;
    QValueAxis* x;
    QValueAxis* y;
    unsigned int deepest = 1;
};

#endif
