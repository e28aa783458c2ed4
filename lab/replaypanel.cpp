// The replay tab: shows a replay runner's recording and sends the user's
// requests to it.
#include "replaypanel.h"

#include <QSettings>
#include <QSplitter>

#include <algorithm>

#include "comparepane.h"
#include "depthplot.h"
#include "labels.h"
#include "puzzledocument.h"
#include "searchtreeview.h"
#include "strategypanel.h"
#include "ui_replaypanel.h"

// Turns the user's input into calls on the replay runner and redraws when the runner signals back;
// the current step and the recording live in the runner. Slider, step buttons, play timer and tree
// nodes all go through showStep, and the runner answers with stepChanged, which brings the widgets
// in line and emits stepShown for the board. A recording goes from recordRequested through
// recordStrategy and record to recordFinished, which loads the plot and the tree. attach has to
// come first, since recordStrategy uses the document and compare pane it stores.
ReplayPanel::ReplayPanel(QWidget* parent)
    : QWidget(parent), ui(new Ui::ReplayPanel), replay(new ReplayRunner(this)) {
    ui->setupUi(this);
    replay->setObjectName(QStringLiteral("replayRunner"));
    addNewStrategies();
    connect(ui->recordButton, &QPushButton::clicked, this, &ReplayPanel::recordClicked);
    connect(ui->replayStopButton, &QPushButton::clicked, this, &ReplayPanel::stop);
    connect(ui->slider, &QSlider::valueChanged, this, &ReplayPanel::showStep);
    connect(ui->stepBackButton, &QToolButton::clicked, this,
            [this] { showStep(currentStep() - 1); });
    connect(ui->stepForwardButton, &QToolButton::clicked, this,
            [this] { showStep(currentStep() + 1); });
    connect(ui->firstStepButton, &QToolButton::clicked, this, [this] { showStep(0); });
    connect(ui->lastStepButton, &QToolButton::clicked, this, [this] { showStep(stepCount() - 1); });
    connect(ui->playButton, &QPushButton::toggled, this, &ReplayPanel::play);
    // From one cycle a second to one per event-loop turn: as fast as drawing allows.
    for (const int speed : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
        ui->speedBox->addItem(speed == 1 ? tr("1 cycle/s") : tr("%1 cycles/s").arg(speed), speed);
    }
    ui->speedBox->addItem(tr("As fast as drawing allows"), 0);
    ui->speedBox->setCurrentIndex(ui->speedBox->findData(100));
    connect(ui->speedBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ReplayPanel::updateSpeed);
    connect(&playTimer, &QTimer::timeout, this, &ReplayPanel::tick);

    connect(replay, &ReplayRunner::recordingStarted, this, &ReplayPanel::recordStarted);
    connect(replay, &ReplayRunner::recordingFinished, this, &ReplayPanel::recordFinished);
    connect(replay, &ReplayRunner::recordingProgressed, this, [this](int cycles) {
        // A progress report that arrives once the recording has ended must not overwrite the text
        // of the finished one.
        if (isRecording()) {
            ui->infoLabel->setText(
                tr("Recording %1… %2 cycles").arg(strategyLabel(recordingStrategy)).arg(cycles));
        }
    });
    connect(replay, &ReplayRunner::currentStepChanged, this, &ReplayPanel::stepChanged);
    connect(replay, &ReplayRunner::staleChanged, this, &ReplayPanel::staleChanged);

    // The tree and the depth plot share the room under the controls.
    searchTree = new SearchTreeView(this);
    searchTree->setObjectName(QStringLiteral("searchTree"));
    depthPlot = new DepthPlot(this);
    depthPlot->setObjectName(QStringLiteral("depthPlot"));
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("replaySplitter"));
    split->setChildrenCollapsible(false);
    split->addWidget(searchTree);
    split->addWidget(depthPlot);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    // removeItem takes the spacer out of the layout but does not delete it, so that is done by
    // hand before the splitter takes its room.
    ui->replayLayout->removeItem(ui->replaySpacer);
    delete ui->replaySpacer;
    ui->replayLayout->addWidget(split, 1);
    connect(searchTree, &SearchTreeView::nodeClicked, this, &ReplayPanel::showStep);
    connect(ui->treeZoomInButton, &QToolButton::clicked, searchTree, &SearchTreeView::zoomIn);
    connect(ui->treeZoomOutButton, &QToolButton::clicked, searchTree, &SearchTreeView::zoomOut);
    connect(ui->treeFitButton, &QToolButton::clicked, searchTree, &SearchTreeView::fit);
    // The default speed was chosen before updateSpeed was connected, so the timer gets its first
    // interval here.
    updateSpeed();
    updateControls();
}

