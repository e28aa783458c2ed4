// Runs several strategies on copies of one puzzle, each on its own thread.
#ifndef QUADREL_LAB_COMPARISONRUNNER_H
#define QUADREL_LAB_COMPARISONRUNNER_H

#include <QObject>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "comparison.h"
#include "strategyregistry.h"
#include "sudoku.h"

struct ComparisonJob {
    const StrategyInfo* strategy = nullptr;
    unsigned int limit = 0;
};

// One comparison at a time, its searches the items of one StoppableJob run.
// Results are read on the thread that owns the runner, after jobFinished for
// that job; everything else the workers touch is atomic or handed over
// when the item returns.
class ComparisonRunner : public QObject {
    Q_OBJECT

public:
    explicit ComparisonRunner(QObject* parent = nullptr);
    // Stops every search and waits for its thread.
    ~ComparisonRunner() override;

    // Starts one search per job, on copies of `puzzle`, each within its
    // iteration limit, `timeLimit` seconds and `memoryLimit` bytes of open
    // boards (0: no bound); false (and nothing started) while a comparison
    // still runs or with no job. A search that throws is a row with the
    // outcome failed and its message.
    bool start(const Sudoku& puzzle, const std::vector<ComparisonJob>& jobs,
               const std::string& origin, double timeLimit = 0, std::uint64_t memoryLimit = 0);
    // Asks every running search to end; each ends after its current cycle
    // with "Busca interrompida".
    void stop();
    bool isRunning() const;

    int jobCount() const;
    const ComparisonJob& job(int index) const;
    bool isDone(int index) const;
    // Cycles run so far by a job; its final figures once done.
    unsigned int liveIterations(int index) const;
    // Valid once the job is done.
    const ComparisonRow& row(int index) const;
    const Sudoku* finalBoard(int index) const;

signals:
    void jobFinished(int index);
    // Every job of the comparison has ended.
    void finished();

private:
    struct Run;
    void runFinished(int index);

    std::vector<std::unique_ptr<Run>> runs;
    class StoppableJob* searches; // a child: the destructor waits for its workers
    int pending = 0;
};

#endif
