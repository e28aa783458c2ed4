// End-to-end runs of the built quadrel-compare on small files made here.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "comparison.h"
#include "sample_boards.h"
#include "strategyregistry.h"
#include "subprocess.h"
#include "text.h"

namespace {

using nlohmann::json;
using support::splitLines;
namespace fs = std::filesystem;

// A full valid grid of side box * box: the usual shifted pattern.
std::vector<unsigned int> patternGrid(unsigned int box) {
    const unsigned int side = box * box;
    std::vector<unsigned int> cells;
    for (unsigned int i = 0; i < side; ++i) {
        for (unsigned int j = 0; j < side; ++j) {
            // Within a band of box rows the start moves on by box, and from band to band by one,
            // so no row, column or box repeats a value. For box 4, rows 0 to 3 start at 1, 5, 9
            // and 13, and row 4 starts at 2. The modulo runs on values from 0, and the final + 1
            // brings them to 1..side.
            cells.push_back(((i % box) * box + i / box + j) % side + 1);
        }
    }
    return cells;
}

// The one-line form: '.' empty, 1-9, then A-G for 10-16.
std::string lineOf(const std::vector<unsigned int>& cells) {
    std::string text;
    for (unsigned int v : cells) {
        // One character per cell, so the result has as many characters as the grid has cells: 9
        // gives '9', 10 gives 'A' and 16 gives 'G'. The tests pass 16 x 16 grids here and write
        // the 25 x 25 one as numbers instead.
        text += v == 0   ? '.'
                : v <= 9 ? static_cast<char>('0' + v)
                         : static_cast<char>('A' + v - 10);
    }
    return text;
}

std::string numbersOf(const std::vector<unsigned int>& cells, const char* separator) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The separator goes before each number but the first, so there is none at the end: {0, 2,
        // 4} with "," gives "0,2,4". An empty vector gives an empty string.
        text += (i > 0 ? separator : "") + std::to_string(cells[i]);
    }
    return text;
}

std::vector<unsigned int> withHoles(std::vector<unsigned int> cells, unsigned int every) {
    // Clears cells 0, every, 2 * every and so on in the caller's copy, leaving the original grid
    // whole. The step must not be 0, or the loop would never advance. The number of holes is the
    // cell count divided by the step, rounded up, which is where the givens expected by the tests
    // come from.
    for (std::size_t i = 0; i < cells.size(); i += every) {
        cells[i] = 0;
    }
    return cells;
}

std::string withoutBlanks(std::string text) {
    // What goes is the '/' between the rows of the sample boards; spaces and other characters
    // stay. The result is the one-line form that the program reads and that it writes for
    // solutions. remove() only shifts the kept characters forward, so erase() has to cut the tail.
    text.erase(std::remove(text.begin(), text.end(), '/'), text.end());
    return text;
}

// The JSON report without its times, which differ from run to run, and
// without the memory limit, which depends on the number of jobs.
json withoutTimes(json doc) {
    // The default memory limit is split over the jobs.
    doc.at("limits").erase("memory_limit_bytes");
    // The parameter is a copy, so the caller's document keeps its times. The at() calls throw when
    // a section is absent, which makes a report without rows or summary fail the test instead of
    // comparing equal by accident.
    for (json& row : doc.at("rows")) {
        row.erase("seconds");
    }
    for (json& summary : doc.at("summary")) {
        // Every summary figure derived from run times has to be listed here. A time left in would
        // make two otherwise equal reports differ; a key that is absent is passed over by erase().
        for (const char* key : {"seconds_median", "seconds_p90", "seconds_max", "seconds_total"}) {
            summary.erase(key);
        }
    }
    return doc;
}

// Gives each test a directory of its own and the means to fill it and start the program. A test
// writes its inputs with file(), passes the returned paths to run() or runJson(), and checks exit
// status, output and messages. The directory goes away with the fixture, so nothing carries over
// from one test to the next.
class CompareProgram : public ::testing::Test {
protected:
    CompareProgram() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test programs running at the same time apart, and the test name
        // keeps the tests of one process apart.
        dir = fs::temp_directory_path() /
              ("quadrel-compare-test-" + std::to_string(getpid()) + "-" + test->name());
        // A run that was killed may have left a directory under the same name, since process ids
        // are reused. Clearing it first keeps old inputs out of this test; a path that does not
        // exist is no error.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~CompareProgram() override { fs::remove_all(dir); }

    std::string file(const std::string& name, const std::string& content) {
        const fs::path path = dir / name;
        // Binary mode keeps the bytes as given, which the CRLF and NUL inputs rely on. The stream
        // is a temporary, so it is flushed and closed at the end of this statement, before the
        // path reaches the program. Using a name again replaces the earlier content.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // Returns the result whatever the exit status, so tests of failing runs use this one. The
    // input is for standard input, and watch lets a test act on the process by its pid while it
    // still runs, which the signal tests need.
    ProcessResult run(const std::vector<std::string>& args, const std::string& input = "",
                      const std::function<void(pid_t, const std::string&)>& watch = nullptr) {
        return runProcess(QUADREL_COMPARE_PATH, args, input, watch);
    }

    // For runs that must succeed. The options go in front of the caller's arguments, and a status
    // other than 0 is recorded with standard error as the explanation. That check does not stop
    // the function: parsing goes on and throws if the output is no JSON, which also fails the
    // test.
    json runJson(std::vector<std::string> args) {
        args.insert(args.begin(), {"--format", "json", "-q"});
        const ProcessResult result = run(args);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        return json::parse(result.out);
    }

    fs::path dir;
};

// One input text with what the report must say about it. The name serves both as the trace label
// and as the file name, and givens counts the cells that are not empty.
struct FormatCase {
    const char* name;
    std::string text;
    unsigned int side;
    unsigned int givens;
    std::string solution; // empty: the puzzle has several, any valid one will do
};

} // namespace

