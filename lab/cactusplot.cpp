// The cactus plot of a set run, as SAT competitions draw their solvers: per
// strategy, how many puzzles it solved within so many expansions, and
// within so much time, on a logarithmic axis.
#include "cactusplot.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "labels.h"

namespace {

// A chart of one cost: one line per strategy, the cost on a log axis.
void fill(QChartView* view, const QString& title, const QString& costTitle,
          const std::vector<CactusPlot::Line>& lines,
          std::vector<QPointF> CactusPlot::Line::*points, double floor) {
    auto* chart = new QChart();
    chart->setTitle(title);
    auto* x = new QLogValueAxis();
    x->setTitleText(costTitle);
    x->setLabelFormat(QStringLiteral("%g"));
    x->setMinorTickCount(0);
    auto* y = new QValueAxis();
    y->setTitleText(CactusPlot::tr("Solved"));
    y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Only a chart without points leaves the loop with `lowest` above `highest`; both ends then
    // fall to the floor, and a floor of 1 gives an axis from 1 to 10.
    double lowest = 1e300, highest = floor;
    // At least 1, so that the vertical axis still spans 0 to 1 when nothing was solved.
    int most = 1;
    // Colours apart from each other, one per strategy, in list order.
    static const QColor colours[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e),
                                     QColor(0x2c, 0xa0, 0x2c), QColor(0xd6, 0x27, 0x28),
                                     QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b),
                                     QColor(0xe3, 0x77, 0xc2), QColor(0x7f, 0x7f, 0x7f)};
    std::size_t next = 0;
    for (const CactusPlot::Line& line : lines) {
        auto* series = new QLineSeries();
        series->setName(strategyLabel(line.strategy));
        QPen pen(colours[next++ % (sizeof colours / sizeof colours[0])]);
        pen.setWidth(2);
        series->setPen(pen);
        for (const QPointF& p : line.*points) {
            // A log axis has no place for zero, so a cost below the floor is drawn at the floor: 0
            // iterations at 1, 0 seconds at 1e-6. The points in `lines` keep their real cost.
            const double cost = std::max(p.x(), floor);
            series->append(cost, p.y());
            lowest = std::min(lowest, cost);
            highest = std::max(highest, cost);
            most = std::max(most, static_cast<int>(p.y()));
        }
        // The series has to belong to the chart before it can be attached to the chart's axes.
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    if (lowest > highest) {
        lowest = floor;
    }
    // Widens the axis to whole decades: costs from 30 to 1000 give 10 to 10000. The factor 1.01
    // lifts an exact power of ten into the next decade, so that a single cost of 100 gives 100 to
    // 1000 and not an empty range.
    x->setRange(std::pow(10.0, std::floor(std::log10(lowest))),
                std::pow(10.0, std::ceil(std::log10(highest * 1.01))));
    y->setRange(0, most);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins(QMargins(4, 4, 28, 4));
    // setChart leaves the previous chart to the caller, so it is fetched first and deleted, with
    // its series and axes, once the view has let go of it.
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

} // namespace

CactusPlot::CactusPlot(QWidget* parent)
    : QWidget(parent), iterationView(new QChartView(this)), timeView(new QChartView(this)) {
    // One chart at a time, each with the whole width for its names.
    auto* pages = new QTabWidget(this);
    pages->setTabPosition(QTabWidget::West);
    pages->addTab(iterationView, tr("Expansions"));
    pages->addTab(timeView, tr("Time"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages);
    for (QChartView* view : {iterationView, timeView}) {
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumHeight(200);
    }
    setRows({});
}

// Rebuilds both charts from scratch, so a pointer got from iterationChart or timeChart is good
// only until the next call.
void CactusPlot::setRows(const std::vector<ComparisonRow>& rows) {
    shown.clear();
    std::vector<std::vector<double>> iterations, seconds;
    for (const ComparisonRow& row : rows) {
        auto at = std::find_if(shown.begin(), shown.end(),
                               [&](const Line& l) { return l.strategy == row.strategy; });
        if (at == shown.end()) {
            // The three lists grow together, so that one index k means the same strategy in each.
            // A strategy that solved nothing keeps an empty line and its legend entry.
            shown.push_back({row.strategy, {}, {}});
            iterations.emplace_back();
            seconds.emplace_back();
            at = shown.end() - 1;
        }
        if (row.outcome == Outcome::Solved) {
            const auto k = static_cast<std::size_t>(at - shown.begin());
            iterations[k].push_back(row.iterations);
            seconds[k].push_back(row.seconds);
        }
    }
    for (std::size_t k = 0; k < shown.size(); ++k) {
        // Each cost is sorted on its own, so the n-th points of the two lines may come from
        // different puzzles. Iterations 50, 20 and 90 become (20, 1), (50, 2) and (90, 3).
        std::sort(iterations[k].begin(), iterations[k].end());
        std::sort(seconds[k].begin(), seconds[k].end());
        for (std::size_t n = 0; n < iterations[k].size(); ++n) {
            shown[k].byIterations.emplace_back(iterations[k][n], double(n + 1));
            shown[k].bySeconds.emplace_back(seconds[k][n], double(n + 1));
        }
    }
    fill(iterationView, tr("Solved against expansions"), tr("Iterations"), shown,
         &Line::byIterations, 1.0);
    fill(timeView, tr("Solved against time"), tr("Seconds"), shown, &Line::bySeconds, 1e-6);
}

const std::vector<CactusPlot::Line>& CactusPlot::lines() const {
    return shown;
}

QChart* CactusPlot::iterationChart() const {
    return iterationView->chart();
}

QChart* CactusPlot::timeChart() const {
    return timeView->chart();
}
