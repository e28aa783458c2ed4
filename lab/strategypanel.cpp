// The list of every registered strategy: a check box, an iteration limit and
// the live iteration count of each.
#include "strategypanel.h"

#include <QDoubleSpinBox>
#include <QEvent>
#include <QHeaderView>
#include <QLocale>
#include <QSettings>

#include <algorithm>

#include "labels.h"

namespace {

enum Column { kName, kLimit, kLive, kColumns };

QString key(int row, const char* what) {
    return QStringLiteral("strategies/%1/%2")
        .arg(QString::fromStdString(strategyRegistry().at(row).name), QLatin1String(what));
}

} // namespace

StrategyPanel::StrategyPanel(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(kColumns);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(kLimit, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(kLive, QHeaderView::ResizeToContents);
    retranslate();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    addNewStrategies();
}

int StrategyPanel::addNewStrategies() {
    const auto& registry = strategyRegistry();
    const int first = rowCount();
    setRowCount(static_cast<int>(registry.size()));
    for (int row = first; row < rowCount(); ++row) {
        const StrategyInfo& info = registry[row];
        auto* name = new QTableWidgetItem(strategyLabel(info.name));
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        name->setCheckState(Qt::Checked);
        name->setToolTip(QString::fromStdString(info.name));
        setItem(row, kName, name);
        // A double holds every limit up to kMaxLimit exactly; an int box
        // would stop at 2^31 - 1.
        auto* box = new QDoubleSpinBox(this);
        box->setDecimals(0);
        box->setRange(1, kMaxLimit);
        box->setValue(kDefaultLimit);
        box->setGroupSeparatorShown(true);
        box->setToolTip(tr("At most %1; this strategy's own default is %2")
                            .arg(QLocale().toString(kMaxLimit))
                            .arg(QLocale().toString(info.defaultLimit)));
        setCellWidget(row, kLimit, box);
        auto* live = new QTableWidgetItem();
        live->setFlags(Qt::ItemIsEnabled);
        live->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(row, kLive, live);
    }
    // Tall enough for every strategy: the list never scrolls.
    resizeRowsToContents();
    int height = horizontalHeader()->sizeHint().height() + 2 * frameWidth();
    for (int row = 0; row < rowCount(); ++row) {
        height += rowHeight(row);
    }
    setMinimumHeight(height);
    setMaximumHeight(height);
    return rowCount() - first;
}

std::vector<ComparisonJob> StrategyPanel::checkedJobs(std::vector<int>* rows) const {
    std::vector<ComparisonJob> jobs;
    for (int row = 0; row < rowCount(); ++row) {
        if (isChecked(row)) {
            jobs.push_back({&strategyRegistry()[row], limit(row)});
            if (rows != nullptr) {
                rows->push_back(row);
            }
        }
    }
    return jobs;
}

bool StrategyPanel::isChecked(int row) const {
    return item(row, kName)->checkState() == Qt::Checked;
}

void StrategyPanel::setChecked(int row, bool checked) {
    item(row, kName)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

unsigned int StrategyPanel::limit(int row) const {
    return static_cast<unsigned int>(limitBox(row)->value());
}

void StrategyPanel::resetLimits() {
    for (int row = 0; row < rowCount(); ++row) {
        setLimit(row, kDefaultLimit);
    }
}

void StrategyPanel::setLimit(int row, unsigned int value) {
    limitBox(row)->setValue(std::clamp<unsigned int>(value, 1, kMaxLimit));
}

QDoubleSpinBox* StrategyPanel::limitBox(int row) const {
    return static_cast<QDoubleSpinBox*>(cellWidget(row, kLimit));
}

void StrategyPanel::setLiveCount(int row, long long count) {
    item(row, kLive)->setText(count < 0 ? QString() : QLocale().toString(count));
}

QString StrategyPanel::liveText(int row) const {
    return item(row, kLive)->text();
}

void StrategyPanel::setLocked(bool locked) {
    for (int row = 0; row < rowCount(); ++row) {
        QTableWidgetItem* name = item(row, kName);
        name->setFlags(locked ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        limitBox(row)->setEnabled(!locked);
    }
}

void StrategyPanel::saveSettings(QSettings& settings) const {
    for (int row = 0; row < rowCount(); ++row) {
        settings.setValue(key(row, "checked"), isChecked(row));
        settings.setValue(key(row, "limit"), limit(row));
    }
}

void StrategyPanel::loadSettings(const QSettings& settings) {
    for (int row = 0; row < rowCount(); ++row) {
        setChecked(row, settings.value(key(row, "checked"), true).toBool());
        const unsigned int fallback = kDefaultLimit;
        bool ok = false;
        const unsigned int value = settings.value(key(row, "limit"), fallback).toUInt(&ok);
        setLimit(row, ok && value > 0 ? value : fallback);
    }
}

void StrategyPanel::retranslate() {
    setHorizontalHeaderLabels({tr("Strategy"), tr("Iteration limit"), tr("Iterations")});
}

void StrategyPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QTableWidget::changeEvent(event);
}
