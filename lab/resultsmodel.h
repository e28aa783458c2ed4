// The table model of a comparison's results: one row per strategy.
#ifndef QUADREL_LAB_RESULTSMODEL_H
#define QUADREL_LAB_RESULTSMODEL_H

#include <QAbstractTableModel>

#include <memory>
#include <vector>

#include "comparison.h"
#include "sudoku.h"

// Qt::DisplayRole gives the text shown, kSortRole the raw value to sort by.
class ResultsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Strategy, Status, Iterations, PeakNodes, Memory, Time, ColumnCount };
    static constexpr int kSortRole = Qt::UserRole;

    explicit ResultsModel(QObject* parent = nullptr);

    void clear();
    // Adds the row of one finished strategy with its final board (may be
    // null). Rows stay in the order of `order` (the registry's), whatever
    // order the strategies finish in.
    void addResult(const ComparisonRow& row, std::unique_ptr<Sudoku> board, int order);

    const std::vector<ComparisonRow>& rows() const;
    const Sudoku* finalBoard(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<ComparisonRow> results;
    std::vector<std::unique_ptr<Sudoku>> boards;
    std::vector<int> orders;
};

#endif
