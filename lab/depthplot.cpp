// The stack depth of a recorded search over its cycles, with the cycle on
// the board marked.
#include "depthplot.h"

#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

DepthPlot::DepthPlot(QWidget* parent)
    : QChartView(parent), depths(new QLineSeries()), marker(new QLineSeries()), x(new QValueAxis()),
      y(new QValueAxis()) {
    auto* chart = new QChart();
    chart->setTitle(tr("Stack depth"));
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 16, 4));
    chart->addSeries(depths);
    chart->addSeries(marker);
    x->setTitleText(tr("Cycle"));
    x->setLabelFormat(QStringLiteral("%d"));
    y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QLineSeries* series : {depths, marker}) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    QPen pen(QColor(0xe0, 0x6c, 0x00));
    pen.setWidth(2);
    marker->setPen(pen);
    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
    setMinimumHeight(160);
    setDepths({});
}

void DepthPlot::setDepths(const std::vector<unsigned int>& values) {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(values.size()));
    deepest = 1;
    for (std::size_t k = 0; k < values.size(); ++k) {
        points.append(QPointF(double(k + 1), double(values[k])));
        deepest = std::max(deepest, values[k]);
    }
    depths->replace(points); // one update for all the points
    x->setRange(values.empty() ? 0 : 1, std::max<double>(2, double(values.size())));
    y->setRange(0, deepest);
    setCurrent(-1);
}

void DepthPlot::setCurrent(int index) {
    if (index < 0) {
        marker->clear();
        return;
    }
    const double at = index + 1;
    marker->replace(QList<QPointF>{QPointF(at, 0), QPointF(at, deepest)});
}

const QLineSeries* DepthPlot::depthSeries() const {
    return depths;
}

double DepthPlot::markedCycle() const {
    return marker->count() > 0 ? marker->at(0).x() : 0;
}
