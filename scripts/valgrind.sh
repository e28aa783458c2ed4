#!/usr/bin/env bash
# Runs quadrel-bench under valgrind memcheck. Fails on any memory error and
# on any byte still allocated at exit, reachable or not.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target quadrel-bench

log=build/default/valgrind-bench.log
status=0
valgrind --tool=memcheck --leak-check=full --show-leak-kinds=all \
    --errors-for-leak-kinds=all --error-exitcode=1 --log-file="$log" \
    build/default/bench/quadrel-bench >/dev/null || status=$?

summary=$(grep -E 'in use at exit|ERROR SUMMARY' "$log" | sed 's/^==[0-9]*== //')
if [ "$status" -ne 0 ] || ! grep -q 'in use at exit: 0 bytes in 0 blocks' "$log"; then
    cat "$log" >&2
    echo "valgrind: FAILED (exit status $status)" >&2
    exit 1
fi
echo "valgrind: quadrel-bench clean"
echo "$summary"
