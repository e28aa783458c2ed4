// Comparison rows and their summary as aligned text for a terminal.
#include <algorithm>
#include <ostream>

#include "tablereport.h"

#include "comparison.h"
#include "numberformat.h"
#include "rowfields.h"
#include "summary.h"
#include "texttable.h"

using Align = TextTable::Align;

TextTable rowTable(const ReportOptions& options) {
    TextTable table;
    for (const RowField* field : shownFields(options)) {
        table.addColumn(field->name, field->number ? Align::Right : Align::Left);
    }
    return table;
}

std::vector<std::string> tableCells(const ComparisonRow& row, const ReportOptions& options) {
    const std::vector<const RowField*> fields = shownFields(options);
    std::vector<std::string> cells;
    cells.reserve(fields.size());
    for (const RowField* field : fields) {
        cells.emplace_back();
        appendPlainText(cells.back(), *field, row, true);
    }
    return cells;
}

void appendTableLine(std::string& out, const TextTable& table, const ComparisonRow& row,
                     const std::vector<const RowField*>& fields, std::string& scratch) {
    // The cells side by side in `scratch`, then the line made at once.
    constexpr std::size_t kMostCells = 32;
    std::size_t ends[kMostCells];
    if (fields.size() > kMostCells) {
        const std::size_t start = out.size();
        for (std::size_t c = 0; c < fields.size(); ++c) {
            scratch.clear();
            appendPlainText(scratch, *fields[c], row, true);
            table.appendCell(out, c, scratch);
        }
        TextTable::endLine(out, start);
        return;
    }
    scratch.clear();
    for (std::size_t c = 0; c < fields.size(); ++c) {
        appendPlainText(scratch, *fields[c], row, true);
        ends[c] = scratch.size();
    }
    table.appendJoined(out, scratch, ends);
}

namespace {

void writeRows(std::ostream& out, const std::vector<ComparisonRow>& rows,
               const ReportOptions& options) {
    TextTable table = rowTable(options);
    for (const ComparisonRow& row : rows) {
        table.addRow(tableCells(row, options));
    }
    table.write(out);
}

// The outcomes beside "solved" that have a column even when no row has them.
bool alwaysShown(Outcome outcome) {
    return outcome == Outcome::Limit || outcome == Outcome::Exhausted;
}

void writeSummaryTable(std::ostream& out, const std::vector<StrategySummary>& summaries,
                       bool interrupted) {
    std::vector<Outcome> columns;
    for (Outcome outcome : kOutcomes) {
        const auto index = static_cast<std::size_t>(outcome);
        const bool any =
            std::any_of(summaries.begin(), summaries.end(),
                        [index](const StrategySummary& s) { return s.outcomes[index] > 0; });
        if (outcome != Outcome::Solved &&
            (alwaysShown(outcome) || any || (outcome == Outcome::Interrupted && interrupted))) {
            columns.push_back(outcome);
        }
    }
    TextTable table;
    table.addColumn("strategy", Align::Left);
    table.addColumn("solved", Align::Right);
    for (Outcome outcome : columns) {
        table.addColumn(outcomeCode(outcome), Align::Right);
    }
    table.addColumn("iter median", Align::Right);
    table.addColumn("iter p90", Align::Right);
    table.addColumn("iter max", Align::Right);
    table.addColumn("time median", Align::Right);
    table.addColumn("time p90", Align::Right);
    table.addColumn("time max", Align::Right);
    table.addColumn("time total", Align::Right);
    for (const StrategySummary& s : summaries) {
        std::vector<std::string> cells = {
            s.strategy, std::to_string(s.outcomes[static_cast<std::size_t>(Outcome::Solved)]) +
                            " of " + std::to_string(s.runs)};
        for (Outcome outcome : columns) {
            cells.push_back(std::to_string(s.outcomes[static_cast<std::size_t>(outcome)]));
        }
        for (double figure : {s.iterationsMedian, s.iterationsP90, s.iterationsMax}) {
            cells.push_back(formatFigure(figure));
        }
        for (double seconds : {s.secondsMedian, s.secondsP90, s.secondsMax, s.secondsTotal}) {
            cells.push_back(formatSeconds(seconds));
        }
        table.addRow(std::move(cells));
    }
    table.write(out);
}

// "Limits: iterations blind 1000000, ...; time 2 s; memory 536870912 bytes
// per search" -- the budgets the rows ran with.
void writeLimits(std::ostream& out, const ReportOptions& options) {
    if (options.limits.empty()) {
        return;
    }
    out << "\nLimits: iterations";
    bool first = true;
    for (const UsedLimit& limit : options.limits) {
        out << (first ? " " : ", ") << limit.strategy << ' ' << limit.limit;
        first = false;
    }
    out << "; time " << (options.timeLimit > 0 ? formatFigure(options.timeLimit) + " s" : "none")
        << "; memory "
        << (options.memoryLimit != 0 ? std::to_string(options.memoryLimit) + " bytes" : "none")
        << " per search\n";
}

} // namespace

void writeTableEnd(std::ostream& out, const std::vector<StrategySummary>& summaries,
                   const ReportOptions& options) {
    out << '\n';
    if (options.interrupted) {
        out << "Summary (interrupted: only the searches run before the stop):\n";
    } else {
        out << "Summary:\n";
    }
    writeSummaryTable(out, summaries, options.interrupted);
    writeLimits(out, options);
}

void writeTable(std::ostream& out, const std::vector<ComparisonRow>& rows,
                const ReportOptions& options) {
    writeRows(out, rows, options);
    writeTableEnd(out, summarize(rows), options);
}