ReplayPanel::~ReplayPanel() = default; // the runner stops and waits for its recording

const DepthPlot& ReplayPanel::depths() const {
    return *depthPlot;
}

SearchTreeView& ReplayPanel::treeView() const {
    return *searchTree;
}

ReplayRunner& ReplayPanel::runner() const {
    return *replay;
}

// Starts at the number of entries already in the box, so that box index and registry index stay
// the same number: with 5 entries and 7 registered strategies it adds indexes 5 and 6. This holds
// as long as new strategies are added at the registry's end.
void ReplayPanel::addNewStrategies() {
    const auto& registry = strategyRegistry();
    for (std::size_t k = static_cast<std::size_t>(ui->strategyBox->count()); k < registry.size();
         ++k) {
        ui->strategyBox->addItem(strategyLabel(registry[k].name),
                                 QString::fromStdString(registry[k].name));
    }
}

int ReplayPanel::chosenStrategy() const {
    return ui->strategyBox->currentIndex();
}

void ReplayPanel::setChosenStrategy(int index) {
    // A saved index can lie past the end, for example when a plugin's strategy is not registered
    // this time; the choice then stays as it is.
    if (index >= 0 && index < ui->strategyBox->count()) {
        ui->strategyBox->setCurrentIndex(index);
    }
}

void ReplayPanel::loadSettings(const QSettings& settings) {
    setChosenStrategy(settings.value(QStringLiteral("replayStrategy"), 0).toInt());
}

void ReplayPanel::saveSettings(QSettings& settings) const {
    settings.setValue(QStringLiteral("replayStrategy"), chosenStrategy());
}

void ReplayPanel::attach(const PuzzleDocument* doc, const ComparePane* pane) {
    document = doc;
    compare = pane;
    // Connected here and not in the constructor, so a click on Record before attach starts
    // nothing. Call attach once: a second call would connect both signals twice.
    connect(this, &ReplayPanel::recordRequested, this, &ReplayPanel::recordStrategy);
    connect(document, &PuzzleDocument::changed, this, &ReplayPanel::puzzleChanged);
}

bool ReplayPanel::recordStrategy(int strategy) {
    const auto& registry = strategyRegistry();
    if (strategy < 0 || strategy >= static_cast<int>(registry.size())) {
        return false;
    }
    // Goes out before record checks for a running recording, so the window may be told even when
    // false comes back.
    emit aboutToRecord();
    setChosenStrategy(strategy);
    return record(document->puzzle(), registry[strategy], compare->strategies().limit(strategy));
}

void ReplayPanel::puzzleChanged() {
    if (document == nullptr) {
        return;
    }
    // Null while a recording runs, so a change made meanwhile marks nothing; recordFinished calls
    // this again to catch it. The comparison works both ways: when the recorded puzzle returns to
    // the board, the recording stops being stale.
    const Sudoku* recorded = recordedPuzzle();
    setStale(recorded != nullptr && !sameBoard(*recorded, document->puzzle()));
}

bool ReplayPanel::record(const Sudoku& puzzle, const StrategyInfo& strategy, unsigned int limit) {
    if (isRecording()) {
        return false;
    }
    // Ends playback first, because the previous recording stays in the runner until the new one is
    // done and its steps would overwrite the progress text.
    ui->playButton->setChecked(false);
    recordingStrategy = strategy.name;
    ui->infoLabel->setText(tr("Recording %1…").arg(strategyLabel(strategy.name)));
    return replay->record(puzzle, strategy, limit);
}

