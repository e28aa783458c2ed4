// Input read from a descriptor that a stop flag can end, shared by quadrel-compare and
// quadrel-rate.
#ifndef QUADREL_DESCRIPTORINPUT_H
#define QUADREL_DESCRIPTORINPUT_H

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <streambuf>
#include <unistd.h>

// Opens `path` for reading. Without O_NONBLOCK the open of a FIFO waits for
// its writer, where no stop reaches it; so it is opened without waiting and
// made blocking again, and the reads wait and watch the stop. -1 on failure,
// with errno set.
inline int openWithoutWaiting(const char* path) {
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor >= 0) {
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    }
    return descriptor;
}

// Reads a descriptor, waiting for input a short while at a time so that a
// raised stop flag ends the read; then, or at the end of the input, or on a
// read error, it gives no more. A puzzle reader takes its bytes straight
// from the buffer, so a read error (a directory, a failing disk) is kept
// here, to be told as an error of that input, rather than thrown through
// the reader or passing for the end of the input.
class StoppableBuffer : public std::streambuf {
public:
    // With `owned`, the descriptor is closed with the buffer.
    StoppableBuffer(int descriptor, const std::atomic<bool>& stop, bool owned = false)
        : descriptor(descriptor), stop(stop), owned(owned) {}
    ~StoppableBuffer() override {
        if (owned) {
            close(descriptor);
        }
    }
    StoppableBuffer(const StoppableBuffer&) = delete;
    StoppableBuffer& operator=(const StoppableBuffer&) = delete;

    // The errno of the read that failed; 0 when none did.
    int error() const { return failure; }

protected:
    int_type underflow() override {
        while (failure == 0 && !stop.load()) {
            pollfd wanted{descriptor, POLLIN, 0};
            const int ready = poll(&wanted, 1, 50);
            if (ready < 0 && errno != EINTR) {
                failure = errno;
                break;
            }
            if (ready <= 0) {
                continue;
            }
            const ssize_t got = read(descriptor, buffer, sizeof buffer);
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            if (got < 0) {
                failure = errno;
                break;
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
    const std::atomic<bool>& stop;
    const bool owned;
    int failure = 0;
    char buffer[65536];
};

#endif
