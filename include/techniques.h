// The solving techniques a person uses, each finding one step on a candidate board.
#ifndef QUADREL_TECHNIQUES_H
#define QUADREL_TECHNIQUES_H

#include <cstddef>
#include <string>
#include <vector>

#include "logicboard.h"

namespace logic {

// Simplest first: the order in which a grader tries them.
enum class Technique : unsigned int {
    NakedSingle,
    HiddenSingle,
    Pointing,
    Claiming,
    NakedPair,
    HiddenPair,
    NakedTriple,
    HiddenTriple,
    NakedQuad,
    HiddenQuad,
    XWing,
    Swordfish,
    Jellyfish,
    XYWing,
    XYZWing,
};
constexpr unsigned int kTechniqueCount = 15;

// Every technique, simplest first.
const std::vector<Technique>& allTechniques();
// 1 singles, 2 locked candidates, 3 naked and hidden subsets, 4 fish and wings.
unsigned int levelOf(Technique technique);
// "Naked single", "X-wing": the name in explanations and tables.
const char* nameOf(Technique technique);
// "naked-single", "x-wing": the name in machine-read output.
const char* keyOf(Technique technique);

struct CellNumber {
    unsigned int cell;
    unsigned int number;
    bool operator==(const CellNumber& o) const { return cell == o.cell && number == o.number; }
};

// One step of solving: what the technique saw and what it changes.
struct Step {
    Technique technique = Technique::NakedSingle;
    std::vector<unsigned int> cells;   // the cells of the pattern
    std::vector<unsigned int> numbers; // the numbers of the pattern, ascending
    std::vector<unsigned int> units;   // the units involved, as LogicBoard counts them
    std::vector<CellNumber> placements;
    std::vector<CellNumber> eliminations;
    std::vector<Mask> held; // wings: the candidates of each pattern cell, pivot first
};

// Appends to `out` the steps of `technique` that change the board, at most
// `limit` of them (0: all it finds in one scan). A step found after another
// of the same scan is sound on the board as it was, and stays sound after
// the earlier one is applied.
void findSteps(const LogicBoard& board, Technique technique, std::vector<Step>& out,
               std::size_t limit = 1);
// The first step of the simplest technique up to `maxLevel` that finds one.
bool findSimplestStep(const LogicBoard& board, Step& out, unsigned int maxLevel = 4);
// Makes the step's placements and eliminations.
void applyStep(LogicBoard& board, const Step& step);
// One line of English: "Pointing: in block 4, 7 lies only in line 5, so 7
// leaves the other cells of line 5".
std::string explain(const Step& step, unsigned int side);

// Applies every technique up to `maxLevel` until none changes the board;
// false on a contradiction. Singles are applied in bulk, the others a scan
// at a time.
bool toFixedPoint(LogicBoard& board, unsigned int maxLevel = 4);

} // namespace logic

#endif