// The same few puzzles are written in each accepted notation, so a reader that misplaces one cell
// shows up as a wrong count of givens or a wrong solution. The larger boards are made from a full
// grid by punching holes, which guarantees that at least one solution exists.
TEST_F(CompareProgram, ReadsEveryInputFormat) {
    const std::vector<unsigned int> full16 = patternGrid(4);
    const std::vector<unsigned int> full25 = patternGrid(5);
    // 256 cells with every eighth one cleared lose 32, which leaves the 224 givens expected below.
    // The 25 x 25 grid loses cells 0, 40, ..., 600, that is 16 of 625, which leaves 609.
    const std::vector<unsigned int> puzzle16 = withHoles(full16, 8);
    const std::vector<unsigned int> puzzle25 = withHoles(full25, 40);
    const std::string solution4 = withoutBlanks(kSolution4);
    const std::string solution9 = "596817243813425796724396185182743659945168327367952814"
                                  "679581432258634971431279568";
    const std::string grid9 = ". 9 . | 8 1 . | . 4 .\n"
                              "8 . . | 4 . 5 | . . 6\n"
                              ". 2 . | . . . | 1 8 .\n"
                              "------+-------+------\n"
                              ". 8 . | . . 3 | . . 9\n"
                              ". . . | . 6 . | . 2 .\n"
                              "3 . 7 | . 5 2 | . 1 .\n"
                              "------+-------+------\n"
                              ". . 9 | . . . | 4 3 .\n"
                              ". . . | . 3 . | . 7 1\n"
                              "4 . 1 | . . . | 5 . .\n";
    // The 4 x 4 cases all spell .2.4 / 3.1. / .321 / .1.. and so share one solution. In the last
    // notation a letter skips cells, a for one and b for two, and '_' parts neighbouring numbers:
    // a2a4 is the first row, and the b after 3a1 runs over the end of the second row into the
    // third.
    const std::vector<FormatCase> cases = {
        {"line4", withoutBlanks(kPuzzle4) + "\n", 4, 8, solution4},
        {"line4zeros", "0204 3010 0321 0100\n", 4, 8, solution4},
        {"line9", withoutBlanks(kPuzzle9) + "\n", 9, 30, solution9},
        {"line16", lineOf(puzzle16) + "\n", 16, 224, ""},
        {"grid4", ".2.4\n3.1.\n.321\n.1..\n", 4, 8, solution4},
        {"grid9", grid9, 9, 30, solution9},
        {"commas4", "0,2,0,4,3,0,1,0,0,3,2,1,0,1,0,0\n", 4, 8, solution4},
        {"blanks9",
         numbersOf({0, 9, 0, 8, 1, 0, 0, 4, 0, 8, 0, 0, 4, 0, 5, 0, 0, 6, 0, 2, 0,
                    0, 0, 0, 1, 8, 0, 0, 8, 0, 0, 0, 3, 0, 0, 9, 0, 0, 0, 0, 6, 0,
                    0, 2, 0, 3, 0, 7, 0, 5, 2, 0, 1, 0, 0, 0, 9, 0, 0, 0, 4, 3, 0,
                    0, 0, 0, 0, 3, 0, 0, 7, 1, 4, 0, 1, 0, 0, 0, 5, 0, 0},
                   " ") +
             "\n",
         9, 30, solution9},
        {"commas16", numbersOf(puzzle16, ",") + "\n", 16, 224, ""},
        {"commas25", numbersOf(puzzle25, ", ") + "\n", 25, 609, ""},
        {"solo2x2", "2x2:a2a4_3a1b3_2_1a1b\n", 4, 8, solution4},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file(std::string(c.name) + ".txt", c.text);
        // A single strategy gives a single row for the puzzle, which the size check then confirms
        // before rows[0] is used.
        const json doc = runJson({"-s", "most-restricted", "--solutions", path});
        ASSERT_EQ(doc.at("rows").size(), 1u);
        const json& row = doc["rows"][0];
        // The origin is the line on which the puzzle starts, so it is 1 for the grids over several
        // lines as well.
        EXPECT_EQ(row.at("origin"), path + ":1");
        EXPECT_EQ(row.at("side"), c.side);
        EXPECT_EQ(row.at("givens"), c.givens);
        EXPECT_EQ(row.at("status"), kStatusSolved);
        EXPECT_EQ(row.at("valid"), true);
        if (!c.solution.empty()) {
            EXPECT_EQ(row.at("solution"), c.solution);
        } else if (c.side <= 16) {
            // Where several solutions are possible the content cannot be compared, so the valid
            // flag carries the proof and only the length is checked: 256 characters for 16 x 16.
            // Sides above 16 are left out because their numbers go past G, the last character of
            // the one-line form.
            EXPECT_EQ(row.at("solution").get<std::string>().size(), c.side * c.side);
        }
    }
}

TEST_F(CompareProgram, ReadsMixedFilesWithCommentsAndCrlfInOrder) {
    const std::string mixed =
        file("mixed.sdk", "# a comment line\r\n" + withoutBlanks(kPuzzle4) + "\r\n\r\n" +
                              ".2.4\r\n3.1.\r\n.321\r\n.1..\r\n\r\n" + "2x2:a2a4_3a1b3_2_1a1b");
    const std::string second = file("second.txt", withoutBlanks(kPuzzle9));
    // The second file is named twice around the mixed one. It has to be read twice, and the rows
    // have to follow the order of the command line.
    const json doc = runJson({"-s", "constraint", second, mixed, second});
    std::vector<std::string> origins;
    for (const json& row : doc.at("rows")) {
        origins.push_back(row.at("origin"));
        EXPECT_EQ(row.at("valid"), row.at("status") == kStatusSolved);
    }
    EXPECT_EQ(origins, (std::vector<std::string>{second + ":1", mixed + ":2", mixed + ":4",
                                                 mixed + ":9", second + ":1"}));
}

