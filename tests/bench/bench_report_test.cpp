// Runs the built quadrel-bench and checks its whole report.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "subprocess.h"
#include "text.h"

namespace {

using support::splitLines;

// An empty argument list asks for the plain report, with neither help nor version text.
ProcessResult runBench() {
    return runProcess(QUADREL_BENCH_PATH, {});
}

} // namespace

TEST(BenchReport, WholeReportLineByLine) {
    const ProcessResult run = runBench();
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.err, "");
    // This check has to be fatal and come first: calling back() on an empty string is undefined
    // behaviour.
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.back(), '\n');

    // The solution of the built-in 9 x 9 puzzle, with a tab after every block.
    const std::vector<std::string> expected = {
        "5",
        "0",
        "0",
        "Solucao encontrada!",
        "5  9  6  \t8  1  7  \t2  4  3  \t",
        "8  1  3  \t4  2  5  \t7  9  6  \t",
        "7  2  4  \t3  9  6  \t1  8  5  \t",
        "",
        "1  8  2  \t7  4  3  \t6  5  9  \t",
        "9  4  5  \t1  6  8  \t3  2  7  \t",
        "3  6  7  \t9  5  2  \t8  1  4  \t",
        "",
        "6  7  9  \t5  8  1  \t4  3  2  \t",
        "2  5  8  \t6  3  4  \t9  7  1  \t",
        "4  3  1  \t2  7  9  \t5  6  8  \t",
        "",
        "",
        "<time>",
        "maior quantidade de nodos na arvore de busca: 10",
        "maior memoria utilizada: 240 bytes.",
        "iteracoes: 109",
        "",
        "ok",
    };
    const std::vector<std::string> lines = splitLines(run.out);
    // A differing line count stops the test here, because the loop indexes lines by positions
    // taken from expected. The whole output is printed, since a single missing or extra line would
    // shift all those after it.
    ASSERT_EQ(lines.size(), expected.size()) << run.out;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE("line " + std::to_string(k + 1));
        // The elapsed time differs from run to run, so this entry is a marker for a pattern match
        // and is never compared as text.
        if (expected[k] == "<time>") {
            // Six significant digits at most, exponent form for small values.
            static const std::regex time(
                R"(em tempo: (0|[1-9][0-9]*)(\.[0-9]+)?(e[-+][0-9]+)? segundos\.)");
            // regex_match must cover the whole line, so text before or after the sentence fails.
            // "em tempo: 4.1e-05 segundos." passes, while "em tempo: 007 segundos." does not, as a
            // leading zero cannot be followed by another digit.
            EXPECT_TRUE(std::regex_match(lines[k], time)) << lines[k];
        } else {
            // The comparison is exact, so the double spaces and the tab that ends each grid row
            // count too.
            EXPECT_EQ(lines[k], expected[k]);
        }
    }
}

TEST(BenchReport, HelpAndVersionInsteadOfTheReport) {
    const ProcessResult help = runProcess(QUADREL_BENCH_PATH, {"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.out.find("Usage: quadrel-bench"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("iteracoes"), std::string::npos) << "no report after --help";

    const ProcessResult version = runProcess(QUADREL_BENCH_PATH, {"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    // rfind with position 0 can only match at the very start, which makes this a prefix test that
    // leaves the version number free to change.
    EXPECT_EQ(version.out.rfind("quadrel-bench ", 0), 0u) << version.out;
    EXPECT_EQ(splitLines(version.out).size(), 1u);

    const ProcessResult wrong = runProcess(QUADREL_BENCH_PATH, {"--bogus"});
    // A rejected option exits with 2, which keeps it distinct from the 1 expected when output
    // cannot be written.
    EXPECT_EQ(wrong.exitStatus, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err.rfind("quadrel-bench: ", 0), 0u) << wrong.err;
    EXPECT_EQ(wrong.err, "quadrel-bench: The following argument was not expected: --bogus\n"
                         "quadrel-bench: run 'quadrel-bench --help' for the options\n");
}

// The report, and --help and --version, that do not reach standard output
// (a full disk, a closed output) are no success; nothing else changes.
TEST(BenchReport, AnOutputThatCannotBeWrittenIsNoSuccess) {
    // On Linux, writes to /dev/full fail as if the disk were full. Systems without a writable one
    // skip the test instead of failing it.
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    for (const char* option : {"", "--help", "--version"}) {
        for (const auto& [what, r] : runWithUnwritableOutput(QUADREL_BENCH_PATH, option)) {
            // The label names the kind of unwritable output in any failure message, as the same
            // two checks run for each one.
            SCOPED_TRACE(what);
            EXPECT_EQ(r.exitStatus, 1);
            EXPECT_EQ(r.err, "quadrel-bench: cannot write to standard output\n");
        }
    }
}
