// Comparison rows and their summary as aligned text for a terminal.
#include <algorithm>
#include <ostream>

#include "comparison.h"
#include "numberformat.h"
#include "rowfields.h"
#include "summary.h"
#include "texttable.h"

namespace {

using Align = TextTable::Align;

void writeRows(std::ostream& out, const std::vector<ComparisonRow>& rows,
               const ReportOptions& options) {
    const std::vector<const RowField*> fields = shownFields(options);
    TextTable table;
    for (const RowField* field : fields) {
        table.addColumn(field->name, field->number ? Align::Right : Align::Left);
    }
    for (const ComparisonRow& row : rows) {
        std::vector<std::string> cells;
        for (const RowField* field : fields) {
            cells.push_back(field->tableText != nullptr ? field->tableText(row)
                                                        : plainText(field->value(row)));
        }
        table.addRow(std::move(cells));
    }
    table.write(out);
}

// The outcomes beside "solved" that have a column even when no row has them.
bool alwaysShown(Outcome outcome) {
    return outcome == Outcome::Limit || outcome == Outcome::Exhausted;
}

void writeSummary(std::ostream& out, const std::vector<StrategySummary>& summaries,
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

// "Limits: blind 1000000, ...; time 2 s each; memory 512 MiB each" -- the
// budgets the rows ran with.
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

void writeTable(std::ostream& out, const std::vector<ComparisonRow>& rows,
                const ReportOptions& options) {
    writeRows(out, rows, options);
    out << '\n';
    if (options.interrupted) {
        out << "Summary (interrupted: only the searches run before the stop):\n";
    } else {
        out << "Summary:\n";
    }
    writeSummary(out, summarize(rows), options.interrupted);
    writeLimits(out, options);
}
