#!/usr/bin/env bash
# Sets up the machine, builds Quadrel and opens the lab. Without a display
# it runs the console benchmark instead.
# Usage: scripts/run.sh [PUZZLE]            quadrel-lab, the comparison workbench
#        scripts/run.sh quadrel [ARGS...]   quadrel, the original solver window
set -euo pipefail
cd "$(dirname "$0")/.."

program=build/default/lab/quadrel-lab
case "${1:-}" in
quadrel)
    shift
    program=build/default/quadrel/quadrel
    ;;
lab) # the name it had when the solver window came first
    shift
    ;;
esac

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"

if [ -x "$program" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    exec "$program" "$@"
fi
if [ -x "$program" ]; then
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): cannot open the window." >&2
    echo "Running the console benchmark instead; run it again with: build/default/bench/quadrel-bench" >&2
fi
exec build/default/bench/quadrel-bench
