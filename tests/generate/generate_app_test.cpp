// quadrel-generate: usage errors, help and version, and the puzzles it writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "generateapp.h"
#include "generaterun.h"
#include "puzzletext.h"
#include "solutioncounter.h"
#include "subprocess.h"
#include "text.h"

namespace {

using support::givens;

// Every faulty command line must exit with 2, leave standard output empty and write exactly two
// lines to standard error: the fault, then the pointer to the help.
TEST(GenerateUsage, ErrorsExitTwoAndSayWhat) {
    struct Row {
        std::vector<const char*> args;
        const char* says;
    };
    // The first two rows fix the order of the checks: with several options missing, --side is the
    // one named. 18446744073709551616 is 2 to the power 64, one more than an unsigned 64-bit seed
    // can hold, and 82 is one more than the 81 cells of a 9 x 9 board.
    const Row rows[] = {
        {{}, "--side is required"},
        {{"--count", "1", "--seed", "1"}, "--side is required"},
        {{"--side", "9", "--seed", "1"}, "--count is required"},
        {{"--side", "9", "--count", "1"}, "--seed is required"},
        {{"--side", "7", "--count", "1", "--seed", "1"}, "--side 7: expected 4, 9 or 16"},
        {{"--side", "x", "--count", "1", "--seed", "1"}, "--side x: expected 4, 9 or 16"},
        // An empty value (an unset variable in a script) is no value, not the default.
        {{"--side", "", "--count", "1", "--seed", "1"}, "--side : expected 4, 9 or 16"},
        {{"--side", "9", "--count", "1", "--seed", "1", "--givens", ""}, "--givens : expected"},
        {{"--side", "9", "--count", "1", "--seed", "1", "--difficulty", ""},
         "--difficulty : expected"},
        {{"--side", "9", "--count", "0", "--seed", "1"}, "--count"},
        {{"--side", "9", "--count", "x", "--seed", "1"}, "--count"},
        {{"--side", "9", "--count", "1", "--seed", "-1"}, "--seed -1: expected a whole number"},
        {{"--side", "9", "--count", "1", "--seed", "18446744073709551616"}, "--seed"},
        {{"--side", "9", "--count", "1", "--seed", "1", "--givens", "30..20"}, "--givens 30..20"},
        {{"--side", "9", "--count", "1", "--seed", "1", "--givens", "82"}, "MAX <= 81"},
        {{"--side", "9", "--count", "1", "--seed", "1", "--givens", "a..b"}, "--givens a..b"},
        {{"--side", "9", "--count", "1", "--seed", "1", "--format", "csv"}, "--format"},
        {{"--side", "9", "--count", "1", "--seed", "1", "--bogus"}, "--bogus"},
    };
    for (const Row& row : rows) {
        const Outcome result = run(row.args);
        EXPECT_EQ(result.status, 2) << row.says;
        EXPECT_NE(result.err.find(row.says), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("--help"), std::string::npos) << result.err;
        // The parser's faults and the program's own end alike.
        const std::vector<std::string> lines = support::splitLines(result.err);
        // Has to stop the test on a mismatch, because the second line is indexed next.
        ASSERT_EQ(lines.size(), 2u) << result.err;
        EXPECT_EQ(lines[1], "quadrel-generate: run 'quadrel-generate --help' for the options");
        EXPECT_EQ(result.out, "") << row.says;
    }
}

TEST(GenerateUsage, HelpAndVersion) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--side", "--count", "--seed", "--givens", "--format"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    // Searching backwards from position 0 can match at the very start alone, so this is a test for
    // a prefix.
    EXPECT_EQ(version.out.rfind("quadrel-generate ", 0), 0u) << version.out;
    EXPECT_EQ(version.out.back(), '\n');
}

// --help and --version that do not reach standard output (a full disk, a
// closed output) are no success.
TEST(GenerateUsage, HelpAndVersionThatCannotBeWrittenAreNoSuccess) {
    // Writes to this device fail as on a full disk. Where the system does not have it, the test is
    // skipped rather than failed.
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    for (const char* option : {"--help", "--version"}) {
        for (const auto& [what, r] : runWithUnwritableOutput(QUADREL_GENERATE_PATH, option)) {
            SCOPED_TRACE(what);
            EXPECT_EQ(r.exitStatus, 2);
            // The whole text is compared, so a second message or a usage hint would fail here.
            EXPECT_EQ(r.err, "quadrel-generate: cannot write to standard output\n");
        }
    }
}

