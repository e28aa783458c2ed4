// The puzzles of quadrel-compare: every file of the command line, in order, one puzzle at a time.
#include "puzzleinput.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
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

// Reads a descriptor, waiting for input a short while at a time so that a
// raised stop flag ends the read; then, or at the end of the input, or on a
// read error (bad() of its stream), it gives no more.
class StoppableBuffer : public std::streambuf {
public:
    StoppableBuffer(int descriptor, const std::atomic<bool>* stop)
        : descriptor(descriptor), stop(stop) {}

protected:
    int_type underflow() override {
        while (!stop->load()) {
            pollfd wanted{descriptor, POLLIN, 0};
            const int ready = poll(&wanted, 1, 50);
            if (ready < 0 && errno != EINTR) {
                throw std::ios_base::failure("poll failed");
            }
            if (ready <= 0) {
                continue;
            }
            const ssize_t got = read(descriptor, buffer, sizeof buffer);
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            if (got < 0) {
                throw std::ios_base::failure(std::strerror(errno));
            }
            if (got == 0) {
                return traits_type::eof();
            }
            setg(buffer, buffer, buffer + got);
            return traits_type::to_int_type(buffer[0]);
        }
        return traits_type::eof();
    }

private:
    const int descriptor;
    const std::atomic<bool>* const stop;
    char buffer[65536];
};

} // namespace

PuzzleStream::PuzzleStream(std::vector<std::string> files, std::istream& standardInput,
                           const std::atomic<bool>* stop)
    : files(std::move(files)), standardInput(standardInput), stop(stop) {
    for (const std::string& name : this->files) {
        if (name != "-") {
            checkFile(name);
        }
    }
}

PuzzleStream::~PuzzleStream() {
    if (descriptor >= 0) {
        close(descriptor);
    }
}

bool PuzzleStream::open() {
    if (index == files.size()) {
        return false;
    }
    const std::string& name = files[index];
    const bool standard = name == "-";
    currentName = standard ? kStandardInputName : name;
    if (stop != nullptr && (!standard || &standardInput == &std::cin)) {
        int fd = STDIN_FILENO;
        if (!standard) {
            fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                throw InputError(cannotRead(name, std::strerror(errno)));
            }
            descriptor = fd;
        }
        descriptorBuffer = std::make_unique<StoppableBuffer>(fd, stop);
        descriptorStream = std::make_unique<std::istream>(descriptorBuffer.get());
        // A read error of the buffer is the stream's bad(), not an exception.
        current = descriptorStream.get();
    } else if (standard) {
        current = &standardInput;
    } else {
        file = std::make_unique<std::ifstream>(name, std::ios::binary);
        if (!file->is_open()) {
            throw InputError(cannotRead(name, std::strerror(errno)));
        }
        current = file.get();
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
        if (stop != nullptr && stop->load()) {
            // Cut short, not empty: nothing more is read or said.
            return false;
        }
        // An empty input, or one of comments only, is not silently a report of nothing.
        if (entriesInFile == 0) {
            messages.push_back(currentName + ": no puzzle found");
            ++rejectedCount;
        }
        reader.reset();
        file.reset();
        descriptorStream.reset();
        descriptorBuffer.reset();
        if (descriptor >= 0) {
            close(descriptor);
            descriptor = -1;
        }
        current = nullptr;
        ++index;
    }
    return false;
}
