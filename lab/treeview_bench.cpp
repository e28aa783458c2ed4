// Google Benchmark of the replay's search tree at the recording's full
// length: the layout of 20,000 recorded cycles, and one paint of the view
// fitted to the whole tree and zoomed in on its last node, on Qt's offscreen
// platform. A paint under about 16 ms keeps panning at the screen's rate.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>

#include "benchmarkmain.h"
#include "replayrecorder.h"
#include "searchtree.h"
#include "searchtreeview.h"
#include "strategyregistry.h"
#include "sudoku.h"

namespace {

// The blind search of the built-in 9 x 9 or the blank 16 x 16 board, cut at
// 20,000 cycles as the replay records it.
const ReplayRecorder& recording(unsigned int side) {
    static std::unique_ptr<ReplayRecorder> recorded[2];
    std::unique_ptr<ReplayRecorder>& slot = recorded[side == 9 ? 0 : 1];
    if (!slot) {
        Sudoku board(side);
        if (side == 9) {
            board.generateGame();
        }
        slot = std::make_unique<ReplayRecorder>();
        auto solver = findStrategy("blind")->create();
        solver->setEcho(nullptr);
        solver->setMaxIterations(ReplayRecorder::kDefaultCapacity - 1);
        solver->setMonitor(slot.get());
        solver->solve(board);
    }
    return *slot;
}

void layout(benchmark::State& state, unsigned int side) {
    const ReplayRecorder& recorded = recording(side);
    for (auto _ : state) {
        SearchTree tree(recorded.steps());
        benchmark::DoNotOptimize(tree.width());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(recorded.steps().size()));
}

void paint(benchmark::State& state, unsigned int side, int zooms) {
    const auto tree = std::make_shared<const SearchTree>(recording(side).steps());
    SearchTreeView view;
    view.resize(640, 300);
    view.setTree(tree);
    view.setCurrent(tree->size() - 1);
    for (int k = 0; k < zooms; ++k) {
        view.zoomIn();
    }
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.render(&image);
    }
    state.counters["marks"] = view.paintedMarks();
}

void registerAll() {
    for (const unsigned int side : {9u, 16u}) {
        const std::string at = "/side:" + std::to_string(side);
        benchmark::RegisterBenchmark(("TreeLayout" + at).c_str(), layout, side)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("TreePaint" + at + "/fitted").c_str(), paint, side, 0)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("TreePaint" + at + "/zoomed").c_str(), paint, side, 20)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv, registerAll);
}
