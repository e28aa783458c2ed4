// Records the first cycles of a search for replay.
#include "replayrecorder.h"

#include <algorithm>

namespace {

// Whether `child` keeps every number of `parent`; never a board of another side.
bool extends(const std::vector<std::uint8_t>& parent, const std::vector<std::uint8_t>& child) {
    if (parent.size() != child.size()) {
        return false;
    }
    for (std::size_t k = 0; k < parent.size(); ++k) {
        if (parent[k] != 0 && parent[k] != child[k]) {
            return false;
        }
    }
    return true;
}

} // namespace

ReplayRecorder::ReplayRecorder(std::size_t capacity, std::atomic<bool>* full)
    : capacity(capacity), fullFlag(full) {}

void ReplayRecorder::cycle(const SearchCycle& cycle) {
    if (recorded.size() >= capacity) {
        return;
    }
    const Sudoku& board = *cycle.board;
    const unsigned int n = board.getDimension();
    if (recorded.empty()) {
        boardSide = n;
    }
    ReplayStep step;
    step.side = n;
    step.cells.reserve(static_cast<std::size_t>(n) * n);
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            step.cells.push_back(static_cast<std::uint8_t>(board.getTable().at(i, j)));
        }
    }
    step.depth = cycle.depth;
    step.children = cycle.children;
    step.solution = cycle.solution;
    placeInTree(step, cycle);
    // Depth first: the parent is the deepest board on the path that this
    // board extends; boards past it belong to branches already left. A board
    // of another side than the puzzle's extends none and leaves the path be.
    if (n == boardSide) {
        while (!path.empty() && !extends(recorded[path.back()].cells, step.cells)) {
            path.pop_back();
        }
        if (!path.empty()) {
            const std::vector<std::uint8_t>& parent = recorded[path.back()].cells;
            for (std::size_t k = 0; k < parent.size(); ++k) {
                if (parent[k] == 0 && step.cells[k] != 0) {
                    step.filled.push_back(static_cast<std::uint16_t>(k));
                }
            }
        }
        path.push_back(recorded.size());
    }
    recorded.push_back(std::move(step));
    if (recorded.size() >= capacity && fullFlag != nullptr) {
        fullFlag->store(true);
    }
}

// The search pops the top of its stack and pushes the children of the board
// it expands above the rest, first child first. Replaying that on a stack of
// (pusher, slot) pairs names each popped board's parent exactly; the depth the
// cycle reports confirms it.
void ReplayRecorder::placeInTree(ReplayStep& step, const SearchCycle& cycle) {
    if (recorded.empty()) {
        // The boards the search started with: the first cycle popped one of
        // them and pushed its children.
        const long long starting =
            static_cast<long long>(cycle.depth) + 1 - static_cast<long long>(cycle.children);
        for (long long k = 0; k < std::max(1LL, starting); ++k) {
            open.push_back({-1, static_cast<unsigned int>(k)});
        }
    }
    if (open.empty()) {
        agrees = false;
        open.push_back({-1, 0});
    }
    const Open popped = open.back();
    open.pop_back();
    step.parent = popped.parent;
    step.slot = popped.slot;
    step.level =
        popped.parent < 0 ? 0 : recorded[static_cast<std::size_t>(popped.parent)].level + 1;
    const int self = static_cast<int>(recorded.size());
    for (unsigned int k = 0; k < cycle.children; ++k) {
        open.push_back({self, k});
    }
    if (open.size() != cycle.depth) {
        agrees = false;
    }
}

bool ReplayRecorder::stackAgrees() const {
    return agrees;
}

unsigned int ReplayRecorder::side() const {
    return boardSide;
}

const std::vector<ReplayStep>& ReplayRecorder::steps() const {
    return recorded;
}

bool ReplayRecorder::isFull() const {
    return recorded.size() >= capacity;
}

Sudoku ReplayRecorder::board(std::size_t index) const {
    const ReplayStep& step = recorded.at(index);
    const unsigned int n = step.side;
    Sudoku result(n);
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            result(i, j) = step.cells[static_cast<std::size_t>(i) * n + j];
        }
    }
    return result;
}

std::vector<bool> ReplayRecorder::filledFlags(std::size_t index) const {
    const ReplayStep& step = recorded.at(index);
    std::vector<bool> flags(step.cells.size(), false);
    for (std::uint16_t k : step.filled) {
        flags[k] = true;
    }
    return flags;
}
