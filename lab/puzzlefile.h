// Reading a puzzle file for the lab: regular files only, of bounded size,
// on a worker thread.
#ifndef QUADREL_LAB_PUZZLEFILE_H
#define QUADREL_LAB_PUZZLEFILE_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sudoku.h"

// The largest file the lab reads: far above any file of puzzles a person
// edits, far below what would strain the machine.
inline constexpr std::int64_t kMaxPuzzleFileBytes = 64 * 1024 * 1024;

// The puzzles of a file kept for the lab's puzzle list, as one-line texts
// (a few dozen bytes each rather than a board).
inline constexpr std::size_t kMaxListedPuzzles = 100000;

struct ListedPuzzle {
    unsigned int line = 0; // where it starts in its file
    unsigned int givens = 0;
    std::string text; // formatLine of the board
};

struct PuzzleFileRead {
    std::unique_ptr<Sudoku> board; // the first puzzle; null on an error
    std::string error;             // why there is none, naming the file
    unsigned int puzzles = 0;      // good puzzles in the file
    // The first kMaxListedPuzzles good puzzles, in file order.
    std::vector<ListedPuzzle> listed;
    bool stopped = false; // the stop flag ended the read
};

// What can be told without opening the file (a missing file, a folder, a
// FIFO or device, a file above the cap), in the words of quadrel-compare:
// "cannot read 'FILE': reason". Empty when the file may be read. Never blocks.
std::string checkPuzzleFile(const std::string& path);

// Reads the file at `path` and its puzzles; `name` is the file's name in
// the reader's messages ("NAME:LINE: reason"). Opens without blocking and
// reads only a regular file of at most kMaxPuzzleFileBytes, so a FIFO,
// /dev/zero or a huge file end at once with a message. `bytesRead` follows
// the read for a progress note; `stop` ends it early.
PuzzleFileRead readPuzzleFile(const std::string& path, const std::string& name,
                              const std::atomic<bool>& stop,
                              std::atomic<std::int64_t>* bytesRead = nullptr);

#endif