// Runs the program once, then repeats each search in this process through the registry and
// compares the two field by field. The expected numbers are computed, not written down, so a
// change in a strategy moves both sides together, while a mistake in how the program sets limits
// or reports figures does not.
TEST_F(CompareProgram, JsonMatchesTheEngineFieldByField) {
    const std::string path =
        file("two.txt", withoutBlanks(kPuzzle4) + "\n" + withoutBlanks(kPuzzle9) + "\n");
    // Each strategy at its constructor's limit, as the program ran before
    // it had one limit for all: the same rows, and blind at 5000.
    const auto started = std::chrono::steady_clock::now();
    // The later --limit changes blind alone and leaves the other strategies at their defaults. The
    // limit worked out in the loop below mirrors this pair of options, so the two have to change
    // together.
    const json doc = runJson({"--limit", "defaults", "--limit", "blind=5000", path});
    // Measured after the process has ended, so it is an upper bound for the time of any single
    // search. It is no bound for their sum, since searches may run side by side.
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::vector<StrategyInfo>& registry = strategyRegistry();
    // Must hold before the loops, which compute row indexes from the registry size and would
    // otherwise read past the end.
    ASSERT_EQ(doc.at("rows").size(), 2 * registry.size());
    EXPECT_EQ(doc.at("interrupted"), false);

    const char* puzzles[] = {kPuzzle4, kPuzzle9};
    for (std::size_t p = 0; p < 2; ++p) {
        const Sudoku board = boardFromText(puzzles[p]);
        for (std::size_t s = 0; s < registry.size(); ++s) {
            const StrategyInfo& info = registry[s];
            SCOPED_TRACE(info.name + " on puzzle " + std::to_string(p + 1));
            const unsigned int limit = info.name == "blind" ? 5000 : info.defaultLimit;
            std::unique_ptr<Solver> solver = info.create();
            solver->setEcho(nullptr);
            solver->setMaxIterations(limit);
            solver->solve(board);

            // Rows go puzzle by puzzle and, within a puzzle, in registry order. With n strategies
            // the second puzzle therefore starts at row n.
            const json& row = doc["rows"][p * registry.size() + s];
            EXPECT_EQ(row.at("origin"), path + ":" + std::to_string(p + 1));
            EXPECT_EQ(row.at("side"), board.getDimension());
            EXPECT_EQ(row.at("givens"), p == 0 ? 8 : 30);
            EXPECT_EQ(row.at("strategy"), info.name);
            EXPECT_EQ(row.at("limit"), limit);
            EXPECT_EQ(row.at("status"), solver->getStatus());
            EXPECT_EQ(row.at("iterations"), solver->numberOfIterations());
            EXPECT_EQ(row.at("peak_nodes"), solver->numberOfNodesOfSolutionTree());
            EXPECT_DOUBLE_EQ(row.at("memory_bytes").get<double>(),
                             solver->usedMemoryToFindSolution());
            // Two different memory figures are reported: memory_bytes above is the solver's own
            // estimate, while this one multiplies the peak number of nodes by the size of an open
            // board of this side.
            EXPECT_EQ(row.at("board_bytes"),
                      solver->numberOfNodesOfSolutionTree() * openBoardBytes(board.getDimension()));
            const std::string status = solver->getStatus();
            // Neither a time limit nor a signal is in play here, so a status that is neither
            // solved nor an empty stack is expected to mean the iteration limit.
            EXPECT_EQ(row.at("outcome"), status == kStatusSolved       ? "solved"
                                         : status == kStatusEmptyStack ? "exhausted"
                                                                       : "limit");
            // Within the wall clock around the whole run.
            EXPECT_GE(row.at("seconds").get<double>(), 0.0);
            EXPECT_LE(row.at("seconds").get<double>(), wall);
            EXPECT_EQ(row.at("valid"), solver->getStatus() == kStatusSolved);
            // Without --solutions the key has to be absent, not null; null is what a failed search
            // gives when solutions were asked for.
            EXPECT_FALSE(row.contains("solution"));
        }
    }

    ASSERT_EQ(doc.at("summary").size(), registry.size());
    for (std::size_t s = 0; s < registry.size(); ++s) {
        const json& summary = doc["summary"][s];
        EXPECT_EQ(summary.at("strategy"), registry[s].name);
        EXPECT_EQ(summary.at("runs"), 2);
        // The totals are counted again from the rows, so this checks that summary and rows agree
        // with each other. The rows themselves were compared with the solvers above.
        unsigned int solved = 0;
        unsigned int maxIterations = 0;
        for (std::size_t p = 0; p < 2; ++p) {
            const json& row = doc["rows"][p * registry.size() + s];
            solved += row.at("status") == kStatusSolved ? 1 : 0;
            maxIterations = std::max(maxIterations, row.at("iterations").get<unsigned int>());
        }
        EXPECT_EQ(summary.at("solved"), solved);
        // The three endings must add up to the two runs: a run counted twice, or under none of
        // them, breaks the sum.
        EXPECT_EQ(summary.at("solved").get<unsigned int>() +
                      summary.at("limit_reached").get<unsigned int>() +
                      summary.at("stack_exhausted").get<unsigned int>(),
                  2u);
        EXPECT_DOUBLE_EQ(summary.at("iterations_max").get<double>(), maxIterations);
    }
}

// Two puzzles times two strategies plus the header make the five lines. The '\r' still seen at the
// end of a line is the first half of the CRLF, because the split is at '\n'.
TEST_F(CompareProgram, CsvHasItsHeaderAndOneRecordPerRun) {
    const std::string path =
        file("two.txt", withoutBlanks(kPuzzle4) + "\n" + withoutBlanks(kPuzzle9) + "\n");
    const ProcessResult result =
        run({"--format", "csv", "-s", "constraint,most-restricted", "--solutions", path});
    // One limit for all by default.
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    const std::vector<std::string> lines = splitLines(result.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "origin,side,givens,strategy,limit,status,outcome,message,iterations,"
                        "peak_nodes,memory_bytes,board_bytes,seconds,valid,solution\r");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].back(), '\r') << "CRLF line ends";
        // Searching backwards from position 0 can match only there, so this is a prefix test.
        // Records 1 and 2 belong to puzzle 1, 3 and 4 to puzzle 2: (i + 1) / 2 gives 1, 1, 2, 2.
        EXPECT_EQ(lines[i].rfind(path + ":" + std::to_string((i + 1) / 2) + ",", 0), 0u)
            << lines[i];
        // Fifteen columns need 14 commas. The plain count works as long as no field holds a comma
        // of its own, and that includes the path of the temporary directory.
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 14) << lines[i];
    }
    // The second strategy on the first puzzle. 1000000 is the limit that applies when the command
    // line names none.
    EXPECT_NE(lines[2].find(",most-restricted,1000000," + std::string(kStatusSolved) + ",solved,"),
              std::string::npos)
        << lines[2];
    EXPECT_NE(lines[2].find(",true,1234341243212143\r"), std::string::npos) << lines[2];
}

// Status 0 means every puzzle was read, 1 that some input was rejected, and 2 that the run could
// not be done as asked. With 1, the puzzles that are good still give rows; with 2, as these cases
// show, a good file on the same command line gives none.
TEST_F(CompareProgram, ExitStatusesAndMessages) {
    const std::string good = file("good.txt", withoutBlanks(kPuzzle4) + "\n");
    // 80 is not a square number, so the second line fits no board and has to be rejected under its
    // own line number.
    const std::string bad =
        file("bad.txt", withoutBlanks(kPuzzle4) + "\n" + std::string(80, '.') + "\n");
    // The explicit length 10 is needed because a string built from the literal alone would end at
    // its first NUL. That NUL is the seventh byte, hence the 1:7 in the expected message. The
    // literal is split after \x7f because the E that follows is a hex digit and would be taken
    // into the escape.
    const std::string junk = file("junk.bin", std::string("\x7f"
                                                          "ELF\x02\x01\x00\x00\xff\xfe",
                                                          10) +
                                                  std::string(5000, '\x01'));
    const std::string overlong =
        file("long.txt", std::string(70000, '1') + "\n" + withoutBlanks(kPuzzle4) + "\n");
    fs::create_directories(dir / "folder");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err; // a part of standard error; empty: standard error is empty
        bool report;     // rows on standard output
    };
    // The missing file comes after a good one on purpose: no row may appear, so an unreadable name
    // has to be found before the first search is reported.
    const std::vector<Case> cases = {
        {{"-s", "constraint", good}, 0, "", true},
        {{"-s", "constraint", bad}, 1, bad + ":2: ", true},
        {{"-s", "constraint", junk}, 1, junk + ":1:7: not text: NUL byte", false},
        // The puzzle after the overlong line still runs.
        {{"-s", "constraint", overlong}, 1, overlong + ":1: ", true},
        {{"-s", "constraint", good, (dir / "missing.txt").string()},
         2,
         "quadrel-compare: cannot read '" + (dir / "missing.txt").string() +
             "': No such file or directory\n",
         false},
        {{"-s", "constraint", (dir / "folder").string()}, 2, "Is a directory", false},
        {{"-s", "nothing", good}, 2, "unknown strategy 'nothing'", false},
        {{"--format", "yaml", good}, 2, "yaml", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const ProcessResult result = run(c.args);
        EXPECT_EQ(result.exitStatus, c.status) << result.err;
        if (c.err.empty()) {
            EXPECT_EQ(result.err, "");
        } else {
            EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
        }
        // Each row starts from an origin such as good.txt:1, so ".txt:" on standard output shows
        // that rows were written. Inputs that should give rows therefore need names ending in
        // .txt.
        EXPECT_EQ(result.out.find(".txt:") != std::string::npos, c.report) << result.out;
    }
    // A rejected puzzle is told once, on one line, and the others still run.
    const ProcessResult partial = run({"-s", "constraint", "--format", "jsonl", bad});
    // Counting line ends catches both a message told twice and one broken over two lines, which
    // the search for a part of the text above would let pass.
    EXPECT_EQ(std::count(partial.err.begin(), partial.err.end(), '\n'), 1) << partial.err;
    EXPECT_EQ(splitLines(partial.out).size(), 1u);
}

