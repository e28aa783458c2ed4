// The puzzles of an opened file: a list beside the board with each one's
// number, line, givens and solution count, Previous and Next.
#include "setpane.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <sstream>

#include "puzzletext.h"
#include "solutioncounter.h"
#include "stoppablejob.h"

namespace {

enum Column { kNumber, kLine, kGivens, kSolutions, kColumns };

// Nodes each count may take: a set of hard 16 x 16 puzzles stays quick.
constexpr std::uint64_t kSetCountBudget = 200000;

// -1 while not counted, -2 when the budget ran out, else 0, 1 or 2 (two or more).
constexpr signed char kNotCounted = -1;
constexpr signed char kUnknown = -2;

} // namespace

// Written by the worker; `done` says how many of `solutions` are final.
struct SetPane::Counts {
    std::vector<signed char> solutions;
    std::atomic<int> done{0};
};

SetPane::SetPane(QWidget* parent)
    : QWidget(parent), table(new QTableWidget(this)), heading(new QLabel(this)),
      previousButton(new QPushButton(tr("Previous"), this)),
      nextButton(new QPushButton(tr("Next"), this)), counter(new StoppableJob(this)) {
    table->setObjectName(QStringLiteral("puzzleList"));
    previousButton->setObjectName(QStringLiteral("previousButton"));
    nextButton->setObjectName(QStringLiteral("nextButton"));
    previousButton->setToolTip(tr("The puzzle before this one (Page Up)"));
    nextButton->setToolTip(tr("The puzzle after this one (Page Down)"));
    table->setColumnCount(kColumns);
    table->setHorizontalHeaderLabels({tr("#"), tr("Line"), tr("Givens"), tr("Solutions")});
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(previousButton);
    buttons->addWidget(nextButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(table);
    layout->addLayout(buttons);
    connect(previousButton, &QPushButton::clicked, this, &SetPane::previous);
    connect(nextButton, &QPushButton::clicked, this, &SetPane::next);
    connect(table, &QTableWidget::cellClicked, this,
            [this](int row, int) { emit puzzleChosen(row); });
    countPoll.setInterval(200);
    connect(&countPoll, &QTimer::timeout, this, &SetPane::showCounts);
    connect(counter, &StoppableJob::done, this, &SetPane::showCounts);
}

SetPane::~SetPane() {
    counter->stop();
}

void SetPane::setPuzzles(std::vector<ListedPuzzle> puzzles, const QString& file,
                         unsigned int total) {
    counter->stop();
    listed = std::move(puzzles);
    const QLocale locale;
    heading->setText(
        listed.size() < total
            ? tr("%1: the first %2 of %3 puzzles")
                  .arg(file, locale.toString(int(listed.size())), locale.toString(total))
            : tr("%1: %2 puzzles").arg(file, locale.toString(total)));
    table->setRowCount(static_cast<int>(listed.size()));
    for (int row = 0; row < count(); ++row) {
        const ListedPuzzle& p = listed[static_cast<std::size_t>(row)];
        const int values[] = {row + 1, static_cast<int>(p.line), static_cast<int>(p.givens)};
        for (int column = kNumber; column <= kGivens; ++column) {
            auto* item = new QTableWidgetItem(locale.toString(values[column]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(row, column, item);
        }
        auto* solutions = new QTableWidgetItem();
        solutions->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, kSolutions, solutions);
    }
    marked = last = -1;
    shownCounts = 0;
    auto work = std::make_shared<Counts>();
    work->solutions.assign(listed.size(), kNotCounted);
    counts = work;
    std::vector<std::string> texts;
    texts.reserve(listed.size());
    for (const ListedPuzzle& p : listed) {
        texts.push_back(p.text);
    }
    counter->start([work, texts = std::move(texts)](const std::atomic<bool>& stop) {
        for (std::size_t k = 0; k < texts.size() && !stop.load(); ++k) {
            std::istringstream in(texts[k]);
            PuzzleReader reader(in, "list");
            PuzzleEntry entry;
            signed char found = kUnknown;
            if (reader.next(entry) && entry.ok()) {
                bool gaveUp = false;
                const SolutionCount c =
                    countSolutionsWithin(*entry.board, 2, &stop, kSetCountBudget, &gaveUp);
                if (c.stopped) {
                    return;
                }
                found =
                    gaveUp && c.solutions < 2 ? kUnknown : static_cast<signed char>(c.solutions);
            }
            work->solutions[k] = found;
            work->done.store(static_cast<int>(k + 1), std::memory_order_release);
        }
    });
    countPoll.start();
    previousButton->setEnabled(false);
    nextButton->setEnabled(count() > 1);
}

void SetPane::showCounts() {
    if (!counts) {
        return;
    }
    const int done = counts->done.load(std::memory_order_acquire);
    for (; shownCounts < done && shownCounts < count(); ++shownCounts) {
        table->item(shownCounts, kSolutions)->setText(solutionsText(shownCounts));
    }
    if (!counter->isRunning()) {
        countPoll.stop();
    }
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
        return QStringLiteral("2+");
    default:
        return QStringLiteral("?");
    }
}

bool SetPane::isCounting() const {
    return counter->isRunning();
}

void SetPane::stop() {
    counter->stop();
}

int SetPane::count() const {
    return static_cast<int>(listed.size());
}

const ListedPuzzle& SetPane::puzzle(int index) const {
    return listed.at(static_cast<std::size_t>(index));
}

void SetPane::follow(const std::string& line) {
    int found = -1;
    if (last >= 0 && listed[static_cast<std::size_t>(last)].text == line) {
        found = last; // the usual case: the puzzle loaded last
    } else {
        for (int k = 0; k < count() && found < 0; ++k) {
            if (listed[static_cast<std::size_t>(k)].text == line) {
                found = k;
            }
        }
    }
    mark(found);
}

void SetPane::mark(int index) {
    marked = index;
    if (index >= 0) {
        last = index;
        table->selectRow(index);
        table->scrollToItem(table->item(index, kNumber));
    } else {
        table->clearSelection();
    }
    previousButton->setEnabled(last > 0);
    nextButton->setEnabled(last + 1 < count());
}

int SetPane::current() const {
    return marked;
}

void SetPane::previous() {
    if (last > 0) {
        emit puzzleChosen(last - 1);
    }
}

void SetPane::next() {
    if (last + 1 < count()) {
        emit puzzleChosen(last + 1);
    }
}
