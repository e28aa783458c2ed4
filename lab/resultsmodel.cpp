// The table model of a comparison's results: one row per strategy.
#include "resultsmodel.h"

#include <QLocale>

#include <algorithm>

#include "labels.h"
#include "rowfields.h"

namespace {

// The report field behind a figure column: the lab's table takes its values
// from the same description of a row that the report writers walk, and only
// words them for people.
FieldValue figureOf(const ComparisonRow& row, int column) {
    // The table below is indexed by column minus Iterations, so its entries must stand in the
    // order of the enum. The check catches a column added or removed between the two ends, but not
    // two columns swapped.
    static_assert(ResultsModel::Time - ResultsModel::Iterations == 3,
                  "the figure columns run from Iterations to Time");
    // Looked up by name once, on the first call, and kept for later ones. Time gives index 3, the
    // "seconds" entry.
    static const RowField* const fields[] = {
        findRowField("iterations"),
        findRowField("peak_nodes"),
        findRowField("memory_bytes"),
        findRowField("seconds"),
    };
    return fields[column - ResultsModel::Iterations]->value(row);
}

} // namespace

ResultsModel::ResultsModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResultsModel::clear() {
    // The three vectors are parallel, one entry per row, so they are emptied together inside one
    // reset. Destroying the boards here ends the life of pointers handed out by finalBoard.
    beginResetModel();
    results.clear();
    boards.clear();
    orders.clear();
    endResetModel();
}

void ResultsModel::addResult(const ComparisonRow& row, std::unique_ptr<Sudoku> board, int order) {
    // The first row with a greater order, so an equal one goes in after its equals: with orders 0,
    // 2, 5, a new 3 lands at row 2, and so does a new 2.
    const int at =
        static_cast<int>(std::upper_bound(orders.begin(), orders.end(), order) - orders.begin());
    // Views must be told the position before the data changes. All three inserts use the same
    // index, or a row would show one strategy and return the board of another.
    beginInsertRows(QModelIndex(), at, at);
    results.insert(results.begin() + at, row);
    boards.insert(boards.begin() + at, std::move(board));
    orders.insert(orders.begin() + at, order);
    endInsertRows();
}

const std::vector<ComparisonRow>& ResultsModel::rows() const {
    return results;
}

const Sudoku* ResultsModel::finalBoard(int row) const {
    // The model keeps ownership. Null means either a row out of range or a row added without a
    // board.
    return row >= 0 && row < static_cast<int>(boards.size()) ? boards[row].get() : nullptr;
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(results.size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(results.size())) {
        return {};
    }
    const ComparisonRow& r = results[index.row()];
    const QLocale locale;
    if (role == Qt::TextAlignmentRole) {
        return index.column() >= Iterations ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role == Qt::ToolTipRole && index.column() == Status) {
        // The solver's own words (a failed search has none: its reason),
        // then what the final board is.
        if (r.outcome == Outcome::Failed) {
            return QString::fromStdString(r.message);
        }
        return QStringLiteral("%1\n%2").arg(QString::fromStdString(r.status),
                                            r.valid ? tr("The final board is a valid solution")
                                                    : tr("The final board is not a solution"));
    }
    if (role == Qt::ForegroundRole && index.column() == Status) {
        return outcomeColour(r.outcome).darker(115); // as its bars
    }
    // Only the shown text and the sort value are left. Strategy and Status return the same label
    // for both, so they sort by their wording.
    if (role != Qt::DisplayRole && role != kSortRole) {
        return {};
    }
    const bool display = role == Qt::DisplayRole;
    switch (index.column()) {
    case Strategy:
        return strategyLabel(r.strategy);
    case Status:
        return outcomeLabel(r.outcome);
    case Iterations:
    case PeakNodes:
    case Memory: {
        // The count columns carry their figure in `whole`, Time in `seconds`. Sorting gets the
        // bare number, since as text "10" would come before "9".
        const qulonglong value = figureOf(r, index.column()).whole;
        if (!display) {
            return value;
        }
        return index.column() == Memory ? bytesText(static_cast<double>(value))
                                        : locale.toString(value);
    }
    case Time: {
        const double seconds = figureOf(r, Time).seconds;
        return display ? QVariant(durationText(seconds)) : QVariant(seconds);
    }
    default:
        return {};
    }
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Tested before the fallback below, which passes every role but the display one to the base
    // class.
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section == PeakNodes) {
        return tr("Peak open nodes: the most boards open at once");
    }
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
    case Strategy:
        return tr("Strategy");
    case Status:
        return tr("Outcome");
    case Iterations:
        return tr("Iterations");
    case PeakNodes:
        return tr("Peak");
    case Memory:
        return tr("Memory");
    case Time:
        return tr("Time");
    default:
        return {};
    }
}
