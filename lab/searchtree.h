// The search tree of a recorded search and its layered layout: one node per
// recorded cycle, depth down, children left to right in push order.
#ifndef QUADREL_LAB_SEARCHTREE_H
#define QUADREL_LAB_SEARCHTREE_H

#include <cstdint>
#include <vector>

#include "replayrecorder.h"

// Positions are in layout units: a leaf takes one unit of width, a level one
// unit of height. Leaves stand one unit apart in depth-first order, and a
// parent is centred over its first and last child, so the nodes of a level
// are in left-to-right order at least one unit apart and a subtree spans an
// interval no other subtree of its level enters.
class SearchTree {
public:
    enum class Kind : std::uint8_t { Expanded, DeadEnd, Solution };

    SearchTree() = default;
    explicit SearchTree(const std::vector<ReplayStep>& steps);

    // Nodes are the steps: node k is the board popped in cycle k.
    int size() const;
    int parent(int node) const;
    Kind kind(int node) const;
    unsigned int level(int node) const;
    // The recorded children of `node`, in push order.
    std::vector<int> children(int node) const;
    // The same without a copy, for painting: [first, last).
    std::pair<const int*, const int*> childRange(int node) const;
    double x(int node) const;
    // The interval of leaf positions under `node`.
    double spanBegin(int node) const;
    double spanEnd(int node) const;

    // Levels in the tree; width: from 0 to the last leaf's position.
    unsigned int levels() const;
    double width() const;
    // The nodes of one level, left to right.
    const std::vector<int>& levelNodes(unsigned int level) const;
    // The nodes of `level` whose subtree's interval meets [from, to], as a
    // range [first, last) of levelNodes(level).
    std::pair<std::size_t, std::size_t> levelRange(unsigned int level, double from,
                                                   double to) const;
    // The node of `level` nearest to position `at`; -1 when the level has none.
    int nearest(unsigned int level, double at) const;
    // The nodes from a root down to `node`.
    std::vector<int> pathTo(int node) const;

private:
    struct Node {
        int parent = -1;
        unsigned int slot = 0;
        unsigned int level = 0;
        Kind kind = Kind::Expanded;
        double x = 0, begin = 0, end = 0;
        int firstChild = 0; // into childList
        int childCount = 0;
    };
    std::vector<Node> nodes;
    std::vector<int> childList; // each node's children together, in push order
    std::vector<int> roots;     // in slot order
    std::vector<std::vector<int>> byLevel;
    double lastLeaf = 0;
};

#endif
