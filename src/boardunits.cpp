// The geometry of a board side: building the unit and peer tables, and one geometry per side.
#include "boardunits.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>

BoardUnits::BoardUnits(unsigned int side) : n(side), c(blockSideOf(side)), perLine(0) {
    if (c == 0) {
        c = 1;
    }
    perLine = (n + c - 1) / c;
    const unsigned int cells = n * n;
    cellUnits.resize(3 * static_cast<std::size_t>(cells));
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            const unsigned int cell = i * n + j;
            cellUnits[3 * cell] = lineUnit(i);
            cellUnits[3 * cell + 1] = columnUnit(j);
            cellUnits[3 * cell + 2] = blockUnit(blockAt(i, j));
        }
    }
    // Every cell is in three units: count, then place in reading order.
    const unsigned int units = unitCount();
    unitStart.assign(units + 1, 0);
    for (unsigned int u : cellUnits) {
        ++unitStart[u + 1];
    }
    for (unsigned int u = 0; u < units; ++u) {
        unitStart[u + 1] += unitStart[u];
    }
    unitCells.resize(cellUnits.size());
    std::vector<unsigned int> fill(unitStart.begin(), unitStart.end() - 1);
    for (unsigned int cell = 0; cell < cells; ++cell) {
        for (unsigned int k = 0; k < 3; ++k) {
            unitCells[fill[cellUnits[3 * cell + k]]++] = cell;
        }
    }
}

void BoardUnits::buildPeers() const {
    // The cells of the three units, each once, in reading order. Built
    // aside, so that a failed allocation leaves the tables to a later call.
    const unsigned int cells = n * n;
    std::vector<unsigned int> start(cells + 1, 0);
    std::vector<unsigned int> all;
    std::vector<unsigned int> mark(cells, ~0u);
    std::vector<unsigned int> peers;
    for (unsigned int cell = 0; cell < cells; ++cell) {
        peers.clear();
        mark[cell] = cell;
        for (unsigned int k = 0; k < 3; ++k) {
            const unsigned int u = cellUnits[3 * cell + k];
            for (unsigned int t = unitStart[u]; t < unitStart[u + 1]; ++t) {
                const unsigned int other = unitCells[t];
                if (mark[other] != cell) {
                    mark[other] = cell;
                    peers.push_back(other);
                }
            }
        }
        std::sort(peers.begin(), peers.end());
        all.insert(all.end(), peers.begin(), peers.end());
        start[cell + 1] = static_cast<unsigned int>(all.size());
    }
    peerStart.swap(start);
    peerCells.swap(all);
}

const BoardUnits& BoardUnits::of(unsigned int side) {
    // The common sides are found without a lock; every geometry lives until
    // the program ends (its static objects are destroyed), so a reference
    // handed out never dangles while the program runs.
    constexpr unsigned int kQuick = 128;
    static std::atomic<const BoardUnits*> quick[kQuick];
    if (side < kQuick) {
        if (const BoardUnits* known = quick[side].load(std::memory_order_acquire)) {
            return *known;
        }
    }
    static std::mutex lock;
    // Released when the program ends, after main has returned.
    static std::map<unsigned int, std::unique_ptr<BoardUnits>> made;
    std::lock_guard<std::mutex> hold(lock);
    std::unique_ptr<BoardUnits>& slot = made[side];
    if (!slot) {
        slot = std::make_unique<BoardUnits>(side);
    }
    if (side < kQuick) {
        quick[side].store(slot.get(), std::memory_order_release);
    }
    return *slot;
}
