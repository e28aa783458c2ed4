// The puzzles of an opened file: a list beside the board with each one's
// number, line, givens, solution count and rating, Previous and Next, and
// Compare set with each strategy's outcome per puzzle.
#ifndef QUADREL_LAB_SETPANE_H
#define QUADREL_LAB_SETPANE_H

#include <QByteArray>
#include <QWidget>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "batchrunner.h"
#include "comparison.h"
#include "puzzlefile.h"

class QLabel;
class QPushButton;
class QTableWidget;
class StoppableJob;

class SetPane : public QWidget {
    Q_OBJECT

public:
    explicit SetPane(QWidget* parent = nullptr);
    // Stops the counts and waits for them.
    ~SetPane() override;

    // The puzzles of `file` (`total` in it, of which `puzzles` are listed);
    // their solutions are counted in the background, each within a node
    // budget ("?" when it runs out), and a puzzle of one solution is rated.
    void setPuzzles(std::vector<ListedPuzzle> puzzles, const QString& file, unsigned int total);
    int count() const;
    const ListedPuzzle& puzzle(int index) const;
    // The board of a listed puzzle; null for an index out of the list.
    std::unique_ptr<Sudoku> board(int index) const;
    // Marks the listed puzzle equal to `line` (formatLine of the board), or
    // none; Previous and Next go on from the last one marked.
    void follow(const std::string& line);
    int current() const;
    // The solution count shown for a puzzle: "0", "1", "2+", "?" or "" while counting.
    QString solutionsText(int index) const;
    // The grader's level of a puzzle in the window's language ("Hard"); ""
    // while counting and for a puzzle that is not rated.
    QString ratingText(int index) const;
    bool isCounting() const;
    void stop();

    // Runs `strategies` over every listed puzzle with the batch runner of
    // quadrel-compare, on worker threads, each search within the budget;
    // false while a run goes on or with no puzzle or strategy.
    bool compareSet(const std::vector<BatchStrategy>& strategies, double timeLimit,
                    std::uint64_t memoryLimit);
    bool isComparing() const;
    // The rows of the last run, in input order (puzzles, then strategies),
    // and whether Stop cut it short.
    const std::vector<ComparisonRow>& rows() const;
    bool wasStopped() const;
    // The rows of the last run as the comparison writers write them: JSON or CSV.
    QByteArray resultsText(bool json) const;
    // The summary of the last run as quadrel-compare writes it.
    QString summaryText() const;
    const class CactusPlot& cactusPlot() const;

signals:
    // The user asked for this puzzle: a click, Previous or Next.
    void puzzleChosen(int index);
    // Compare set was pressed; the window answers with compareSet.
    void compareRequested();
    void saveRequested();
    // A set run has ended.
    void setRunFinished();

public slots:
    void previous();
    void next();

private:
    void showCounts();
    void mark(int index);
    void showRunProgress();
    void takeRows();
    void runDone();

    struct Counts;
    QTableWidget* table;
    QLabel* heading;
    QPushButton* previousButton;
    QPushButton* nextButton;
    StoppableJob* counter;
    std::vector<ListedPuzzle> listed;
    QString fileName;
    std::shared_ptr<Counts> counts;
    int shownCounts = 0;
    int marked = -1;
    int last = -1;
    struct Run;
    StoppableJob* runner;
    std::shared_ptr<Run> run;
    std::vector<ComparisonRow> results;
    std::vector<BatchStrategy> ranStrategies;
    QString summary;
    bool stopped = false;
    QPushButton* compareButton;
    QPushButton* saveButton;
    QLabel* runLabel;
    class QPlainTextEdit* summaryView;
    class CactusPlot* cactus;
    class QTabWidget* resultTabs;
};

#endif
