#!/usr/bin/env bash
# What quadrel-compare --jobs 1 costs a puzzle beyond its searches: the wall
# time of a run on a large easy input, less the sum of its seconds column,
# less the same for a run of one puzzle (start-up and exit), per puzzle.
# Usage: bench/compare_overhead.sh [copies [repetitions [quadrel-compare options]]]
#   copies: how often the easy samples are repeated (default 500);
#   repetitions: runs of each input, the least overhead counts (default 5);
#   the options go to quadrel-compare (default: -s propagation).
set -euo pipefail
cd "$(dirname "$0")/.."

copies=${1:-500}
repetitions=${2:-5}
shift $(($# < 2 ? $# : 2))
options=("$@")
if [ ${#options[@]} -eq 0 ]; then
    options=(-s propagation)
fi

bash scripts/setup.sh >&2
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" --target quadrel-compare >&2
program=$PWD/build/bench/compare/quadrel-compare

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
samples=(data/4x4.txt data/9x9-easy.txt data/9x9-medium.txt)
for ((k = 0; k < copies; ++k)); do
    cat "${samples[@]}"
done >"$work/many.txt"
head -n 1 data/9x9-easy.txt >"$work/one.txt"

python3 - "$program" "$work" "$repetitions" "${options[@]}" <<'PY'
import csv, subprocess, sys, time

program, work, repetitions = sys.argv[1], sys.argv[2], int(sys.argv[3])
options = sys.argv[4:]

def run(name):
    """Wall seconds of one run, the sum of its seconds column, its rows."""
    out = work + "/" + name + ".csv"
    with open(out, "w") as sink:
        start = time.perf_counter()
        subprocess.run([program, "-q", "--jobs", "1", "--format", "csv", *options,
                        work + "/" + name + ".txt"], stdout=sink, check=True)
        wall = time.perf_counter() - start
    with open(out) as f:
        rows = list(csv.DictReader(f))
    return wall, sum(float(r["seconds"]) for r in rows), len(rows)

best = None
for _ in range(repetitions):
    wall1, searched1, rows1 = run("one")
    wall, searched, rows = run("many")
    extra = ((wall - searched) - (wall1 - searched1)) / (rows - rows1)
    print("run: %d rows, wall %.4f s, searches %.4f s, start-up and exit %.4f s, "
          "beyond the searches %.2f us a row" % (rows, wall, searched, wall1 - searched1,
                                               extra * 1e6))
    best = extra if best is None else min(best, extra)
print("least beyond the searches: %.2f us a row" % (best * 1e6))
PY
