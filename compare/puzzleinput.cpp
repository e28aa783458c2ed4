// The puzzles of quadrel-compare: every file of the command line, in order.
#include "puzzleinput.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "puzzletext.h"

namespace {

std::string cannotRead(const std::string& file, const std::string& reason) {
    return "cannot read '" + file + "': " + reason;
}

// Tells a missing, unreadable or wrong kind of file before anything is read.
void checkFile(const std::string& file) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0 || access(file.c_str(), R_OK) != 0) {
        throw InputError(cannotRead(file, std::strerror(errno)));
    }
    if (S_ISDIR(info.st_mode)) {
        throw InputError(cannotRead(file, std::strerror(EISDIR)));
    }
}

void readStream(std::istream& in, const std::string& name, PuzzleInput& input) {
    PuzzleReader reader(in, name);
    PuzzleEntry entry;
    const std::size_t before = input.puzzles.size() + input.rejected.size();
    while (reader.next(entry)) {
        if (entry.ok()) {
            input.puzzles.push_back({entry.origin(), std::move(entry.board)});
        } else {
            input.rejected.push_back(entry.message());
        }
    }
    if (in.bad()) {
        throw InputError(cannotRead(name, "read error"));
    }
    // An empty input, or one of comments only, is not silently a report of nothing.
    if (input.puzzles.size() + input.rejected.size() == before) {
        input.rejected.push_back(name + ": no puzzle found");
    }
}

} // namespace

PuzzleInput readPuzzles(const std::vector<std::string>& files, std::istream& standardInput) {
    for (const std::string& file : files) {
        if (file != "-") {
            checkFile(file);
        }
    }
    // One file open at a time, however many there are.
    PuzzleInput input;
    for (const std::string& file : files) {
        if (file == "-") {
            readStream(standardInput, kStandardInputName, input);
            continue;
        }
        std::ifstream stream(file, std::ios::binary);
        if (!stream.is_open()) {
            throw InputError(cannotRead(file, std::strerror(errno)));
        }
        readStream(stream, file, input);
    }
    return input;
}
