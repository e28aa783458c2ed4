// quadrel-rate end to end: tables, JSON Lines, the explained path, verdicts, bad input and options,
// and an output that cannot be written.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "boards.h"
#include "grid.h"
#include "subprocess.h"
#include "text.h"

namespace {

const std::string kRate = QUADREL_RATE_PATH;
const std::string kData = QUADREL_DATA_DIR;

// The built-in 9 x 9 puzzle of the desktop program, easy.
const char* kBuiltin9 =
    ".9.81..4.8..4.5..6.2....18..8...3..9....6..2.3.7.52.1...9...43.....3..714.1...5..";

// Rated search; propagation solves it in 143081 iterations, beyond its own
// default limit of 100000.
const char* kSearch16 =
    "....F....1..2..9DG....A.....8...EA8...9....GD.F5.5.....1A6..G..C...12..47...6.DG...F9...."
    "G.14...6.2..B1..5.....8...4....C..3.2.......D..E...1.B.G4...C.F.D..3..2..B.3.62.7....E..."
    "..B....3G9..A..B.G41.3..7..6......AG..1........D...F.8..2C94....79...56.FB...E";

// A 36 x 36 board with half its cells (648) empty: a completion with every
// second cell, in a scattered order, cleared; one line of numbers.
std::string sparse36() {
    support::Grid g = support::patternCompletion(36);
    for (unsigned int k = 0, cell = 0; k < 648; ++k) {
        cell = (cell + 7919) % 1296;
        g.cells[cell] = 0;
    }
    std::string line;
    for (unsigned int value : g.cells) {
        line += (line.empty() ? "" : ",") + std::to_string(value);
    }
    return line;
}

TEST(Rate, TableOfADataFile) {
    const ProcessResult r = runProcess(kRate, {"--language", "en", kData + "/4x4.txt"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = support::splitLines(r.out);
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0].rfind("puzzle", 0), 0u);
    for (std::size_t k = 1; k < lines.size(); ++k) {
        EXPECT_NE(lines[k].find("4x4.txt:" + std::to_string(k) + " "), std::string::npos);
        EXPECT_NE(lines[k].find(" easy "), std::string::npos) << lines[k];
    }
}

TEST(Rate, JsonLinesWithThePath) {
    const ProcessResult r =
        runProcess(kRate, {"--format", "jsonl", "--steps", kData + "/9x9-hard.txt"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const std::vector<std::string> lines = support::splitLines(r.out);
    ASSERT_EQ(lines.size(), 20u);
    bool sawSearch = false;
    for (const std::string& line : lines) {
        const nlohmann::json row = nlohmann::json::parse(line);
        EXPECT_EQ(row.at("verdict"), "rated");
        EXPECT_EQ(row.at("side"), 9);
        const unsigned int level = row.at("level");
        ASSERT_GE(level, 1u);
        ASSERT_LE(level, 5u);
        const char* names[] = {"easy", "medium", "hard", "expert", "search"};
        EXPECT_EQ(row.at("level_name"), names[level - 1]);
        unsigned int total = 0;
        for (const auto& item : row.at("techniques").items()) {
            total += item.value().get<unsigned int>();
        }
        EXPECT_EQ(total, row.at("steps"));
        EXPECT_EQ(row.at("path").size(), row.at("steps"));
        unsigned int hardest = 1;
        for (const auto& step : row.at("path")) {
            hardest = std::max(hardest, step.at("level").get<unsigned int>());
            EXPECT_FALSE(step.at("explanation").get<std::string>().empty());
            EXPECT_FALSE(step.at("placements").empty() && step.at("eliminations").empty());
            // The pattern: its cells, numbers and units, as the explanation names them.
            EXPECT_FALSE(step.at("cells").empty());
            EXPECT_FALSE(step.at("numbers").empty());
            for (const auto& cell : step.at("cells")) {
                EXPECT_GE(cell.at("line").get<unsigned int>(), 1u);
                EXPECT_LE(cell.at("column").get<unsigned int>(), 9u);
            }
            const std::string technique = step.at("technique");
            if (technique == "hidden-single" || technique == "pointing" ||
                technique == "claiming") {
                ASSERT_FALSE(step.at("units").empty()) << technique;
                const auto& unit = step.at("units").at(0);
                const std::string named = "in " + unit.at("kind").get<std::string>() + " " +
                                          std::to_string(unit.at("index").get<unsigned int>());
                EXPECT_NE(step.at("explanation").get<std::string>().find(named), std::string::npos)
                    << step.dump();
            }
        }
        if (level == 5) {
            sawSearch = true;
            EXPECT_GE(row.at("search_iterations").get<unsigned int>(), 1u);
        } else {
            EXPECT_EQ(hardest, level);
            EXPECT_EQ(row.at("search_iterations"), 0);
        }
        EXPECT_EQ(row.at("search_limit_reached"), false);
    }
    EXPECT_TRUE(sawSearch);
}

TEST(Rate, TheStepsOfTheTable) {
    const ProcessResult r =
        runProcess(kRate, {"--steps", "--language", "en", "-"}, std::string(kBuiltin9) + "\n");
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const std::vector<std::string> lines = support::splitLines(r.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[1].find("-:1 "), std::string::npos);
    EXPECT_EQ(lines[2].rfind("    1. ", 0), 0u) << lines[2];
    // One numbered line a step: the last number is the step count of the row.
    const std::string last = lines.back();
    EXPECT_EQ(last.rfind("    " + std::to_string(lines.size() - 2) + ". ", 0), 0u) << last;
}

TEST(Rate, PuzzlesWithoutOneSolutionAndBadTextBesideGoodOnes) {
    const std::string input = std::string("................\n") + // several solutions
                              "11..............\n" +              // a repeat
                              "12345\n" +                         // not a puzzle
                              kBuiltin9 + "\n";
    const ProcessResult r = runProcess(kRate, {"--format", "jsonl", "-"}, input);
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.err.rfind("quadrel-rate: -:3: ", 0), 0u) << r.err;
    const std::vector<std::string> lines = support::splitLines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    const nlohmann::json several = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(several.at("verdict"), "several solutions");
    EXPECT_TRUE(several.at("level").is_null());
    const nlohmann::json none = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(none.at("verdict"), "no solution");
    EXPECT_EQ(none.at("reason"), "1 repeats in line 1");
    EXPECT_EQ(nlohmann::json::parse(lines[2]).at("level_name"), "easy");
}

TEST(Rate, AFileThatCannotBeOpenedLeavesTheOthersRated) {
    const ProcessResult r =
        runProcess(kRate, {"--format", "jsonl", "no-such-file.txt", kData + "/4x4.txt"});
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.err, "quadrel-rate: no-such-file.txt: cannot be opened\n");
    EXPECT_EQ(support::splitLines(r.out).size(), 20u);
}

// A directory, a file whose read fails (Linux: a process's own memory at
// offset 0 gives EIO), standard input that is a directory, an empty file and
// one of comments only: each is told, naming it, and the file after it is
// still rated; the run says failure.
TEST(Rate, UnreadableAndEmptyInputsAreToldAndTheNextFileIsRated) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quadrel-rate-in-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string empty = (dir / "empty.txt").string();
    const std::string comments = (dir / "comments.txt").string();
    std::ofstream(empty).close();
    std::ofstream(comments) << "# nothing but a note\n\n";
    const std::string good = kData + "/4x4.txt";
    struct Case {
        std::string input; // a file, or a directory for "-" when `onStdin`
        bool onStdin;
        std::string message; // what standard error must say
    };
    std::vector<Case> cases = {
        {kData, false, kData + ": cannot be read: Is a directory"},
        {kData, true, "-: cannot be read: Is a directory"},
        {empty, false, empty + ": no puzzle found"},
        {comments, false, comments + ": no puzzle found"},
    };
    if (access("/proc/self/mem", R_OK) == 0) {
        cases.push_back(
            {"/proc/self/mem", false, "/proc/self/mem: cannot be read: Input/output error"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input + (c.onStdin ? " on standard input" : ""));
        const std::string command = "'" + kRate + "' --format jsonl " +
                                    (c.onStdin ? std::string("-") : "'" + c.input + "'") + " '" +
                                    good + "'" + (c.onStdin ? " < '" + c.input + "'" : "");
        const ProcessResult r = runProcess("/bin/sh", {"-c", command});
        EXPECT_EQ(r.exitStatus, 1) << r.err;
        EXPECT_EQ(r.err, "quadrel-rate: " + c.message + "\n");
        const std::vector<std::string> lines = support::splitLines(r.out);
        ASSERT_EQ(lines.size(), 20u) << r.out;
        EXPECT_EQ(nlohmann::json::parse(lines.back()).at("puzzle"), good + ":20");
    }
    std::filesystem::remove_all(dir);
}

// Under an address-space cap the solution count of a half-empty 64 x 64
// board runs out of memory: that puzzle is told, the one after it is rated,
// and the run says failure, instead of an abort.
TEST(Rate, APuzzleThatRunsOutOfMemoryIsToldAndTheNextOneRated) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers need the address space the cap takes away";
#else
    if (access("/usr/bin/prlimit", X_OK) != 0) {
        GTEST_SKIP() << "prlimit is not installed";
    }
    support::Grid g = support::patternCompletion(64);
    for (unsigned int k = 0, cell = 0; k < 2000; ++k) {
        cell = (cell + 7919) % 4096;
        g.cells[cell] = 0;
    }
    std::string line;
    for (unsigned int value : g.cells) {
        line += (line.empty() ? "" : ",") + std::to_string(value);
    }
    const std::string input = line + "\n" + kBuiltin9 + "\n";
    for (const char* format : {"jsonl", "table"}) {
        SCOPED_TRACE(format);
        // The program and a 9 x 9 rating take a few MiB; that count tens.
        const ProcessResult r = runProcess("/usr/bin/prlimit",
                                           {"--as=" + std::to_string(16 << 20), kRate,
                                            "--count-budget", "100000", "--format", format, "-"},
                                           input);
        EXPECT_EQ(r.signal, 0) << r.err;
        EXPECT_EQ(r.exitStatus, 1) << r.err;
        EXPECT_EQ(r.err, "quadrel-rate: -:1: out of memory: rating it needs more than this "
                         "machine gives\n");
        const std::vector<std::string> lines = support::splitLines(r.out);
        ASSERT_FALSE(lines.empty());
        const std::string& last = lines.back();
        EXPECT_NE(last.find(std::string(format) == "jsonl" ? "\"puzzle\":\"-:2\"" : "-:2 "),
                  std::string::npos)
            << r.out;
        EXPECT_NE(last.find("easy"), std::string::npos) << r.out;
    }
#endif
}

