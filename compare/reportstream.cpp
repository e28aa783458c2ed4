// A report of any format written as its rows come, with the summary at its end.
#include "reportstream.h"

#include <ostream>

#include "csvreport.h"
#include "jsonreport.h"
#include "tablereport.h"

// Rows are turned into text in a pending block that goes to the stream when it reaches
// kBlockBytes, so that output is not written row by row. The calls run begin, add for each row,
// then end; for a table, begin must come first, as it creates the table that add and end use.
// Openings and endings bypass the block and go straight to the stream, so pending rows are written
// before an ending. JSON and table reports also feed each row to a running summary, which end
// prints. The destructor writes rows still pending if end was never reached.
ReportStream::ReportStream(std::ostream& out, ReportFormat format, ReportOptions options)
    : out(out), format(format), options(std::move(options)), fields(shownFields(this->options)) {
    // The size is checked only after a row is appended, so the extra quarter gives the row that
    // crosses the limit room without a reallocation.
    pending.reserve(kBlockBytes + kBlockBytes / 4);
}

ReportStream::~ReportStream() {
    // Whatever way the report ends, the rows made go out.
    try {
        writePending();
    } catch (...) {
        // A stream that throws on failure: the caller tells of the write it saw fail.
    }
}

void ReportStream::writePending() {
    if (!pending.empty()) {
        out.write(pending.data(), static_cast<std::streamsize>(pending.size()));
        pending.clear();
    }
}

// Pushes out the rows made so far, and false tells the caller that the stream has failed.
bool ReportStream::flush() {
    writePending();
    out.flush();
    return static_cast<bool>(out);
}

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
        appendCsvRecord(pending, row, fields, scratch);
        break;
    case ReportFormat::JsonLines:
        appendJsonRow(pending, row, fields);
        pending += '\n';
        break;
    case ReportFormat::Json:
        // The comma goes before each row but the first, so no row needs to know whether another
        // follows.
        pending += firstRow ? "\n    " : ",\n    ";
        appendJsonRow(pending, row, fields);
        firstRow = false;
        summary.add(row);
        break;
    case ReportFormat::Table:
        if (tableStarted) {
            appendTableLine(pending, *table, row, fields, scratch);
        } else {
            table->addRow(tableCells(row, options));
            // The first kTableHeadRows rows are held in the table and written together; later rows
            // are appended as single lines laid out against that same table.
            if (++tableRows == kTableHeadRows) {
                writePending();
                table->writeStart(out);
                tableStarted = true;
            }
        }
        summary.add(row);
        break;
    }
    if (pending.size() >= kBlockBytes) {
        writePending();
    }
}

void ReportStream::end(bool interrupted) {
    writePending();
    // Set before the endings are written, since they read the flag from options.
    options.interrupted = interrupted;
    if (format == ReportFormat::Json) {
        writeJsonEnd(out, summary.summaries(), options);
    } else if (format == ReportFormat::Table) {
        // A run with fewer than kTableHeadRows rows still holds them all in the table, so they are
        // written now, ahead of the summary.
        if (!tableStarted) {
            table->writeStart(out);
        }
        writeTableEnd(out, summary.summaries(), options);
    }
}