void ReplayPanel::stop() {
    replay->stop();
    ui->playButton->setChecked(false);
}

bool ReplayPanel::isRecording() const {
    return replay->isRecording();
}

const std::string& ReplayPanel::status() const {
    return replay->status();
}

QString ReplayPanel::endText() const {
    // The runner puts in "unknown exception" when a failed search has no message, so an empty text
    // here means that the search did not fail.
    const std::string& failure = replay->failure();
    return failure.empty() ? QString::fromStdString(status())
                           : tr("Search failed: %1").arg(QString::fromStdString(failure));
}

int ReplayPanel::stepCount() const {
    return replay->stepCount();
}

int ReplayPanel::currentStep() const {
    return replay->currentStep();
}

const ReplayRecorder* ReplayPanel::recording() const {
    return replay->recording();
}

QString ReplayPanel::infoText() const {
    return ui->infoLabel->text();
}

bool ReplayPanel::isPlaying() const {
    return playTimer.isActive();
}

void ReplayPanel::recordClicked() {
    emit recordRequested(chosenStrategy());
}

void ReplayPanel::recordStarted() {
    updateControls();
    emit recordingStarted();
}

void ReplayPanel::recordFinished() {
    // Changing the range or value would call showStep through valueChanged while the plot and the
    // tree still hold the previous recording.
    ui->slider->blockSignals(true);
    ui->slider->setRange(0, std::max(0, stepCount() - 1));
    ui->slider->setValue(0);
    ui->slider->blockSignals(false);
    std::vector<unsigned int> depths;
    if (const ReplayRecorder* recorded = replay->recording()) {
        for (const ReplayStep& s : recorded->steps()) {
            depths.push_back(s.depth);
        }
    }
    depthPlot->setDepths(depths);
    searchTree->setTree(replay->tree());
    // The runner clears its stale flag without a signal when a recording ends, so staleChanged
    // does not run and the tree is enabled here.
    searchTree->setEnabled(true);
    updateControls();
    if (stepCount() > 0) {
        // Comes after the plot and tree have their data, since stepChanged marks the step in both,
        // and before puzzleChanged, since the runner refuses steps once stale.
        showStep(0);
    } else {
        ui->infoLabel->setText(tr("Nothing recorded: %1").arg(endText()));
    }
    puzzleChanged(); // a recording of another puzzle than the board's is stale at once
    emit recordingFinished();
}

void ReplayPanel::showStep(int index) {
    // Callers need not check the range: of 50 steps, index 50 shows step 49 and -1 shows step 0.
    // With no steps, or a stale recording, nothing happens.
    replay->setCurrentStep(index);
}

void ReplayPanel::stepChanged(int index) {
    if (ui->slider->value() != index) {
        // Without the block, a step that did not come from the slider would return through
        // valueChanged and be shown twice.
        ui->slider->blockSignals(true);
        ui->slider->setValue(index);
        ui->slider->blockSignals(false);
    }
    depthPlot->setCurrent(index);
    searchTree->setCurrent(index);
    ui->infoLabel->setText(stepText(index));
    updateControls();
    // Not null here: the runner signals a step only when its finished recording has at least one.
    const ReplayRecorder& recorded = *replay->recording();
    emit stepShown(recorded.board(static_cast<std::size_t>(index)),
                   recorded.filledFlags(static_cast<std::size_t>(index)));
}

// "Iteration 1 of N" to "Iteration N of N", then "Solution after N
// iterations" for a search that solved the puzzle (see iterationCount).
int ReplayPanel::iterationCount() const {
    return replay->iterationCount();
}

