#!/usr/bin/env bash
# What quadrel-compare --jobs 1 costs a puzzle beyond its searches: the wall
# time of a run on a large easy input, less the sum of its seconds column,
# less the same for a run of one puzzle (start-up and exit), per puzzle.
# Usage: bench/compare_overhead.sh [copies [repetitions [quadrel-compare options]]]
#   copies: how often the easy samples are repeated (default 500);
#   repetitions: runs of each input, the least overhead counts (default 5);
#   the options go to quadrel-compare (default: -s propagation).
# Each report format (table, the default, csv and jsonl) is measured.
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
import csv, json, subprocess, sys, time

program, work, repetitions = sys.argv[1], sys.argv[2], int(sys.argv[3])
options = sys.argv[4:]

def seconds_of(form, text):
    """The seconds column of a report in one of the formats."""
    lines = text.splitlines()
    if form == "csv":
        return [float(r["seconds"]) for r in csv.DictReader(lines)]
    if form == "jsonl":
        return [float(json.loads(line)["seconds"]) for line in lines if line]
    # table: a header, a rule, one line a row, then an empty line and the
    # summary; the numbers are aligned to the right edge of their heading.
    end = lines[0].index("seconds") + len("seconds")
    rows = lines[2:lines.index("")] if "" in lines else lines[2:]
    return [float(line[:end].split()[-1]) for line in rows]

def run(form, name):
    """Wall seconds of one run, the sum of its seconds column, its rows."""
    start = time.perf_counter()
    done = subprocess.run([program, "-q", "--jobs", "1", "--format", form, *options,
                           work + "/" + name + ".txt"], stdout=subprocess.PIPE, check=True)
    wall = time.perf_counter() - start
    seconds = seconds_of(form, done.stdout.decode())
    return wall, sum(seconds), len(seconds)

for form in ("table", "csv", "jsonl"):
    best = None
    for _ in range(repetitions):
        wall1, searched1, rows1 = run(form, "one")
        wall, searched, rows = run(form, "many")
        extra = ((wall - searched) - (wall1 - searched1)) / (rows - rows1)
        best = extra if best is None else min(best, extra)
    print("%-6s %d rows: wall %.4f s, searches %.4f s, start-up and exit %.4f s; "
          "least beyond the searches over %d runs: %.2f us a row"
          % (form, rows, wall, searched, wall1 - searched1, repetitions, best * 1e6))
PY
