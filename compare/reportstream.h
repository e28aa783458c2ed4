// A report of any format written as its rows come, with the summary at its end.
#ifndef QUADREL_COMPARE_REPORTSTREAM_H
#define QUADREL_COMPARE_REPORTSTREAM_H

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "comparison.h"
#include "rowfields.h"
#include "summary.h"
#include "texttable.h"

enum class ReportFormat { Table, Csv, JsonLines, Json };

// Rows go out as they are added: CSV and JSON Lines at once, the JSON
// document's rows at once inside the document, the table's once
// kTableHeadRows rows fix its column widths (or at the end). Their text is
// gathered and written to the stream in blocks of kBlockBytes, and on
// flush(), end() and destruction. Only the table and the JSON document keep
// what their summary needs (see SummaryBuilder), nothing else per row.
class ReportStream {
public:
    static constexpr std::size_t kTableHeadRows = 1000;
    static constexpr std::size_t kBlockBytes = 64 * 1024;

    ReportStream(std::ostream& out, ReportFormat format, ReportOptions options);
    ~ReportStream();
    ReportStream(const ReportStream&) = delete;
    ReportStream& operator=(const ReportStream&) = delete;

    // The CSV header, the opening of the JSON document; nothing for the others.
    void begin();
    void add(const ComparisonRow& row);
    // The rest: the table's rows still held and its summary, or the JSON
    // document's summary, limits and interrupted flag.
    void end(bool interrupted);
    // The text gathered so far written and the stream flushed; whether the
    // stream is still good.
    bool flush();

private:
    void writePending();

    std::ostream& out;
    const ReportFormat format;
    ReportOptions options;
    const std::vector<const RowField*> fields; // the shown fields, in order
    std::string pending;                       // rows not yet written to `out`
    std::string scratch;                       // a cell's text on its way
    SummaryBuilder summary;
    std::unique_ptr<TextTable> table; // the table's head, until its widths are fixed
    std::size_t tableRows = 0;
    bool tableStarted = false;
    bool firstRow = true;
};

#endif
