#!/usr/bin/env bash
# Builds the engine's libFuzzer target (clang, address + undefined
# sanitizers) and runs it for a bounded time, seeded with fuzz/corpus.
# Fails on any finding: a crash, a sanitizer report, a leak, a broken
# invariant or a time-out. Usage: scripts/fuzz.sh [seconds]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target quadrel_fuzz

work=build/fuzz/run
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
log=$work/fuzz.log

# New inputs go to the working corpus; the seeds in fuzz/corpus stay as
# they are.
status=0
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    build/fuzz/fuzz/quadrel_fuzz \
    -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" \
    "$work/corpus" fuzz/corpus >"$log" 2>&1 || status=$?

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
if [ "$status" -ne 0 ] || [ -n "$(ls -A "$work/artifacts")" ]; then
    tail -n 60 "$log" >&2
    echo "fuzz: FAILED after ${executions:-?} executions; inputs in $work/artifacts" >&2
    exit 1
fi
echo "fuzz: ${executions:-?} executions in ${seconds} s, no finding"
