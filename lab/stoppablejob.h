// StoppableJob: the lab's one mechanism for background work, with its guarantees.
#ifndef QUADREL_LAB_STOPPABLEJOB_H
#define QUADREL_LAB_STOPPABLEJOB_H

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>

// What the job guarantees:
// - Threads: the work runs on the job's own pool, never on the thread that
//   owns the job. start() runs one piece of work; startItems() runs `count`
//   items at once, each on a pool thread of its own (the pool grows to hold
//   them all), under one stop flag.
// - Signals: itemDone(), progressed() and done() are emitted on the thread
//   that owns the job (its event loop), never on a worker. itemDone(k)
//   follows the return of item k; done() follows the return of every item of
//   the run, after their itemDone() and a last progressed().
// - One run reports at a time: a new start raises the stop flag of the run
//   before and forgets it, so that only the latest run reports. Its work
//   still ends on its own; what it captured stays alive until then.
// - Stop: stop() raises the flag of the current run, which the work reads to
//   end early; done() still follows. wasStopped() tells whether the run that
//   reported last was asked to stop.
// - Progress: the work may call Progress::report(done, total) from any
//   thread, as often as it likes; progressed() carries the latest figures at
//   most once per progress interval (100 ms), so that a fast worker cannot
//   flood the event loop.
// - Destruction raises every flag and waits for every piece of work, the
//   forgotten ones too; no signal is emitted from then on. waitForDone()
//   waits the same way without destroying the job.
// - A slot may start or stop the job again, but not delete it: use
//   deleteLater() for that.
class StoppableJob : public QObject {
    Q_OBJECT

public:
    // The figures a run reports as it goes: written by the workers, read by
    // the job's thread.
    class Progress {
    public:
        void report(std::uint64_t done, std::uint64_t total) {
            totalCount.store(total, std::memory_order_relaxed);
            doneCount.store(done, std::memory_order_release);
        }
        std::uint64_t done() const { return doneCount.load(std::memory_order_acquire); }
        std::uint64_t total() const { return totalCount.load(std::memory_order_relaxed); }

    private:
        std::atomic<std::uint64_t> doneCount{0}, totalCount{0};
    };

    using Work = std::function<void(const std::atomic<bool>& stop)>;
    using ProgressWork = std::function<void(const std::atomic<bool>& stop, Progress& progress)>;
    using ItemWork = std::function<void(int item, const std::atomic<bool>& stop)>;

    explicit StoppableJob(QObject* parent = nullptr);
    // Stops all work and waits for it.
    ~StoppableJob() override;

    // One piece of work on a pool thread.
    void start(Work work);
    // The same, reporting its progress as it goes.
    void startWithProgress(ProgressWork work);
    // Items 0 .. count-1 of `work` at once, each on a thread of its own; each
    // item that returns counts one in the progress. Nothing starts, and
    // nothing reports, for a count of 0 or less.
    void startItems(int count, ItemWork work);
    // Raises the flag of the current run; done() still follows.
    void stop();
    bool isRunning() const;
    // Whether the run that reported last was asked to stop.
    bool wasStopped() const;
    // The items of the current (or last) run, and how many have returned.
    int itemCount() const;
    int itemsDone() const;
    // Blocks until every piece of work started, forgotten or not, has
    // returned; the signals of the current run follow in the event loop.
    void waitForDone();
    // How often progressed() may come; 100 ms unless set.
    void setProgressInterval(int milliseconds);

signals:
    void itemDone(int item);
    // The latest figures of the running work: its own for startWithProgress(),
    // the items returned for startItems().
    void progressed(std::uint64_t done, std::uint64_t total);
    void done();

private:
    struct Task;
    Task* launch(int count);
    void itemFinished(Task* task, int item);
    void reportProgress();

    QThreadPool pool;
    std::list<std::unique_ptr<Task>> tasks;
    Task* current = nullptr;
    bool lastStopped = false;
    int lastItems = 0;
    int lastItemsDone = 0;
    QTimer progressTimer;
    std::uint64_t shownDone = 0, shownTotal = 0;
    bool shownAny = false;
};

#endif
