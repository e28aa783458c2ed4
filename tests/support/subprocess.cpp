// Runs a program with given arguments and input and collects its output and exit.
#include "subprocess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Both ends of a pipe, closed when it goes.
struct Pipe {
    Pipe() {
        if (pipe2(ends, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
    }
    ~Pipe() {
        closeEnd(0);
        closeEnd(1);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void closeEnd(int i) {
        if (ends[i] >= 0) {
            close(ends[i]);
            ends[i] = -1;
        }
    }
    int ends[2] = {-1, -1};
};

} // namespace

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input,
                         const std::function<void(pid_t, const std::string&)>& watch,
                         bool holdInput) {
    Pipe in, out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.ends[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out.ends[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err.ends[1], 2);

    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    in.closeEnd(0);
    out.closeEnd(1);
    err.closeEnd(1);

    // The child may stop reading early; a broken pipe must not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    ProcessResult result;
    std::size_t written = 0;
    bool inputDone = input.empty();
    if (inputDone && !holdInput) {
        in.closeEnd(1);
    }
    while (out.ends[0] >= 0 || err.ends[0] >= 0) {
        std::vector<pollfd> fds;
        if (in.ends[1] >= 0 && !inputDone) {
            fds.push_back({in.ends[1], POLLOUT, 0});
        }
        if (out.ends[0] >= 0) {
            fds.push_back({out.ends[0], POLLIN, 0});
        }
        if (err.ends[0] >= 0) {
            fds.push_back({err.ends[0], POLLIN, 0});
        }
        const int ready = poll(fds.data(), fds.size(), watch ? 50 : -1);
        if (ready < 0 && errno != EINTR) {
            break;
        }
        if (watch) {
            watch(pid, result.out);
        }
        if (ready <= 0) {
            continue;
        }
        for (const pollfd& fd : fds) {
            if (fd.revents == 0) {
                continue;
            }
            if (fd.fd == in.ends[1]) {
                const ssize_t n = write(fd.fd, input.data() + written, input.size() - written);
                if (n > 0) {
                    written += static_cast<std::size_t>(n);
                }
                if (n < 0 || written == input.size()) {
                    inputDone = true;
                    if (!holdInput) {
                        in.closeEnd(1);
                    }
                }
                continue;
            }
            char buffer[65536];
            const ssize_t n = read(fd.fd, buffer, sizeof buffer);
            const bool isOut = fd.fd == out.ends[0];
            if (n <= 0) {
                (isOut ? out : err).closeEnd(0);
                continue;
            }
            (isOut ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
        }
    }
    in.closeEnd(1);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        result.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

bool catchesSignal(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0) {
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            return (mask >> (signal - 1) & 1) != 0;
        }
    }
    return false;
}

std::vector<std::pair<std::string, ProcessResult>>
runWithUnwritableOutput(const std::string& program, const std::string& argument) {
    std::vector<std::pair<std::string, ProcessResult>> results;
    for (const char* redirect : {">/dev/full", ">&-"}) {
        // `$1` unquoted: an empty argument is no argument.
        results.emplace_back(argument + " " + redirect,
                             runProcess("/bin/sh", {"-c", std::string("exec \"$0\" $1 ") + redirect,
                                                    program, argument}));
    }
    return results;
}

FifoRun runOnFifo(const std::string& program, const std::vector<std::string>& args,
                  const std::string& fifo, const char* text) {
    FifoRun run;
    const auto start = std::chrono::steady_clock::now();
    run.result = runProcess(program, args, "", [&](pid_t pid, const std::string&) {
        if (!run.reached && catchesSignal(pid, SIGINT)) {
            run.reached = true;
            if (text != nullptr) {
                std::ofstream(fifo) << text << "\n";
            } else {
                kill(pid, SIGINT);
            }
        } else if (!run.stuck &&
                   std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
            run.stuck = true;
            kill(pid, SIGKILL);
        }
    });
    return run;
}