// A read that fails after the file was opened: standard input that is a
// directory, or (Linux) a process's own memory at offset 0, which gives EIO.
// The run ends with the file named and why, exit 2, and the rows of the
// puzzles read before it are written whole.
TEST_F(CompareProgram, AReadErrorIsToldWithExit2AndTheRowsBeforeItKept) {
    const std::string good = file("good.txt", withoutBlanks(kPuzzle4) + "\n");
    fs::create_directories(dir / "folder");
    struct Case {
        std::string command;
        std::string err;
    };
    // The shell is needed for the redirection of standard input. Paths are put in single quotes,
    // so spaces in them do no harm, but a quote inside a path would end the argument early. The
    // good file comes first, so its row exists by the time the read fails.
    const std::string program = std::string("'") + QUADREL_COMPARE_PATH +
                                "' -q -s constraint --format jsonl '" + good + "' ";
    std::vector<Case> cases = {
        {program + "- < '" + (dir / "folder").string() + "'",
         "quadrel-compare: cannot read '<stdin>': Is a directory\n"},
    };
    // The second case depends on the platform and is added only where the file can be opened;
    // elsewhere the directory case stands alone.
    if (access("/proc/self/mem", R_OK) == 0) {
        cases.push_back({program + "/proc/self/mem",
                         "quadrel-compare: cannot read '/proc/self/mem': Input/output error\n"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const ProcessResult result = runProcess("/bin/sh", {"-c", c.command});
        EXPECT_EQ(result.exitStatus, 2) << result.err;
        // Compared whole, not searched: the read error has to be the only thing on standard error.
        EXPECT_EQ(result.err, c.err);
        const std::vector<std::string> rows = splitLines(result.out);
        ASSERT_EQ(rows.size(), 1u) << result.out;
        EXPECT_EQ(json::parse(rows[0]).at("origin"), good + ":1");
    }
}

TEST_F(CompareProgram, StandardInputWithoutAFileOrAsDash) {
    const std::string puzzle = withoutBlanks(kPuzzle4) + "\n";
    const std::string path = file("one.txt", puzzle);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--format", "jsonl", "-s", "blind"},
          std::vector<std::string>{"--format", "jsonl", "-s", "blind", path, "-"}}) {
        // Both argument lists get the same two puzzles on standard input. The first names no file
        // and gives two rows; the second adds a file before the dash and gives three. The last two
        // rows come from <stdin> either way, with line numbers that start again at 1.
        const ProcessResult result = run(args, puzzle + puzzle);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        const std::vector<std::string> lines = splitLines(result.out);
        ASSERT_EQ(lines.size(), args.size() == 4 ? 2u : 3u);
        EXPECT_EQ(json::parse(lines[lines.size() - 2]).at("origin"), "<stdin>:1");
        EXPECT_EQ(json::parse(lines.back()).at("origin"), "<stdin>:2");
    }
}

TEST_F(CompareProgram, OneJobOrEightGiveTheSameReportApartFromTime) {
    std::string puzzles;
    // Each round adds a 9 x 9, a 4 x 4 and a 4 x 4 without a solution, because its first row holds
    // two 1s. Six rounds make the 18 puzzles below. Mixing quick and slow searches lets later ones
    // finish first when eight run at once, which the report must not show.
    for (int i = 0; i < 6; ++i) {
        puzzles += withoutBlanks(kPuzzle9) + "\n" + withoutBlanks(kPuzzle4) + "\n" + "11.." +
                   std::string(12, '.') + "\n";
    }
    const std::string path = file("many.txt", puzzles);
    const json one = runJson({"--jobs", "1", "--solutions", "--count-solutions", path});
    const json eight = runJson({"--jobs", "8", "--solutions", "--count-solutions", path});
    ASSERT_EQ(one.at("rows").size(), 18 * strategyRegistry().size());
    // The comparison covers the order of the rows as well as their fields, so rows written in the
    // order of completion would fail it.
    EXPECT_EQ(withoutTimes(one), withoutTimes(eight));
}

TEST_F(CompareProgram, CountsTheSolutionsOfEachPuzzle) {
    // One solution, several (an empty board), none (two 1s in line 1), and a
    // 9 x 9 with one.
    const std::string path =
        file("counts.txt", withoutBlanks(kPuzzle4) + "\n" + std::string(16, '.') + "\n" + "11.." +
                               std::string(12, '.') + "\n" + withoutBlanks(kPuzzle9) + "\n");
    const json doc = runJson({"-s", "constraint,mrv", "--count-solutions", path});
    // The 2 stands for two or more: counting does not go on past the second solution. With two
    // strategies per puzzle, rows 2 and 3 both belong to the empty board, which is why the loop
    // divides the index by 2.
    const std::vector<unsigned int> expected = {1, 2, 0, 1};
    ASSERT_EQ(doc.at("rows").size(), 2 * expected.size());
    for (std::size_t i = 0; i < doc["rows"].size(); ++i) {
        EXPECT_EQ(doc["rows"][i].at("solutions"), expected[i / 2]) << i;
    }

    const ProcessResult csv = run({"--format", "csv", "-s", "mrv", "--count-solutions", path});
    const std::vector<std::string> lines = splitLines(csv.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].substr(lines[0].rfind(',')), ",solutions\r");
    EXPECT_EQ(lines[2].substr(lines[2].rfind(',')), ",2\r");

    const ProcessResult table = run({"-s", "mrv", "--count-solutions", path});
    const std::vector<std::string> rows = splitLines(table.out);
    // The header and the line under it take rows 0 and 1, so the four puzzles are rows 2 to 5. Row
    // 3 is then the empty board and row 4 the one with two 1s.
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows[0].substr(rows[0].size() - 9), "solutions");
    EXPECT_EQ(rows[3].substr(rows[3].size() - 2), "2+") << "two or more";
    EXPECT_EQ(rows[4].back(), '0');
}

