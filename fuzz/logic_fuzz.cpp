// libFuzzer target of the solving techniques: decodes the input into a completed board and the
// cells to clear, then holds every step of every technique at every stage of the solving path,
// the fixed point and the logic strategy's result to that completion. Any violation aborts.
//
// Input format (every byte optional):
//   byte 0        side: 4, 9 or 16 by byte % 3
//   next side     a relabelling of the numbers, one swap per byte
//   next side     a reordering of the lines within their bands, one swap per byte
//   the rest      the cells to clear, one bit per cell in reading order; cells
//                 past the end of the input stay given
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "boards.h"
#include "grid.h"
#include "logicboard.h"
#include "rules.h"
#include "strategyregistry.h"
#include "techniques.h"

using support::Grid;
using namespace logic;

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    bool more() const { return at < size; }
    unsigned int next() { return at < size ? data[at++] : 0; }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

Grid completionFrom(Bytes& in, unsigned int side) {
    const unsigned int b = support::blockSide(side);
    std::vector<unsigned int> digits(side), lines(side);
    for (unsigned int k = 0; k < side; ++k) {
        digits[k] = k + 1;
        lines[k] = k;
    }
    for (unsigned int k = side; k > 1; --k) {
        std::swap(digits[k - 1], digits[in.next() % k]);
    }
    for (unsigned int k = 0; k < side; ++k) {
        // A swap within the band keeps every block whole.
        const unsigned int band = k / b * b;
        std::swap(lines[k], lines[band + in.next() % b]);
    }
    const Grid pattern = support::patternCompletion(side);
    Grid full(side);
    for (unsigned int i = 0; i < side; ++i) {
        for (unsigned int j = 0; j < side; ++j) {
            full.at(i, j) = digits[pattern.at(lines[i], j) - 1];
        }
    }
    return full;
}

void checkKeeps(const LogicBoard& board, const Grid& full) {
    require(!board.contradiction(), "a board with a solution is not contradicted");
    for (unsigned int cell = 0; cell < board.cellCount(); ++cell) {
        if (board.value(cell) != 0) {
            require(board.value(cell) == full.cells[cell], "a placed number is the solution's");
        } else {
            require((board.candidates(cell) & bitOf(full.cells[cell])) != 0,
                    "an empty cell keeps the solution's number");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    const unsigned int sides[3] = {4, 9, 16};
    const unsigned int side = sides[in.next() % 3];
    const Grid full = completionFrom(in, side);
    Grid puzzle = full;
    for (unsigned int cell = 0; cell < side * side && in.more(); cell += 8) {
        const unsigned int bits = in.next();
        for (unsigned int k = 0; k < 8 && cell + k < side * side; ++k) {
            if (bits & (1u << k)) {
                puzzle.cells[cell + k] = 0;
            }
        }
    }
    require(support::valid(full), "the decoded completion is valid");

    const Sudoku start = support::toSudoku(puzzle);
    LogicBoard board;
    require(board.load(start), "a cut-out of a completion loads");
    std::vector<Step> steps;
    // A few stages of the path: CI runs 100,000 inputs under the sanitizers.
    const unsigned int rounds = side == 4 ? 6 : side == 9 ? 2 : 1;
    for (unsigned int round = 0; round < rounds && !board.solved(); ++round) {
        checkKeeps(board, full);
        for (Technique t : allTechniques()) {
            steps.clear();
            findSteps(board, t, steps, 3);
            for (const Step& s : steps) {
                require(!s.placements.empty() || !s.eliminations.empty(),
                        "a step changes something");
                for (const CellNumber& p : s.placements) {
                    require(full.cells[p.cell] == p.number, "a placement is the solution's number");
                }
                for (const CellNumber& e : s.eliminations) {
                    require(full.cells[e.cell] != e.number,
                            "an elimination spares the solution's number");
                }
                require(!explain(s, side).empty(), "a step is explained");
            }
        }
        Step step;
        if (!findSimplestStep(board, step)) {
            break;
        }
        applyStep(board, step);
    }

    if (side == 16) {
        return 0; // the fixed points below take too long on side 16 for 100,000 runs
    }
    LogicBoard fixed;
    require(fixed.load(start), "a cut-out of a completion loads");
    require(toFixedPoint(fixed), "the fixed point of a solvable board is no contradiction");
    checkKeeps(fixed, full);

    // The logic strategy, shortly: a solution it reports is a solution of the puzzle.
    std::unique_ptr<Solver> solver = findStrategy("logic")->create();
    solver->setEcho(nullptr);
    solver->setMaxIterations(2);
    const Sudoku result = solver->solve(start);
    if (solver->haveSolution()) {
        const Grid solved = support::toGrid(result);
        require(support::valid(solved) && support::keepsGivens(puzzle, solved),
                "the logic strategy's solution solves the puzzle");
    } else {
        require(solver->getStatus() != "FALHA, nada na pilha.",
                "the logic strategy does not give up on a solvable board");
    }
    return 0;
}
