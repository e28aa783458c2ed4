// The search framework: the abstract solver, its stack of open boards and its hooks.
#ifndef QUADREL_SOLVER_H
#define QUADREL_SOLVER_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <iosfwd>
#include <string>
#include <typeinfo>
#include <vector>

#include "blockpool.h"
#include "sudoku.h"

class SpareBoards; // the engine's recycling of a search's boards

// The status texts a search ends with.
inline constexpr const char* kStatusSolved = "Solucao encontrada!";
inline constexpr const char* kStatusEmptyStack = "FALHA, nada na pilha.";
inline constexpr const char* kStatusLimit = "Atingiu o numero maximo de iteracoes";
inline constexpr const char* kStatusInterrupted = "Busca interrompida";

// One cycle of the search loop, as a SearchMonitor sees it.
struct SearchCycle {
    unsigned int cycle;    // 0 for the first cycle: the iteration count while it runs
    const Sudoku* board;   // the board popped in this cycle; valid during the call only
    unsigned int depth;    // stack size at the end of the cycle
    unsigned int children; // children merged; 0 without `solution` is a dead end
    bool solution;         // the popped board passed check and ends the search
};

// Watches a search from the searching thread, once per cycle.
class SearchMonitor {
public:
    virtual ~SearchMonitor();
    virtual void cycle(const SearchCycle& cycle) = 0;
};

// Abstract depth-first search over boards with an explicit stack of open
// nodes. A strategy derives from Solver and supplies expandNode; it may
// replace startup (calling Solver::startup first) and calculateUsedMemory.
//
// One solve: copy the input, run justSolve (timed), keep its final board as
// the result and return a copy of it. Each search ends with one of the status
// texts "Solucao encontrada!", "FALHA, nada na pilha." or
// "Atingiu o numero maximo de iteracoes", echoed as one line on standard
// output. The statistics and the status describe the last search only.
//
// Ownership: the solver owns its result board and, during a search, every
// board on its stack and every board it pops.
class Solver {
public:
    // Stack of board pointers, index 0 at the bottom. Holds plain pointers:
    // nothing here ever releases a board. Copying copies the pointers.
    class Tree {
    public:
        Tree();
        virtual ~Tree();

        // Trees come from the thread's block pool, and a finished tree's
        // pointer array serves the next tree made on the thread.
        static void* operator new(std::size_t bytes) { return blockpool::acquire(bytes); }
        static void* operator new(std::size_t, void* place) noexcept { return place; }
        static void operator delete(void* block, std::size_t bytes) noexcept {
            blockpool::release(block, bytes);
        }
        static void operator delete(void*, void*) noexcept {}

        void insert(Sudoku* a);
        // Removes and returns the top pointer; the stack must not be empty.
        virtual Sudoku* next();
        void clean();
        unsigned int size() const;
        // Pointer at index i from the bottom; std::out_of_range when i >= size().
        Sudoku* at(unsigned int i) const;
        // Appends the pointers of `tree` bottom first, so its top becomes the
        // top of this stack; `tree` keeps its pointers. A tree appended to
        // itself is appended once.
        void operator+=(Tree& tree);

    private:
        // A tree that stays empty (a dead end) costs nothing; the first board
        // reserves room for a typical expansion at once. The array's blocks
        // come from the thread's pool, so the next tree takes the block a
        // finished one left.
        static constexpr std::size_t kFirstCapacity = 16;

        std::vector<Sudoku*, blockpool::ArrayAllocator<Sudoku*>> nodes;
    };

    // ---- Search ----

    // No result board, empty status, limit 100000, statistics 0.
    Solver();
    virtual ~Solver();

    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // One timed search from a copy of `game`; returns a copy of the final
    // board. `game` may be the solver's own result board.
    virtual Sudoku solve(const Sudoku& game);
    // First cell holding 0 in reading order, into *i (line) and *j (column);
    // false, leaving both unchanged, when the board has no empty cell.
    virtual bool getFirstBlockEmpty(Sudoku* game, int* i, int* j);

    // ---- Statistics and outcome of the last search ----

    // Wall-clock seconds of the last search (monotonic clock).
    const long double& timeUsedToSolve() const;
    // Largest stack size seen after a merge.
    const unsigned int& numberOfNodesOfSolutionTree() const;
    // Memory estimate in bytes, recomputed when the peak grows.
    const double& usedMemoryToFindSolution() const;
    // Boards expanded by the last search.
    const unsigned int& numberOfIterations() const;
    // The result board itself, still owned by the solver; null before the
    // first solve.
    Sudoku* getSolvedSudoku() const;
    std::string getStatus() const;
    // Whether the last search ended with a solution.
    bool haveSolution() const;

