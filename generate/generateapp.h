// quadrel-generate from its arguments to its exit status.
#ifndef QUADREL_GENERATE_GENERATEAPP_H
#define QUADREL_GENERATE_GENERATEAPP_H

#include <ostream>

// Runs quadrel-generate: puzzles on `out`, usage errors and warnings on
// `err`. Returns 0, or 2 for a usage error or a failed write of `out`.
int runGenerate(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

#endif