TEST(Rate, LevelNamesInTheUsersLanguage) {
    const std::string command = "LC_ALL= LC_MESSAGES= LANG=pt_BR.UTF-8 '" + kRate + "' -";
    ProcessResult r = runProcess("/bin/sh", {"-c", command}, std::string(kBuiltin9) + "\n");
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_NE(r.out.find(" fácil "), std::string::npos) << r.out;
    r = runProcess("/bin/sh", {"-c", command + " --language en"}, std::string(kBuiltin9) + "\n");
    EXPECT_NE(r.out.find(" easy "), std::string::npos) << r.out;
    // JSON keeps the English names whatever the language.
    r = runProcess("/bin/sh", {"-c", command + " --format jsonl"}, std::string(kBuiltin9) + "\n");
    EXPECT_NE(r.out.find("\"level_name\":\"easy\""), std::string::npos) << r.out;
}

TEST(Rate, BadOptionsExitTwoWithAMessage) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--format", "xml", "x.txt"},
        {"--language", "fr", "x.txt"},
        {"--bogus", "x.txt"},
        {"--search-limit", "0", "x.txt"},
        {"--search-limit", "many", "x.txt"},
        {"--count-budget", "0", "x.txt"},
    };
    for (const std::vector<std::string>& args : cases) {
        const ProcessResult r = runProcess(kRate, args);
        EXPECT_EQ(r.exitStatus, 2) << args.size();
        EXPECT_EQ(r.err.rfind("quadrel-rate: ", 0), 0u) << r.err;
        // One line of the fault, one of where the options are told.
        const std::vector<std::string> lines = support::splitLines(r.err);
        ASSERT_EQ(lines.size(), 2u) << r.err;
        EXPECT_EQ(lines[1], "quadrel-rate: run 'quadrel-rate --help' for the options");
        EXPECT_EQ(r.out, "");
    }
    // The option and its value named, as the other programs name them.
    const ProcessResult r = runProcess(kRate, {"--format", "xml", "x.txt"});
    EXPECT_EQ(r.err, "quadrel-rate: --format: xml not in {table,jsonl}\n"
                     "quadrel-rate: run 'quadrel-rate --help' for the options\n");
}

