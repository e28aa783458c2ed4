// Tests of StoppableJob: threads, signals, stop, the latest run, progress, destruction.
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "stoppablejob.h"

namespace {

// Items that wait for each other: they all get past it only when each runs
// on a thread of its own. The bound only keeps a fault from hanging the test.
class Rendezvous {
public:
    explicit Rendezvous(int count) : expected(count) {}
    bool arriveAndWait() {
        // The lock guards arrived. wait_for gives it up while it sleeps, which lets the other
        // items in to be counted.
        std::unique_lock<std::mutex> hold(lock);
        ++arrived;
        changed.notify_all();
        // With count 7, six items sleep here and the seventh raises arrived to 7 and wakes them.
        // With count 1 the predicate holds at once. The result is the predicate's value, so it is
        // false when 20 seconds pass with too few arrivals.
        return changed.wait_for(hold, std::chrono::seconds(20),
                                [this] { return arrived >= expected; });
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    int arrived = 0;
    const int expected;
};

} // namespace

class StoppableJobTest : public QObject {
    Q_OBJECT

private slots:
    void itemsRunTogetherAndReportOnTheOwnersThread_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("one") << 1;
        QTest::newRow("more than the first pool") << 7;
    }

    // Every item blocks until all of them have arrived, so met is 1 throughout just when count
    // items were running at the same time. The rest checks what was reported, in what order and on
    // which thread.
    void itemsRunTogetherAndReportOnTheOwnersThread() {
        QFETCH(int, count);
        StoppableJob job;
        // The work copies these shared pointers, so an item still running keeps its data alive if
        // a failed check leaves the test early: these locals are destroyed before job is.
        auto meeting = std::make_shared<Rendezvous>(count);
        // A vector of int, not of bool: each item writes its own element from its own thread, and
        // the elements of a vector<bool> share storage.
        auto met = std::make_shared<std::vector<int>>(static_cast<std::size_t>(count), 0);
        auto workers = std::make_shared<std::vector<QThread*>>(static_cast<std::size_t>(count));
        std::vector<int> reported;
        std::vector<QThread*> signalThreads;
        bool doneAfterItems = false;
        // With this as the context object the lambdas run on the test's thread, so the plain
        // vectors they fill need no lock.
        connect(&job, &StoppableJob::itemDone, this, [&](int item) {
            reported.push_back(item);
            signalThreads.push_back(QThread::currentThread());
        });
        connect(&job, &StoppableJob::done, this, [&] {
            doneAfterItems = static_cast<int>(reported.size()) == count;
            signalThreads.push_back(QThread::currentThread());
        });
        // Connected after the lambda above. Slots run in the order of connection, so once the spy
        // has the signal doneAfterItems is set.
        QSignalSpy done(&job, &StoppableJob::done);
        job.startItems(count, [=](int item, const std::atomic<bool>&) {
            (*workers)[static_cast<std::size_t>(item)] = QThread::currentThread();
            (*met)[static_cast<std::size_t>(item)] = meeting->arriveAndWait() ? 1 : 0;
        });
        // No events have been processed since the start. The test counts on the job being running
        // until they are, even when a single item has already returned.
        QVERIFY(job.isRunning());
        QCOMPARE(job.itemCount(), count);
        // Longer than the 20 seconds of the rendezvous, so items that missed each other still
        // finish and the failure shows in met.
        QVERIFY(done.wait(30000));
        QCOMPARE(done.count(), 1);
        QVERIFY(!job.isRunning());
        QVERIFY(!job.wasStopped());
        QVERIFY(doneAfterItems);
        QCOMPARE(job.itemsDone(), count);
        // Items may end in any order. Sorted, count 3 must give 0, 1, 2, so an item missing or
        // reported twice shows up.
        std::sort(reported.begin(), reported.end());
        for (int item = 0; item < count; ++item) {
            QCOMPARE(reported[static_cast<std::size_t>(item)], item);
            QVERIFY2((*met)[static_cast<std::size_t>(item)] == 1,
                     "an item waited for one that had no thread");
            QVERIFY((*workers)[static_cast<std::size_t>(item)] != QThread::currentThread());
        }
        for (QThread* thread : signalThreads) {
            QCOMPARE(thread, QThread::currentThread());
        }
    }

