// The board pane of the lab: the board, its count and rating, hints, pencil marks, generation.
#include "boardpane.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QSpinBox>
#include <QUndoCommand>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>

#include "boardunits.h"
#include "boardview.h"
#include "conflicts.h"
#include "difficulty.h"
#include "grader.h"
#include "labels.h"
#include "logicboard.h"
#include "puzzledocument.h"
#include "puzzlegenerator.h"
#include "solutioncounter.h"
#include "stoppablejob.h"

namespace {

QString sideText(unsigned int side) {
    return QStringLiteral("%1 × %1").arg(side);
}

// Nodes of a uniqueness count before it says "unknown": a second or two.
constexpr std::uint64_t kCountBudget = 2000000;

// Givens a generated puzzle gets unless the user picks another number.
unsigned int defaultGivens(unsigned int side) {
    switch (side) {
    case 4:
        return 6;
    case 9:
        return 30;
    default:
        return side * side / 2;
    }
}

QString sizeText(unsigned int side) {
    return QStringLiteral("%1 × %1").arg(side);
}

// Whether every number of `basis` stands in the same cell of `board`: what
// was deduced on `basis` then holds on `board` too.
bool holdsAll(const Sudoku& board, const Sudoku& basis) {
    const unsigned int n = board.getDimension();
    if (basis.getDimension() != n) {
        return false;
    }
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            const unsigned int v = basis.getTable().at(i, j);
            if (v != 0 && board.getTable().at(i, j) != v) {
                return false;
            }
        }
    }
    return true;
}

QString cellText(unsigned int cell, unsigned int side) {
    return QString::fromStdString(logic::cellName(cell, side));
}

