// The replay tab: records the first cycles of one strategy's search and
// steps through them.
#include "replaypanel.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

#include "comparison.h"
#include "depthplot.h"
#include "labels.h"
#include "ui_replaypanel.h"

ReplayPanel::ReplayPanel(QWidget* parent) : QWidget(parent), ui(new Ui::ReplayPanel) {
    ui->setupUi(this);
    addNewStrategies();
    connect(ui->recordButton, &QPushButton::clicked, this, &ReplayPanel::recordClicked);
    connect(ui->replayStopButton, &QPushButton::clicked, this, &ReplayPanel::stop);
    connect(ui->slider, &QSlider::valueChanged, this, &ReplayPanel::showStep);
    connect(ui->stepBackButton, &QToolButton::clicked, this, [this] { showStep(step - 1); });
    connect(ui->stepForwardButton, &QToolButton::clicked, this, [this] { showStep(step + 1); });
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
    connect(&watcher, &QFutureWatcher<void>::finished, this, &ReplayPanel::recordFinished);
    // The depth plot takes the room under the controls.
    depthPlot = new DepthPlot(this);
    depthPlot->setObjectName(QStringLiteral("depthPlot"));
    ui->replayLayout->removeItem(ui->replaySpacer);
    delete ui->replaySpacer;
    ui->replayLayout->addWidget(depthPlot, 1);
    updateSpeed();
    updateControls();
}

const DepthPlot& ReplayPanel::depths() const {
    return *depthPlot;
}

void ReplayPanel::addNewStrategies() {
    const auto& registry = strategyRegistry();
    for (std::size_t k = static_cast<std::size_t>(ui->strategyBox->count()); k < registry.size();
         ++k) {
        ui->strategyBox->addItem(strategyLabel(registry[k].name),
                                 QString::fromStdString(registry[k].name));
    }
}

ReplayPanel::~ReplayPanel() {
    stopFlag.store(true);
    watcher.waitForFinished();
}

int ReplayPanel::chosenStrategy() const {
    return ui->strategyBox->currentIndex();
}

void ReplayPanel::setChosenStrategy(int index) {
    if (index >= 0 && index < ui->strategyBox->count()) {
        ui->strategyBox->setCurrentIndex(index);
    }
}

bool ReplayPanel::record(const Sudoku& puzzle, const StrategyInfo& strategy, unsigned int limit) {
    if (isRecording()) {
        return false;
    }
    ui->playButton->setChecked(false);
    stopFlag.store(false);
    // The recorder raises the stop flag when full: the rest of the search
    // would not be shown anyway.
    recorder = std::make_unique<ReplayRecorder>(ReplayRecorder::kDefaultCapacity, &stopFlag);
    puzzleCopy = std::make_unique<Sudoku>(puzzle);
    stale = false;
    recordStatus.clear();
    recordingActive = true;
    ReplayRecorder* target = recorder.get();
    Sudoku* board = puzzleCopy.get();
    const StrategyInfo* info = &strategy;
    watcher.setFuture(QtConcurrent::run([this, target, board, info, limit] {
        recordStatus = runComparison(*info, *board, limit, "replay", &stopFlag, target).status;
    }));
    ui->infoLabel->setText(tr("Recording %1…").arg(strategyLabel(strategy.name)));
    updateControls();
    emit recordingStarted();
    return true;
}

void ReplayPanel::stop() {
    stopFlag.store(true);
    ui->playButton->setChecked(false);
}

bool ReplayPanel::isRecording() const {
    return recordingActive;
}

const std::string& ReplayPanel::status() const {
    return endStatus;
}

int ReplayPanel::stepCount() const {
    return finished ? static_cast<int>(finished->steps().size()) : 0;
}

int ReplayPanel::currentStep() const {
    return step;
}

