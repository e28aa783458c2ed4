#!/usr/bin/env bash
# Sets up the machine, builds Quadrel and opens the desktop program. Without
# a display it runs the console benchmark instead.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"

if [ -x build/default/quadrel/quadrel ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    exec build/default/quadrel/quadrel "$@"
fi
if [ -x build/default/quadrel/quadrel ]; then
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): cannot open the window." >&2
    echo "Running the console benchmark instead; run it again with: build/default/bench/quadrel-bench" >&2
fi
exec build/default/bench/quadrel-bench
