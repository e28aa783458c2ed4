// The puzzles of quadrel-compare: every file of the command line, in order, one puzzle at a time.
#include "puzzleinput.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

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

} // namespace

PuzzleStream::PuzzleStream(std::vector<std::string> files, std::istream& standardInput)
    : files(std::move(files)), standardInput(standardInput) {
    for (const std::string& name : this->files) {
        if (name != "-") {
            checkFile(name);
        }
    }
}

bool PuzzleStream::open() {
    if (index == files.size()) {
        return false;
    }
    const std::string& name = files[index];
    if (name == "-") {
        current = &standardInput;
        currentName = kStandardInputName;
    } else {
        file = std::make_unique<std::ifstream>(name, std::ios::binary);
        if (!file->is_open()) {
            throw InputError(cannotRead(name, std::strerror(errno)));
        }
        current = file.get();
        currentName = name;
    }
    reader = std::make_unique<PuzzleReader>(*current, currentName);
    entriesInFile = 0;
    return true;
}

bool PuzzleStream::next(StreamPuzzle& puzzle, std::vector<std::string>& messages) {
    while (reader || open()) {
        PuzzleEntry entry;
        if (reader->next(entry)) {
            ++entriesInFile;
            if (entry.ok()) {
                puzzle.origin = entry.origin();
                puzzle.board = std::move(entry.board);
                return true;
            }
            messages.push_back(entry.message());
            ++rejectedCount;
            continue;
        }
        if (current->bad()) {
            throw InputError(cannotRead(currentName, "read error"));
        }
        // An empty input, or one of comments only, is not silently a report of nothing.
        if (entriesInFile == 0) {
            messages.push_back(currentName + ": no puzzle found");
            ++rejectedCount;
        }
        reader.reset();
        file.reset();
        current = nullptr;
        ++index;
    }
    return false;
}