const ReplayRecorder* ReplayPanel::recording() const {
    return finished.get();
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

void ReplayPanel::recordFinished() {
    recordingActive = false;
    finished = std::move(recorder);
    endStatus = recordStatus;
    step = -1;
    ui->slider->blockSignals(true);
    ui->slider->setRange(0, std::max(0, stepCount() - 1));
    ui->slider->setValue(0);
    ui->slider->blockSignals(false);
    std::vector<unsigned int> depths;
    if (finished) {
        for (const ReplayStep& s : finished->steps()) {
            depths.push_back(s.depth);
        }
    }
    depthPlot->setDepths(depths);
    updateControls();
    if (stepCount() > 0) {
        showStep(0);
    } else {
        ui->infoLabel->setText(tr("Nothing recorded: %1").arg(QString::fromStdString(endStatus)));
    }
    emit recordingFinished();
}

void ReplayPanel::showStep(int index) {
    if (stepCount() == 0 || stale) {
        return;
    }
    index = std::clamp(index, 0, stepCount() - 1);
    step = index;
    if (ui->slider->value() != index) {
        ui->slider->blockSignals(true);
        ui->slider->setValue(index);
        ui->slider->blockSignals(false);
    }
    const QString line = stepText(index);
    depthPlot->setCurrent(index);
    ui->infoLabel->setText(line);
    updateControls();
    emit stepShown(finished->board(index), finished->filledFlags(index));
}

// The numbering agrees with the iterations of the results table: every
// cycle that expands a board is one iteration, counted from 1, and a search
// that solves the puzzle pops its solution in one more cycle, which expands
// nothing and is no iteration. So a search of N iterations shows
// "Iteration 1 of N" to "Iteration N of N", then "Solution after N iterations".
int ReplayPanel::iterationCount() const {
    const int steps = stepCount();
    return steps > 0 && finished->steps().back().solution ? steps - 1 : steps;
}

QString ReplayPanel::stepText(int index) const {
    const ReplayStep& s = finished->steps()[index];
    QString line;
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
        line += finished->isFull() && !s.solution
                    ? tr(" · recording ends here")
                    : QStringLiteral(" · ") + QString::fromStdString(endStatus);
    }
    return line;
}

const Sudoku* ReplayPanel::recordedPuzzle() const {
    return isRecording() ? nullptr : puzzleCopy.get();
}

bool ReplayPanel::isStale() const {
    return stale;
}

void ReplayPanel::setStale(bool on) {
    if (on == stale) {
        return;
    }
    stale = on;
    if (stale) {
        ui->playButton->setChecked(false);
        ui->infoLabel->setText(tr("Recorded on the previous puzzle: Record again"));
    } else if (stepCount() > 0 && step >= 0) {
        ui->infoLabel->setText(stepText(step));
    }
    updateControls();
}

void ReplayPanel::play(bool on) {
    if (on && stepCount() > 0) {
        if (step >= stepCount() - 1) {
            showStep(0);
        }
        playTimer.start();
    } else {
        playTimer.stop();
    }
    ui->playButton->setText(on ? tr("Pause") : tr("Play"));
}

void ReplayPanel::tick() {
    if (step >= stepCount() - 1) {
        ui->playButton->setChecked(false);
        return;
    }
    showStep(step + 1);
}

void ReplayPanel::updateSpeed() {
    const int speed = ui->speedBox->currentData().toInt();
    playTimer.setInterval(speed <= 0 ? 0 : std::max(1, 1000 / speed));
}

void ReplayPanel::updateControls() {
    const bool recording = isRecording();
    const bool any = stepCount() > 0 && !recording && !stale;
    ui->recordButton->setEnabled(!recording);
    ui->strategyBox->setEnabled(!recording);
    ui->replayStopButton->setEnabled(recording || isPlaying());
    ui->slider->setEnabled(any);
    ui->playButton->setEnabled(any);
    ui->stepBackButton->setEnabled(any && step > 0);
    ui->firstStepButton->setEnabled(any && step > 0);
    ui->stepForwardButton->setEnabled(any && step < stepCount() - 1);
    ui->lastStepButton->setEnabled(any && step < stepCount() - 1);
}
