// The puzzles of quadrel-compare: every file of the command line, in order, one puzzle at a time.
#include "puzzleinput.h"

#include "descriptorinput.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string cannotRead(const std::string& file, const std::string& reason) {
    return "cannot read '" + file + "': " + reason;
}

// Tells a missing, unreadable or wrong kind of file before anything is read.
void checkFile(const std::string& file) {
    struct stat info {};
    // Either call sets errno when it fails, and the second is skipped after a failed first, so the
    // reason belongs to the check that failed.
    if (stat(file.c_str(), &info) != 0 || access(file.c_str(), R_OK) != 0) {
        throw InputError(cannotRead(file, std::strerror(errno)));
    }
    // A directory can pass both checks above, so it is refused here with the system's own text for
    // EISDIR.
    if (S_ISDIR(info.st_mode)) {
        throw InputError(cannotRead(file, std::strerror(EISDIR)));
    }
}

} // namespace

PuzzleStream::PuzzleStream(std::vector<std::string> files, std::istream& standardInput,
                           const std::atomic<bool>* stop)
    : files(std::move(files)), standardInput(standardInput), stop(stop) {
    // The member is read through this->, because the parameter of the same name has been moved
    // from.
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

// Makes files[index] the current input and puts a new reader on it; false once every file is used
// up. The index stays put here: next advances it when the file has ended.
bool PuzzleStream::open() {
    if (index == files.size()) {
        return false;
    }
    const std::string& name = files[index];
    const bool standard = name == "-";
    currentName = standard ? kStandardInputName : name;
    // A stream other than std::cin passed as standard input has no known descriptor, so it is read
    // directly even when a stop flag is given.
    if (stop != nullptr && (!standard || &standardInput == &std::cin)) {
        int fd = STDIN_FILENO;
        if (!standard) {
            fd = openWithoutWaiting(name.c_str());
            if (fd < 0) {
                throw InputError(cannotRead(name, std::strerror(errno)));
            }
            // Only a descriptor opened here is stored, so that neither next nor the destructor
            // closes standard input.
            descriptor = fd;
        }
        auto buffer = std::make_unique<StoppableBuffer>(fd, *stop);
        // The lambda keeps a plain pointer to the buffer, as descriptorBuffer's type,
        // std::streambuf, has no error(). The pointer survives the move below but must not be
        // called once descriptorBuffer is reset.
        readFailure = [read = buffer.get()] { return read->error(); };
        descriptorBuffer = std::move(buffer);
        descriptorStream = std::make_unique<std::istream>(descriptorBuffer.get());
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
    // A reader left from the last call means its file is still in progress; only without one is
    // the next file opened. Rejected entries and finished files go round the loop again, so one
    // call may cross several files before it finds a puzzle.
    while (reader || open()) {
        PuzzleEntry entry;
        bool read = false;
        try {
            read = reader->next(entry);
        } catch (const std::ios_base::failure&) {
            // A file buffer that throws on a failed read: a directory given
            // as standard input, a failing disk.
            throw InputError(cannotRead(currentName, "read error"));
        }
        if (read) {
            // Rejected entries count too, so a file holding nothing but bad puzzles is not also
            // reported as having no puzzle.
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
        // The end of the entries may be a failed read in disguise. The descriptor's error is asked
        // first because it gives an errno to report; the stream's bad state below has only a
        // general reason.
        if (const int failure = readFailure ? readFailure() : 0; failure != 0) {
            throw InputError(cannotRead(currentName, std::strerror(failure)));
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
        // Users go before what they use: the reader reads from the stream, the stream from its
        // buffer, and readFailure points into that buffer. The descriptor is closed last, and the
        // empty reader makes the loop open the file at the next index.
        reader.reset();
        file.reset();
        descriptorStream.reset();
        readFailure = nullptr;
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
