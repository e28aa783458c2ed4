// Reading a puzzle file for the lab: regular files only, of bounded size,
// on a worker thread.
#include "puzzlefile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <istream>
#include <streambuf>
#include <sys/stat.h>
#include <unistd.h>

#include "puzzletext.h"

namespace {

// Turns a path into puzzles in two stages. checkPuzzleFile() judges the file by its path alone;
// readPuzzleFile() opens it, judges the open descriptor by the same faultOf(), loads the bytes
// into memory and parses them through an in-memory stream. The stop flag is looked at between
// chunks and between parsed entries, and errors come back in the result as text.
std::string cannotRead(const std::string& path, const std::string& reason) {
    return "cannot read '" + path + "': " + reason;
}

const char* kNotRegular = "not a regular file";

std::string tooLarge() {
    return "larger than " + std::to_string(kMaxPuzzleFileBytes / (1024 * 1024)) + " MiB";
}

// The fault of a file of this kind and size; empty when it may be read.
std::string faultOf(const struct stat& info) {
    // Before the regular-file test, which a folder would fail too, so that a folder gets the
    // system's own message.
    if (S_ISDIR(info.st_mode)) {
        return std::strerror(EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        return kNotRegular;
    }
    // A file of exactly 64 MiB passes.
    if (info.st_size > kMaxPuzzleFileBytes) {
        return tooLarge();
    }
    return {};
}

// An input stream over bytes already in memory, without a copy.
class BytesBuffer : public std::streambuf {
public:
    // Only points into data: the bytes must outlive the stream, and reading ends at data + size.
    BytesBuffer(char* data, std::size_t size) { setg(data, data, data + size); }
};

// Closes the descriptor on every path out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

} // namespace

std::string checkPuzzleFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return cannotRead(path, std::strerror(errno));
    }
    const std::string fault = faultOf(info);
    return fault.empty() ? fault : cannotRead(path, fault);
}

PuzzleFileRead readPuzzleFile(const std::string& path, const std::string& name,
                              const std::atomic<bool>& stop, std::atomic<std::int64_t>* bytesRead) {
    PuzzleFileRead result;
    // O_NONBLOCK: opening a FIFO with no writer returns at once.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        result.error = cannotRead(path, std::strerror(errno));
        return result;
    }
    struct stat info {};
    // Measures the open file rather than the path, which may name another file since
    // checkPuzzleFile() ran.
    if (::fstat(file.fd, &info) != 0) {
        result.error = cannotRead(path, std::strerror(errno));
        return result;
    }
    if (const std::string fault = faultOf(info); !fault.empty()) {
        result.error = cannotRead(path, fault);
        return result;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    constexpr std::size_t kChunk = 1024 * 1024;
    char chunk[64 * 1024];
    while (true) {
        if (stop.load()) {
            result.stopped = true;
            return result;
        }
        std::size_t inChunk = 0;
        ssize_t got = 0;
        // Sixteen full reads of 64 KiB make one round of 1 MiB, after which bytesRead is updated
        // and stop is looked at.
        while (inChunk < kChunk && (got = ::read(file.fd, chunk, sizeof chunk)) > 0) {
            bytes.append(chunk, static_cast<std::size_t>(got));
            inChunk += static_cast<std::size_t>(got);
            // The file may have grown since it was measured.
            if (bytes.size() > static_cast<std::size_t>(kMaxPuzzleFileBytes)) {
                result.error = cannotRead(path, tooLarge());
                return result;
            }
        }
        if (bytesRead != nullptr) {
            bytesRead->store(static_cast<std::int64_t>(bytes.size()));
        }
        // After a full round got is the last positive count, so neither branch below is taken and
        // the loop goes on.
        if (got < 0) {
            // An interrupted read is tried again with the bytes so far kept.
            if (errno == EINTR) {
                continue;
            }
            result.error = cannotRead(path, std::strerror(errno));
            return result;
        }
        if (got == 0) {
            break;
        }
    }
    BytesBuffer buffer(bytes.data(), bytes.size());
    std::istream in(&buffer);
    PuzzleReader reader(in, name);
    PuzzleEntry entry;
    std::string firstError;
    while (reader.next(entry)) {
        if (stop.load()) {
            result.stopped = true;
            result.board.reset();
            return result;
        }
        if (!entry.ok()) {
            // The first entry decides: bad, good, good ends with no board and the first message,
            // while good, bad, good gives the first board and a count of 2.
            if (!result.board && firstError.empty()) {
                firstError = entry.message();
            }
            continue;
        }
        // Must come before the board is moved into the result below. Past the cap puzzles are
        // still counted, so 100,001 good ones give 100,000 listed.
        if (result.listed.size() < kMaxListedPuzzles) {
            ListedPuzzle listed;
            listed.line = entry.line;
            listed.text = formatLine(*entry.board);
            const unsigned int side = entry.board->getDimension();
            for (unsigned int i = 0; i < side; ++i) {
                for (unsigned int j = 0; j < side; ++j) {
                    listed.givens += entry.board->getTable().at(i, j) != 0 ? 1 : 0;
                }
            }
            result.listed.push_back(std::move(listed));
        }
        if (!result.board && firstError.empty()) {
            result.board = std::move(entry.board);
        }
        ++result.puzzles;
    }
    if (!result.board) {
        result.puzzles = 0;
        result.listed.clear();
        result.error = firstError.empty() ? name + ": no puzzle found" : firstError;
    }
    return result;
}
