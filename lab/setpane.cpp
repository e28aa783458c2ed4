// The puzzles of an opened file: a list beside the board with each one's
// number, line, givens, solution count and rating, Previous and Next, and
// Compare set with each strategy's outcome per puzzle.
#include "setpane.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QThread>

#include <algorithm>
#include <mutex>
#include <sstream>

#include "cactusplot.h"
#include "comparepane.h"
#include "grader.h"
#include "labels.h"
#include "puzzledocument.h"
#include "puzzlefiles.h"
#include "puzzletext.h"
#include "solutioncounter.h"
#include "stoppablejob.h"
#include "strategypanel.h"
#include "summary.h"
#include "tablereport.h"

namespace {

// The pane keeps a list of puzzles beside the board and runs two background jobs over it: one
// counts solutions and rates, the other runs strategies on the whole set. Each worker writes into
// a shared block of its own, Counts or Run, and the window's thread collects from it when the job
// reports progress or ends. setPuzzles stops both jobs and starts again with fresh blocks, so work
// for an old list cannot land in a new one. Choosing a puzzle only emits signals; the row is
// marked when the document reports its change and follow finds the text in the list. attach must
// come before anything that needs the document, the strategies or the files.
enum Column { kNumber, kLine, kGivens, kSolutions, kRating, kColumns };

// Nodes each count may take: a set of hard 16 x 16 puzzles stays quick.
constexpr std::uint64_t kSetCountBudget = 200000;

// -1 while not counted, -2 when the budget ran out, else 0, 1 or 2 (two or more).
constexpr signed char kNotCounted = -1;
constexpr signed char kUnknown = -2;

} // namespace

// A set run on the worker: its rows (under the lock) and how far it is.
struct SetPane::Run {
    // Guards rows and summary. The two figures below are atomic, so the progress text can be read
    // without it.
    std::mutex lock;
    std::vector<ComparisonRow> rows; // handed over and emptied at every poll
    std::atomic<std::size_t> done{0}, total{0};
    std::string summary; // written by the worker at its end
};

// Written by the worker; `done` says how many of `solutions` and `levels`
// are final.
struct SetPane::Counts {
    // Both vectors get their full size before the worker starts and keep it, so the worker can
    // fill one entry while the window reads earlier ones.
    std::vector<signed char> solutions;
    std::vector<unsigned char> levels; // the grader's level; 0 when not rated
    // Entries below this figure are final; those from it on belong to the worker and must not be
    // read.
    std::atomic<int> done{0};
};

