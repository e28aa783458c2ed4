#!/usr/bin/env bash
# Scaling of quadrel-compare with its jobs: the same few thousand puzzles at
# --jobs 1 and at the machine's thread count, best of a few runs each, and
# the speed-up. The puzzles are cut from relabelled and shuffled copies of
# one solved grid with a fixed seed, so every run sees the same set.
# Usage: bench/compare_scaling.sh [puzzles] [runs]   (default 3000 and 3)
# QUADREL_SCALING_ARGS overrides the strategy options (default below).
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-3000}
runs=${2:-3}
args=${QUADREL_SCALING_ARGS:---limit 20000}
threads=$(nproc)

bash scripts/setup.sh >&2
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(( threads < 8 ? threads : 8 ))" --target quadrel-compare >&2
program=build/bench/compare/quadrel-compare

work=build/bench/scaling
mkdir -p "$work"
puzzles=$work/puzzles.txt
python3 bench/easy_puzzles.py "$count" 20261222 >"$puzzles"

# Best wall-clock time of $runs runs, in seconds.
best() {
    local jobs=$1 best="" start end elapsed
    for _ in $(seq "$runs"); do
        start=$(date +%s.%N)
        # shellcheck disable=SC2086
        "$program" -q --format csv --jobs "$jobs" $args "$puzzles" >/dev/null
        end=$(date +%s.%N)
        elapsed=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
        best=$(awk -v e="$elapsed" -v b="$best" 'BEGIN { print (b == "" || e < b) ? e : b }')
    done
    echo "$best"
}

one=$(best 1)
all=$(best "$threads")
printf 'puzzles: %s (9 x 9), options: %s, load average: %s\n' "$count" "$args" \
    "$(cut -d ' ' -f 1-3 /proc/loadavg)"
awk -v one="$one" -v all="$all" -v n="$threads" 'BEGIN {
    printf "jobs 1: %.2f s   jobs %d: %.2f s   speed-up: %.2f = %.2f x %d threads\n",
        one, n, all, one / all, one / all / n, n
}'