TEST_F(CompareProgram, TableAndStrategyList) {
    const std::string path = file("one.txt", withoutBlanks(kPuzzle4) + "\n");
    // A strategy can be asked for by another name, yet the row has to show the name the registry
    // uses.
    const ProcessResult table = run({"-s", "restringida", "--solutions", "-q", path});
    EXPECT_EQ(table.exitStatus, 0) << table.err;
    const std::vector<std::string> lines = splitLines(table.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("origin", 0), 0u);
    EXPECT_NE(lines[2].find("most-restricted"), std::string::npos);
    EXPECT_NE(lines[2].find("1234341243212143"), std::string::npos);
    EXPECT_NE(table.out.find("1 of 1"), std::string::npos) << table.out;

    const ProcessResult list = run({"--list-strategies"});
    EXPECT_EQ(list.exitStatus, 0);
    const std::vector<std::string> names = splitLines(list.out);
    ASSERT_EQ(names.size(), strategyRegistry().size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The added space makes the whole name match, so a strategy whose name merely begins with
        // another's does not pass for it. The order has to be the registry's too.
        EXPECT_EQ(names[i].rfind(strategyRegistry()[i].name + " ", 0), 0u) << names[i];
    }
}

// A long blind search stopped with SIGINT once its first row is out: the
// report holds what ran, the search under way ends as interrupted, exit 130.
TEST_F(CompareProgram, InterruptedStreamEndsTheSearchUnderWay) {
    // Blind search solves the 4 x 4 at once and then stays busy with the first 9 x 9 under the
    // huge limit. The third puzzle is there to show that no new search is started after the
    // signal.
    const std::string path =
        file("slow.txt", withoutBlanks(kPuzzle4) + "\n" + withoutBlanks(kPuzzle9) + "\n" +
                             withoutBlanks(kPuzzle9) + "\n");
    bool sent = false;
    auto sentAt = std::chrono::steady_clock::now();
    const ProcessResult result =
        run({"-s", "blind", "--limit", "4294967293", "--jobs", "1", "--format", "jsonl", path}, "",
            [&](pid_t pid, const std::string& out) {
                // The callback is called again and again, so sent makes sure the signal goes out
                // once. Waiting for a line end means the first row is complete, and with one job
                // the search then under way is that of puzzle 2.
                if (!sent && out.find('\n') != std::string::npos) {
                    kill(pid, SIGINT);
                    sent = true;
                    sentAt = std::chrono::steady_clock::now();
                } else if (sent &&
                           std::chrono::steady_clock::now() - sentAt > std::chrono::minutes(2)) {
                    ADD_FAILURE() << "still running two minutes after SIGINT";
                    kill(pid, SIGKILL);
                }
            });
    ASSERT_TRUE(sent);
    // 130 is 128 plus 2, the number of SIGINT, as a shell would report a process ended by it.
    EXPECT_EQ(result.exitStatus, 130) << result.err;
    EXPECT_NE(result.err.find("interrupted"), std::string::npos) << result.err;
    const std::vector<std::string> lines = splitLines(result.out);
    // One finished row and one interrupted row. The third puzzle gets none, since its search had
    // not begun.
    ASSERT_EQ(lines.size(), 2u) << result.out;
    EXPECT_EQ(json::parse(lines[0]).at("status"), kStatusSolved);
    const json stopped = json::parse(lines[1]);
    EXPECT_EQ(stopped.at("origin"), path + ":2");
    EXPECT_EQ(stopped.at("status"), kStatusInterrupted);
    EXPECT_EQ(stopped.at("valid"), false);
    EXPECT_GT(stopped.at("iterations").get<unsigned int>(), 0u);
}

// The JSON document is written as one piece, so there is no first row to wait for as in the test
// before. The report has to parse after the signal, be marked as interrupted, and have a summary
// that agrees with its rows.
TEST_F(CompareProgram, InterruptedDocumentIsMarkedAsSuch) {
    const std::string path =
        file("slow.txt", withoutBlanks(kPuzzle9) + "\n" + withoutBlanks(kPuzzle9) + "\n" +
                             withoutBlanks(kPuzzle4) + "\n");
    bool sent = false;
    const ProcessResult result =
        run({"-s", "blind", "--limit", "4294967293", "--jobs", "4", "--format", "json", path}, "",
            [&](pid_t pid, const std::string&) {
                // Once the handler is in place the searches are starting.
                if (!sent && catchesSignal(pid, SIGINT)) {
                    kill(pid, SIGINT);
                    sent = true;
                }
            });
    ASSERT_TRUE(sent);
    EXPECT_EQ(result.exitStatus, 130) << result.err;
    const json doc = json::parse(result.out);
    EXPECT_EQ(doc.at("interrupted"), true);
    for (const json& row : doc.at("rows")) {
        // How far the searches got is a matter of timing. The 4 x 4 may have been solved before
        // the signal, so its status is left open, while the 9 x 9 searches cannot have finished.
        // There may also be no rows at all, and the checks hold for that as well.
        if (row.at("origin") != path + ":3") {
            EXPECT_EQ(row.at("status"), kStatusInterrupted);
        }
    }
    if (!doc.at("summary").empty()) {
        EXPECT_EQ(doc["summary"][0].at("solved").get<unsigned int>() +
                      doc["summary"][0].at("interrupted").get<unsigned int>(),
                  doc.at("rows").size());
    }
}

TEST_F(CompareProgram, RunningOutOfMemoryEndsWithAMessage) {
    // A blind search of an empty 64 x 64 board keeps 63 new boards of 16 KiB
    // per expansion; with the address space capped it runs out of memory,
    // which must end the program with a message, not an abort.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers need the address space the cap takes away";
#else
    // prlimit sets the cap for the program it starts, so the test process itself keeps its full
    // address space. Where it is not installed the test is skipped, not failed.
    if (access("/usr/bin/prlimit", X_OK) != 0) {
        GTEST_SKIP() << "prlimit is not installed";
    }
    std::string numbers;
    for (int k = 0; k < 64 * 64; ++k) {
        numbers += k == 0 ? "0" : ",0";
    }
    const std::string big = file("big.txt", numbers + "\n");
    // 63 boards of 16 KiB are just under 1 MiB per expansion, so 600000000 bytes are gone in fewer
    // than 600 expansions. The limit of 100000 iterations is therefore far out of reach, and
    // memory is what ends the search.
    const ProcessResult result =
        runProcess("/usr/bin/prlimit", {"--as=600000000", QUADREL_COMPARE_PATH, "-s", "blind",
                                        "--limit", "100000", "-q", big});
    // A signal of 0 means the process ended by itself; an abort would show up here.
    EXPECT_EQ(result.signal, 0) << result.err;
    EXPECT_EQ(result.exitStatus, 2) << result.err;
    EXPECT_NE(result.err.find("quadrel-compare: out of memory"), std::string::npos) << result.err;

    // Row by row, the search that ran out is a failed row with its message.
    const ProcessResult rows = runProcess(
        "/usr/bin/prlimit", {"--as=600000000", QUADREL_COMPARE_PATH, "-s", "blind", "--limit",
                             "100000", "--memory-limit", "none", "-q", "--format", "jsonl", big});
    // The failure is told twice, in the row and on standard error, and the status is still 2
    // although the row was written.
    EXPECT_EQ(rows.exitStatus, 2) << rows.err;
    const std::vector<std::string> lines = splitLines(rows.out);
    ASSERT_EQ(lines.size(), 1u) << rows.out;
    EXPECT_EQ(json::parse(lines[0]).at("outcome"), "failed");
    EXPECT_EQ(json::parse(lines[0]).at("message"), "out of memory");
    EXPECT_NE(rows.err.find(big + ":1: blind: the search failed: out of memory"), std::string::npos)
        << rows.err;
#endif
}

