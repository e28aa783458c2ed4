// The list of every registered strategy: a check box, an iteration limit
// (1 to kMaxLimit, the same kDefaultLimit for all at first) and the live
// iteration count of each.
#ifndef QUADREL_LAB_STRATEGYPANEL_H
#define QUADREL_LAB_STRATEGYPANEL_H

#include <QTableWidget>

#include <vector>

#include "comparisonrunner.h"

class QSettings;
class QDoubleSpinBox;

// One row per entry of strategyRegistry(), in its order.
class StrategyPanel : public QTableWidget {
    Q_OBJECT

public:
    explicit StrategyPanel(QWidget* parent = nullptr);

    // Adds a row, checked, for each strategy registered since the panel was
    // made or last called (a plugin's); returns how many.
    int addNewStrategies();

    // The checked strategies with their limits, in registry order; the
    // index of each in the registry goes to `rows` when given.
    std::vector<ComparisonJob> checkedJobs(std::vector<int>* rows = nullptr) const;
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    unsigned int limit(int row) const;
    void setLimit(int row, unsigned int limit);
    QDoubleSpinBox* limitBox(int row) const;
    // Every strategy back to the one budget, as quadrel-compare gives it.
    void resetLimits();
    // Shows a count (or clears it, for a negative value) in the row.
    void setLiveCount(int row, long long count);
    QString liveText(int row) const;
    // Check boxes and limits are locked while a comparison runs.
    void setLocked(bool locked);

    void saveSettings(QSettings& settings) const;
    void loadSettings(const QSettings& settings);

private:
    void retranslate();
    void changeEvent(QEvent* event) override;
};

#endif
