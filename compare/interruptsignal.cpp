// Ctrl+C, SIGTERM and SIGHUP as a flag: the signal raises an atomic flag that the searches watch.
#include "interruptsignal.h"

#include <csignal>
#include <initializer_list>

namespace {

std::atomic<bool> interrupted{false};
std::atomic<int> firstSignal{0};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free int");

extern "C" void onInterrupt(int signal) {
    int none = 0;
    firstSignal.compare_exchange_strong(none, signal);
    interrupted.store(true);
}

} // namespace

const std::atomic<bool>& interruptFlag() {
    return interrupted;
}

void requestStop() {
    interrupted.store(true);
}

int interruptSignal() {
    return firstSignal.load();
}

void catchInterrupt() {
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // Restart interrupted writes of the report; reset so that a second signal kills.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}