    void stopEndsEveryItem() {
        StoppableJob job;
        auto running = std::make_shared<std::atomic<int>>(0);
        job.startItems(3, [running](int, const std::atomic<bool>& stop) {
            ++*running;
            while (!stop.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        QSignalSpy done(&job, &StoppableJob::done);
        QSignalSpy items(&job, &StoppableJob::itemDone);
        // Waits until all three are inside their loops, so that stop() meets running items and not
        // ones still queued.
        QTRY_COMPARE_WITH_TIMEOUT(running->load(), 3, 30000);
        QVERIFY(job.isRunning());
        QVERIFY(!done.wait(50)); // nothing ends on its own
        job.stop();
        QVERIFY(done.wait(30000));
        // A stopped item still reports its end, one signal for each of the three.
        QCOMPARE(items.count(), 3);
        QVERIFY(job.wasStopped());
        // Work that ended on its own after that is no stopped run.
        job.start([](const std::atomic<bool>&) {});
        // wait() asks for a new signal, so the done of the stopped run, already recorded, does not
        // satisfy it.
        QVERIFY(done.wait(30000));
        QVERIFY(!job.wasStopped());
    }

    // A second start stops the first run, which reports nothing more.
    void theLatestRunAloneReports() {
        StoppableJob job;
        auto firstStopped = std::make_shared<std::atomic<bool>>(false);
        auto release = std::make_shared<std::atomic<bool>>(false);
        // The first run's items see the stop flag, note it, and then hold on until the second
        // run's work sets release. Their ends therefore fall after the second run has taken over.
        job.startItems(2, [firstStopped, release](int, const std::atomic<bool>& stop) {
            while (!stop.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            firstStopped->store(true);
            while (!release->load()) { // ends only after the second run has begun
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        QSignalSpy items(&job, &StoppableJob::itemDone);
        QSignalSpy done(&job, &StoppableJob::done);
        auto second = std::make_shared<std::atomic<int>>(0);
        job.start([second, release](const std::atomic<bool>&) {
            release->store(true);
            second->store(1);
        });
        QVERIFY(done.wait(30000));
        QCOMPARE(done.count(), 1);
        QCOMPARE(items.count(), 1); // the one item of the second run
        QCOMPARE(second->load(), 1);
        QVERIFY(!job.wasStopped());
        QCOMPARE(job.itemCount(), 1);
        // done() told of the second run alone. This also waits for the items of the first, so that
        // firstStopped is settled before it is read.
        job.waitForDone();
        // The first run's items may start only after the second run ended.
        QVERIFY(firstStopped->load());
        QTest::qWait(50); // the first run's watchers have finished: still silent
        QCOMPARE(done.count(), 1);
        QCOMPARE(items.count(), 1);
    }

    // A slot that starts another run forgets the one that reported to it.
    void aSlotMayStartAgain() {
        StoppableJob job;
        int starts = 0;
        std::vector<int> doneItems;
        connect(&job, &StoppableJob::itemDone, this, [&](int item) {
            doneItems.push_back(item);
            // The second run's item reaches this slot too. Without the guard each run would start
            // another; with it doneItems ends at two entries, one from each run.
            if (starts == 0) {
                ++starts;
                job.start([](const std::atomic<bool>&) {});
            }
        });
        QSignalSpy done(&job, &StoppableJob::done);
        job.startItems(1, [](int, const std::atomic<bool>&) {});
        QVERIFY(done.wait(30000));
        QTest::qWait(50);
        QCOMPARE(done.count(), 1); // the second run's, not the first's
        QCOMPARE(doneItems.size(), std::size_t(2));
        QVERIFY(!job.isRunning());
        QCOMPARE(job.itemCount(), 1);
        QCOMPARE(job.itemsDone(), 1);
    }

    void progressCarriesTheLatestFigures() {
        StoppableJob job;
        job.setProgressInterval(5);
        std::vector<std::pair<std::uint64_t, std::uint64_t>> seen;
        bool lastBeforeDone = false;
        connect(&job, &StoppableJob::progressed, this,
                [&](std::uint64_t done, std::uint64_t total) {
                    // A failing QCOMPARE returns from this lambda alone, but the test is still
                    // marked as failed.
                    QCOMPARE(QThread::currentThread(), this->thread());
                    seen.emplace_back(done, total);
                });
        connect(&job, &StoppableJob::done, this, [&] {
            // The final figure must have been signalled before done, whatever the interval had
            // left to run.
            lastBeforeDone = !seen.empty() &&
                             seen.back() == std::make_pair(std::uint64_t(400), std::uint64_t(400));
        });
        QSignalSpy done(&job, &StoppableJob::done);
        job.startWithProgress([](const std::atomic<bool>& stop, StoppableJob::Progress& progress) {
            // 400 sleeps of at least 200 microseconds make the run last 80 ms or more, so the
            // reports are spread over time.
            for (std::uint64_t k = 1; k <= 400 && !stop.load(); ++k) {
                progress.report(k, 400);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        QVERIFY(done.wait(30000));
        QVERIFY(lastBeforeDone);
        // Fewer signals than reports, each a step forward.
        QVERIFY(seen.size() < 400);
        // Strictly rising: 12 then 37 passes, 37 twice does not.
        for (std::size_t k = 1; k < seen.size(); ++k) {
            QVERIFY(seen[k].first > seen[k - 1].first);
        }
        // Items count themselves.
        seen.clear();
        // This work is given no Progress, yet the job itself reports finished items against the
        // count, ending at 3 of 3.
        job.startItems(3, [](int, const std::atomic<bool>&) {});
        QVERIFY(done.wait(30000));
        QVERIFY(!seen.empty());
        QCOMPARE(seen.back(), std::make_pair(std::uint64_t(3), std::uint64_t(3)));
    }

    void destructionWaitsForEveryPiece() {
        // The counters live outside the block, so they can still be read after the job is gone.
        auto returned = std::make_shared<std::atomic<int>>(0);
        auto started = std::make_shared<std::atomic<int>>(0);
        {
            StoppableJob job;
            const auto work = [returned, started](const std::atomic<bool>& stop) {
                ++*started;
                while (!stop.load()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20)); // ends late
                ++*returned;
            };
            job.start(work);
            job.start(work); // the first is forgotten, not waited for by done()
            // Both pieces must have begun before the block ends, or returned could not be expected
            // to reach 2.
            QTRY_COMPARE_WITH_TIMEOUT(started->load(), 2, 30000);
        }
        // Read straight after the destructor with no wait of its own: it is 2 just when the
        // destructor stopped the second piece and waited for both.
        QCOMPARE(returned->load(), 2);
    }

    // A count of zero leaves the job idle and brings no done, so a caller must not wait for one.
    void noItemsStartNothing() {
        StoppableJob job;
        QSignalSpy done(&job, &StoppableJob::done);
        job.startItems(0, [](int, const std::atomic<bool>&) {});
        QVERIFY(!job.isRunning());
        QVERIFY(!done.wait(50));
    }
};

QTEST_MAIN(StoppableJobTest)
#include "tst_stoppablejob.moc"
