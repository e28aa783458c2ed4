// The search framework: the tree of open boards, the search loop and its statistics.
#include "solver.h"

#include <chrono>
#include <iostream>
#include <memory>

#include "access.h"

// ---- Solver::Tree ----

Sudoku* Solver::Tree::at(unsigned int i) const {
    return nodes.at(i);
}

// ---- Solver ----

SearchMonitor::~SearchMonitor() = default;

Solver::Solver()
    : timeToSolve(0), maxNumberNode(0), maxUsedMemory(0), iterations(0), solvedPuzzle(nullptr),
      maxIterations(100000), findSolution(false), echoTo(&std::cout), stopFlag(nullptr),
      monitor(nullptr), directClass(nullptr), directSearch(nullptr) {}

Solver::~Solver() {
    delete solvedPuzzle;
    // The stack is empty between searches; its storage goes with `nodes`.
}

Sudoku Solver::solve(const Sudoku& game) {
    // Copy before releasing the previous result: `game` may be that board.
    Sudoku* input = new Sudoku(game);
    delete solvedPuzzle;
    solvedPuzzle = input;

    const auto start = std::chrono::steady_clock::now();
    Sudoku* result = justSolve();
    const auto end = std::chrono::steady_clock::now();

    // Only a startup that pushes no root leaves the loop without a board;
    // the input then stands as the result.
    if (result != nullptr) {
        delete input;
        solvedPuzzle = result;
    }
    timeToSolve = std::chrono::duration<long double>(end - start).count();
    return Sudoku(*solvedPuzzle);
}

bool Solver::getFirstBlockEmpty(Sudoku* game, int* i, int* j) {
    // Reading order is the order of the cells in memory: one scan of n * n,
    // from the first cell that may be empty.
    const std::size_t n = game->getDimension();
    const std::size_t k = SudokuAccess::firstEmpty(*game);
    if (k == n * n) {
        return false;
    }
    *i = static_cast<int>(k / n);
    *j = static_cast<int>(k % n);
    return true;
}

const long double& Solver::timeUsedToSolve() const {
    return timeToSolve;
}

const unsigned int& Solver::numberOfNodesOfSolutionTree() const {
    return maxNumberNode;
}

const double& Solver::usedMemoryToFindSolution() const {
    return maxUsedMemory;
}

const unsigned int& Solver::numberOfIterations() const {
    return iterations;
}

Sudoku* Solver::getSolvedSudoku() const {
    return solvedPuzzle;
}

void Solver::setMaxIterations(unsigned int maxIterations) {
    this->maxIterations = maxIterations;
}

std::string Solver::getStatus() const {
    return status;
}

bool Solver::haveSolution() const {
    return findSolution;
}

void Solver::setEcho(std::ostream* out) {
    echoTo = out;
}

void Solver::setStopFlag(const std::atomic<bool>* stop) {
    stopFlag = stop;
}

void Solver::setMonitor(SearchMonitor* monitor) {
    this->monitor = monitor;
}

void Solver::startup() {
    nodes.clean();
    // Held until the stack has it: growing the stack may throw.
    std::unique_ptr<Sudoku> root(new Sudoku(*solvedPuzzle));
    nodes.insert(root.get());
    root.release();
    iterations = 0;
    maxNumberNode = 0;
    maxUsedMemory = 0.0;
    findSolution = false;
}

void Solver::calculateTreeSizeAndMemory() {
    const unsigned int nodesSize = treeSize();
    if (nodesSize > maxNumberNode) {
        maxNumberNode = nodesSize;
        calculateUsedMemory();
    }
}

void Solver::calculateUsedMemory() {
    maxUsedMemory = static_cast<double>(maxNumberNode * 16u);
}

void Solver::cleanTree() {
    for (unsigned int k = 0; k < nodes.size(); ++k) {
        delete nodes.at(k);
    }
    nodes.clean();
}

unsigned int Solver::treeSize() {
    return nodes.size();
}

std::int64_t waitEnd(std::clock_t now, int seconds) {
    return static_cast<std::int64_t>(now) +
           static_cast<std::int64_t>(seconds) * static_cast<std::int64_t>(CLOCKS_PER_SEC);
}

void wait(int seconds) {
    const std::int64_t endwait = waitEnd(std::clock(), seconds);
    while (static_cast<std::int64_t>(std::clock()) < endwait) {
    }
}
