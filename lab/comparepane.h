// The compare pane: strategy list and budget, runner, results table and charts.
#ifndef QUADREL_LAB_COMPAREPANE_H
#define QUADREL_LAB_COMPAREPANE_H

#include <QByteArray>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

#include "comparison.h"
#include "sudoku.h"

class BoardView;
class ComparisonRunner;
class PuzzleDocument;
class QDoubleSpinBox;
class PuzzleFiles;
class QLabel;
class QPushButton;
class QSettings;
class QSortFilterProxyModel;
class QTableView;
class ResultsChart;
class ResultsModel;
class StrategyPanel;

class ComparePane : public QWidget {
    Q_OBJECT

public:
    explicit ComparePane(QWidget* parent = nullptr);
    // Stops the comparison and waits for its searches.
    ~ComparePane() override;

    // The board whose puzzle is compared, and over which a result's final
    // board is drawn; the document names the puzzle's origin in the rows,
    // and its changes mark the results stale (puzzleChanged); Save results
    // writes through `files` when given.
    void attach(BoardView* board, const PuzzleDocument* document, PuzzleFiles* files = nullptr);
    // The bar charts of the results, for the window to place.
    ResultsChart* chart() const;
    StrategyPanel& strategies() const;

    // Runs the checked strategies on copies of the board's puzzle; false
    // (with a status message) when none is checked or one still runs.
    bool startComparison();
    void stop();
    bool isComparing() const;
    const ComparisonRunner& runner() const;
    const ResultsModel& results() const;
    // Whether the results were computed on the puzzle now on the board;
    // true while there are none.
    bool resultsCurrent() const;
    // The board's puzzle has changed: results of another puzzle are greyed
    // under "Results for the previous puzzle: Compare again", and current
    // again when the board comes back to their puzzle.
    void puzzleChanged();
    // Drops the result row chosen, and with it its board over the puzzle.
    void clearSelection();

    // The results as the comparison writers write them, with the budget of
    // their comparison: JSON or CSV.
    QByteArray resultsText(bool json) const;
    // Writes them: JSON when the name ends in .json, CSV otherwise; false,
    // with a message box, when the file is not written, and with no files
    // attached.
    bool saveResults(const QString& path);
    // The time limit per search in seconds; 0 for none.
    double timeLimit() const;
    // Every strategy back to the one budget of quadrel-compare; nothing
    // changes while a comparison runs.
    void resetLimits();
    // The memory a search's open boards may take before it stops with the
    // outcome memory-limit; 0 (the default) is half the physical memory
    // split over the searches, as in quadrel-compare.
    void setMemoryLimit(std::uint64_t bytes);
    std::uint64_t memoryLimitFor(std::size_t searches) const;
    // Whether the Stop button may be pressed: the window knows what runs.
    void setStopEnabled(bool enabled);
    // A plugin's strategies: rows in the list.
    void addNewStrategies();
    void loadSettings(const QSettings& settings);
    void saveSettings(QSettings& settings) const;

signals:
    // A comparison started or ended, or the results or their selection changed.
    void stateChanged();
    void statusMessage(const QString& text, int timeout);
    // The Stop button: the window stops every long action.
    void stopRequested();
    // The Save results button: with the files attached, the pane asks where.
    void saveRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void updateButtons();
    void pollLiveCounts();
    void rowDone(int index);
    void comparisonDone();
    void resultSelected();
    void copyResultsCsv();
    ReportOptions reportOptions() const;

    BoardView* board = nullptr;
    const PuzzleDocument* document = nullptr;
    PuzzleFiles* files = nullptr;
    ComparisonRunner* comparison;
    ResultsModel* resultsModel;
    QSortFilterProxyModel* sortedResults;
    StrategyPanel* panel;
    QTableView* resultsView;
    ResultsChart* barCharts;
    QLabel* timeLimitLabel;
    QDoubleSpinBox* timeLimitBox;
    QPushButton* resetButton;
    QPushButton* compareButton;
    QPushButton* stopButton;
    QPushButton* copyCsvButton;
    QPushButton* saveResultsButton;
    QLabel* staleLabel;
    QTimer livePoll;
    std::uint64_t memoryLimit = 0;
    ReportOptions lastBudget;      // the limits of the last comparison, for its reports
    std::vector<int> comparedRows; // strategy panel row of each comparison job
    bool comparisonStopped = false;
    bool showingResult = false;            // the overlay is the final board of a result row
    std::unique_ptr<Sudoku> resultsPuzzle; // the puzzle the results were computed on
    bool resultsStale = false;
};

#endif
