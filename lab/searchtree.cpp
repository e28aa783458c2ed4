// The search tree of a recorded search and its layered layout.
#include "searchtree.h"

#include <algorithm>

// Built in passes: link each step to its parent, pack the children of all nodes into one array,
// order the families, then walk the trees to set levels and positions. Node k is step k
// throughout.
SearchTree::SearchTree(const std::vector<ReplayStep>& steps) : nodes(steps.size()) {
    const int count = static_cast<int>(steps.size());
    std::vector<int> childCounts(steps.size() + 1, 0);
    for (int k = 0; k < count; ++k) {
        const ReplayStep& step = steps[static_cast<std::size_t>(k)];
        Node& node = nodes[static_cast<std::size_t>(k)];
        // A parent is always an earlier step; anything else is no tree.
        node.parent = step.parent < k ? step.parent : -1;
        node.slot = step.slot;
        // A solution is tested first, so a step that is also a dead end counts as a solution.
        node.kind = step.solution    ? Kind::Solution
                    : step.deadEnd() ? Kind::DeadEnd
                                     : Kind::Expanded;
        if (node.parent >= 0) {
            ++childCounts[static_cast<std::size_t>(node.parent)];
        } else {
            roots.push_back(k);
        }
    }
    // Running sums give each node its own stretch of childList. If node 0 has children 1 and 2,
    // and node 2 has child 3, the counts 2, 0, 1, 0 give starts 0, 2, 2, 3 and a total of 3.
    int next = 0;
    for (int k = 0; k < count; ++k) {
        nodes[static_cast<std::size_t>(k)].firstChild = next;
        next += childCounts[static_cast<std::size_t>(k)];
    }
    childList.resize(static_cast<std::size_t>(next));
    for (int k = 0; k < count; ++k) {
        const int p = nodes[static_cast<std::size_t>(k)].parent;
        if (p >= 0) {
            Node& parentNode = nodes[static_cast<std::size_t>(p)];
            // childCount serves as the write position within the parent's stretch and ends up as
            // the number of children.
            childList[static_cast<std::size_t>(parentNode.firstChild + parentNode.childCount++)] =
                k;
        }
    }
    // Popped last child first: order each family by push order.
    const auto bySlot = [this](int a, int b) {
        return nodes[static_cast<std::size_t>(a)].slot < nodes[static_cast<std::size_t>(b)].slot;
    };
    for (Node& node : nodes) {
        std::sort(childList.begin() + node.firstChild,
                  childList.begin() + node.firstChild + node.childCount, bySlot);
    }
    // Roots are ordered the same way, as the walk lays their trees side by side from left to
    // right.
    std::sort(roots.begin(), roots.end(), bySlot);

    // Depth first without recursion (a 25x25 search goes 625 levels deep):
    // a node's levels on the way down, its position on the way back up.
    double leaf = 0;
    // Tells the first leaf, which sits at 0, from later ones, which each go one further right,
    // across all roots.
    bool anyLeaf = false;
    // One level of the walk: a node and the index of the child to enter next.
    struct Visit {
        int node;
        int nextChild;
    };
    std::vector<Visit> walk;
    for (const int root : roots) {
        walk.push_back({root, 0});
        nodes[static_cast<std::size_t>(root)].level = 0;
        while (!walk.empty()) {
            Visit& top = walk.back();
            Node& node = nodes[static_cast<std::size_t>(top.node)];
            // True only on the first arrival at a node, as the index is raised before a child is
            // entered. Nodes thus join their level from left to right, the order that levelRange
            // and nearest bisect on.
            if (top.nextChild == 0) {
                if (byLevel.size() <= node.level) {
                    byLevel.resize(node.level + 1);
                }
                byLevel[node.level].push_back(top.node);
            }
            if (top.nextChild < node.childCount) {
                const int child =
                    childList[static_cast<std::size_t>(node.firstChild + top.nextChild)];
                // Must come before the push, which may move the stack's storage and leave `top`
                // dangling.
                ++top.nextChild;
                nodes[static_cast<std::size_t>(child)].level = node.level + 1;
                walk.push_back({child, 0});
                continue;
            }
            if (node.childCount == 0) {
                leaf = anyLeaf ? leaf + 1 : 0;
                anyLeaf = true;
                node.x = node.begin = node.end = leaf;
            } else {
                const Node& first = nodes[static_cast<std::size_t>(
                    childList[static_cast<std::size_t>(node.firstChild)])];
                const Node& last = nodes[static_cast<std::size_t>(
                    childList[static_cast<std::size_t>(node.firstChild + node.childCount - 1)])];
                // The children are placed by now. A parent stands midway between its first and
                // last child and spans all leaves below it: children at 0, 1 and 2 put it at 1
                // with the span 0 to 2.
                node.x = (first.x + last.x) / 2;
                node.begin = first.begin;
                node.end = last.end;
            }
            walk.pop_back();
        }
    }
    lastLeaf = leaf;
}