// What the step changes, for the line under the board: "places 7 at line
// 5, column 3", "takes away 7 from line 5, column 3; 7 from line 5, column 8".
QString effectsOf(const logic::Step& step, unsigned int side) {
    QStringList placed;
    for (const logic::CellNumber& c : step.placements) {
        placed << BoardPane::tr("%1 at %2").arg(c.number).arg(cellText(c.cell, side));
    }
    QStringList removed;
    for (const logic::CellNumber& c : step.eliminations) {
        removed << BoardPane::tr("%1 from %2").arg(c.number).arg(cellText(c.cell, side));
    }
    QStringList parts;
    if (!placed.isEmpty()) {
        parts << BoardPane::tr("places %1").arg(placed.join(QStringLiteral("; ")));
    }
    if (!removed.isEmpty()) {
        parts << BoardPane::tr("takes away %1").arg(removed.join(QStringLiteral("; ")));
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace

struct BoardPane::Count {
    SolutionCount count;
    bool gaveUp = false; // the node budget ran out first
};

struct BoardPane::Rated {
    std::uint64_t serial = 0;
    logic::Rating rating;
    bool unknown = false; // the count gave up: nothing to rate
};

struct BoardPane::HintJob {
    enum Kind { Found, NoStep, Complete, NoSolution, Stopped };
    std::uint64_t serial = 0;
    Kind kind = Stopped;
    logic::Step step;
};

struct BoardPane::Generated {
    std::unique_ptr<Sudoku> puzzle;
    unsigned int wanted = 0; // the level asked for; 0 any
    unsigned int level = 0;  // the level found
};

// Candidates that an applied hint took away, with the puzzle it was applied
// to: they stay away while the board holds every number of that puzzle.
struct BoardPane::EliminationGroup {
    Sudoku basis;
    std::vector<logic::CellNumber> removed;
};

// A hint applied: its placements fill cells, its eliminations join the
// candidate state of the pane; undo takes both back.
class BoardPane::ApplyCommand : public QUndoCommand {
public:
    ApplyCommand(BoardPane* pane, logic::Step step, const Sudoku& basis)
        : pane(pane), step(std::move(step)), basis(basis) {
        setText(BoardPane::tr("Apply hint: %1")
                    .arg(QString::fromLatin1(logic::nameOf(this->step.technique))));
    }

    void redo() override {
        const unsigned int n = basis.getDimension();
        if (!step.eliminations.empty()) {
            pane->eliminations.push_back({basis, step.eliminations});
        }
        for (const logic::CellNumber& c : step.placements) {
            pane->view->setCell(int(c.cell / n), int(c.cell % n), c.number);
        }
        pane->eliminationsChanged();
    }

    void undo() override {
        const unsigned int n = basis.getDimension();
        if (!step.eliminations.empty() && !pane->eliminations.empty()) {
            pane->eliminations.pop_back();
        }
        for (const logic::CellNumber& c : step.placements) {
            pane->view->setCell(int(c.cell / n), int(c.cell % n), 0);
        }
        pane->eliminationsChanged();
    }

private:
    BoardPane* pane;
    logic::Step step;
    Sudoku basis;
};

BoardPane::BoardPane(QWidget* parent)
    : QWidget(parent), view(new BoardView(this)), summaryLabel(new QLabel(this)),
      ratingLabel(new QLabel(this)), hintLabel(new QLabel(this)), hintButton(new QPushButton(this)),
      applyButton(new QPushButton(this)), generationBar(new QWidget(this)),
      givensLabel(new QLabel(generationBar)), givensBox(new QSpinBox(generationBar)),
      difficultyLabel(new QLabel(generationBar)), difficultyBox(new QComboBox(generationBar)),
      generateButton(new QPushButton(generationBar)), hintAct(new QAction(this)),
      applyAct(new QAction(this)), pencilAct(new QAction(this)), counter(new StoppableJob(this)),
      rater(new StoppableJob(this)), hinter(new StoppableJob(this)),
      generator(new StoppableJob(this)), countBudget(kCountBudget) {
    view->setObjectName(QStringLiteral("board"));
    summaryLabel->setObjectName(QStringLiteral("summaryLabel"));
    ratingLabel->setObjectName(QStringLiteral("ratingLabel"));
    hintLabel->setObjectName(QStringLiteral("hintLabel"));
    hintLabel->setWordWrap(true);
    hintLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    hintLabel->setVisible(false);
    hintButton->setObjectName(QStringLiteral("hintButton"));
    applyButton->setObjectName(QStringLiteral("applyHintButton"));
    givensBox->setObjectName(QStringLiteral("givensBox"));
    difficultyBox->setObjectName(QStringLiteral("difficultyBox"));
    generateButton->setObjectName(QStringLiteral("generateButton"));
    givensLabel->setBuddy(givensBox);
    difficultyLabel->setBuddy(difficultyBox);
    for (unsigned int level = 0; level <= logic::kLevelSearch; ++level) {
        difficultyBox->addItem(QString(), level);
    }

    auto* bar = new QHBoxLayout(generationBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(givensLabel);
    bar->addWidget(givensBox);
    bar->addWidget(difficultyLabel);
    bar->addWidget(difficultyBox);
    bar->addWidget(generateButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view, 1);
    auto* line = new QHBoxLayout();
    line->addWidget(summaryLabel);
    line->addSpacing(12);
    line->addWidget(ratingLabel);
    line->addStretch(1);
    line->addWidget(hintButton);
    line->addWidget(applyButton);
    layout->addLayout(line);
    layout->addWidget(hintLabel);

    hintAct->setObjectName(QStringLiteral("actionHint"));
    hintAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    applyAct->setObjectName(QStringLiteral("actionApplyHint"));
    applyAct->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
    pencilAct->setObjectName(QStringLiteral("actionPencilMarks"));
    pencilAct->setCheckable(true);
    connect(view, &BoardView::puzzleEdited, this, &BoardPane::puzzleChanged);
    connect(hintAct, &QAction::triggered, this, &BoardPane::requestHint);
    connect(applyAct, &QAction::triggered, this, &BoardPane::applyHint);
    connect(pencilAct, &QAction::toggled, this, &BoardPane::refreshPencilMarks);
    connect(hintButton, &QPushButton::clicked, hintAct, &QAction::trigger);
    connect(applyButton, &QPushButton::clicked, applyAct, &QAction::trigger);
    connect(generateButton, &QPushButton::clicked, this, &BoardPane::generate);
    connect(difficultyBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &BoardPane::updateActions);

    // Typing restarts the count after a short pause, not at every key.
    countDelay.setSingleShot(true);
    countDelay.setInterval(150);
    connect(&countDelay, &QTimer::timeout, this, &BoardPane::restartCount);
    connect(counter, &StoppableJob::done, this, &BoardPane::countDone);
    connect(rater, &StoppableJob::done, this, &BoardPane::ratingDone);
    connect(hinter, &StoppableJob::done, this, &BoardPane::hintDone);
    connect(generator, &StoppableJob::done, this, &BoardPane::generationDone);
    generationPoll.setInterval(500);
    connect(&generationPoll, &QTimer::timeout, this, &BoardPane::showGenerationProgress);

    retranslate();
    updateActions();
}

BoardPane::~BoardPane() {
    stop();
}

BoardView* BoardPane::board() const {
    return view;
}

void BoardPane::setDocument(PuzzleDocument* d) {
    document = d;
    connect(document, &PuzzleDocument::aboutToReplace, this, &BoardPane::puzzleComing);
    connect(document, &PuzzleDocument::replaced, this, &BoardPane::puzzleChanged);
}

void BoardPane::attachSizeBox(QComboBox* box) {
    sizeBox = box;
    for (unsigned int side : kNewPuzzleSides) {
        box->addItem(sideText(side), side);
    }
    box->setCurrentIndex(1);
    connect(box, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        const unsigned int side = sizeBox->itemData(index).toUInt();
        if (side != document->puzzle().getDimension()) {
            document->newPuzzle(side);
        }
    });
    connect(document, &PuzzleDocument::aboutToReplace, this, &BoardPane::sizeFollows);
}

// Every way a new puzzle reaches the board: the size choice follows it.
void BoardPane::sizeFollows(const Sudoku& next) {
    const unsigned int side = next.getDimension();
    int index = sizeBox->findData(side);
    if (index < 0) {
        sizeBox->addItem(sideText(side), side); // another side the engine takes
        index = sizeBox->count() - 1;
    }
    sizeBox->setCurrentIndex(index);
}

QWidget* BoardPane::generationControls() const {
    return generationBar;
}

QAction* BoardPane::hintAction() const {
    return hintAct;
}

QAction* BoardPane::applyAction() const {
    return applyAct;
}

QAction* BoardPane::pencilMarksAction() const {
    return pencilAct;
}

void BoardPane::retranslate() {
    givensLabel->setText(tr("Givens:"));
    givensBox->setToolTip(tr("Number of givens of a generated puzzle"));
    difficultyLabel->setText(tr("Difficulty:"));
    difficultyBox->setToolTip(
        tr("The rating of a generated puzzle; one of a chosen difficulty has as few givens as "
           "its one solution allows"));
    difficultyBox->setItemText(0, tr("any"));
    for (unsigned int level = 1; level <= logic::kLevelSearch; ++level) {
        difficultyBox->setItemText(int(level), levelLabel(level));
    }
    generateButton->setText(tr("Generate"));
    generateButton->setToolTip(tr("Generate a puzzle with one solution and this many givens"));
    hintButton->setText(tr("Hint"));
    applyButton->setText(tr("Apply"));
    hintAct->setText(tr("&Hint"));
    hintAct->setToolTip(tr("The next step of the simplest technique that makes progress"));
    applyAct->setText(tr("&Apply hint"));
    applyAct->setToolTip(tr("Make the step of the hint shown"));
    pencilAct->setText(tr("&Pencil marks"));
    pencilAct->setToolTip(tr("Show the candidates of every empty cell"));
    hintButton->setToolTip(hintAct->toolTip());
    applyButton->setToolTip(applyAct->toolTip());
    updateSummary();
    updateRating();
    updateActions();
}

void BoardPane::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

// Every way a new puzzle reaches the board: the givens follow its side.
void BoardPane::puzzleComing(const Sudoku& next) {
    const unsigned int s = next.getDimension();
    const unsigned int cells = s * s;
    if (view->puzzle().getDimension() != s || givensBox->maximum() != static_cast<int>(cells)) {
        givensBox->setRange(0, static_cast<int>(cells));
        givensBox->setValue(static_cast<int>(defaultGivens(s)));
    }
}

void BoardPane::puzzleChanged() {
    ++serial;
    clearHint();
    counter->stop();
    rater->stop();
    lastCount.reset();
    lastRating.reset();
    counting = true;
    rating = true;
    updateSummary();
    updateRating();
    refreshPencilMarks();
    countDelay.start();
    updateActions();
}

void BoardPane::restartCount() {
    countDelay.stop();
    auto result = std::make_shared<Count>();
    lastCount.reset();
    lastRating.reset();
    counting = true;
    rating = true;
    const auto puzzle = std::make_shared<Sudoku>(view->puzzle());
    counter->start([result, puzzle, budget = countBudget](const std::atomic<bool>& stop) {
        result->count = countSolutionsWithin(*puzzle, 2, &stop, budget, &result->gaveUp);
    });
    lastCount = result;
    updateSummary();
    updateRating();
    updateActions();
}

void BoardPane::countDone() {
    if (countDelay.isActive()) {
        return; // the count of a board edited since: a new one is on its way
    }
    counting = false;
    updateSummary();
    startRating();
    updateActions();
    emit summaryChanged();
}

void BoardPane::updateSummary() {
    const unsigned int givens = view->givens();
    QString text = tr("Givens: %1").arg(givens) + QStringLiteral(" · ");
    if (counting || !lastCount) {
        text += tr("counting solutions…");
    } else if (lastCount->count.stopped) {
        text += tr("count stopped");
    } else if (lastCount->gaveUp && lastCount->count.solutions < 2) {
        text += tr("solutions unknown: the count gave up");
    } else if (lastCount->count.solutions == 0) {
        const std::string& reason = lastCount->count.reason;
        text += reason.empty() ? tr("no solution")
                               : tr("no solution: %1").arg(QString::fromStdString(reason));
    } else if (lastCount->count.solutions == 1) {
        text += tr("one solution");
    } else {
        text += tr("several solutions");
    }
    summaryLabel->setText(text);
}

QString BoardPane::summary() const {
    return summaryLabel->text();
}

bool BoardPane::isCounting() const {
    return counting;
}

void BoardPane::setCountBudget(std::uint64_t nodes) {
    countBudget = nodes;
}

// After the count: only a puzzle of one solution goes to the grader, which
// then need not count again; the others are "not rated" at once.
void BoardPane::startRating() {
    auto result = std::make_shared<Rated>();
    result->serial = serial;
    lastRating = result;
    const SolutionCount& count = lastCount->count;
    if (count.stopped) {
        result->rating.verdict = logic::Verdict::Stopped;
    } else if (lastCount->gaveUp && count.solutions < 2) {
        result->unknown = true;
    } else if (count.solutions == 0) {
        result->rating.verdict = logic::Verdict::NoSolution;
    } else if (count.solutions > 1) {
        result->rating.verdict = logic::Verdict::SeveralSolutions;
    } else {
        rating = true;
        const auto puzzle = std::make_shared<Sudoku>(view->puzzle());
        rater->start([result, puzzle](const std::atomic<bool>& stop) {
            logic::RatingOptions options;
            options.knownUnique = true;
            options.searchEffort = false; // the level is what the line shows
            options.stop = &stop;
            result->rating = logic::ratePuzzle(*puzzle, options);
        });
        updateRating();
        return;
    }
    rating = false;
    updateRating();
    emit ratingChanged();
}

void BoardPane::ratingDone() {
    if (!lastRating || lastRating->serial != serial || countDelay.isActive() || counting) {
        return; // the rating of a board edited since
    }
    rating = false;
    updateRating();
    updateActions();
    emit ratingChanged();
}

void BoardPane::updateRating() {
    QString text;
    QString tip;
    if (rating || !lastRating) {
        text = tr("Rating: …");
    } else if (lastRating->unknown) {
        text = tr("Rating: not rated (solutions unknown)");
    } else {
        const logic::Rating& r = lastRating->rating;
        switch (r.verdict) {
        case logic::Verdict::Rated: {
            text = tr("Rating: %1").arg(levelLabel(r.level));
            QStringList used;
            for (logic::Technique t : logic::allTechniques()) {
                const unsigned int n = r.counts[static_cast<unsigned int>(t)];
                if (n != 0) {
                    used << QStringLiteral("%1 %2")
                                .arg(QString::fromLatin1(logic::nameOf(t)))
                                .arg(n);
                }
            }
            tip = r.level == logic::kLevelSearch
                      ? tr("The techniques leave the puzzle unfinished after %1 steps: only "
                           "search completes it")
                            .arg(r.steps)
                      : tr("%1 steps: %2").arg(r.steps).arg(used.join(QStringLiteral(", ")));
            break;
        }
        case logic::Verdict::NoSolution:
            text = tr("Rating: not rated (no solution)");
            break;
        case logic::Verdict::SeveralSolutions:
            text = tr("Rating: not rated (several solutions)");
            break;
        case logic::Verdict::Unsupported:
            text = tr("Rating: not rated (%1)").arg(QString::fromStdString(r.reason));
            break;
        case logic::Verdict::Undecided: // the pane counts first: not met here
            text = tr("Rating: not rated (solutions unknown)");
            break;
        case logic::Verdict::Stopped:
            text = tr("Rating stopped");
            break;
        }
    }
    ratingLabel->setText(text);
    ratingLabel->setToolTip(tip);
}

QString BoardPane::ratingText() const {
    return ratingLabel->text();
}

unsigned int BoardPane::ratedLevel() const {
    if (rating || !lastRating || lastRating->unknown ||
        lastRating->rating.verdict != logic::Verdict::Rated) {
        return 0;
    }
    return lastRating->rating.level;
}

bool BoardPane::isRating() const {
    return rating;
}

// The cells that repeat a number are told at once; the rest (is there a
// solution, which step comes next) runs on a worker, as a count may take long.
void BoardPane::requestHint() {
    clearHint();
    const Sudoku& puzzle = view->puzzle();
    const std::vector<bool> conflicts = conflictingCells(puzzle);
    if (std::find(conflicts.begin(), conflicts.end(), true) != conflicts.end()) {
        hintLine = tr("No hint: numbers repeat in the cells marked red; clear one of each");
        updateHintLine();
        emit hintChanged();
        return;
    }
    if (!logic::LogicBoard::supports(puzzle.getDimension())) {
        hintLine = tr("No hint: the techniques do not work on a %1 board")
                       .arg(sizeText(puzzle.getDimension()));
        updateHintLine();
        emit hintChanged();
        return;
    }
    auto job = std::make_shared<HintJob>();
    job->serial = serial;
    lastHint = job;
    const auto board = std::make_shared<Sudoku>(puzzle);
    const auto masks = std::make_shared<std::vector<logic::Mask>>(candidates());
    hinter->start([job, board, masks, budget = countBudget](const std::atomic<bool>& stop) {
        bool gaveUp = false;
        const SolutionCount count = countSolutionsWithin(*board, 1, &stop, budget, &gaveUp);
        if (count.stopped) {
            job->kind = HintJob::Stopped;
            return;
        }
        if (count.solutions == 0 && !gaveUp) {
            job->kind = HintJob::NoSolution;
            return;
        }
        logic::LogicBoard logic;
        if (!logic.load(*board)) {
            job->kind = HintJob::NoSolution;
            return;
        }
        for (unsigned int cell = 0; cell < logic.cellCount(); ++cell) {
            for (logic::Mask gone = logic.candidates(cell) & ~(*masks)[cell]; gone != 0;
                 gone &= gone - 1) {
                logic.eliminate(cell, logic::lowestOf(gone));
            }
        }
        if (logic.solved()) {
            job->kind = HintJob::Complete;
        } else if (logic.contradiction()) {
            job->kind = HintJob::NoSolution;
        } else if (logic::findSimplestStep(logic, job->step)) {
            job->kind = HintJob::Found;
        } else {
            job->kind = HintJob::NoStep;
        }
    });
    hintLine = tr("Looking for a hint…");
    updateHintLine();
    updateActions();
}

void BoardPane::hintDone() {
    const std::shared_ptr<HintJob> job = std::move(lastHint);
    updateActions();
    if (!job || job->serial != serial) {
        return; // for a board edited since
    }
    switch (job->kind) {
    case HintJob::Found:
        showHint(job->step);
        break;
    case HintJob::NoStep:
        hintLine = tr("No hint: no technique makes progress here; only search goes on");
        break;
    case HintJob::Complete:
        hintLine = tr("No hint: the board is complete");
        break;
    case HintJob::NoSolution:
        hintLine = tr("No hint: the board has no solution");
        break;
    case HintJob::Stopped:
        hintLine = tr("Hint stopped");
        break;
    }
    updateHintLine();
    updateActions();
    emit hintChanged();
}

void BoardPane::showHint(const logic::Step& step) {
    // The steps number units as the board's geometry does: lines, columns, blocks.
    const BoardUnits& units = BoardUnits::of(view->puzzle().getDimension());
    std::vector<BoardView::HintMark> marks(units.cellCount(), BoardView::HintMark::None);
    std::vector<std::uint64_t> removed(marks.size(), 0);
    for (unsigned int unit : step.units) {
        const unsigned int* cells = units.cellsOf(unit);
        for (unsigned int k = 0; k < units.sizeOf(unit); ++k) {
            marks[cells[k]] = BoardView::HintMark::Unit;
        }
    }
    for (unsigned int cell : step.cells) {
        marks[cell] = BoardView::HintMark::Pattern;
    }
    for (const logic::CellNumber& c : step.placements) {
        marks[c.cell] = BoardView::HintMark::Target;
    }
    for (const logic::CellNumber& c : step.eliminations) {
        marks[c.cell] = BoardView::HintMark::Target;
        removed[c.cell] |= logic::bitOf(c.number);
    }
    view->setHint(std::move(marks), std::move(removed));
    shownStep = std::make_unique<logic::Step>(step);
    const unsigned int n = units.side();
    hintLine = QStringLiteral("%1: %2").arg(QString::fromStdString(logic::explain(step, n)),
                                            effectsOf(step, n));
}

void BoardPane::updateHintLine() {
    hintLabel->setText(hintLine);
    hintLabel->setVisible(!hintLine.isEmpty());
}

bool BoardPane::isHinting() const {
    return hinter->isRunning();
}

bool BoardPane::hintShown() const {
    return shownStep != nullptr;
}

const logic::Step& BoardPane::hint() const {
    return *shownStep;
}

QString BoardPane::hintText() const {
    return hintLine;
}

bool BoardPane::applyHint() {
    if (!shownStep || document == nullptr) {
        return false;
    }
    const logic::Step step = *shownStep;
    const unsigned int n = view->puzzle().getDimension();
    document->perform(new ApplyCommand(this, step, view->puzzle()));
    hintLine = tr("Applied %1: %2")
                   .arg(QString::fromLatin1(logic::nameOf(step.technique)), effectsOf(step, n));
    updateHintLine();
    emit statusMessage(hintLine, 5000);
    emit hintChanged();
    return true;
}

void BoardPane::clearHint() {
    const bool had = shownStep != nullptr || !hintLine.isEmpty();
    shownStep.reset();
    hintLine.clear();
    lastHint.reset();
    hinter->stop();
    view->clearHint();
    updateHintLine();
    updateActions();
    if (had) {
        emit hintChanged();
    }
}

void BoardPane::eliminationsChanged() {
    ++serial;
    clearHint();
    refreshPencilMarks();
}

void BoardPane::setPencilMarks(bool on) {
    pencilAct->setChecked(on);
}

bool BoardPane::pencilMarks() const {
    return pencilAct->isChecked();
}

void BoardPane::refreshPencilMarks() {
    view->setPencilMarks(pencilAct->isChecked() ? candidates() : std::vector<logic::Mask>());
}

std::vector<logic::Mask> BoardPane::candidates() const {
    const Sudoku& board = view->puzzle();
    const unsigned int n = board.getDimension();
    const unsigned int b = board.getCellSize();
    std::vector<logic::Mask> masks(std::size_t(n) * n, 0);
    if (n == 0 || n > 64 || b * b != n) {
        return masks;
    }
    const BoardUnits& units = BoardUnits::of(n);
    const Table<unsigned int>& t = board.getTable();
    const logic::Mask full = n == 64 ? ~logic::Mask(0) : (logic::Mask(1) << n) - 1;
    std::vector<logic::Mask> lines(n, 0), columns(n, 0), blocks(n, 0);
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            const unsigned int v = t.at(i, j);
            if (v >= 1 && v <= n) {
                lines[i] |= logic::bitOf(v);
                columns[j] |= logic::bitOf(v);
                blocks[units.blockAt(i, j)] |= logic::bitOf(v);
            }
        }
    }
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            if (t.at(i, j) == 0) {
                masks[i * n + j] = full & ~(lines[i] | columns[j] | blocks[units.blockAt(i, j)]);
            }
        }
    }
    takeAppliedEliminations(masks);
    return masks;
}