// The first row goes out while the input is still open: the program reads
// and searches as it goes. SIGTERM then ends the run like SIGINT, exit 143.
// A FIFO given as a file waits for its writer in open(2); SIGINT must end
// that wait too. A writer that comes later is read, not taken for the end.
TEST_F(CompareProgram, AFifoWithoutItsWriterYetEndsOnSigintAndIsReadWhenOneComes) {
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Both rounds use the same FIFO, first without a writer, then with one. The second shows that
    // the program waits for data instead of taking the quiet FIFO for an empty file.
    for (const bool writer : {false, true}) {
        SCOPED_TRACE(writer ? "a writer comes" : "no writer");
        // A null text asks for a round without a writer. The temporary string behind c_str() lives
        // until this whole initialisation is done, so the pointer stays good for the length of the
        // call.
        const FifoRun run =
            runOnFifo(QUADREL_COMPARE_PATH, {"--format", "jsonl", "-s", "propagation", "-q", fifo},
                      fifo, writer ? withoutBlanks(kPuzzle9).c_str() : nullptr);
        const ProcessResult& r = run.result;
        // Without having reached the FIFO, the round would say nothing about waiting on it, so the
        // other checks are not worth making.
        ASSERT_TRUE(run.reached) << r.err;
        EXPECT_FALSE(run.stuck) << "still waiting on the FIFO";
        if (writer) {
            EXPECT_EQ(r.exitStatus, 0) << r.err;
            EXPECT_EQ(splitLines(r.out).size(), 1u) << r.out;
        } else {
            EXPECT_EQ(r.exitStatus, 130) << r.err;
            EXPECT_NE(r.err.find("quadrel-compare: interrupted"), std::string::npos) << r.err;
        }
    }
}

// Rows must leave as they are found: a program that read to the end of its input first would wait
// for ever here, as the input stays open. The closing true asks runProcess for that, and only the
// signal ends the run.
TEST_F(CompareProgram, FirstRowLeavesBeforeTheInputEndsAndSigtermEndsTheRun) {
    const std::string puzzle = withoutBlanks(kPuzzle9) + "\n";
    bool sent = false;
    const auto start = std::chrono::steady_clock::now();
    const ProcessResult result = runProcess(
        QUADREL_COMPARE_PATH, {"--format", "jsonl", "-s", "propagation", "-q"}, puzzle + puzzle,
        [&](pid_t pid, const std::string& out) {
            if (!sent && out.find('\n') != std::string::npos) {
                kill(pid, SIGTERM);
                sent = true;
            } else if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) {
                ADD_FAILURE() << "no row within a minute while the input stays open";
                kill(pid, SIGKILL);
            }
        },
        true);
    ASSERT_TRUE(sent) << result.err;
    EXPECT_EQ(result.exitStatus, 143) << result.err;
    EXPECT_NE(result.err.find("quadrel-compare: terminated"), std::string::npos) << result.err;
    const std::vector<std::string> lines = splitLines(result.out);
    // The signal goes out at the first row, yet both puzzles were already in the input, so the
    // second row is expected to be written too. 143 is 128 plus 15, the number of SIGTERM.
    ASSERT_EQ(lines.size(), 2u) << result.out;
    for (const std::string& line : lines) {
        EXPECT_EQ(json::parse(line).at("outcome"), "solved");
    }
}

// SIGTERM and SIGHUP end a run as SIGINT does: the whole report of what ran,
// marked interrupted, in every format that has a summary.
TEST_F(CompareProgram, SigtermAndSighupKeepTheReportOfWhatRan) {
    const std::string path =
        file("slow.txt", withoutBlanks(kPuzzle4) + "\n" + withoutBlanks(kPuzzle9) + "\n");
    // One signal with what must follow from it: the exit status of 128 plus its number, so 129 for
    // SIGHUP, and the word that standard error uses for it.
    struct Case {
        int signal;
        int status;
        const char* format;
        const char* word;
    };
    for (const Case& c :
         {Case{SIGTERM, 143, "table", "terminated"}, Case{SIGHUP, 129, "json", "hung up"},
          Case{SIGTERM, 143, "json", "terminated"}, Case{SIGHUP, 129, "table", "hung up"}}) {
        SCOPED_TRACE(std::string(c.format) + " " + c.word);
        bool sent = false;
        const ProcessResult result = run({"-s", "blind", "--limit", "4294967293", "--jobs", "1",
                                          "--memory-limit", "none", "--format", c.format, path},
                                         "", [&](pid_t pid, const std::string&) {
                                             // The check is for the very signal about to be sent,
                                             // as a handler for one does not mean that the other
                                             // is caught yet.
                                             if (!sent && catchesSignal(pid, c.signal)) {
                                                 // Once the handler is in place the searches are
                                                 // starting.
                                                 kill(pid, c.signal);
                                                 sent = true;
                                             }
                                         });
        ASSERT_TRUE(sent);
        EXPECT_EQ(result.exitStatus, c.status) << result.err;
        EXPECT_NE(result.err.find(std::string("quadrel-compare: ") + c.word), std::string::npos)
            << result.err;
        if (std::string(c.format) == "json") {
            const json doc = json::parse(result.out);
            EXPECT_EQ(doc.at("interrupted"), true);
            for (const json& row : doc.at("rows")) {
                // The signal may arrive before, during or after the quick 4 x 4, so both outcomes
                // are right for a row, and so is a document with no rows.
                EXPECT_TRUE(row.at("outcome") == "solved" || row.at("outcome") == "interrupted")
                    << row;
            }
        } else {
            EXPECT_NE(result.out.find("Summary (interrupted"), std::string::npos) << result.out;
            EXPECT_NE(result.out.find("Limits: iterations blind 4294967293"), std::string::npos)
                << result.out;
        }
    }
}