// What the program writes is parsed again and judged by the solution counter, so both output
// formats are checked by their meaning and not by their layout.
TEST(GenerateOutput, LinesAndGridsReadBackAsUniquePuzzles) {
    struct Row {
        std::vector<const char*> args;
        unsigned int side;
        unsigned int low;
        unsigned int high;
    };
    // The first row asks for no range, so its bounds are loose: 4 to all 16 cells. A single number
    // such as 40 is both the lower and the upper bound.
    const Row rows[] = {
        {{"--side", "4", "--count", "4", "--seed", "3"}, 4, 4, 16},
        {{"--side", "9", "--count", "3", "--seed", "3", "--givens", "30..34"}, 9, 30, 34},
        {{"--side", "9", "--count", "2", "--seed", "3", "--givens", "40", "--format", "grid"},
         9,
         40,
         40},
        {{"--side", "16", "--count", "2", "--seed", "3", "--givens", "140..160"}, 16, 140, 160},
    };
    for (const Row& row : rows) {
        const Outcome result = run(row.args);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        const auto boards = readAll(result.out);
        // The fourth argument is the value of --count, so every row has to keep --side and --count
        // first, in that order.
        ASSERT_EQ(boards.size(), std::stoul(row.args[3]));
        for (const auto& board : boards) {
            EXPECT_EQ(board->getDimension(), row.side);
            EXPECT_EQ(countSolutions(*board).solutions, 1u) << formatLine(*board);
            EXPECT_GE(givens(*board), row.low);
            EXPECT_LE(givens(*board), row.high);
        }
        EXPECT_EQ(run(row.args).out, result.out) << "the same seed gives the same puzzles";
    }
}

TEST(GenerateOutput, UnreachableRangeWarnsAndStillWrites) {
    // 9 x 9 puzzles with one solution need at least 17 givens.
    const Outcome result =
        run({"--side", "9", "--count", "1", "--seed", "1", "--givens", "10..12"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.err.find("puzzle 1 has"), std::string::npos) << result.err;
    const auto boards = readAll(result.out);
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(countSolutions(*boards[0]).solutions, 1u);
    EXPECT_GT(givens(*boards[0]), 12u);
}

} // namespace

namespace {

// Takes `room` characters, then fails every write, as a full disk does.
class FullBuffer : public std::streambuf {
public:
    // No put area is set up, so each character written to the stream arrives in overflow one at a
    // time and can be counted exactly.
    explicit FullBuffer(std::size_t room) : room(room) {}
    std::string taken;

protected:
    // Returning end-of-file is how a stream buffer reports failure; the stream above it then goes
    // bad. Characters accepted before that stay in taken.
    int_type overflow(int_type c) override {
        if (c == traits_type::eof() || taken.size() >= room) {
            return traits_type::eof();
        }
        taken += traits_type::to_char_type(c);
        return c;
    }

private:
    std::size_t room;
};

} // namespace

TEST(GenerateOutput, AWriteErrorEndsTheRunWithExit2) {
    // Room for some puzzles of 16 cells, then a full disk.
    FullBuffer full(40);
    std::ostream out(&full);
    std::ostringstream err;
    const char* args[] = {"quadrel-generate", "--side", "4", "--count", "10", "--seed", "1"};
    // The first argument is the length of args, program name included, and must change along with
    // the list.
    EXPECT_EQ(runGenerate(7, args, out, err), 2);
    EXPECT_EQ(err.str().rfind("quadrel-generate: cannot write puzzle 3 of 10", 0), 0u) << err.str();
    EXPECT_EQ(full.taken.size(), 40u);
}

// Runs the real program through the shell, so that the failure comes from the operating system and
// not from a stream buffer made for the test.
TEST(GenerateProgram, AFullOrClosedStandardOutputExits2) {
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    const std::string errFile = ::testing::TempDir() + "quadrel-generate-err.txt";
    struct Case {
        const char* redirect;
        const char* reason; // a part of the message
    };
    // The first redirection makes writes fail for lack of space, and the message must pass on the
    // system's reason. The second starts the program with its output closed, where no particular
    // reason is demanded.
    for (const Case& c :
         {Case{">/dev/full", "No space left on device"}, Case{">&-", "cannot write"}}) {
        SCOPED_TRACE(c.redirect);
        // With exec the program replaces the shell, so the status read below is its own. The
        // single quotes keep paths with blanks in one piece.
        const std::string command = std::string("exec '") + QUADREL_GENERATE_PATH +
                                    "' --side 4 --count 5 --seed 1 " + c.redirect + " 2>'" +
                                    errFile + "'";
        const int status = std::system(command.c_str());
        // The value from system is a wait status. The exit code can be taken from it only after a
        // normal exit, so a program killed by a signal ends the test here.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        // The shell's redirection empties the file at the start of each case, so the message read
        // is from this case alone.
        std::ifstream in(errFile);
        const std::string message((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
        EXPECT_NE(message.find("quadrel-generate: cannot write puzzle 1 of 5"), std::string::npos)
            << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    std::remove(errFile.c_str());
}