TEST(Rate, HelpAndVersion) {
    ProcessResult r = runProcess(kRate, {"--help"});
    EXPECT_EQ(r.exitStatus, 0);
    for (const char* option : {"--format", "--steps", "--language", "--search-limit",
                               "--count-budget", "--version", "FILE", "Exit status: "}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
    r = runProcess(kRate, {"--version"});
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.out.rfind("quadrel-rate ", 0), 0u);
}

// --help and --version that do not reach standard output (a full disk, a
// closed output) are no success.
TEST(Rate, HelpAndVersionThatCannotBeWrittenAreNoSuccess) {
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    for (const char* option : {"--help", "--version"}) {
        for (const auto& [what, r] : runWithUnwritableOutput(kRate, option)) {
            SCOPED_TRACE(what);
            EXPECT_EQ(r.exitStatus, 1);
            EXPECT_EQ(r.err, "quadrel-rate: cannot write to standard output\n");
        }
    }
}

TEST(Rate, TheSearchEffortIsExactOrSaysWhereItsLimitStoppedIt) {
    const std::string input = std::string(kSearch16) + "\n";
    ProcessResult r = runProcess(kRate, {"--format", "jsonl", "-"}, input);
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    nlohmann::json row = nlohmann::json::parse(r.out);
    EXPECT_EQ(row.at("level_name"), "search");
    EXPECT_EQ(row.at("search_iterations"), 143081);
    EXPECT_EQ(row.at("search_limit_reached"), false);

    r = runProcess(kRate, {"--format", "jsonl", "--search-limit", "1000", "-"}, input);
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    row = nlohmann::json::parse(r.out);
    EXPECT_EQ(row.at("level_name"), "search");
    EXPECT_EQ(row.at("search_limit_reached"), true);
    EXPECT_GE(row.at("search_iterations").get<unsigned int>(), 1000u);
    EXPECT_LT(row.at("search_iterations").get<unsigned int>(), 143081u);

    r = runProcess(kRate, {"--language", "en", "--search-limit", "1000", "-"}, input);
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const std::vector<std::string> lines = support::splitLines(r.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(" search "), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find(" >1000 "), std::string::npos) << lines[1];
    // The techniques still start where the header says.
    EXPECT_EQ(lines[1].find("naked-single="), lines[0].find("techniques")) << r.out;
}

