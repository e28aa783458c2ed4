// The puzzles of an opened file: a list beside the board with each one's
// number, line, givens and solution count, Previous and Next.
#ifndef QUADREL_LAB_SETPANE_H
#define QUADREL_LAB_SETPANE_H

#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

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
    // budget ("?" when it runs out).
    void setPuzzles(std::vector<ListedPuzzle> puzzles, const QString& file, unsigned int total);
    int count() const;
    const ListedPuzzle& puzzle(int index) const;
    // Marks the listed puzzle equal to `line` (formatLine of the board), or
    // none; Previous and Next go on from the last one marked.
    void follow(const std::string& line);
    int current() const;
    // The solution count shown for a puzzle: "0", "1", "2+", "?" or "" while counting.
    QString solutionsText(int index) const;
    bool isCounting() const;
    void stop();

signals:
    // The user asked for this puzzle: a click, Previous or Next.
    void puzzleChosen(int index);

public slots:
    void previous();
    void next();

private:
    void showCounts();
    void mark(int index);

    struct Counts;
    QTableWidget* table;
    QLabel* heading;
    QPushButton* previousButton;
    QPushButton* nextButton;
    StoppableJob* counter;
    QTimer countPoll;
    std::vector<ListedPuzzle> listed;
    std::shared_ptr<Counts> counts;
    int shownCounts = 0;
    int marked = -1;
    int last = -1;
};

#endif