// Every outcome a budget gives, end to end, and the budgets in the document.
TEST_F(CompareProgram, TimeAndMemoryBudgetsStopASearchWithTheirOutcome) {
    const std::string path = file("hard.txt", withoutBlanks(kPuzzle9) + "\n");
    struct Case {
        std::vector<std::string> args;
        const char* outcome;
    };
    const std::vector<Case> cases = {
        // Blind search of this puzzle takes far longer than 20 ms.
        {{"--time-limit", "0.02", "--memory-limit", "none"}, "time-limit"},
        {{"--memory-limit", "8K"}, "memory-limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        // The iteration limit is set to the largest allowed, so that the budget under test is what
        // stops the search and not the count.
        std::vector<std::string> args = {"-s", "blind", "--limit", "4294967293"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back(path);
        const json doc = runJson(args);
        ASSERT_EQ(doc.at("rows").size(), 1u);
        const json& row = doc["rows"][0];
        EXPECT_EQ(row.at("outcome"), c.outcome);
        // Both budgets leave the solver with the same status. The outcome field is what tells them
        // apart, so the summary is checked by outcome too.
        EXPECT_EQ(row.at("status"), kStatusInterrupted);
        EXPECT_EQ(row.at("valid"), false);
        EXPECT_EQ(doc["summary"][0]["outcomes"].at(c.outcome), 1);
        EXPECT_EQ(doc["limits"]["iterations"].at("blind"), 4294967293u);
        if (std::string(c.outcome) == "memory-limit") {
            EXPECT_EQ(doc["limits"].at("memory_limit_bytes"), 8192);
            // The search is stopped once it has gone past the limit, so the peak reported lies
            // above the 8192 bytes that 8K stands for.
            EXPECT_GT(row.at("board_bytes").get<unsigned long long>(), 8192u);
        } else {
            EXPECT_DOUBLE_EQ(doc["limits"].at("time_limit_seconds").get<double>(), 0.02);
            // A limit of none is written as null, which keeps it apart from a limit of zero.
            EXPECT_TRUE(doc["limits"].at("memory_limit_bytes").is_null());
        }
    }
}

TEST_F(CompareProgram, AnInputWithNoPuzzleIsToldAndRejected) {
    const std::string empty = file("empty.txt", "");
    const std::string comments = file("comments.txt", "# nothing here\n\n# nor here\n");
    const std::string good = file("good.txt", withoutBlanks(kPuzzle4) + "\n");
    // The good file stands between the two without puzzles, so the run has to go on after the
    // first and still notice the second. Both are named, in command-line order, and the status is
    // 1 although a row was written.
    const ProcessResult result = run({"-s", "mrv", "--format", "jsonl", empty, good, comments});
    EXPECT_EQ(result.exitStatus, 1) << result.err;
    EXPECT_EQ(result.err, "quadrel-compare: " + empty + ": no puzzle found\nquadrel-compare: " +
                              comments + ": no puzzle found\n");
    EXPECT_EQ(splitLines(result.out).size(), 1u) << "the good file between them still runs";
    // Standard input that ends at once is treated like an empty file: told under the name <stdin>,
    // with status 1.
    const ProcessResult stdinOnly = run({"-s", "mrv"}, "");
    EXPECT_EQ(stdinOnly.exitStatus, 1);
    EXPECT_EQ(stdinOnly.err, "quadrel-compare: <stdin>: no puzzle found\n");
}

// A full disk, or a standard output that takes nothing, is an error, exit 2,
// in every format.
TEST_F(CompareProgram, AWriteErrorIsToldWithExit2) {
    // /dev/full is the Linux device on which every write fails as on a full disk, so other
    // platforms skip this test.
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    const std::string path = file("one.txt", withoutBlanks(kPuzzle4) + "\n");
    for (const char* format : {"table", "csv", "jsonl", "json"}) {
        SCOPED_TRACE(format);
        // The arguments after the script become $0, $1 and $2, which avoids pasting paths into
        // shell text. With exec the program takes the place of the shell, so the status and the
        // messages are its own.
        const ProcessResult result =
            runProcess("/bin/sh", {"-c", "exec \"$0\" -q -s mrv --format \"$1\" \"$2\" >/dev/full",
                                   QUADREL_COMPARE_PATH, format, path});
        EXPECT_EQ(result.exitStatus, 2) << result.err;
        EXPECT_NE(result.err.find("quadrel-compare: cannot write the report"), std::string::npos)
            << result.err;
    }
    // A closed standard output.
    const ProcessResult closed = runProcess(
        "/bin/sh", {"-c", "exec \"$0\" -q -s mrv \"$1\" >&-", QUADREL_COMPARE_PATH, path});
    // Here descriptor 1 does not exist at all, whereas with /dev/full it is open and the write
    // fails. Only the status is checked.
    EXPECT_EQ(closed.exitStatus, 2) << closed.err;
}

// --help and --version that do not reach standard output (a full disk, a
// closed output) are no success.
TEST_F(CompareProgram, HelpAndVersionThatCannotBeWrittenAreNoSuccess) {
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    for (const char* option : {"--help", "--version"}) {
        // The helper returns a label and a result for each kind of unwritable output. Both options
        // must give the same message and status 2 in each of them.
        for (const auto& [what, r] : runWithUnwritableOutput(QUADREL_COMPARE_PATH, option)) {
            SCOPED_TRACE(what);
            EXPECT_EQ(r.exitStatus, 2);
            EXPECT_EQ(r.err, "quadrel-compare: cannot write to standard output\n");
        }
    }
}

TEST_F(CompareProgram, FinalBoardsForEveryRowAndSolutionsOnlyForSolvedOnes) {
    const std::string path = file("two.txt", withoutBlanks(kPuzzle4) + "\n");
    // Three iterations are too few for blind, while mrv keeps its default limit. That puts a
    // failed and a solved row side by side, in the order in which the strategies were named.
    const json doc =
        runJson({"-s", "blind,mrv", "--limit", "blind=3", "--solutions", "--final-boards", path});
    ASSERT_EQ(doc.at("rows").size(), 2u);
    const json& cut = doc["rows"][0];
    EXPECT_EQ(cut.at("outcome"), "limit");
    // With --solutions the key is there but null for a failed search. The final board is given
    // regardless, with its 16 cells, so a reader of the report must not take it for a solution.
    EXPECT_TRUE(cut.at("solution").is_null()) << "a failed search has no solution";
    EXPECT_EQ(cut.at("final_board").get<std::string>().size(), 16u);
    const json& solved = doc["rows"][1];
    EXPECT_EQ(solved.at("solution"), "1234341243212143");
    EXPECT_EQ(solved.at("final_board"), "1234341243212143");

    const ProcessResult csv =
        run({"-s", "blind", "--limit", "3", "--solutions", "--format", "csv", path});
    const std::vector<std::string> lines = splitLines(csv.out);
    ASSERT_EQ(lines.size(), 2u);
    // The solution is the last column, so a comma right before the line end means that the field
    // is empty, the CSV counterpart of null.
    EXPECT_EQ(lines[1].substr(lines[1].size() - 2), ",\r") << "an empty solution field";
}

// A count that runs out of its node budget is unknown, never a guess.
TEST_F(CompareProgram, ASolutionCountPastItsBudgetIsUnknown) {
    // The 9 x 9 has exactly one solution and the empty 16 x 16 has many, so the pair shows both
    // what a small budget leaves exact and what it cuts short.
    const std::string path =
        file("count.txt", withoutBlanks(kPuzzle9) + "\n" + std::string(16 * 16, '.') + "\n");
    const json counted = runJson({"-s", "mrv", "--count-solutions", path});
    ASSERT_EQ(counted.at("rows").size(), 2u);
    EXPECT_EQ(counted["rows"][0].at("solutions"), 1);
    EXPECT_EQ(counted["rows"][1].at("solutions"), 2) << "an empty board has many";

    // The 9 x 9 needs no branching, so its count is exact even so; the
    // empty board's is not.
    const json cut = runJson({"-s", "mrv", "--count-solutions", "--count-budget", "1", path});
    ASSERT_EQ(cut.at("rows").size(), 2u);
    EXPECT_EQ(cut["rows"][0].at("solutions"), 1);
    // Null keeps an unknown count apart from 0, which would claim that the puzzle has no solution.
    EXPECT_TRUE(cut["rows"][1].at("solutions").is_null()) << cut["rows"][1];
    const ProcessResult csv =
        run({"-s", "mrv", "--count-solutions", "--count-budget", "1", "--format", "csv", path});
    const std::vector<std::string> lines = splitLines(csv.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].substr(lines[2].size() - 2), ",\r") << "an empty field";
}

// Memory stays flat whatever the input: 200000 puzzles run under an address
// space cap of 150 MB, less than keeping their rows would take.
TEST_F(CompareProgram, AMemoryCappedRunOfManyPuzzlesStreams) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers need the address space the cap takes away";
#else
    if (access("/usr/bin/prlimit", X_OK) != 0) {
        GTEST_SKIP() << "prlimit is not installed";
    }
    const std::string line = withoutBlanks(kPuzzle9) + "\n";
    std::string text;
    // Each line is 81 cells and a line end, so the text is 82 * 200000 = 16.4 million bytes.
    // Reserving that at once avoids repeated growth and copying.
    text.reserve(line.size() * 200000);
    for (int k = 0; k < 200000; ++k) {
        text += line;
    }
    const std::string path = file("many.txt", text);
    // The text is on disk by now, so this process gives back its copy before it collects the
    // output. clear() alone would keep the capacity.
    text.clear();
    text.shrink_to_fit();
    const ProcessResult result =
        runProcess("/usr/bin/prlimit", {"--as=150000000", QUADREL_COMPARE_PATH, "--format", "jsonl",
                                        "-s", "propagation", "--jobs", "2", "-q", path});
    EXPECT_EQ(result.signal, 0) << result.err;
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 200000);
    const std::size_t last = result.out.rfind('\n', result.out.size() - 2);
    EXPECT_EQ(json::parse(result.out.substr(last + 1)).at("origin"), path + ":200000");