// The list as the view reads it: the puzzles' number, line and givens, the
// counts shown so far, and the outcome of each strategy of the last run.
class SetListModel : public QAbstractTableModel {
public:
    SetListModel(const SetPane& pane, QObject* parent) : QAbstractTableModel(parent), pane(pane) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        // A table has no rows under its cells, so a valid parent gives 0 here and in columnCount.
        return parent.isValid() ? 0 : pane.count();
    }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        // The fixed columns come first, then one for each strategy of the last run, so a change of
        // ranStrategies needs a reset of the model.
        return parent.isValid() ? 0 : kColumns + static_cast<int>(pane.ranStrategies.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= pane.count()) {
            return QVariant();
        }
        const int row = index.row();
        const int column = index.column();
        // A strategy's cell stays empty until its row has come in.
        if (column >= kColumns) {
            const ComparisonRow* ran = outcome(row, column - kColumns);
            if (ran == nullptr) {
                return QVariant();
            }
            switch (role) {
            case Qt::DisplayRole:
                return outcomeLabel(ran->outcome);
            case Qt::ForegroundRole:
                return outcomeColour(ran->outcome).darker(115);
            case Qt::ToolTipRole:
                // A failed search explains itself by its message, any other by its status.
                return QString::fromStdString(ran->outcome == Outcome::Failed ? ran->message
                                                                              : ran->status);
            default:
                return QVariant();
            }
        }
        if (role == Qt::TextAlignmentRole) {
            return column == kRating ? QVariant()
                                     : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
        }
        if (role != Qt::DisplayRole) {
            return QVariant();
        }
        const ListedPuzzle& p = pane.listed[static_cast<std::size_t>(row)];
        switch (column) {
        case kNumber:
            return QLocale().toString(row + 1);
        case kLine:
            return QLocale().toString(p.line);
        case kGivens:
            return QLocale().toString(p.givens);
        case kSolutions:
            // Checked against shownCounts and not the worker's own figure, so a cell fills when
            // showCounts announces it and not at some chance repaint before.
            return row < pane.shownCounts ? pane.solutionsText(row) : QString();
        default:
            return row < pane.shownCounts ? pane.ratingText(row) : QString();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal) {
            return QAbstractTableModel::headerData(section, orientation, role);
        }
        if (section >= kColumns) {
            const std::size_t s = static_cast<std::size_t>(section - kColumns);
            // A section beyond the strategies gives an empty header, not a read past the end.
            return role == Qt::DisplayRole && s < pane.ranStrategies.size()
                       ? QVariant(strategyLabel(pane.ranStrategies[s].info->name))
                       : QVariant();
        }
        if (role == Qt::ToolTipRole && section == kRating) {
            return SetPane::tr("The hardest technique a person needs, for a puzzle of one "
                               "solution");
        }
        if (role != Qt::DisplayRole) {
            return QVariant();
        }
        switch (section) {
        case kNumber:
            return SetPane::tr("#");
        case kLine:
            return SetPane::tr("Line");
        case kGivens:
            return SetPane::tr("Givens");
        case kSolutions:
            return SetPane::tr("Solutions");
        default:
            return SetPane::tr("Rating");
        }
    }

    // The whole list, or its columns, changed.
    void reset() {
        // Views drop their selection at a reset, so whoever calls this has to mark the current row
        // again.
        beginResetModel();
        endResetModel();
    }
    // Rows first to last (inclusive) have new figures in these columns.
    void rowsChanged(int first, int last, int firstColumn, int lastColumn) {
        // An empty range, such as first 0 and last -1, sends no signal.
        if (first <= last) {
            emit dataChanged(index(first, firstColumn), index(last, lastColumn));
        }
    }

private:
    // The row of strategy `s` on puzzle `row` of the last run, when it has come.
    const ComparisonRow* outcome(int row, int s) const {
        const std::size_t strategies = pane.ranStrategies.size();
        // Results lie puzzle by puzzle, each with its strategies in order: with 3 strategies,
        // strategy 1 on row 2 is entry 2 * 3 + 1 = 7. Results only grow at the end during a run,
        // so an entry past the end has not come yet.
        const std::size_t k =
            static_cast<std::size_t>(row) * strategies + static_cast<std::size_t>(s);
        return k < pane.results.size() ? &pane.results[k] : nullptr;
    }

    const SetPane& pane;
};

