// The search loop of the framework, written once: run with the virtual hooks, or with an engine
// strategy's own expansion inlined.
#ifndef QUADREL_SRC_SEARCHLOOP_H
#define QUADREL_SRC_SEARCHLOOP_H

#include <atomic>
#include <memory>
#include <ostream>
#include <stdexcept>

#include "access.h"
#include "solver.h"
#include "spareboards.h"

// How a loop expands its boards. The hooks' way: `expandNode` through the
// virtual table and a Tree per cycle, with treeSize and
// calculateTreeSizeAndMemory called through it too.
struct HookExpansion {
    static constexpr bool kOwn = false;
};

// An engine strategy's own way, for a solver of exactly its class:
// `Expand::expand(solver, game, stack, spares)` pushes the children of
// `game` straight onto the stack. The class keeps the framework's treeSize
// and calculateTreeSizeAndMemory (SolverAccess::searchDirectly checks it),
// so the loop does what they do without the virtual table. `kPlainBoards`:
// every board of the search is of class Sudoku itself, so the spares need
// not ask. `kBorrowsParent`: the expansion may turn the popped board into
// its own last child when the loop lends it (SpareBoards::lend).
//
//   struct Expand {
//       static constexpr bool kOwn = true;
//       static constexpr bool kPlainBoards = ...;
//       static constexpr bool kBorrowsParent = ...;
//       static void expand(Solver&, Sudoku* game, Solver::Tree& stack, SpareBoards& spares);
//   };

template <class Expand> Sudoku* SolverAccess::search(Solver& solver) {
    enum class End { Solved, EmptyStack, Limit, Stopped };
    constexpr bool own = Expand::kOwn;
    // Set before the search, read once per cycle.
    SearchMonitor* const watcher = solver.monitor;
    const std::atomic<bool>* const stop = solver.stopFlag;
    // Nothing reads a popped board after its expansion unless a monitor
    // sees it, a stop may end the search with it, or it is the board of the
    // last cycle (below): then its expansion may not turn it into a child.
    const bool mayLend = own && watcher == nullptr && stop == nullptr;
    Solver::Tree& nodes = solver.nodes;
    End end = End::Limit;
    bool condition = true;
    Sudoku* node = nullptr;
    // The boards popped and expanded, for the own expansion's next children.
    SpareBoards spares;
    // The children of the cycle until they are on the stack (appending
    // them reserves room first, so it either moves them all or throws).
    std::unique_ptr<Solver::Tree> newNodes;
    try {
        solver.startup();
        while (condition) {
            if ((own ? nodes.size() : solver.treeSize()) == 0) {
                end = End::EmptyStack;
                break;
            }
            // The previous node has been expanded; its children are copies,
            // but for a lent node that became its own last child, which is
            // the top of the stack.
            if constexpr (own) {
                if (!(Expand::kBorrowsParent && spares.parentPushed())) {
                    if constexpr (Expand::kPlainBoards) {
                        spares.keepPlain(node);
                    } else {
                        spares.keep(node);
                    }
                }
            } else {
                delete node;
            }
            node = nodes.next();
            if (node->check()) {
                end = End::Solved;
                if (watcher != nullptr) {
                    watcher->cycle({solver.iterations, node, nodes.size(), 0, true});
                }
                break;
            }
            unsigned int children = 0;
            if constexpr (own) {
                const unsigned int before = nodes.size();
                if constexpr (Expand::kBorrowsParent) {
                    spares.lend(mayLend && solver.iterations <= solver.maxIterations ? node
                                                                                     : nullptr);
                }
                Expand::expand(solver, node, nodes, spares);
                const unsigned int depth = nodes.size();
                children = depth - before;
                // Solver::calculateTreeSizeAndMemory, its treeSize unfolded.
                if (depth > solver.maxNumberNode) {
                    solver.maxNumberNode = depth;
                    solver.calculateUsedMemory();
                }
            } else {
                newNodes.reset(solver.expandNode(node));
                if (!newNodes) {
                    // A strategy's fault (a plugin's, say): the search fails
                    // with a reason instead of reading through null.
                    throw std::logic_error("expandNode returned no list of children");
                }
                children = newNodes->size();
                nodes += *newNodes;
                newNodes.reset();
                solver.calculateTreeSizeAndMemory();
            }
            if (watcher != nullptr) {
                watcher->cycle({solver.iterations, node, nodes.size(), children, false});
            }
            // The count before its increment is compared: the loop runs
            // maxIterations + 2 cycles when nothing else ends it.
            if (solver.iterations > solver.maxIterations) {
                condition = false;
            } else if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
                condition = false;
                end = End::Stopped;
            }
            ++solver.iterations;
        }
        // A search cut short releases its stack before it names the outcome;
        // the others name it first, so cleanTree sees the same status as ever.
        const bool cut = end == End::Limit || end == End::Stopped;
        if (cut) {
            solver.cleanTree();
        }
        switch (end) {
        case End::Solved:
            solver.status = kStatusSolved;
            break;
        case End::EmptyStack:
            solver.status = kStatusEmptyStack;
            break;
        case End::Limit:
            solver.status = kStatusLimit;
            break;
        case End::Stopped:
            solver.status = kStatusInterrupted;
            break;
        }
        if (solver.echoTo != nullptr) {
            *solver.echoTo << solver.status << std::endl;
        }
        if (end == End::Solved) {
            solver.findSolution = true;
        }
        if (!cut) {
            solver.cleanTree();
        }
        return node;
    } catch (...) {
        // Out of memory, or a hook that threw: no board of the search is
        // left behind, and the solver can search again.
        if (newNodes) {
            for (unsigned int k = 0; k < newNodes->size(); ++k) {
                delete newNodes->at(k);
            }
        }
        // A lent node that became its own last child is on the stack.
        bool onStack = false;
        for (unsigned int k = 0; k < nodes.size() && !onStack; ++k) {
            onStack = nodes.at(k) == node;
        }
        if (!onStack) {
            delete node;
        }
        solver.Solver::cleanTree();
        throw;
    }
}

#endif
