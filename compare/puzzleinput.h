// The puzzles of quadrel-compare: every file of the command line, in order, one puzzle at a time.
#ifndef QUADREL_COMPARE_PUZZLEINPUT_H
#define QUADREL_COMPARE_PUZZLEINPUT_H

#include <atomic>
#include <cstddef>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "batchrunner.h"
#include "puzzletext.h"

// A file that cannot be opened or read; what() names it and says why.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The name standard input goes by in origins and messages.
inline constexpr const char* kStandardInputName = "<stdin>";

// Reads the puzzles of `files` ("-" is the standard input) in order, one at
// a time, holding one file open and one puzzle read at once, so that its
// memory does not grow with the input.
class PuzzleStream {
public:
    // Checks every file before any is read, so that a wrong name is told
    // before a long read; throws InputError for the first that cannot be read.
    // With `stop`, every file and `standardInput` when it is std::cin are
    // read through their descriptors, waiting for input at most 50 ms at a
    // time, so that a raised stop ends a read that waits on a pipe or a
    // FIFO held open: the input then ends there.
    PuzzleStream(std::vector<std::string> files, std::istream& standardInput,
                 const std::atomic<bool>* stop = nullptr);
    ~PuzzleStream();

    // The next puzzle into `puzzle`; false at the end of the last file.
    // Appends to `messages` each rejected text on the way ("FILE:LINE:
    // reason") and "FILE: no puzzle found" for a file that held neither a
    // puzzle nor an error. Throws InputError on a read error.
    bool next(StreamPuzzle& puzzle, std::vector<std::string>& messages);

    // Messages appended so far: the rejected inputs.
    std::size_t rejected() const { return rejectedCount; }

private:
    bool open();

    std::vector<std::string> files;
    std::istream& standardInput;
    const std::atomic<bool>* stop;
    std::unique_ptr<std::streambuf> descriptorBuffer; // the current file's, when read so
    std::unique_ptr<std::istream> descriptorStream;
    std::function<int()> readFailure; // the errno of its failed read, 0 when none
    int descriptor = -1;              // opened here, closed with the file
    std::size_t index = 0;            // the file being read, or the next one to open
    std::unique_ptr<std::ifstream> file;
    std::istream* current = nullptr;
    std::string currentName;
    std::unique_ptr<PuzzleReader> reader;
    std::size_t entriesInFile = 0;
    std::size_t rejectedCount = 0;
};

#endif