void BoardPane::takeAppliedEliminations(std::vector<logic::Mask>& masks) const {
    const Sudoku& board = view->puzzle();
    for (const EliminationGroup& group : eliminations) {
        if (!holdsAll(board, group.basis)) {
            continue;
        }
        for (const logic::CellNumber& c : group.removed) {
            if (c.cell < masks.size()) {
                masks[c.cell] &= ~logic::bitOf(c.number);
            }
        }
    }
}

void BoardPane::generate() {
    startGeneration(static_cast<unsigned int>(givensBox->value()), difficulty());
}

void BoardPane::startGeneration(unsigned int givens, unsigned int level) {
    if (generator->isRunning()) {
        return;
    }
    const unsigned int s = view->puzzle().getDimension();
    const std::uint64_t seed = seeded ? nextSeed++ : QRandomGenerator::global()->generate64();
    auto result = std::make_shared<Generated>();
    result->wanted = level;
    generated = result;
    generator->start([result, s, givens, level, seed](const std::atomic<bool>& stop) {
        PuzzleRandom random(seed);
        if (level == 0) {
            result->puzzle = generatePuzzle(random, s, givens, givens, &stop);
        } else {
            // Minimal puzzles, as quadrel-generate draws them for a difficulty.
            result->puzzle =
                generateRated(random, s, 0, 0, Symmetry::None, LevelRange{level, level}, kAttempts,
                              &result->level, &stop);
        }
    });
    generationText =
        level == 0 ? tr("Generating a %1 puzzle, givens: %2…").arg(sizeText(s)).arg(givens)
                   : tr("Generating a %1 puzzle rated %2…").arg(sizeText(s), levelLabel(level));
    generationClock.start();
    generationPoll.start();
    emit statusMessage(generationText, 0);
    updateActions();
}

