// quadrel-compare: every strategy on the user's own puzzles, side by side.
#include <iostream>

#include <sys/resource.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "compareapp.h"

namespace {

// Under an address-space cap (ulimit -v, prlimit --as) glibc cannot reserve
// the 64 MiB of a new per-thread arena, and then retries that mmap for every
// allocation of a worker: a run slowed ten times over in the kernel. Arenas
// that fit the cap are shared by the workers instead.
void fitArenasToAddressSpace() {
#ifdef __GLIBC__
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return;
    }
    constexpr rlim_t kArenaShare = rlim_t{256} << 20; // an arena and what it serves
    const rlim_t arenas = limit.rlim_cur / kArenaShare;
    mallopt(M_ARENA_MAX, arenas < 1 ? 1 : static_cast<int>(arenas < 64 ? arenas : 64));
#endif
}

} // namespace

int main(int argc, char** argv) {
    fitArenasToAddressSpace();
    std::ios::sync_with_stdio(false);
    return runCompare(argc, argv, std::cin, std::cout, std::cerr);
}
