// The most-restricted-cell strategy and its records of how often each number occurs.
#ifndef QUADREL_RESTRICTIONSATISFACTIONSOLVERPLUS_H
#define QUADREL_RESTRICTIONSATISFACTIONSOLVERPLUS_H

#include <memory>
#include <vector>

#include "restrictionsatisfactionsolver.h"

// Most-restricted cell: fills the first empty cell of the block holding the
// most numbers among the blocks that are not full, and tries the numbers in
// order of how often they occur on the board (the most frequent inserted
// first, so the least frequent is explored first; ties by ascending number).
// Keeps the constraint test of RestrictionSatisfactionSolver. Iteration
// limit 1000. Memory estimate: 16 bytes per board of the peak stack plus
// 8 bytes per value record.
class RestrictionSatisfactionSolverPlus : public RestrictionSatisfactionSolver {
public:
    // Tally of one number on the board last counted.
    class Count {
    public:
        Count(unsigned int number);
        void operator++();
        void clean();
        // True when a->count > b->count: larger counts go first.
        // Kept for the class's interface; the search orders by one insertion sort.
        static bool mySort(Count* a, Count* b);
        // Same ordering as mySort: this record goes before `other`.
        // Kept for the class's interface; nothing calls it.
        bool operator<(const Count& other) const;

        unsigned int number;
        unsigned int count;
    };

    RestrictionSatisfactionSolverPlus();
    virtual ~RestrictionSatisfactionSolverPlus();

protected:
    // Solver::startup, then n + 1 fresh records for numbers 0..n.
    virtual void startup();
    virtual void calculateUsedMemory();
    virtual Tree* expandNode(Sudoku* game);

private:
    // What expandNode does, the children appended to `out`; the search of a
    // solver of exactly this class calls it with its stack and its spare
    // boards (`spares`, null otherwise), from which the children are made.
    void expandOnto(Sudoku* game, Tree& out, SpareBoards* spares);

    // Recounts the numbers of `game` (values above n are not counted) and
    // returns the records in the order 0..n; the records stay owned here.
    // Kept for the class's interface; the search uses the one-pass survey.
    std::vector<Count*> getRestrictedVariables(Sudoku* game);
    // The cell to fill, or false when the board has no empty cell.
    // Kept for the class's interface; the search uses the one-pass survey.
    bool getMostRestrictedBlockEmpty(Sudoku* game, int* i, int* j);
    void resetRecords(unsigned int dimension);

    // Position k holds the record of number k; never reordered.
    std::vector<std::unique_ptr<Count>> gameRestrictedVariables;
};

#endif
