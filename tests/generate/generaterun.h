// What the generate suites share: one run of quadrel-generate's core, and its puzzles read back.
#ifndef QUADREL_TESTS_GENERATE_GENERATERUN_H
#define QUADREL_TESTS_GENERATE_GENERATERUN_H

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "generateapp.h"
#include "puzzletext.h"

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

inline Outcome run(std::vector<const char*> args) {
    args.insert(args.begin(), "quadrel-generate");
    std::ostringstream out;
    std::ostringstream err;
    const int status = runGenerate(static_cast<int>(args.size()), args.data(), out, err);
    return {status, out.str(), err.str()};
}

// A usage error: `extra` after a valid 9x9 command fails with status 2,
// nothing on standard output, and one message naming the program and
// holding `says`.
struct UsageError {
    std::vector<const char*> extra;
    const char* says;
};

inline void expectUsageError(const UsageError& row) {
    std::vector<const char*> args = {"--side", "9", "--count", "1", "--seed", "1"};
    args.insert(args.end(), row.extra.begin(), row.extra.end());
    const Outcome o = run(args);
    EXPECT_EQ(o.status, 2) << row.says;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err.rfind("quadrel-generate: ", 0), 0u) << o.err;
    EXPECT_NE(o.err.find(row.says), std::string::npos) << o.err;
}

// Every puzzle of `text`; a line the reader rejects fails the test.
inline std::vector<std::unique_ptr<Sudoku>> readAll(const std::string& text) {
    std::istringstream in(text);
    PuzzleReader reader(in, "out");
    std::vector<std::unique_ptr<Sudoku>> boards;
    PuzzleEntry entry;
    while (reader.next(entry)) {
        EXPECT_TRUE(entry.ok()) << entry.message();
        if (entry.ok()) {
            boards.push_back(std::move(entry.board));
        }
    }
    return boards;
}

#endif
