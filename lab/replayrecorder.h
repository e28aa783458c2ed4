// Records the first cycles of a search for replay: each popped board, the
// stack depth, the outcome, the cells the cycle's board filled and where the
// board stands in the search tree.
#ifndef QUADREL_LAB_REPLAYRECORDER_H
#define QUADREL_LAB_REPLAYRECORDER_H

#include <atomic>
#include <cstdint>
#include <vector>

#include "solver.h"
#include "sudoku.h"

struct ReplayStep {
    std::vector<std::uint8_t> cells; // the popped board, reading order
    // Its side: a plugin's strategy may push a board of another side than
    // the puzzle's.
    unsigned int side = 0;
    unsigned int depth = 0;    // stack size at the end of the cycle
    unsigned int children = 0; // children merged
    bool solution = false;
    // Cells this board fills that its parent (the nearest earlier popped
    // board it extends) left empty; none for the first board.
    std::vector<std::uint16_t> filled;
    // The node of the search tree this cycle expands is the step itself: its
    // parent is the step that pushed the board (-1 for a board the search
    // started with), `slot` its place among that step's children in push
    // order (0 pushed first, so popped last), `level` its distance from the
    // root.
    int parent = -1;
    unsigned int slot = 0;
    unsigned int level = 0;

    bool deadEnd() const { return children == 0 && !solution; }
};

class ReplayRecorder : public SearchMonitor {
public:
    static constexpr std::size_t kDefaultCapacity = 20000;

    // Once `capacity` cycles are recorded, raises `full` (when given) so
    // that a search that watches it as its stop flag ends there.
    explicit ReplayRecorder(std::size_t capacity = kDefaultCapacity,
                            std::atomic<bool>* full = nullptr);

    void cycle(const SearchCycle& cycle) override;

    // The side of the first board recorded: the puzzle's.
    unsigned int side() const;
    const std::vector<ReplayStep>& steps() const;
    bool isFull() const;
    // Whether every cycle's stack depth was the one its pops and pushes give,
    // so the tree above is the search's own (a search that is not
    // depth-first over one stack would break it).
    bool stackAgrees() const;
    // The board of one step, of its own side.
    Sudoku board(std::size_t step) const;
    // One flag per cell of the step's board, reading order: the cells it filled.
    std::vector<bool> filledFlags(std::size_t step) const;

private:
    void placeInTree(ReplayStep& step, const SearchCycle& cycle);
    std::size_t capacity;
    std::atomic<bool>* fullFlag;
    unsigned int boardSide = 0;
    std::vector<ReplayStep> recorded;
    std::vector<std::size_t> path; // steps of the boards on the way to the last one
    // The search's stack as the cycles show it: per open board, the step
    // that pushed it (-1 for a starting board) and its slot.
    struct Open {
        int parent;
        unsigned int slot;
    };
    std::vector<Open> open;
    bool agrees = true;
};

#endif