// Builds the widgets and joins the signals. Clicks, Previous and Next all meet in puzzleChosen,
// whose one handler here reads the board and sends it on as boardChosen.
SetPane::SetPane(QWidget* parent)
    : QWidget(parent), model(new SetListModel(*this, this)), table(new QTableView(this)),
      heading(new QLabel(this)), previousButton(new QPushButton(tr("Previous"), this)),
      nextButton(new QPushButton(tr("Next"), this)), counter(new StoppableJob(this)),
      runner(new StoppableJob(this)), compareButton(new QPushButton(tr("Compare set"), this)),
      saveButton(new QPushButton(tr("Save set results…"), this)), runLabel(new QLabel(this)),
      summaryView(new QPlainTextEdit(this)), cactus(new CactusPlot(this)) {
    cactus->setObjectName(QStringLiteral("cactusPlot"));
    compareButton->setObjectName(QStringLiteral("compareSetButton"));
    compareButton->setToolTip(
        tr("Run the checked strategies on every puzzle of the list, with the budget of the "
           "Compare tab"));
    saveButton->setObjectName(QStringLiteral("saveSetButton"));
    // There is nothing to save until a run has left rows; runDone enables it.
    saveButton->setEnabled(false);
    runLabel->setObjectName(QStringLiteral("setRunLabel"));
    summaryView->setObjectName(QStringLiteral("setSummary"));
    summaryView->setReadOnly(true);
    // The summary is a text table, so its columns line up only with unwrapped lines and a
    // fixed-width font.
    summaryView->setLineWrapMode(QPlainTextEdit::NoWrap);
    summaryView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    connect(compareButton, &QPushButton::clicked, this, &SetPane::startComparison);
    connect(saveButton, &QPushButton::clicked, this, [this] {
        // The button exists before attach has supplied the files.
        if (files != nullptr) {
            files->saveResultsDialog(tr("Save the set results"),
                                     [this](bool json) { return resultsText(json); });
        }
    });
    connect(this, &SetPane::puzzleChosen, this, [this](int index) {
        // A text that does not read as a puzzle gives no board, and then the choice has no effect.
        if (std::unique_ptr<Sudoku> chosen = board(index)) {
            emit boardChosen(*chosen, fileName, tr("Puzzle %1").arg(index + 1));
        }
    });
    connect(runner, &StoppableJob::done, this, &SetPane::runDone);
    // The rows come in a few hundred at a time, never one by one.
    runner->setProgressInterval(200);
    connect(runner, &StoppableJob::progressed, this, &SetPane::showRunProgress);
    table->setObjectName(QStringLiteral("puzzleList"));
    table->setModel(model);
    previousButton->setObjectName(QStringLiteral("previousButton"));
    nextButton->setObjectName(QStringLiteral("nextButton"));
    previousButton->setToolTip(tr("The puzzle before this one (Page Up)"));
    nextButton->setToolTip(tr("The puzzle after this one (Page Down)"));
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sized once per list, not at every row: a long list stays quick.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(previousButton);
    buttons->addWidget(nextButton);
    buttons->addStretch(1);
    buttons->addWidget(compareButton);
    buttons->addWidget(saveButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(table, 3);
    layout->addLayout(buttons);
    layout->addWidget(runLabel);
    // The summary and the cactus plot share the room under the list.
    resultTabs = new QTabWidget(this);
    resultTabs->setObjectName(QStringLiteral("setResultTabs"));
    resultTabs->addTab(summaryView, tr("Summary"));
    resultTabs->addTab(cactus, tr("Cactus plot"));
    // Shown when a run ends and hidden again by a new list or a new run.
    resultTabs->setVisible(false);
    layout->addWidget(resultTabs, 2);
    connect(previousButton, &QPushButton::clicked, this, &SetPane::previous);
    connect(nextButton, &QPushButton::clicked, this, &SetPane::next);
    connect(table, &QTableView::clicked, this,
            [this](const QModelIndex& index) { emit puzzleChosen(index.row()); });
    counter->setProgressInterval(200);
    connect(counter, &StoppableJob::progressed, this, &SetPane::showCounts);
    // The end is handled like progress, so that puzzles finished since the last report are shown
    // too.
    connect(counter, &StoppableJob::done, this, &SetPane::showCounts);
}

SetPane::~SetPane() {
    // Both jobs are told to stop while the members that their signals lead to still exist.
    counter->stop();
    runner->stop();
}

// Meant to be called once, since each call would add the connections again. The document and the
// files must exist, because their signals are connected here.
void SetPane::attach(PuzzleDocument* doc, const ComparePane* pane, PuzzleFiles* fileSide) {
    document = doc;
    compare = pane;
    files = fileSide;
    connect(files, &PuzzleFiles::severalRead, this, &SetPane::listRead);
    // An edit or another puzzle: the list marks it when it is one of its own.
    connect(document, &PuzzleDocument::changed, this, [this] {
        // Without a list there is no row to look for.
        if (count() > 0) {
            follow(formatLine(document->puzzle()));
        }
    });
}

void SetPane::listRead(const QString& file, unsigned int total) {
    // The list must be in place before follow searches it, and puzzlesListed goes out last so that
    // listeners find the list filled and marked.
    setPuzzles(document->takeListedPuzzles(), file, total);
    follow(formatLine(document->puzzle()));
    emit puzzlesListed();
}

// Gathers the checked strategies and the budget from the compare pane and hands them to
// compareSet. False means that no run was started.
bool SetPane::startComparison() {
    if (compare == nullptr) {
        return false; // not attached to a window
    }
    std::vector<BatchStrategy> strategies;
    for (const ComparisonJob& job : compare->strategies().checkedJobs()) {
        strategies.push_back({job.strategy, job.limit});
    }
    if (strategies.empty()) {
        emit statusMessage(tr("Check at least one strategy to compare"), 5000);
        return false;
    }
    // The memory limit depends on how many searches run side by side, so this must be the same
    // figure that compareSet's worker puts in its settings.
    const unsigned int jobs = static_cast<unsigned int>(std::max(1, QThread::idealThreadCount()));
    if (!compareSet(strategies, compare->timeLimit(), compare->memoryLimitFor(jobs))) {
        return false;
    }
    // Sent only once the run has started, so that a listener asking isComparing gets the new
    // state. compareSet does not send it.
    emit busyChanged();
    return true;
}

bool SetPane::saveResults(const QString& path) {
    return files != nullptr &&
           files->saveResults(path, [this](bool json) { return resultsText(json); });
}

void SetPane::setPuzzles(std::vector<ListedPuzzle> puzzles, const QString& file,
                         unsigned int total) {
    // Both jobs belong to the old list and are stopped before anything they report on is replaced.
    counter->stop();
    runner->stop();
    // With run empty, the end of a stopped run finds nothing to collect, and runDone takes none of
    // its rows into the new list.
    run.reset();
    results.clear();
    summary.clear();
    summaryView->clear();
    resultTabs->setVisible(false);
    runLabel->clear();
    saveButton->setEnabled(false);
    // Cleared together with the results, since outcome works out its index from both.
    ranStrategies.clear();
    listed = std::move(puzzles);
    fileName = file;
    // last is an index into the list, so a leftover from a longer list could point past the end
    // when follow reads it.
    marked = last = -1;
    shownCounts = 0;
    counts.reset();
    // Comes after the list, strategies and counts have been replaced, so that the view reads only
    // new data.
    model->reset();
    const QLocale locale;
    heading->setText(
        listed.size() < total
            ? tr("%1: the first %2 of %3 puzzles")
                  .arg(file, locale.toString(int(listed.size())), locale.toString(total))
            : tr("%1: %2 puzzles").arg(file, locale.toString(total)));
    table->resizeColumnsToContents();
    // No count is known yet, so sizing to contents saw only the header here. The widest text to
    // come is measured instead, and the same is done for the rating.
    table->horizontalHeader()->resizeSection(
        kSolutions, std::max(table->horizontalHeader()->sectionSize(kSolutions),
                             fontMetrics().horizontalAdvance(QStringLiteral("2+")) + 24));
    table->horizontalHeader()->resizeSection(
        kRating, std::max(table->horizontalHeader()->sectionSize(kRating),
                          fontMetrics().horizontalAdvance(levelLabel(4)) + 24));
    // A new block for each list. The worker holds its own reference, so a job still winding down
    // writes into the old block and not this one.
    auto work = std::make_shared<Counts>();
    work->solutions.assign(listed.size(), kNotCounted);
    work->levels.assign(listed.size(), 0);
    counts = work;
    // The worker gets copies of the texts, because the list can be replaced while it runs.
    std::vector<std::string> texts;
    texts.reserve(listed.size());
    for (const ListedPuzzle& p : listed) {
        texts.push_back(p.text);
    }
    // Each puzzle counted, then rated when it has one solution.
    counter->startWithProgress([work, texts = std::move(texts)](const std::atomic<bool>& stop,
                                                                StoppableJob::Progress& progress) {
        // The stop flag is looked at between puzzles, and handed to the counter and the rater so
        // that a long one can end early as well.
        for (std::size_t k = 0; k < texts.size() && !stop.load(); ++k) {
            std::istringstream in(texts[k]);
            PuzzleReader reader(in, "list");
            PuzzleEntry entry;
            // The starting value also stands for a text that cannot be read back as a puzzle; it
            // shows as a question mark.
            signed char found = kUnknown;
            if (reader.next(entry) && entry.ok()) {
                bool gaveUp = false;
                const SolutionCount c =
                    countSolutionsWithin(*entry.board, 2, &stop, kSetCountBudget, &gaveUp);
                if (c.stopped) {
                    // Leaves without raising done, so a puzzle cut short stays blank and does not
                    // show a half-made count.
                    return;
                }
                // Two solutions found are conclusive even if the budget then ran out. One found on
                // a spent budget is not, since a second might have followed, so it becomes
                // unknown.
                found =
                    gaveUp && c.solutions < 2 ? kUnknown : static_cast<signed char>(c.solutions);
                if (found == 1) {
                    logic::RatingOptions options;
                    // The count above has just shown that there is one solution.
                    options.knownUnique = true;
                    options.searchEffort = false;
                    options.stop = &stop;
                    const logic::Rating rating = logic::ratePuzzle(*entry.board, options);
                    if (rating.verdict == logic::Verdict::Stopped) {
                        return;
                    }
                    // With any other verdict the level keeps its 0, for not rated.
                    if (rating.verdict == logic::Verdict::Rated) {
                        work->levels[k] = static_cast<unsigned char>(rating.level);
                    }
                }
            }
            work->solutions[k] = found;
            // Stored after both entries of puzzle k are written. The release here pairs with the
            // acquire in the readers, so a reader that sees k + 1 also sees those entries.
            work->done.store(static_cast<int>(k + 1), std::memory_order_release);
            progress.report(k + 1, texts.size());
        }
    });
    previousButton->setEnabled(false);
    nextButton->setEnabled(count() > 1);
}

void SetPane::showCounts() {
    if (!counts) {
        return;
    }
    // Reads the present block, so a late signal from a job before this one shows nothing that is
    // not this list's.
    const int done = std::min(counts->done.load(std::memory_order_acquire), count());
    if (done > shownCounts) {
        const int first = shownCounts;
        // Raised before the signal, because the view's read of the new cells checks it. With 40
        // shown and 65 done, rows 40 to 64 are announced.
        shownCounts = done;
        model->rowsChanged(first, done - 1, kSolutions, kRating);
    }
}

QString SetPane::ratingText(int index) const {
    // Also keeps a negative-free but too early index from reading an entry the worker may still be
    // writing.
    if (!counts || index >= counts->done.load(std::memory_order_acquire)) {
        return QString();
    }
    return levelLabel(counts->levels[static_cast<std::size_t>(index)]);
}

QString SetPane::solutionsText(int index) const {
    if (!counts || index >= counts->done.load(std::memory_order_acquire)) {
        return QString();
    }
    switch (counts->solutions[static_cast<std::size_t>(index)]) {
    case 0:
        return QStringLiteral("0");
    case 1:
        return QStringLiteral("1");
    case 2:
        // The count was cut off at two, so this stands for two or more.
        return QStringLiteral("2+");
    default:
        return QStringLiteral("?");
    }
}

bool SetPane::isCounting() const {
    return counter->isRunning();
}

// Only asks the jobs to end; runDone still collects the rows a stopped comparison has made.
void SetPane::stop() {
    counter->stop();
    runner->stop();
}

bool SetPane::compareSet(const std::vector<BatchStrategy>& strategies, double timeLimit,
                         std::uint64_t memoryLimit) {
    // One run at a time. The other two tests also keep takeRows from dividing by a strategy count
    // of 0.
    if (runner->isRunning() || strategies.empty() || listed.empty()) {
        return false;
    }
    // The boards are read from the list's texts on the worker: a hundred
    // thousand of them take seconds.
    std::vector<std::pair<std::string, std::string>> texts; // origin, text
    texts.reserve(listed.size());
    const std::string file = fileName.toStdString();
    for (const ListedPuzzle& p : listed) {
        // Each puzzle carries its place as origin, the file and the line, as in set.txt:12.
        texts.emplace_back(file + ":" + std::to_string(p.line), p.text);
    }
    auto work = std::make_shared<Run>();
    run = work;
    ranStrategies = strategies;
    // Old rows belong to the old strategies, whose number set their places, so they go before the
    // model is reset.
    results.clear();
    resultTabs->setVisible(false);
    saveButton->setEnabled(false);
    stopped = false;
    // A first figure for the progress text: 50 puzzles and 3 strategies make 150 searches. The
    // worker corrects it once it knows how many texts read as boards.
    work->total.store(texts.size() * strategies.size());
    // A column per strategy for its outcome on each puzzle, filled as rows
    // come in; sized once, so that a row does not measure the whole list again.
    model->reset();
    // The reset has dropped the selection, so the current row is marked again.
    mark(marked);
    for (std::size_t s = 0; s < strategies.size(); ++s) {
        const int column = kColumns + static_cast<int>(s);
        table->horizontalHeader()->resizeSection(
            column, std::max(table->horizontalHeader()->sectionSizeHint(column),
                             fontMetrics().horizontalAdvance(tr("Limit reached")) + 16));
    }
    ReportOptions options;
    for (const BatchStrategy& s : strategies) {
        // The limits go along for the closing table of the summary, in the order of the
        // strategies.
        options.limits.push_back({s.info->name, s.limit});
    }
    runner->startWithProgress(
        [work, texts = std::move(texts), strategies, timeLimit, memoryLimit,
         options](const std::atomic<bool>& stop, StoppableJob::Progress& progress) {
            // The boards are made once; the searches only read them.
            std::vector<std::unique_ptr<Sudoku>> boards;
            std::vector<BatchPuzzle> puzzles;
            boards.reserve(texts.size());
            for (const auto& [origin, text] : texts) {
                if (stop.load()) {
                    // A stop while reading still goes on to runBatch and the summary, with the
                    // flag set and the boards read so far.
                    break;
                }
                std::istringstream in(text);
                PuzzleReader reader(in, origin);
                PuzzleEntry entry;
                if (reader.next(entry) && entry.ok()) {
                    boards.push_back(std::move(entry.board));
                    // The puzzles hold plain pointers to boards owned by the vector beside them.
                    // Those pointers survive the vector's growth, and the vector outlives
                    // runBatch.
                    puzzles.push_back({origin, boards.back().get()});
                }
            }
            work->total.store(puzzles.size() * strategies.size());
            BatchSettings settings;
            settings.jobs = std::max(1, QThread::idealThreadCount());
            settings.stop = &stop;
            settings.timeLimit = timeLimit;
            settings.memoryLimit = memoryLimit;
            SummaryBuilder summary;
            runBatch(
                puzzles, strategies, settings,
                [&work, &summary](const ComparisonRow& row) {
                    summary.add(row);
                    // The lock covers only the rows, which the window takes; the summary builder
                    // belongs to the worker.
                    const std::lock_guard<std::mutex> hold(work->lock);
                    work->rows.push_back(row);
                },
                [&work, &progress](std::size_t done, std::size_t total) {
                    work->done.store(done);
                    progress.report(done, total);
                });
            ReportOptions ended = options;
            // Read after the batch, so that a run stopped midway is marked as interrupted in its
            // summary.
            ended.interrupted = stop.load();
            std::ostringstream text;
            writeTableEnd(text, summary.summaries(), ended);
            // Written last. runDone reads it under the same lock when the job has ended.
            const std::lock_guard<std::mutex> hold(work->lock);
            work->summary = text.str();
        });
    // Replaces the text of the last run at once, before the first progress report is due.
    showRunProgress();
    // Enabled again in runDone, which is also reached when a new list stops the run.
    compareButton->setEnabled(false);
    return true;
}

bool SetPane::isComparing() const {
    return runner->isRunning();
}

const std::vector<ComparisonRow>& SetPane::rows() const {
    return results;
}

bool SetPane::wasStopped() const {
    return stopped;
}

QByteArray SetPane::resultsText(bool json) const {
    std::ostringstream out;
    ReportOptions options;
    // A saved file says whether its rows are those of a stopped run.
    options.interrupted = stopped;
    if (json) {
        writeJson(out, results, options);
    } else {
        writeCsv(out, results, options);
    }
    return QByteArray::fromStdString(out.str());
}

QString SetPane::summaryText() const {
    return summary;
}

const CactusPlot& SetPane::cactusPlot() const {
    return *cactus;
}

// The rows that came in since the last look, into the list: a few hundred
// at a time, never the whole set at once.
void SetPane::takeRows() {
    // Without a current run there is nothing to take, as after the end of one or when a new list
    // has come.
    if (!run) {
        return;
    }
    std::vector<ComparisonRow> fresh;
    {
        const std::lock_guard<std::mutex> hold(run->lock);
        // The swap leaves the worker an empty vector and holds the lock only for a moment; the
        // rows are moved into the results afterwards.
        fresh.swap(run->rows);
    }
    if (fresh.empty()) {
        return;
    }
    const int strategies = static_cast<int>(ranStrategies.size());
    // Rounds down to the puzzle that may be only partly filled. With 3 strategies and 7 rows so
    // far, that is row 2, which had one outcome. After 5 more, 11 / 3 gives row 3 as the last, so
    // rows 2 and 3 are announced.
    const int first = static_cast<int>(results.size()) / strategies;
    for (ComparisonRow& row : fresh) {
        results.push_back(std::move(row));
    }
    const int lastRow =
        std::min(count(), static_cast<int>(results.size() - 1) / strategies + 1) - 1;
    model->rowsChanged(first, lastRow, kColumns, kColumns + strategies - 1);
}

void SetPane::showRunProgress() {
    takeRows();
    // A progress signal that arrives after the end finds no run and leaves the final text
    // standing.
    if (run) {
        runLabel->setText(tr("Comparing the set: %1 of %2 searches")
                              .arg(QLocale().toString(qulonglong(run->done.load())),
                                   QLocale().toString(qulonglong(run->total.load()))));
    }
}

void SetPane::runDone() {
    compareButton->setEnabled(true);
    // Takes the block out of the pane, which shows at once whether the run still belongs to the
    // present list.
    const std::shared_ptr<Run> work = std::move(run);
    if (!work) {
        // A run another list ended: its rows are not this list's, but the
        // window learns that nothing runs any more.
        emit busyChanged();
        return;
    }
    stopped = runner->wasStopped();
    // Put back for a moment because takeRows reads from run; it collects what came in after the
    // last progress report.
    run = work;
    takeRows();
    // From here on the run counts as over, and late progress signals change nothing.
    run.reset();
    {
        const std::lock_guard<std::mutex> hold(work->lock);
        summary = QString::fromStdString(work->summary);
    }
    summaryView->setPlainText(summary);
    // The plot gets the whole set at once, so it must wait until the last rows have been taken.
    cactus->setRows(results);
    resultTabs->setVisible(true);
    // A run stopped before its first row leaves nothing to save.
    saveButton->setEnabled(!results.empty());
    runLabel->setText(stopped ? tr("Set comparison stopped: %1 searches").arg(results.size())
                              : tr("Set comparison done: %1 searches").arg(results.size()));
    emit statusMessage(stopped ? tr("Set comparison stopped") : tr("Set comparison done"), 5000);
    emit busyChanged();
    // Sent last, when rows, summary, plot and buttons are all in their final state.
    emit setRunFinished();
}

int SetPane::count() const {
    return static_cast<int>(listed.size());
}

const ListedPuzzle& SetPane::puzzle(int index) const {
    // at() throws for an index out of range, a negative one included, whereas board answers such
    // an index with null.
    return listed.at(static_cast<std::size_t>(index));
}

std::unique_ptr<Sudoku> SetPane::board(int index) const {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    // The board is read afresh from the text at each call, so the caller owns it and can change it
    // without touching the list.
    std::istringstream in(listed[static_cast<std::size_t>(index)].text);
    PuzzleReader reader(in, fileName.toStdString());
    PuzzleEntry entry;
    return reader.next(entry) && entry.ok() ? std::move(entry.board) : nullptr;
}

void SetPane::follow(const std::string& line) {
    int found = -1;
    // Checking the last marked row first spares most calls a walk through the whole list.
    if (last >= 0 && listed[static_cast<std::size_t>(last)].text == line) {
        found = last; // the usual case: the puzzle loaded last
    } else {
        for (int k = 0; k < count() && found < 0; ++k) {
            if (listed[static_cast<std::size_t>(k)].text == line) {
                found = k;
            }
        }
    }
    // No match gives -1: the board is then not one of the list's puzzles, and no row is marked.
    mark(found);
}

void SetPane::mark(int index) {
    marked = index;
    if (index >= 0) {
        // last changes only with a real row. When an edit takes the board off the list, marked
        // becomes -1 while last keeps the place.
        last = index;
        // Selecting a row from code does not emit the table's clicked signal, so marking does not
        // load the puzzle again.
        table->selectRow(index);
        table->scrollTo(model->index(index, kNumber));
    } else {
        table->clearSelection();
    }
    // The buttons go by last, not by marked, so they work on from the same place after an edit.
    // With last at 5, Next leads to row 6 whether or not row 5 is still marked.
    previousButton->setEnabled(last > 0);
    nextButton->setEnabled(last + 1 < count());
}

int SetPane::current() const {
    return marked;
}

void SetPane::previous() {
    if (last > 0) {
        // Only announces the choice. last moves when the document has changed and follow marks the
        // new row.
        emit puzzleChosen(last - 1);
    }
}

void SetPane::next() {
    // With no row marked so far last is -1, so Next begins at the first puzzle.
    if (last + 1 < count()) {
        emit puzzleChosen(last + 1);
    }
}
