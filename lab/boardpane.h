// The board pane of the lab: the board, the line under it (givens, solution
// count, rating), hints with Apply, pencil marks and generation by difficulty.
#ifndef QUADREL_LAB_BOARDPANE_H
#define QUADREL_LAB_BOARDPANE_H

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

#include "sudoku.h"
#include "techniques.h"

class BoardView;
class PuzzleDocument;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QSettings;
class QSpinBox;
class StoppableJob;

class BoardPane : public QWidget {
    Q_OBJECT

public:
    explicit BoardPane(QWidget* parent = nullptr);
    // Stops and waits for every background job of the pane.
    ~BoardPane() override;

    BoardView* board() const;
    // The document of the board's puzzle: Generate and Apply are steps of
    // its undo stack, and a new puzzle from it is followed here.
    void setDocument(PuzzleDocument* document);
    // The window's size box: the sides of a new puzzle, following the side
    // of every puzzle shown (another side the engine takes is added); a
    // choice of another side is a blank puzzle of it. After setDocument.
    void attachSizeBox(QComboBox* box);
    // Givens, difficulty and Generate, for the window to place.
    QWidget* generationControls() const;
    QAction* hintAction() const;
    QAction* applyAction() const;
    QAction* pencilMarksAction() const;

    // The puzzle changed (an edit, or a new one): the hint goes, and the
    // count and the rating start again after a short pause.
    void puzzleChanged();
    // Counts at once, without the pause.
    void restartCount();
    // The text under the board: givens and how many solutions.
    QString summary() const;
    bool isCounting() const;
    // The nodes a uniqueness count may search before it says "unknown".
    void setCountBudget(std::uint64_t nodes);

    // Beside it: "Rating: hard", "Rating: not rated (several solutions)".
    QString ratingText() const;
    // The level 1..5 of the last rating of this puzzle; 0 while there is none.
    unsigned int ratedLevel() const;
    bool isRating() const;

    // Looks for the next step on the board as it is, the candidates taken
    // away by applied hints included; hintText() says what came of it.
    void requestHint();
    bool isHinting() const;
    bool hintShown() const;
    // The step shown; only while hintShown().
    const logic::Step& hint() const;
    QString hintText() const;
    // Makes the step shown, as one step to undo. False when none is shown.
    bool applyHint();
    void clearHint();

    // Pencil marks: the candidates of every empty cell on the board.
    void setPencilMarks(bool on);
    bool pencilMarks() const;
    // The candidates of each cell (reading order, none for a filled one):
    // the numbers its line, column and block leave, less those applied
    // hints took away.
    std::vector<logic::Mask> candidates() const;

    // Generates a puzzle of the board's side: `givens` of them for any
    // difficulty (0), a minimal puzzle of exactly `level` 1..5 otherwise.
    void startGeneration(unsigned int givens, unsigned int level = 0);
    // With the givens and the difficulty chosen in the pane.
    void generate();
    bool isGenerating() const;
    // 0 any, 1..5 the levels; the choice of the difficulty box.
    unsigned int difficulty() const;
    void setDifficulty(unsigned int level);
    // The seed of the next generations, counted up by one for each; by
    // default every generation draws its own.
    void seedGeneration(std::uint64_t seed);
    // Draws a level may take before generation gives up.
    static constexpr unsigned int kAttempts = 100;

    // Stops the count, the rating, the hint and the generation.
    void stop();
    // Whether any of them runs.
    bool isBusy() const;

    void loadSettings(const QSettings& settings);
    void saveSettings(QSettings& settings) const;

signals:
    // The counter or the generator has reported.
    void summaryChanged();
    void ratingChanged();
    void hintChanged();
    void generationFinished();
    // A background job started or ended.
    void busyChanged();
    // For the window's status bar; 0: until the next one.
    void statusMessage(const QString& text, int timeout);

protected:
    void changeEvent(QEvent* event) override;

private:
    void sizeFollows(const Sudoku& next);

    QComboBox* sizeBox = nullptr;
    struct Count;
    struct Rated;
    struct HintJob;
    struct Generated;
    struct EliminationGroup;
    class ApplyCommand;

    void retranslate();
    void puzzleComing(const Sudoku& next);
    void countDone();
    void updateSummary();
    void startRating();
    void ratingDone();
    void updateRating();
    void hintDone();
    void showHint(const logic::Step& step);
    void updateHintLine();
    void generationDone();
    void showGenerationProgress();
    void updateActions();
    void refreshPencilMarks();
    void eliminationsChanged();
    // The candidates left by the eliminations whose puzzle the board holds.
    void takeAppliedEliminations(std::vector<logic::Mask>& masks) const;

    BoardView* view;
    PuzzleDocument* document = nullptr;
    QLabel* summaryLabel;
    QLabel* ratingLabel;
    QLabel* hintLabel;
    QPushButton* hintButton;
    QPushButton* applyButton;
    QWidget* generationBar;
    QLabel* givensLabel;
    QSpinBox* givensBox;
    QLabel* difficultyLabel;
    QComboBox* difficultyBox;
    QPushButton* generateButton;
    QAction* hintAct;
    QAction* applyAct;
    QAction* pencilAct;

    StoppableJob* counter;
    StoppableJob* rater;
    StoppableJob* hinter;
    StoppableJob* generator;
    QTimer countDelay;
    QTimer generationPoll;
    QElapsedTimer generationClock;
    QString generationText;
    std::shared_ptr<Count> lastCount;
    std::shared_ptr<Rated> lastRating;
    std::shared_ptr<HintJob> lastHint;
    std::shared_ptr<Generated> generated;
    std::uint64_t countBudget;
    bool seeded = false;
    std::uint64_t nextSeed = 0;
    bool counting = false;
    bool rating = false;
    // The puzzle and the candidate state a background result belongs to:
    // counted up at every change, so a late result for an older one is dropped.
    std::uint64_t serial = 0;
    std::unique_ptr<logic::Step> shownStep;
    QString hintLine;
    std::vector<EliminationGroup> eliminations;
};

#endif
