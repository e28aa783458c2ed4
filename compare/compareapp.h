// quadrel-compare from its arguments to its exit status.
#ifndef QUADREL_COMPARE_COMPAREAPP_H
#define QUADREL_COMPARE_COMPAREAPP_H

#include <iosfwd>

// Parses the arguments, reads the puzzles, runs the strategies and writes the
// report to `out` as the rows come; messages and progress go to `err`.
// Returns the exit status: 0, 1 (some input rejected or some search failed),
// 2 (usage error, unreadable file, write error, out of memory), 128 + the
// signal after SIGINT (130), SIGTERM (143) or SIGHUP (129).
int runCompare(int argc, const char* const* argv, std::istream& in, std::ostream& out,
               std::ostream& err);

#endif