    // ---- Settings ----

    void setMaxIterations(unsigned int maxIterations);
    // Where the status line goes: standard output by default, nowhere for
    // nullptr. The stream must outlive the searches that use it.
    void setEcho(std::ostream* out);
    // A flag that another thread may raise to end the search; it is read
    // once per cycle, at the place of the limit test, and never written
    // here. A stopped search ends like one at its limit, with
    // "Busca interrompida". nullptr (the default) for none.
    void setStopFlag(const std::atomic<bool>* stop);
    // Told of every cycle, on the searching thread; nullptr for none.
    void setMonitor(SearchMonitor* monitor);

protected:
    // ---- The search loop and its statistics (a strategy may replace these) ----

    // The search loop; returns the final board.
    virtual Sudoku* justSolve();
    // Empties the stack, pushes a copy of solvedPuzzle, zeroes the statistics.
    virtual void startup();
    // Samples the stack size; when it is a new peak, recomputes the estimate.
    virtual void calculateTreeSizeAndMemory();
    // maxUsedMemory = 16 bytes per board of the peak stack.
    virtual void calculateUsedMemory();
    // Releases every board still on the stack, then empties it.
    virtual void cleanTree();
    // The number of boards on the stack.
    virtual unsigned int treeSize();

    // ---- Strategy hook ----

    // Given the popped board, which failed check(), returns a new Tree
    // (never null, empty for a dead end) of new child boards; the last child
    // is explored first. The given board is left unchanged and stays with
    // the caller; the caller owns the Tree and its boards.
    virtual Tree* expandNode(Sudoku* game) = 0;

    // ---- Statistics of the last search ----

    long double timeToSolve;    // wall-clock seconds of justSolve
    unsigned int maxNumberNode; // peak stack size after a merge
    double maxUsedMemory;       // memory estimate in bytes, at the peak
    unsigned int iterations;    // boards expanded

    // ---- State ----

    Sudoku* solvedPuzzle;       // owned: the input during a search, the result after it
    std::string status;         // outcome text of the last search, empty before the first
    unsigned int maxIterations; // iteration limit
    bool findSolution;          // the last search ended with a solution
    Tree nodes;                 // the stack of open boards; empty between searches

private:
    friend struct SolverAccess; // the engine's own strategies

    // A strategy's own search: the search loop with the strategy's expansion,
    // which pushes the children straight onto the stack instead of returning
    // a Tree, and may make them from the boards the search is done with.
    using DirectSearch = Sudoku* (*)(Solver& solver);

    std::ostream* echoTo;              // the status line's stream, or none
    const std::atomic<bool>* stopFlag; // raised by another thread to stop, or none
    SearchMonitor* monitor;            // told of every cycle, or none
    // The engine's own strategies name their class and their own search;
    // justSolve runs it, saving a Tree and the virtual calls per cycle, only
    // on a solver of exactly that class, where it is what the hooks do.
    const std::type_info* directClass;
    DirectSearch directSearch;
};

// The stack operations are inline: the search loop runs them every cycle.
inline Solver::Tree::Tree() = default;

inline Solver::Tree::~Tree() = default;

inline void Solver::Tree::insert(Sudoku* a) {
    if (nodes.capacity() == 0) {
        nodes.reserve(kFirstCapacity);
    }
    nodes.push_back(a);
}

inline Sudoku* Solver::Tree::next() {
    Sudoku* top = nodes.back();
    nodes.pop_back();
    return top;
}

inline void Solver::Tree::clean() {
    nodes.clear();
}

inline unsigned int Solver::Tree::size() const {
    return static_cast<unsigned int>(nodes.size());
}

inline void Solver::Tree::operator+=(Tree& tree) {
    // Index by the count taken before appending, so that a tree appended to
    // itself is appended exactly once (iterators would be invalidated).
    const std::size_t count = tree.nodes.size();
    if (count == 0) {
        return;
    }
    nodes.reserve(nodes.size() + count);
    for (std::size_t k = 0; k < count; ++k) {
        nodes.push_back(tree.nodes[k]);
    }
}

// Busy wait of `seconds` seconds of processor time; 0 or less returns at once.
// Kept for the framework's interface; nothing in the programs calls it.
void wait(int seconds);

// The process-clock tick at which wait(seconds) started at `now` ends,
// in 64-bit arithmetic so that no `seconds` can overflow it.
// Kept only for wait, apart so that its arithmetic can be tested.
std::int64_t waitEnd(std::clock_t now, int seconds);

#endif
