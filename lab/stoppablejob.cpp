// StoppableJob: the lab's one mechanism for background work.
#include "stoppablejob.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <vector>

struct StoppableJob::Task {
    std::atomic<bool> stop{false};
    Progress progress;
    bool countsItems = false; // the progress is the items returned
    int count = 0;
    int finished = 0;
    std::vector<std::unique_ptr<QFutureWatcher<void>>> watchers;
};

StoppableJob::StoppableJob(QObject* parent) : QObject(parent) {
    pool.setMaxThreadCount(4);
    progressTimer.setInterval(100);
    connect(&progressTimer, &QTimer::timeout, this, &StoppableJob::reportProgress);
}

StoppableJob::~StoppableJob() {
    for (auto& task : tasks) {
        task->stop.store(true);
    }
    pool.waitForDone();
    // The watchers go with their tasks, before any of their signals is seen.
    for (auto& task : tasks) {
        for (auto& watcher : task->watchers) {
            watcher->disconnect(this);
        }
    }
}

StoppableJob::Task* StoppableJob::launch(int count) {
    if (current != nullptr) {
        current->stop.store(true);
    }
    tasks.push_back(std::make_unique<Task>());
    Task* task = tasks.back().get();
    task->count = count;
    current = task;
    lastItems = count;
    lastItemsDone = 0;
    shownDone = shownTotal = 0;
    shownAny = false;
    // Every item a thread of its own, beside the forgotten work still ending.
    pool.setMaxThreadCount(std::max(pool.maxThreadCount(), pool.activeThreadCount() + count));
    progressTimer.start();
    return task;
}

void StoppableJob::start(Work work) {
    startItems(1, [work = std::move(work)](int, const std::atomic<bool>& stop) { work(stop); });
}

void StoppableJob::startWithProgress(ProgressWork work) {
    Task* task = launch(1);
    auto* watcher = new QFutureWatcher<void>();
    task->watchers.emplace_back(watcher);
    connect(watcher, &QFutureWatcher<void>::finished, this,
            [this, task] { itemFinished(task, 0); });
    watcher->setFuture(QtConcurrent::run(
        &pool, [task, work = std::move(work)] { work(task->stop, task->progress); }));
}

void StoppableJob::startItems(int count, ItemWork work) {
    if (count <= 0) {
        return;
    }
    Task* task = launch(count);
    task->countsItems = true;
    task->progress.report(0, static_cast<std::uint64_t>(count));
    // Shared by the items, which only read it.
    auto shared = std::make_shared<const ItemWork>(std::move(work));
    for (int item = 0; item < count; ++item) {
        auto* watcher = new QFutureWatcher<void>();
        task->watchers.emplace_back(watcher);
        connect(watcher, &QFutureWatcher<void>::finished, this,
                [this, task, item] { itemFinished(task, item); });
        watcher->setFuture(
            QtConcurrent::run(&pool, [task, shared, item] { (*shared)(item, task->stop); }));
    }
}

void StoppableJob::stop() {
    if (current != nullptr) {
        current->stop.store(true);
    }
}

bool StoppableJob::isRunning() const {
    return current != nullptr;
}

bool StoppableJob::wasStopped() const {
    return lastStopped;
}

int StoppableJob::itemCount() const {
    return lastItems;
}

int StoppableJob::itemsDone() const {
    return lastItemsDone;
}

void StoppableJob::waitForDone() {
    pool.waitForDone();
}

void StoppableJob::setProgressInterval(int milliseconds) {
    progressTimer.setInterval(milliseconds);
}

void StoppableJob::reportProgress() {
    if (current == nullptr) {
        return;
    }
    const std::uint64_t done = current->progress.done();
    const std::uint64_t total = current->progress.total();
    if (!shownAny || done != shownDone || total != shownTotal) {
        shownAny = true;
        shownDone = done;
        shownTotal = total;
        emit progressed(done, total);
    }
}

void StoppableJob::itemFinished(Task* task, int item) {
    ++task->finished;
    const bool all = task->finished == task->count;
    if (all) {
        // The watcher is still emitting: release the task once control is
        // back in the loop.
        QMetaObject::invokeMethod(
            this,
            [this, task] {
                tasks.remove_if([task](const std::unique_ptr<Task>& t) { return t.get() == task; });
            },
            Qt::QueuedConnection);
    }
    if (task != current) {
        return; // forgotten: it reports nothing
    }
    lastItemsDone = task->finished;
    if (task->countsItems) {
        task->progress.report(static_cast<std::uint64_t>(task->finished),
                              static_cast<std::uint64_t>(task->count));
    }
    emit itemDone(item);
    // A slot may have started another run meanwhile: then this one is forgotten.
    if (!all || task != current) {
        return;
    }
    reportProgress(); // the last figures before done()
    progressTimer.stop();
    current = nullptr;
    lastStopped = task->stop.load();
    emit done();
}