QString ReplayPanel::stepText(int index) const {
    const ReplayRecorder& recorded = *replay->recording();
    const ReplayStep& s = recorded.steps()[static_cast<std::size_t>(index)];
    QString line;
    // Steps count from 0. With 5 steps, the last a solution, the first reads "Iteration 1 of 4"
    // and the last, index 4, "Solution after 4 iterations".
    if (s.solution) {
        line = tr("Solution after %1 iterations · depth %2").arg(index).arg(s.depth);
    } else {
        line = tr("Iteration %1 of %2 · depth %3 · %4")
                   .arg(index + 1)
                   .arg(iterationCount())
                   .arg(s.depth)
                   .arg(s.deadEnd() ? tr("dead end") : tr("children: %1").arg(s.children));
    }
    if (index == stepCount() - 1) {
        // A full recorder cut the search short, so the status would not tell how the search itself
        // would have ended; a solution in the last place still gets its status.
        line += recorded.isFull() && !s.solution ? tr(" · recording ends here")
                                                 : QStringLiteral(" · ") + endText();
    }
    return line;
}

const Sudoku* ReplayPanel::recordedPuzzle() const {
    return replay->recordedPuzzle();
}

bool ReplayPanel::isStale() const {
    return replay->isStale();
}

void ReplayPanel::setStale(bool on) {
    replay->setStale(on);
}

void ReplayPanel::staleChanged() {
    const int step = currentStep();
    if (isStale()) {
        // Unchecking the button runs play(false), which stops the timer.
        ui->playButton->setChecked(false);
        ui->infoLabel->setText(tr("Recorded on the previous puzzle: Record again"));
    } else if (stepCount() > 0 && step >= 0) {
        // The runner kept its step while stale, so the step's text can be rebuilt without showing
        // the step again.
        ui->infoLabel->setText(stepText(step));
    }
    searchTree->setEnabled(!isStale());
    updateControls();
}

void ReplayPanel::play(bool on) {
    if (on && stepCount() > 0) {
        if (currentStep() >= stepCount() - 1) {
            // Play at the end starts over; otherwise the first tick would find the last step and
            // switch playback off.
            showStep(0);
        }
        playTimer.start();
    } else {
        playTimer.stop();
    }
    ui->playButton->setText(on ? tr("Pause") : tr("Play"));
}

void ReplayPanel::tick() {
    if (currentStep() >= stepCount() - 1) {
        // Goes through the button, so that play stops the timer and the label turns back to Play.
        ui->playButton->setChecked(false);
        return;
    }
    showStep(currentStep() + 1);
}

void ReplayPanel::updateSpeed() {
    const int speed = ui->speedBox->currentData().toInt();
    // 200 cycles/s give 5 ms and 1000 give 1 ms. An interval of 0 fires on each turn of the event
    // loop and is kept for the fastest entry; the minimum of 1 keeps a speed above 1000 from
    // rounding down to it.
    playTimer.setInterval(speed <= 0 ? 0 : std::max(1, 1000 / speed));
}

void ReplayPanel::updateControls() {
    const bool recording = isRecording();
    // The step count is still that of the previous recording while a new one runs, so a positive
    // count alone does not allow stepping.
    const bool any = stepCount() > 0 && !recording && !isStale();
    const int step = currentStep();
    ui->recordButton->setEnabled(!recording);
    ui->strategyBox->setEnabled(!recording);
    ui->replayStopButton->setEnabled(recording || isPlaying());
    ui->slider->setEnabled(any);
    ui->playButton->setEnabled(any);
    ui->stepBackButton->setEnabled(any && step > 0);
    ui->firstStepButton->setEnabled(any && step > 0);
    ui->stepForwardButton->setEnabled(any && step < stepCount() - 1);
    ui->lastStepButton->setEnabled(any && step < stepCount() - 1);
    // Staleness is left out on purpose of `any`: the zoom buttons stay enabled for a stale
    // recording, though the tree itself is disabled. The tree is null until a recording has
    // delivered one.
    const bool tree = searchTree != nullptr && searchTree->tree() != nullptr &&
                      searchTree->tree()->size() > 0 && !recording;
    ui->treeZoomInButton->setEnabled(tree);
    ui->treeZoomOutButton->setEnabled(tree);
    ui->treeFitButton->setEnabled(tree);
}