// Large sides take minutes: the time so far, and how to end it.
void BoardPane::showGenerationProgress() {
    const qint64 seconds = generationClock.elapsed() / 1000;
    emit statusMessage(tr("%1 %2 s so far; Stop ends it").arg(generationText).arg(seconds), 0);
}

bool BoardPane::isGenerating() const {
    return generator->isRunning();
}

void BoardPane::generationDone() {
    generationPoll.stop();
    const std::shared_ptr<Generated> result = std::move(generated);
    // A puzzle finished just as Stop came is dropped too: Stop keeps the board.
    if (generator->wasStopped() || !result) {
        emit statusMessage(tr("Generation stopped"), 5000);
    } else if (result->puzzle) {
        if (document != nullptr) {
            document->replace(*result->puzzle, QString(), tr("Generate"));
        }
        emit statusMessage(result->wanted == 0
                               ? tr("Generated a puzzle with one solution")
                               : tr("Generated a puzzle with one solution, rated %1")
                                     .arg(levelLabel(result->level)),
                           5000);
    } else {
        emit statusMessage(tr("No puzzle rated %1 was found in %2 attempts; the board is as it "
                              "was")
                               .arg(levelLabel(result->wanted))
                               .arg(kAttempts),
                           0);
    }
    updateActions();
    emit generationFinished();
}