#endif
}

// Many jobs under an address-space cap: the workers whose stacks the cap
// cannot hold are not started (once, glibc ended the run with exit 134), and
// the others run every search.
TEST_F(CompareProgram, ManyJobsUnderAnAddressSpaceCapRunWithTheThreadsThatFit) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers need the address space the cap takes away";
#else
    if (access("/usr/bin/prlimit", X_OK) != 0) {
        GTEST_SKIP() << "prlimit is not installed";
    }
    std::string text;
    for (int k = 0; k < 200; ++k) {
        text += withoutBlanks(kPuzzle9) + "\n";
    }
    const std::string path = file("jobs.txt", text);
    // With thread stacks of 8 MiB, the usual default on Linux, 64 workers would ask for 512 MiB,
    // far above the cap of 200000000 bytes, while 15 would ask for 120 MiB. The warning is
    // therefore required for 64 and left open for 15.
    for (const char* jobs : {"15", "64"}) {
        const ProcessResult result = runProcess(
            "/usr/bin/prlimit", {"--as=200000000", QUADREL_COMPARE_PATH, "--format", "jsonl", "-s",
                                 "propagation,mrv", "--jobs", jobs, "-q", path});
        EXPECT_EQ(result.signal, 0) << jobs << ": " << result.err;
        EXPECT_EQ(result.exitStatus, 0) << jobs << ": " << result.err;
        // 200 puzzles times two strategies make 400 rows, whatever the number of workers that
        // could be started.
        EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 400) << jobs;
        if (std::string(jobs) == "64") {
            EXPECT_NE(result.err.find("quadrel-compare: warning: could start "), std::string::npos)
                << result.err;
        }
    }
#endif
}

// The attacks on the limits and on memory, as a user would type them.
TEST_F(CompareProgram, LimitsAndMemoryHoldAgainstWhatTheyOnceLetThrough) {
    const std::string nine = file("nine.txt", withoutBlanks(kPuzzle9) + "\n");
    // A limit the counter cannot honour is refused, naming the largest.
    for (const char* limit : {"4294967295", "4294967294", "blind=4294967295"}) {
        // 4294967295 is the largest 32-bit unsigned number, and the limits allowed end two below
        // it, at 4294967293. The refusal applies to a limit for all strategies and to one for a
        // single strategy alike, and comes before any output.
        const ProcessResult result = run({"-s", "blind", "--limit", limit, nine});
        EXPECT_EQ(result.exitStatus, 2) << limit;
        EXPECT_NE(result.err.find("the largest limit is 4294967293"), std::string::npos)
            << result.err;
        EXPECT_EQ(result.out, "");
    }

    // Blind search of an empty 64 x 64 board once held gigabytes per job; a
    // memory limit stops it, and board_bytes tells the real size.
    std::string numbers;
    for (int k = 0; k < 64 * 64; ++k) {
        numbers += k == 0 ? "0" : ",0";
    }
    const std::string big = file("big.txt", numbers + "\n");
    const json doc = runJson({"-s", "blind", "--memory-limit", "32M", big});
    ASSERT_EQ(doc.at("rows").size(), 1u);
    const json& row = doc["rows"][0];
    EXPECT_EQ(row.at("outcome"), "memory-limit");
    // One expansion adds 63 boards of 16 KiB, just under 1 MiB, so a search stopped soon after
    // passing 32 MiB stays below 34 MiB. The upper bound would catch a check that is made too
    // rarely.
    EXPECT_GT(row.at("board_bytes").get<unsigned long long>(), 32ull << 20);
    EXPECT_LT(row.at("board_bytes").get<unsigned long long>(), 34ull << 20);
    // The solver's estimate is 16 bytes per node here, although a 64 x 64 board takes 16 KiB. This
    // is why the memory limit has to go by board_bytes.
    EXPECT_EQ(row.at("memory_bytes"), 16 * row.at("peak_nodes").get<unsigned long long>())
        << "the estimate stays the solver's";

    // Megabytes of junk: each bad line told as it is met, no abort.
    std::string junk;
    // A fixed seed gives the same bytes in each run, so a failure can be repeated. The unsigned
    // arithmetic wraps by definition, and the top eight bits are taken because the low bits of
    // such a generator repeat after short periods.
    unsigned int state = 12345;
    // The shift binds tighter than the comparison, so the loop makes 4 * 1048576 = 4194304 bytes.
    for (int k = 0; k < 4 << 20; ++k) {
        state = state * 1103515245u + 12345u;
        junk += static_cast<char>(state >> 24);
    }
    const std::string noise = file("noise.bin", junk);
    const ProcessResult result = run({"-s", "mrv", "--format", "jsonl", noise});
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, 1);
    // Standard error has to start with a message about this file. It may be very long, so a
    // failure prints just its first 200 characters.
    EXPECT_EQ(result.err.rfind("quadrel-compare: " + noise + ":", 0), 0u)
        << result.err.substr(0, 200);
}
