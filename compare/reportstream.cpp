// A report of any format written as its rows come, with the summary at its end.
#include "reportstream.h"

#include <ostream>

#include "csvreport.h"
#include "jsonreport.h"
#include "tablereport.h"

ReportStream::ReportStream(std::ostream& out, ReportFormat format, ReportOptions options)
    : out(out), format(format), options(std::move(options)) {}

ReportStream::~ReportStream() = default;

void ReportStream::begin() {
    if (format == ReportFormat::Csv) {
        writeCsvHeader(out, options);
    } else if (format == ReportFormat::Json) {
        writeJsonStart(out);
    } else if (format == ReportFormat::Table) {
        table = std::make_unique<TextTable>(rowTable(options));
    }
}

void ReportStream::add(const ComparisonRow& row) {
    switch (format) {
    case ReportFormat::Csv:
        writeCsvRecord(out, row, options);
        return;
    case ReportFormat::JsonLines:
        writeJsonLine(out, row, options);
        return;
    case ReportFormat::Json:
        writeJsonRow(out, row, options, firstRow);
        firstRow = false;
        break;
    case ReportFormat::Table:
        if (tableStarted) {
            table->writeRow(out, tableCells(row, options));
        } else {
            table->addRow(tableCells(row, options));
            if (++tableRows == kTableHeadRows) {
                table->writeStart(out);
                tableStarted = true;
            }
        }
        break;
    }
    summary.add(row);
}

void ReportStream::end(bool interrupted) {
    options.interrupted = interrupted;
    if (format == ReportFormat::Json) {
        writeJsonEnd(out, summary.summaries(), options);
    } else if (format == ReportFormat::Table) {
        if (!tableStarted) {
            table->writeStart(out);
        }
        writeTableEnd(out, summary.summaries(), options);
    }
}
