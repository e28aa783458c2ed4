#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test through CTest.
# Usage: scripts/test.sh [preset]   (default: "default"; "sanitize" for the
# address + undefined sanitizer build)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}

bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset"
