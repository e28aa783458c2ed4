// Ctrl+C, SIGTERM and SIGHUP as a flag: the signal raises an atomic flag that the searches watch.
#ifndef QUADREL_COMPARE_INTERRUPTSIGNAL_H
#define QUADREL_COMPARE_INTERRUPTSIGNAL_H

#include <atomic>

// The flag raised by SIGINT, SIGTERM or SIGHUP once catchInterrupt has run.
const std::atomic<bool>& interruptFlag();

// The first of those signals that arrived, or 0.
int interruptSignal();

// Raises the flag without a signal (a failed write ends the run so).
void requestStop();

// From now on the first SIGINT, SIGTERM or SIGHUP only raises
// interruptFlag(), so that the run ends with the report of what ran; a
// second one of the same kind ends the process the default way, for a user
// who does not want to wait.
void catchInterrupt();

#endif
