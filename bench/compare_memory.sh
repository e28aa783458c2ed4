#!/usr/bin/env bash
# Peak memory of quadrel-compare as its input grows: 10^4, 10^5 and 10^6
# 9 x 9 puzzles (by default) through `--format jsonl -s propagation` and the
# other formats, with the peak resident set size and the wall time of each
# run. A streaming run stays flat; the table and the JSON document keep 12
# bytes a row for their summary. The puzzles are relabelled and shuffled
# copies of one solved grid with a fixed seed, so every run sees the same set.
# Usage: bench/compare_memory.sh [counts...]   (default 10000 100000 1000000)
set -euo pipefail
cd "$(dirname "$0")/.."
counts=("$@")
[ ${#counts[@]} -eq 0 ] && counts=(10000 100000 1000000)
threads=$(nproc)

bash scripts/setup.sh >&2
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(( threads < 6 ? threads : 6 ))" --target quadrel-compare >&2
program=build/bench/compare/quadrel-compare

work=build/bench/memory
mkdir -p "$work"

printf '%-9s  %-36s  %12s  %9s\n' puzzles run "peak RSS MB" seconds
for count in "${counts[@]}"; do
    puzzles=$work/puzzles-$count.txt
    if [ ! -s "$puzzles" ]; then
        python3 bench/easy_puzzles.py "$count" 20261225 >"$puzzles"
    fi
    for run in "--format jsonl -s propagation" "--format csv -s propagation" \
               "--format json -s propagation" "--format table -s propagation"; do
        # The peak resident set of the child, in KiB on Linux.
        python3 - "$program" "$puzzles" $run <<'PY'
import resource, subprocess, sys, time
program, puzzles, *args = sys.argv[1:]
start = time.monotonic()
with open("/dev/null", "wb") as sink:
    done = subprocess.run([program, "-q", *args, puzzles], stdout=sink)
seconds = time.monotonic() - start
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
if done.returncode != 0:
    sys.exit(f"{' '.join(args)}: exit {done.returncode}")
print(f"{sum(1 for _ in open(puzzles)):<9}  {' '.join(args):<36}  {peak:12.1f}  {seconds:9.2f}")
PY
    done
done