void BoardPane::seedGeneration(std::uint64_t seed) {
    seeded = true;
    nextSeed = seed;
}

unsigned int BoardPane::difficulty() const {
    return difficultyBox->currentData().toUInt();
}

void BoardPane::setDifficulty(unsigned int level) {
    const int index = difficultyBox->findData(level);
    difficultyBox->setCurrentIndex(index < 0 ? 0 : index);
}

void BoardPane::stop() {
    counter->stop();
    rater->stop();
    hinter->stop();
    generator->stop();
    if (countDelay.isActive()) {
        // The count of the last edit had not started: it ends stopped.
        countDelay.stop();
        lastCount = std::make_shared<Count>();
        lastCount->count.stopped = true;
        counting = counter->isRunning();
        lastRating = std::make_shared<Rated>();
        lastRating->serial = serial;
        lastRating->rating.verdict = logic::Verdict::Stopped;
        rating = false;
        updateSummary();
        updateRating();
        updateActions();
    }
}

bool BoardPane::isBusy() const {
    return counter->isRunning() || rater->isRunning() || hinter->isRunning() ||
           generator->isRunning();
}

void BoardPane::updateActions() {
    const bool generating = generator->isRunning();
    generateButton->setEnabled(!generating);
    givensBox->setEnabled(difficulty() == 0);
    applyAct->setEnabled(shownStep != nullptr);
    applyButton->setEnabled(shownStep != nullptr);
    emit busyChanged();
}

void BoardPane::loadSettings(const QSettings& settings) {
    setPencilMarks(settings.value(QStringLiteral("pencilMarks"), false).toBool());
    setDifficulty(settings.value(QStringLiteral("difficulty"), 0).toUInt());
}

void BoardPane::saveSettings(QSettings& settings) const {
    settings.setValue(QStringLiteral("pencilMarks"), pencilMarks());
    settings.setValue(QStringLiteral("difficulty"), difficulty());
}