TEST(Rate, AnUndecidedCountIsNotRatedAndTheNextPuzzleFollows) {
    const std::string input = sparse36() + "\n" + kBuiltin9 + "\n";
    ProcessResult r =
        runProcess(kRate, {"--format", "jsonl", "--count-budget", "20000", "-"}, input);
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    std::vector<std::string> lines = support::splitLines(r.out);
    ASSERT_EQ(lines.size(), 2u);
    const nlohmann::json undecided = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(undecided.at("verdict"), "undecided");
    EXPECT_EQ(undecided.at("side"), 36);
    EXPECT_EQ(undecided.at("givens"), 648);
    EXPECT_TRUE(undecided.at("level").is_null());
    EXPECT_EQ(undecided.at("reason"),
              "uniqueness undecided: the solution count gave up after 20000 nodes");
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("level_name"), "easy");

    r = runProcess(kRate, {"--language", "en", "--count-budget", "20000", "-"}, input);
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    lines = support::splitLines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find(" undecided "), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("uniqueness undecided: the solution count gave up after 20000 nodes"),
              std::string::npos)
        << lines[1];
    EXPECT_NE(lines[2].find(" easy "), std::string::npos) << lines[2];
}

TEST(Rate, TheHeaderGoesOutBeforeTheFirstPuzzleIsRead) {
    // Standard input stays open and empty: the header must come all the same.
    std::string seen;
    int polls = 0;
    bool sent = false; // once: a second signal ends the program the default way
    const ProcessResult r = runProcess(
        kRate, {"--language", "en", "-"}, "",
        [&](pid_t pid, const std::string& out) {
            if (!sent && (!out.empty() || ++polls > 1200)) {
                seen = out;
                sent = true;
                kill(pid, SIGTERM);
            }
        },
        true);
    EXPECT_EQ(seen.rfind("puzzle ", 0), 0u) << "after " << polls << " polls: " << seen;
    // SIGTERM ends the wait on the input held open, and the run says so.
    EXPECT_EQ(r.exitStatus, 128 + SIGTERM);
    EXPECT_EQ(r.err, "quadrel-rate: terminated; the output holds the puzzles rated until then, "
                     "each whole\n");
}

