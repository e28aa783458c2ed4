// The solving techniques, the grader and the logic strategy: a known puzzle per technique, the
// verdicts, every side, and the strategy's iterations against propagation's.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boards.h"
#include "datafiles.h"
#include "grader.h"
#include "grid.h"
#include "logicboard.h"
#include "logicsolver.h"
#include "propagationsolver.h"
#include "puzzletext.h"
#include "strategyregistry.h"
#include "text.h"

namespace {

using namespace logic;
using support::Grid;

// Parses the text through the same PuzzleReader that reads files, with "table" as the name of the
// source. The checks are EXPECT because ASSERT needs a function that returns void, so a failed
// read is reported here and execution still goes on to the return.
std::unique_ptr<Sudoku> readOne(const std::string& text) {
    std::istringstream in(text);
    PuzzleReader reader(in, "table");
    PuzzleEntry entry;
    EXPECT_TRUE(reader.next(entry));
    EXPECT_TRUE(entry.ok()) << entry.message();
    // The explicit move is needed: board is a member of entry, and a plain return moves only whole
    // local objects.
    return std::move(entry.board);
}

// The one solution, by search.
Grid solutionOf(const Sudoku& puzzle) {
    // The reference solution comes from the propagation search, not from the grader's path, so a
    // wrong step cannot confirm itself. It only means something for a puzzle with one solution,
    // which the caller makes sure of by asserting Verdict::Rated first.
    PropagationSolver solver;
    solver.setEcho(nullptr);
    const Sudoku result = solver.solve(puzzle);
    EXPECT_EQ(solver.getStatus(), kStatusSolved);
    return support::toGrid(result);
}

// No placement differs from the solution and no elimination removes its number.
void expectSound(const Step& step, const Grid& solution, const std::string& where) {
    for (const CellNumber& p : step.placements) {
        EXPECT_EQ(solution.cells[p.cell], p.number)
            << where << ": " << explain(step, solution.side);
    }
    // An elimination is sound as long as it spares the solution's number. It need not leave the
    // cell with a single candidate.
    for (const CellNumber& e : step.eliminations) {
        EXPECT_NE(solution.cells[e.cell], e.number)
            << where << ": " << explain(step, solution.side);
    }
}

// No number repeats, yet 1 has no place in line 1: the block holds it at
// (1, 1) and the line's other cells hold 3 and 4.
Grid stuckGrid() {
    // Here (0, 0) and (0, 1) can each hold only 2, so every empty cell still has a candidate. The
    // dead end shows only when the line is looked at as a whole, or after one of the two cells
    // takes the 2.
    return support::parseGrid(". . 3 4 / . 1 . . / . . . . / . . . .");
}

// What two strategies are compared by. The board is kept as plain values so that one == compares
// every cell.
struct Solved {
    std::string status;
    unsigned int iterations;
    unsigned int peakNodes;
    std::vector<unsigned int> finalBoard;
};

Solved solveWith(const char* strategy, const Sudoku& puzzle) {
    // The name must be a registered one, since the pointer that findStrategy returns is used at
    // once. Each call creates its own solver, so the counts belong to this search alone.
    std::unique_ptr<Solver> solver = findStrategy(strategy)->create();
    solver->setEcho(nullptr);
    const Sudoku final = solver->solve(puzzle);
    // The values fill Solved by position, so their order must follow the order of its fields.
    return {solver->getStatus(), solver->numberOfIterations(),
            solver->numberOfNodesOfSolutionTree(), support::valuesOf(final)};
}

// The first puzzle of a generator run in which the grader needs the
// technique, with the first step it makes with it.
struct TechniqueRow {
    // Also the index into rating.counts, through the enumerator's value.
    Technique technique;
    const char* puzzle;
    const char* explanation;
};

const TechniqueRow kTechniqueRows[] = {
    {Technique::NakedSingle,
     "9..84.37.3.......92...7......5..8........7..1..1.628.........8....5...2..7..3.94.",
     "Naked single: line 1, column 3 can hold only 6"},
    {Technique::HiddenSingle,
     "9..84.37.3.......92...7......5..8........7..1..1.628.........8....5...2..7..3.94.",
     "Hidden single: in block 1, 7 fits only at line 2, column 3"},
    {Technique::Pointing,
     "9..84.37.3.......92...7......5..8........7..1..1.628.........8....5...2..7..3.94.",
     "Pointing: in block 1, 1 lies only in column 2, so 1 leaves the other cells of column 2"},
    {Technique::Claiming,
     "5......3.8146...5.....452......1....34...8....8..7.1......94.....3..2..79.....5..",
     "Claiming: in column 1, 2 lies only in block 4, so 2 leaves the other cells of block 4"},
    {Technique::NakedPair,
     "5......3.8146...5.....452......1....34...8....8..7.1......94.....3..2..79.....5..",
     "Naked pair: in block 5, the cells at line 4, column 6 and line 6, column 6 hold only 6 "
     "and 9, so 6 and 9 leave the other cells of block 5"},
    {Technique::HiddenPair,
     "9..84.37.3.......92...7......5..8........7..1..1.628.........8....5...2..7..3.94.",
     "Hidden pair: in block 8, 4 and 9 fit only at line 7, column 6 and line 8, column 6, so "
     "these cells lose every other number"},
    {Technique::NakedTriple,
     ".....2...3..96....5..1....4..3...8..7......1..4..2...51.7..........9.45...6..793.",
     "Naked triple: in line 3, the cells at line 3, column 2, line 3, column 5 and line 3, "
     "column 6 hold only 3, 7 and 8, so 3, 7 and 8 leave the other cells of line 3"},
    {Technique::HiddenTriple,
     "..7.....34....3.6...8.5..41.....1.3..2...9......8..2..6..9..51.1....5..8...4....7",
     "Hidden triple: in block 2, 4, 8 and 9 fit only at line 1, column 5, line 1, column 6 and "
     "line 2, column 5, so these cells lose every other number"},
    {Technique::NakedQuad,
     ".....28.....3.....8...45.13619...32.....6...9.3...4....9..8..5.......6...4......2",
     "Naked quad: in block 1, the cells at line 1, column 2, line 2, column 2, line 3, column 2 "
     "and line 3, column 3 hold only 2, 5, 6 and 7, so 2, 5, 6 and 7 leave the other cells of "
     "block 1"},
    {Technique::HiddenQuad,
     "......6....893.7....4.8...1.7....5.315.6..8..9..1.....43.....59..9..7.2..........",
     "Hidden quad: in line 9, 2, 6, 7 and 8 fit only at line 9, column 1, line 9, column 2, line "
     "9, column 8 and line 9, column 9, so these cells lose every other number"},
    {Technique::XWing,
     "...5...17.3.....5.9.....42.32.9...7.4.........7.38...9.........16.82.....4..7.28.",
     "X-wing: in columns 2 and 4, 1 lies only in lines 3 and 5, so 1 leaves the other cells of "
     "lines 3 and 5"},
    {Technique::Swordfish,
     "..1.9.8...394.......27......2..46.17...2.1.......3.6....4.5.....98...36..1...94..",
     "Swordfish: in lines 2, 4 and 7, 8 lies only in columns 1, 4 and 6, so 8 leaves the other "
     "cells of columns 1, 4 and 6"},
    {Technique::Jellyfish,
     ".6...3.......4.8.....52....4......7.29..5.3...137.6.4..7.........4.3..51..8..46.2",
     "Jellyfish: in lines 1, 2, 8 and 9, 9 lies only in columns 1, 4, 6 and 8, so 9 leaves the "
     "other cells of columns 1, 4, 6 and 8"},
    {Technique::XYWing,
     ".3.4..8...6..2..4......69........2...72...4.....1...9...729......5...36...9.....4",
     "XY-wing: line 2, column 6 holds 1 or 7, line 1, column 5 holds 5 or 7 and line 2, column 7 "
     "holds 1 or 5, so 5 leaves every cell that sees the last two"},
    {Technique::XYZWing,
     "...5...17.3.....5.9.....42.32.9...7.4.........7.38...9.........16.82.....4..7.28.",
     "XYZ-wing: line 1, column 6 holds 3, 4 or 6, line 1, column 3 holds 4 or 6 and line 3, "
     "column 5 holds 3 or 6, so 6 leaves every cell that sees all three"},
};

// Rates each puzzle with its path kept, then replays the path on a separate LogicBoard. Every step
// is checked against the solution and against the candidates at that moment, and the end of the
// replay is checked against the rating's level and counts.
TEST(Techniques, EachIsNeededByItsPuzzleAndExplainsItsFirstStep) {
    for (const TechniqueRow& row : kTechniqueRows) {
        SCOPED_TRACE(keyOf(row.technique));
        const std::unique_ptr<Sudoku> puzzle = readOne(row.puzzle);
        RatingOptions options;
        options.keepPath = true;
        const Rating rating = ratePuzzle(*puzzle, options);
        // An ASSERT leaves the whole test, so the rows after a failing one do not run.
        // SCOPED_TRACE names the row in the message.
        ASSERT_EQ(rating.verdict, Verdict::Rated);
        EXPECT_GE(rating.counts[static_cast<unsigned int>(row.technique)], 1u);
        // Not an equality: the puzzle may also need a harder technique, or search, beyond the one
        // its row is about.
        EXPECT_GE(rating.level, levelOf(row.technique));
        const Grid solution = solutionOf(*puzzle);
        bool found = false;
        // Starts at 1, the lowest level, which is also what the grader gives a full board that
        // takes no step at all.
        unsigned int hardest = 1;
        LogicBoard board;
        ASSERT_TRUE(board.load(*puzzle));
        for (const Step& step : rating.path) {
            expectSound(step, solution, row.puzzle);
            // Every step changes the board it was found on: what it places
            // and what it takes away are candidates there.
            EXPECT_FALSE(step.placements.empty() && step.eliminations.empty());
            for (const CellNumber& p : step.placements) {
                EXPECT_EQ(board.value(p.cell), 0u);
                // Candidates are a set of bits, one per number, so the & is nonzero exactly when
                // the number is still possible in the cell.
                EXPECT_TRUE(board.candidates(p.cell) & bitOf(p.number)) << explain(step, 9);
            }
            for (const CellNumber& e : step.eliminations) {
                EXPECT_TRUE(board.candidates(e.cell) & bitOf(e.number)) << explain(step, 9);
            }
            // Applied only after the checks, because applying a step removes the very candidates
            // they look for: a placed cell, for one, has none left. Skipping a step would leave
            // later ones to be tested on the wrong board.
            applyStep(board, step);
            hardest = std::max(hardest, levelOf(step.technique));
            // Only the first step with the technique is compared with the row; later ones are
            // checked for soundness alone.
            if (!found && step.technique == row.technique) {
                EXPECT_EQ(explain(step, 9), row.explanation);
                found = true;
            }
        }
        EXPECT_TRUE(found);
        // The path fills the board when the techniques suffice. At kLevelSearch it ends where they
        // got stuck, with cells still empty but no contradiction.
        EXPECT_EQ(board.solved(), rating.level != kLevelSearch);
        EXPECT_FALSE(board.contradiction());
        EXPECT_EQ(rating.path.size(), rating.steps);
        // The counts per technique must add up to the number of steps, so a step that is left
        // uncounted or counted twice shows up here.
        unsigned int total = 0;
        for (unsigned int c : rating.counts) {
            total += c;
        }
        EXPECT_EQ(total, rating.steps);
        // The level is the hardest technique's unless the techniques stop short.
        if (rating.level != kLevelSearch) {
            EXPECT_EQ(rating.level, hardest);
            EXPECT_EQ(rating.searchIterations, 0u);
        } else {
            EXPECT_GE(rating.searchIterations, 1u);
        }
    }
}

TEST(LogicBoard, PlacesEliminatesAndTellsContradictions) {
    LogicBoard board;
    // Line 1: 1 2 . . of a 4 x 4 board.
    ASSERT_TRUE(
        board.load(support::toSudoku(support::parseGrid("1 2 . . / . . . . / . . . . / . . . ."))));
    // Cells run line by line from 0, so on side 4 cell 2 is (0, 2), cell 4 is (1, 0) and cell 10
    // is (2, 2).
    EXPECT_EQ(board.candidates(2), bitOf(3) | bitOf(4));
    EXPECT_EQ(board.candidates(4), bitOf(3) | bitOf(4)); // block 1 holds 1 and 2
    EXPECT_EQ(board.emptyCells(), 14u);
    // Placing updates the candidates of the cells that see this one but fills none of them: cell 3
    // is left with 4 as its only candidate and stays empty until something places it.
    board.place(2, 3);
    EXPECT_EQ(board.value(2), 3u);
    EXPECT_EQ(board.candidates(2), 0u);
    EXPECT_EQ(board.candidates(3), bitOf(4));       // the line lost 3
    EXPECT_EQ(board.candidates(10) & bitOf(3), 0u); // and so did the column
    EXPECT_FALSE(board.contradiction());
    // The result tells whether anything changed: true when the candidate was there and is now
    // gone, false when it was already gone.
    EXPECT_TRUE(board.eliminate(3, 4));
    EXPECT_FALSE(board.eliminate(3, 4));
    EXPECT_TRUE(board.contradiction()); // (0, 3) has no candidate left
    LogicBoard again;
    ASSERT_TRUE(
        again.load(support::toSudoku(support::parseGrid("1 2 . . / . . . . / . . . . / . . . ."))));
    again.place(2, 1); // not a candidate
    EXPECT_TRUE(again.contradiction());
    // Loading refuses a repeat, a value above the side and a side without
    // square blocks.
    EXPECT_FALSE(
        board.load(support::toSudoku(support::parseGrid("1 1 . . / . . . . / . . . . / . . . ."))));
    // 5 is above side 4, although it repeats nowhere.
    EXPECT_FALSE(
        board.load(support::toSudoku(support::parseGrid("5 . . . / . . . . / . . . . / . . . ."))));
    // 8 is not a square number, so even an empty board of this side is refused.
    EXPECT_FALSE(board.load(Sudoku(8)));
    EXPECT_TRUE(LogicBoard::supports(64));
    // 81 does have square blocks, of 9 by 9, but it lies above the largest supported side, 64.
    EXPECT_FALSE(LogicBoard::supports(81));
}

TEST(Techniques, NamesLevelsAndKeys) {
    // Matched by position with allTechniques(): two techniques of level 1, two of level 2, six of
    // level 3 and five of level 4. A technique added or moved there needs the same change here, as
    // the loop indexes this list up to kTechniqueCount.
    const std::vector<unsigned int> levels = {1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4};
    ASSERT_EQ(allTechniques().size(), kTechniqueCount);
    for (unsigned int k = 0; k < kTechniqueCount; ++k) {
        EXPECT_EQ(levelOf(allTechniques()[k]), levels[k]) << k;
    }
    EXPECT_STREQ(keyOf(Technique::XYZWing), "xyz-wing");
    EXPECT_STREQ(nameOf(Technique::HiddenSingle), "Hidden single");
}

// Both arrays start at level 1, hence the level - 1. levelNamed has to undo both of the naming
// functions, whichever language the name is in.
TEST(Grader, LevelNamesInBothLanguages) {
    const char* const english[] = {"easy", "medium", "hard", "expert", "search"};
    const char* const portuguese[] = {"fácil", "médio", "difícil", "especialista", "busca"};
    for (unsigned int level = 1; level <= 5; ++level) {
        EXPECT_STREQ(levelName(level), english[level - 1]);
        EXPECT_STREQ(levelNamePortuguese(level), portuguese[level - 1]);
        EXPECT_EQ(levelNamed(english[level - 1]), level);
        EXPECT_EQ(levelNamed(portuguese[level - 1]), level);
    }
    // A level outside 1 to 5 gives an empty string, not a null pointer, which EXPECT_STREQ would
    // tell apart.
    EXPECT_STREQ(levelName(0), "");
    EXPECT_STREQ(levelName(6), "");
    // 0 means no such level, and it is also the level of a puzzle that is not rated.
    EXPECT_EQ(levelNamed("impossible"), 0u);
}

TEST(Grader, PuzzlesWithoutOneSolutionAreNotRated) {
    Sudoku empty(9);
    EXPECT_EQ(ratePuzzle(empty).verdict, Verdict::SeveralSolutions);

    Sudoku repeat(9);
    repeat.generateGame();
    repeat(0, 0) = 9; // 9 is given at (0, 1) too
    const Rating twice = ratePuzzle(repeat);
    EXPECT_EQ(twice.verdict, Verdict::NoSolution);
    EXPECT_EQ(twice.reason, "9 repeats in line 1");
    EXPECT_EQ(twice.level, 0u);

    // No repeat, but 1 has no place left in line 1.
    const Rating none = ratePuzzle(support::toSudoku(stuckGrid()));
    // Without a repeat to point at, the verdict has to come from working on the board, and it must
    // still be NoSolution rather than a rating at the search level.
    EXPECT_EQ(none.verdict, Verdict::NoSolution);
    EXPECT_EQ(none.level, 0u);

    Sudoku eight(8);
    const Rating unsupported = ratePuzzle(eight);
    EXPECT_EQ(unsupported.verdict, Verdict::Unsupported);
    EXPECT_EQ(unsupported.reason, "side 8 has no square blocks of at most 64");
}

TEST(Grader, BuiltInPuzzlesAndAFullBoard) {
    Sudoku four(4);
    four.generateGame();
    const Rating r4 = ratePuzzle(four);
    ASSERT_EQ(r4.verdict, Verdict::Rated);
    EXPECT_EQ(r4.level, 1u);
    EXPECT_EQ(r4.steps, 8u); // one placement per empty cell

    Sudoku nine(9);
    nine.generateGame();
    const Rating r9 = ratePuzzle(nine);
    ASSERT_EQ(r9.verdict, Verdict::Rated);
    // A lower bound, unlike side 4 above, because steps that only eliminate candidates count as
    // well as placements.
    EXPECT_GE(r9.steps, 51u);

    // A board with nothing left to fill is still rated, at the lowest level and with no steps.
    const Rating full = ratePuzzle(support::toSudoku(support::patternCompletion(9)));
    ASSERT_EQ(full.verdict, Verdict::Rated);
    EXPECT_EQ(full.level, 1u);
    EXPECT_EQ(full.steps, 0u);
}

// A completion with `blanks` cells cleared in a fixed scattered order.
Grid cutOut(unsigned int side, unsigned int blanks) {
    Grid g = support::patternCompletion(side);
    const unsigned int cells = side * side;
    for (unsigned int k = 0, cell = 0; k < blanks; ++k) {
        // 7919 is prime and divides none of the sizes used here, so no cell comes up twice before
        // all have been visited, and exactly `blanks` cells are cleared. On side 4 it moves by
        // 7919 % 16 = 15, giving cells 15, 14, 13 and 12; on side 9 by 62, giving 62, 43, 24 and
        // so on.
        cell = (cell + 7919) % cells;
        g.cells[cell] = 0;
    }
    return g;
}

TEST(Grader, EverySideTheReaderReads) {
    for (unsigned int side : {4u, 9u, 16u, 25u, 36u, 49u, 64u}) {
        SCOPED_TRACE("side " + std::to_string(side));
        const Grid puzzle = cutOut(side, side == 4 ? 4 : side * 2);
        RatingOptions options;
        options.keepPath = true;
        const Rating rating = ratePuzzle(support::toSudoku(puzzle), options);
        ASSERT_EQ(rating.verdict, Verdict::Rated);
        // The uncut board can stand as the solution because the Rated verdict has already shown
        // that there is only one.
        const Grid solution = support::patternCompletion(side);
        for (const Step& step : rating.path) {
            expectSound(step, solution, "side " + std::to_string(side));
        }
        // The single iteration expected below holds only when the techniques finish the board
        // without search.
        ASSERT_LT(rating.level, kLevelSearch);
        const Solved logic = solveWith("logic", support::toSudoku(puzzle));
        EXPECT_EQ(logic.status, kStatusSolved);
        EXPECT_EQ(logic.iterations, 1u);
    }
}

// A puzzle rated 1..4 is solved by logic in one iteration, one rated 1 by
// propagation in one too; over a set of puzzles logic needs no more
// iterations than propagation, and fewer when one of them needs search.
struct Totals {
    // Iterations summed over a set of puzzles; search is set when at least one of them was rated
    // at kLevelSearch.
    unsigned int logic = 0;
    unsigned int propagation = 0;
    bool search = false;
};

Totals checkConsistency(const std::vector<std::unique_ptr<Sudoku>>& puzzles,
                        const std::string& where) {
    Totals totals;
    for (std::size_t k = 0; k < puzzles.size(); ++k) {
        SCOPED_TRACE(where + " #" + std::to_string(k + 1));
        RatingOptions options;
        // Asks for the search effort because, at the search level, searchIterations is compared
        // with the iterations of a complete propagation run.
        options.searchEffort = true;
        const Rating rating = ratePuzzle(*puzzles[k], options);
        EXPECT_EQ(rating.verdict, Verdict::Rated);
        const Solved logic = solveWith("logic", *puzzles[k]);
        const Solved propagation = solveWith("propagation", *puzzles[k]);
        EXPECT_EQ(logic.status, kStatusSolved);
        EXPECT_EQ(propagation.status, kStatusSolved);
        if (rating.level <= 4) {
            EXPECT_EQ(logic.iterations, 1u);
        }
        if (rating.level == 1) {
            EXPECT_EQ(propagation.iterations, 1u);
        }
        if (rating.level == kLevelSearch) {
            EXPECT_EQ(rating.searchIterations, propagation.iterations);
            totals.search = true;
        }
        totals.logic += logic.iterations;
        totals.propagation += propagation.iterations;
    }
    // Sums are compared, not single puzzles, so logic may take more iterations on one puzzle if it
    // makes up for them on others. Equality has to be allowed: three puzzles of level 1 cost both
    // strategies 3 iterations.
    EXPECT_LE(totals.logic, totals.propagation) << where;
    if (totals.search) {
        EXPECT_LT(totals.logic, totals.propagation) << where;
    }
    return totals;
}

TEST(LogicStrategy, ConsistentWithTheGraderOnTheTechniqueTable) {
    std::vector<std::unique_ptr<Sudoku>> puzzles;
    for (const TechniqueRow& row : kTechniqueRows) {
        puzzles.push_back(readOne(row.puzzle));
    }
    const Totals totals = checkConsistency(puzzles, "technique table");
    EXPECT_TRUE(totals.search); // the table holds puzzles that need search
}

TEST(LogicStrategy, ConsistentWithTheGraderOnEveryDataFile) {
    const std::vector<std::string> files = support::puzzleFileNames(QUADREL_DATA_DIR);
    // Guards against a wrong directory or missing samples, with which the loop would pass after
    // checking little or nothing.
    ASSERT_GE(files.size(), 13u);
    for (const std::string& file : files) {
        std::vector<std::string> faults;
        const std::vector<std::unique_ptr<Sudoku>> puzzles =
            support::readPuzzleFile(std::string(QUADREL_DATA_DIR) + "/" + file, &faults);
        // faults.front() is evaluated only when the expectation fails, and then the list has at
        // least one entry.
        EXPECT_TRUE(faults.empty()) << faults.front();
        ASSERT_FALSE(puzzles.empty()) << file;
        checkConsistency(puzzles, file);
        // A rated sample holds exactly its rating.
        for (unsigned int level = 1; level <= kLevelSearch; ++level) {
            // Picks names that begin with "rated-" and end in the level's English name, such as
            // rated-x-hard.txt for level 3. rfind with position 0 can match only at the start, so
            // it serves as a prefix test. Other files skip this part but have already been through
            // checkConsistency.
            if (file.find(std::string("-") + levelName(level) + ".txt") == std::string::npos ||
                file.rfind("rated-", 0) != 0) {
                continue;
            }
            for (const auto& puzzle : puzzles) {
                EXPECT_EQ(ratePuzzle(*puzzle).level, level) << file;
            }
        }
    }
}

TEST(LogicStrategy, RegisteredWithItsLabelAndLimit) {
    const StrategyInfo* info = findStrategy("logic");
    ASSERT_NE(info, nullptr);
    // The pointers are compared, so the Portuguese key and the capitalised one must lead to the
    // same registry entry, not to an equal copy.
    EXPECT_EQ(findStrategy("logica"), info);
    EXPECT_EQ(findStrategy("Logic"), info);
    EXPECT_EQ(info->label, "Lógica");
    EXPECT_EQ(info->defaultLimit, 100000u);
    // The strategy's place in the registry is fixed as well: registering another one after it
    // fails here.
    EXPECT_EQ(&strategyRegistry().back(), info);
}

TEST(LogicStrategy, MemoryCountsItsCandidateData) {
    // Sides 4 and 9: 16 bytes a board of the peak, and the candidates of
    // every open board and of the two work boards, n^2 x 12 bytes each.
    for (unsigned int side : {4u, 9u}) {
        // An empty board gives the techniques nothing to start from, so the search has to branch
        // and the peak rises above one board.
        Sudoku board(side);
        LogicSolver solver;
        solver.setEcho(nullptr);
        solver.solve(board);
        ASSERT_EQ(solver.getStatus(), kStatusSolved);
        const unsigned int peak = solver.numberOfNodesOfSolutionTree();
        EXPECT_GT(peak, 1u);
        // A peak of 10 on side 4 would give 160 + 12 * 16 * 12 = 2464 bytes. The 2.0 makes the
        // product a double, and whole numbers of this size are exact in a double, so EXPECT_EQ is
        // enough.
        EXPECT_EQ(solver.usedMemoryToFindSolution(), 16.0 * peak + (peak + 2.0) * side * side * 12)
            << side;
    }
}

TEST(LogicStrategy, BoardsTheTechniquesDoNotCoverAreSearchedBySingles) {
    // Side 8 (clipped blocks), values above the side on sides 9 and 16
    // (one of them where a number would go), and side 81.
    std::vector<Grid> boards = {support::emptyGrid(8), support::withCell(cutOut(9, 10), 0, 0, 12),
                                support::withCell(cutOut(9, 30), 4, 4, 10),
                                support::withCell(cutOut(16, 40), 15, 15, 17), support::wide81()};
    // Sides 9 and 16 are supported in themselves; there it is the value above the side that
    // LogicBoard refuses to load. No particular status is required, only that logic matches
    // propagation in status, iterations, peak and every cell.
    for (const Grid& g : boards) {
        const Solved logic = solveWith("logic", support::toSudoku(g));
        const Solved propagation = solveWith("propagation", support::toSudoku(g));
        EXPECT_EQ(logic.status, propagation.status) << g.side;
        EXPECT_EQ(logic.iterations, propagation.iterations) << g.side;
        EXPECT_EQ(logic.peakNodes, propagation.peakNodes) << g.side;
        EXPECT_EQ(logic.finalBoard, propagation.finalBoard) << g.side;
    }
}

TEST(LogicStrategy, ARepeatOrAContradictionIsADeadEnd) {
    Sudoku repeat(9);
    repeat.generateGame();
    repeat(0, 0) = 9;
    // The same two boards that the grader calls NoSolution: one with a visible repeat, one whose
    // contradiction has to be deduced. Both must end with no board left to try, not with a solved
    // status.
    EXPECT_EQ(solveWith("logic", repeat).status, kStatusEmptyStack);
    EXPECT_EQ(solveWith("logic", support::toSudoku(stuckGrid())).status, kStatusEmptyStack);
}

} // namespace
