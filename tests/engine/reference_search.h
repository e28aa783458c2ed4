// A small stand-alone model of the three searches, written from the
// algorithm descriptions and sharing no code with the engine. It derives the
// figures no fixed table gives (iterations, peaks and final boards of the
// searches without stated results); its own agreement with every stated
// figure is tested separately.
#ifndef QUADREL_TESTS_ENGINE_REFERENCE_SEARCH_H
#define QUADREL_TESTS_ENGINE_REFERENCE_SEARCH_H

#include <ostream>
#include <string>
#include <vector>

#include "test_boards.h"

enum class End { Solution, EmptyStack, Limit };
const char* endStatus(End end);
inline void PrintTo(End end, std::ostream* out) {
    *out << endStatus(end);
}

struct Outcome {
    End end;
    unsigned int iterations;
    unsigned int peak;
    double memory;
    Grid board;
};

namespace reference {

// Block side: the largest c with c * c <= n.
unsigned int blockSide(unsigned int n);
// Every cell non-zero and no value twice in a line, column or block.
bool complete(const Grid& grid);
// No non-zero value twice in the line, the column or the block of (i, j).
bool consistentAt(const Grid& grid, unsigned int i, unsigned int j);
// Children of one expansion, in insertion order.
std::vector<Grid> children(const Grid& grid, Strategy strategy);
Outcome search(const Grid& start, Strategy strategy, unsigned int limit);

} // namespace reference

#endif
