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

class ComparePane;
class PuzzleDocument;
class PuzzleFiles;
class QLabel;
class QPushButton;
class QTableView;
class SetListModel;
class StoppableJob;

class SetPane : public QWidget {
    Q_OBJECT

public:
    explicit SetPane(QWidget* parent = nullptr);
    // Stops the counts and waits for them.
    ~SetPane() override;

    // A file of several puzzles that `files` opens into `document` fills the
    // list, which marks the document's puzzle when it is one of them;
    // Compare set takes the checked strategies and the budget of
    // `compare`; the set results are saved through `files`.
    void attach(PuzzleDocument* document, const ComparePane* compare, PuzzleFiles* files);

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
    // Compare set: the checked strategies of the compare pane over every
    // puzzle, with its budget; false, with a status message when none is
    // checked, and while a run goes on.
    bool startComparison();
    // Writes the rows of the last run: JSON when the name ends in .json, CSV
    // otherwise; false, with a message box, when the file is not written.
    bool saveResults(const QString& path);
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
    // The same as the board to show, from the list's file, as the step
    // `action` ("Puzzle 3").
    void boardChosen(const Sudoku& board, const QString& source, const QString& action);
    // A file's puzzles are in the list.
    void puzzlesListed();
    // A set run has started or ended.
    void busyChanged();
    // A set run has ended.
    void setRunFinished();
    void statusMessage(const QString& text, int timeout);

public slots:
    void previous();
    void next();

private:
    void showCounts();
    void mark(int index);
    void showRunProgress();
    void takeRows();
    void runDone();

    void listRead(const QString& file, unsigned int total);

    friend class SetListModel;
    struct Counts;
    PuzzleDocument* document = nullptr;
    const ComparePane* compare = nullptr;
    PuzzleFiles* files = nullptr;
    // The list is a view of a model over `listed`, the counts and the
    // results: a hundred thousand puzzles cost no item per cell.
    SetListModel* model;
    QTableView* table;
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
