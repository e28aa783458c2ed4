// Bar charts of a comparison: iterations and time per strategy, each on a
// logarithmic axis, each bar in the colour of its outcome.
#include "resultschart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

#include "labels.h"

namespace {

// Bars on a logarithmic scale, one per row and coloured by its outcome: a
// stacked series with one set per outcome present, each set holding its
// rows' bars and nothing at the others, so that the legend names the
// colours. The bars are drawn in decades above the axis start on a linear
// axis, with the powers of ten written under it: a logarithmic axis would
// have to take the log of the empty parts, which is undefined.
// A new chart each time: an axis whose range changes keeps the label width it
// was first laid out with.
void fill(QChartView* view, const QString& title, const QStringList& categories,
          const std::vector<double>& values, const std::vector<Outcome>& outcomes, double floor,
          const std::function<QString(int)>& decadeText, int maxLabels) {
    auto* chart = new QChart();
    chart->setTitle(title);
    double top = floor;
    for (const double v : values) {
        top = std::max(top, v);
    }
    // The axis starts a decade below the floor, so that the shortest bar is still seen.
    const int low = static_cast<int>(std::floor(std::log10(floor))) - 1;
    const int high = std::max(low + 1, static_cast<int>(std::ceil(std::log10(top * 1.01))));
    // Horizontal bars grow upwards: the rows are added last first, so that
    // they read from the top in table order.
    auto* series = new QHorizontalStackedBarSeries();
    for (const Outcome outcome : kOutcomes) {
        if (std::find(outcomes.begin(), outcomes.end(), outcome) == outcomes.end()) {
            continue;
        }
        auto* set = new QBarSet(outcomeLabel(outcome));
        set->setColor(outcomeColour(outcome));
        set->setBorderColor(outcomeColour(outcome).darker(130));
        for (std::size_t k = values.size(); k-- > 0;) {
            set->append(outcomes[k] == outcome ? std::log10(std::max(values[k], floor)) - low
                                               : 0.0);
        }
        series->append(set);
    }
    QStringList names;
    for (auto name = categories.rbegin(); name != categories.rend(); ++name) {
        names << *name;
    }
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis();
    x->append(names);
    chart->addAxis(x, Qt::AlignLeft);
    series->attachAxis(x);
    auto* y = new QCategoryAxis();
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Many decades: a label every second one keeps them legible, the one of
    // 1 (or 1 µs) among them.
    const int every = high - low > maxLabels ? 2 : 1;
    for (int d = low; d <= high; ++d) {
        if (d % every == 0) {
            y->append(decadeText(d), d - low);
        }
    }
    chart->addAxis(y, Qt::AlignBottom);
    series->attachAxis(y);
    y->setRange(0, high - low); // after attaching, which fits the range to the data
    chart->legend()->setVisible(!values.empty());
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Room on the right for the last power of ten, centred on the axis end.
    chart->setMargins(QMargins(4, 4, 28, 4));
    QChart* old = view->chart();
    view->setChart(chart); // releases the old chart without deleting it
    delete old;
}

// 1, 10, 100, 1k ... 100M, 1G: short enough for any axis.
QString countDecade(int d) {
    static const char* const suffixes[] = {"", "k", "M", "G", "T"};
    if (d < 0) {
        return QString::number(std::pow(10.0, d));
    }
    const int group = std::min(d / 3, 4);
    return QStringLiteral("%1%2")
        .arg(static_cast<long long>(std::pow(10.0, d - 3 * group)))
        .arg(QLatin1String(suffixes[group]));
}

// 1 ns, 10 ns, 100 ns, 1 µs ... 100 s, 1000 s.
QString timeDecade(int d) {
    static const char* const units[] = {"ns", "µs", "ms", "s"};
    const int nanos = d + 9;
    const int unit = std::clamp(nanos >= 0 ? nanos / 3 : 0, 0, 3);
    const double value = std::pow(10.0, nanos - 3 * unit);
    return QStringLiteral("%1 %2").arg(QLocale().toString(value, 'g', 4),
                                       QString::fromUtf8(units[unit]));
}

} // namespace

ResultsChart::ResultsChart(QWidget* parent)
    : QWidget(parent), iterationView(new QChartView(this)), timeView(new QChartView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QChartView* view : {iterationView, timeView}) {
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumHeight(200);
        layout->addWidget(view);
    }
    rebuild();
}

void ResultsChart::setRows(const std::vector<ComparisonRow>& rows) {
    shown = rows;
    rebuild();
}

const std::vector<double>& ResultsChart::iterationBars() const {
    return iterations;
}

const std::vector<double>& ResultsChart::timeBars() const {
    return seconds;
}

QChart* ResultsChart::iterationChart() const {
    return iterationView->chart();
}

QChart* ResultsChart::timeChart() const {
    return timeView->chart();
}

void ResultsChart::rebuild() {
    QStringList categories;
    std::vector<Outcome> outcomes;
    iterations.clear();
    seconds.clear();
    for (const ComparisonRow& row : shown) {
        categories << strategyLabel(row.strategy);
        outcomes.push_back(row.outcome);
        iterations.push_back(row.iterations);
        seconds.push_back(row.seconds);
    }
    fill(iterationView, tr("Iterations"), categories, iterations, outcomes, 1.0, countDecade, 6);
    fill(timeView, tr("Time"), categories, seconds, outcomes, 1e-6, timeDecade, 3);
}

void ResultsChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        rebuild();
    }
    QWidget::changeEvent(event);
}
