// quadrel-rate from its arguments to its exit status.
#ifndef QUADREL_RATE_RATEAPP_H
#define QUADREL_RATE_RATEAPP_H

#include <ostream>

// Runs quadrel-rate: ratings on `out`, unreadable files and puzzles on
// `err`. Returns 0; 1 when a file or a puzzle could not be read or the
// output could not be written, or a file held no puzzle, or memory ran out
// (told for the puzzle that needed it; the next one runs); 2 for a usage error;
// 128 + the signal when SIGINT, SIGTERM or SIGHUP stopped it (the rows
// written until then are whole).
int runRate(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

#endif