// A row of a 25 x 25 puzzle with its path is longer than a pipe holds, so a
// reader that is slow to take it keeps the program inside its writes. A
// SIGTERM then (timeout(1), say) must leave every row written whole, and
// the run says it was stopped.
TEST(Rate, ASignalDuringALongWriteLeavesEveryRowWhole) {
    support::Grid g = support::patternCompletion(25);
    for (unsigned int k = 0, cell = 0; k < 300; ++k) {
        cell = (cell + 7919) % 625;
        g.cells[cell] = 0;
    }
    std::string line;
    for (unsigned int value : g.cells) {
        line += (line.empty() ? "" : ",") + std::to_string(value);
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quadrel-rate-sig-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "25x25.txt").string();
    std::ofstream(file) << line << "\n" << line << "\n" << line << "\n";
    // The reader takes nothing for two seconds; the signal comes after one.
    const std::string script = "{ \"$0\" --steps --format jsonl \"$1\" & p=$!; sleep 1; "
                               "kill -TERM $p; wait $p; echo \"status $?\" >&2; } | "
                               "{ sleep 2; cat; }";
    const ProcessResult r = runProcess("/bin/sh", {"-c", script, kRate, file});
    std::filesystem::remove_all(dir);
    EXPECT_NE(r.err.find("status 143"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("quadrel-rate: terminated"), std::string::npos) << r.err;
    ASSERT_FALSE(r.out.empty());
    EXPECT_GT(r.out.size(), 65536u) << "a row longer than a pipe holds";
    EXPECT_EQ(r.out.back(), '\n');
    for (const std::string& row : support::splitLines(r.out)) {
        const nlohmann::json parsed = nlohmann::json::parse(row, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << row.size() << " bytes: " << row.substr(0, 80);
        EXPECT_EQ(parsed.at("verdict"), "rated");
    }
}

// A FIFO given as a file waits for its writer in open(2); SIGINT must end
// that wait too. A writer that comes later is read, not taken for the end.
TEST(Rate, AFifoWithoutItsWriterYetEndsOnSigintAndIsReadWhenOneComes) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quadrel-fifo-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const bool writer : {false, true}) {
        SCOPED_TRACE(writer ? "a writer comes" : "no writer");
        const FifoRun run =
            runOnFifo(kRate, {"--format", "jsonl", fifo}, fifo, writer ? kBuiltin9 : nullptr);
        const ProcessResult& r = run.result;
        ASSERT_TRUE(run.reached) << r.err;
        EXPECT_FALSE(run.stuck) << "still waiting on the FIFO";
        if (writer) {
            EXPECT_EQ(r.exitStatus, 0) << r.err;
            EXPECT_NE(r.out.find("\"level_name\":\"easy\""), std::string::npos) << r.out;
        } else {
            EXPECT_EQ(r.exitStatus, 130) << r.err;
            EXPECT_NE(r.err.find("quadrel-rate: interrupted"), std::string::npos) << r.err;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(Rate, ColumnsStayAlignedBesideLongFileNames) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quadrel-rate-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "a-file-whose-name-is-longer-than-the-column.txt").string();
    {
        std::ofstream out(file);
        out << kBuiltin9 << "\n\n" << kBuiltin9 << "\n";
    }
    const ProcessResult r =
        runProcess(kRate, {"--language", "en", file, "-"}, std::string(kBuiltin9) + "\n");
    std::filesystem::remove_all(dir);
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const std::vector<std::string> lines = support::splitLines(r.out);
    ASSERT_EQ(lines.size(), 4u);
    const std::size_t side = lines[0].find("side");
    const std::size_t techniques = lines[0].find("techniques");
    const std::vector<std::string> origins = {file + ":1", file + ":3", "-:1"};
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        ASSERT_GT(line.size(), techniques) << line;
        EXPECT_EQ(line.substr(0, origins[k - 1].size()), origins[k - 1]) << line;
        EXPECT_EQ(line.find_first_not_of(' ', origins[k - 1].size()), side) << line;
        EXPECT_EQ(line.substr(side, 3), "9  ") << line;
        EXPECT_EQ(line[techniques - 1], ' ') << line;
        EXPECT_NE(line.find("single=", techniques), std::string::npos) << line;
        EXPECT_NE(line[techniques], ' ') << line;
    }
}

TEST(Rate, AnOutputThatCannotBeWritten) {
    const ProcessResult r =
        runProcess("/bin/sh", {"-c", "'" + kRate + "' '" + kData + "/4x4.txt' > /dev/full"});
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.err, "quadrel-rate: the output cannot be written\n");
}

} // namespace