int SearchTree::size() const {
    return static_cast<int>(nodes.size());
}

int SearchTree::parent(int node) const {
    // As in the other accessors by node, at() throws on an index out of range, a negative one
    // included, since the cast makes it huge.
    return nodes.at(static_cast<std::size_t>(node)).parent;
}

SearchTree::Kind SearchTree::kind(int node) const {
    return nodes.at(static_cast<std::size_t>(node)).kind;
}

unsigned int SearchTree::level(int node) const {
    return nodes.at(static_cast<std::size_t>(node)).level;
}

std::vector<int> SearchTree::children(int node) const {
    const Node& n = nodes.at(static_cast<std::size_t>(node));
    return {childList.begin() + n.firstChild, childList.begin() + n.firstChild + n.childCount};
}

// The same children as children(), without a copy: a half-open range into the tree's own array,
// valid only while the tree lives. Both pointers are equal for a leaf.
std::pair<const int*, const int*> SearchTree::childRange(int node) const {
    const Node& n = nodes.at(static_cast<std::size_t>(node));
    const int* first = childList.data() + n.firstChild;
    return {first, first + n.childCount};
}

double SearchTree::x(int node) const {
    return nodes.at(static_cast<std::size_t>(node)).x;
}

double SearchTree::spanBegin(int node) const {
    return nodes.at(static_cast<std::size_t>(node)).begin;
}

double SearchTree::spanEnd(int node) const {
    return nodes.at(static_cast<std::size_t>(node)).end;
}

unsigned int SearchTree::levels() const {
    return static_cast<unsigned int>(byLevel.size());
}

double SearchTree::width() const {
    // The position of the last leaf, so one less than the number of leaves, and 0 for an empty
    // tree.
    return lastLeaf;
}

const std::vector<int>& SearchTree::levelNodes(unsigned int level) const {
    return byLevel.at(level);
}

std::pair<std::size_t, std::size_t> SearchTree::levelRange(unsigned int level, double from,
                                                           double to) const {
    const std::vector<int>& row = byLevel.at(level);
    // The spans of one level are disjoint and in order, so both ends are
    // found by bisection.
    const auto first = std::partition_point(row.begin(), row.end(), [&](int n) {
        return nodes[static_cast<std::size_t>(n)].end < from;
    });
    // Both ends count as inside, and the search starts at `first`, so the range is never reversed.
    // With spans 0-1, 2-2 and 3-5, asking for 1.5 to 3 gives 1 and 3.
    const auto last = std::partition_point(
        first, row.end(), [&](int n) { return nodes[static_cast<std::size_t>(n)].begin <= to; });
    // Positions within levelNodes(level), not node numbers; the second is one past the last, and
    // both are equal when nothing overlaps.
    return {static_cast<std::size_t>(first - row.begin()),
            static_cast<std::size_t>(last - row.begin())};
}

int SearchTree::nearest(unsigned int level, double at) const {
    // A level that does not exist gives -1 here, where levelRange throws.
    if (level >= byLevel.size() || byLevel[level].empty()) {
        return -1;
    }
    const std::vector<int>& row = byLevel[level];
    const auto after = std::partition_point(
        row.begin(), row.end(), [&](int n) { return nodes[static_cast<std::size_t>(n)].x < at; });
    if (after == row.end()) {
        return row.back();
    }
    if (after == row.begin()) {
        return *after;
    }
    const int right = *after;
    const int left = *(after - 1);
    // A tie goes to the left node: between nodes at 1 and 4, 2.5 picks the left one and 3 the
    // right one.
    return at - nodes[static_cast<std::size_t>(left)].x <=
                   nodes[static_cast<std::size_t>(right)].x - at
               ? left
               : right;
}

std::vector<int> SearchTree::pathTo(int node) const {
    std::vector<int> path;
    // Ends because the constructor keeps only parents with a smaller index than their child. A
    // negative node gives an empty path. Parents 5 to 2 to 0 are collected as 5, 2, 0 and turned
    // round to run from the root.
    for (int k = node; k >= 0; k = nodes.at(static_cast<std::size_t>(k)).parent) {
        path.push_back(k);
    }
    std::reverse(path.begin(), path.end());
    return path;
}
