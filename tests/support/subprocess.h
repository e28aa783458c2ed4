// Runs a program with given arguments and input and collects its output and exit.
#ifndef QUADREL_TESTS_SUPPORT_SUBPROCESS_H
#define QUADREL_TESTS_SUPPORT_SUBPROCESS_H

#include <functional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

struct ProcessResult {
    std::string out, err;
    int exitStatus = -1; // -1 when it did not exit normally
    int signal = 0;      // the signal that ended it, if one did
};

// Runs `program` with `args`, writes `input` to its standard input and closes
// it, reads standard output and error to their ends and waits for the exit.
// `watch`, when given, is called with the process id and the standard output
// so far at least every 50 ms while the process runs (to send it a signal, say).
// With `holdInput` the standard input stays open after `input` until the
// process ends, as a pipe whose writer has not finished.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = "",
                         const std::function<void(pid_t, const std::string&)>& watch = nullptr,
                         bool holdInput = false);

// Runs `program` with `argument` (none when empty) twice: standard output
// on /dev/full, then closed. Each result with what was done ("--help
// >/dev/full"), for a test to hold a program to a text it cannot write.
std::vector<std::pair<std::string, ProcessResult>>
runWithUnwritableOutput(const std::string& program, const std::string& argument);

// A run of a program that reads a FIFO with no writer yet.
struct FifoRun {
    ProcessResult result;
    bool reached = false; // the program came to catch SIGINT, so to wait
    bool stuck = false;   // still running 20 s later, and killed
};

// Runs `program` with `args`, one of which names the FIFO `fifo`. Once the
// program catches SIGINT, `text` (with a line end) is written to the FIFO,
// or, when `text` is null, SIGINT is sent.
FifoRun runOnFifo(const std::string& program, const std::vector<std::string>& args,
                  const std::string& fifo, const char* text);

// Whether process `pid` catches `signal` (Linux: SigCgt of /proc/PID/status).
bool catchesSignal(pid_t pid, int signal);

#endif
