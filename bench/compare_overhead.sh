#!/usr/bin/env bash
# What quadrel-compare --jobs 1 costs a puzzle beyond its searches: the wall
# time of a run on a large easy input, less the sum of its seconds column,
# less the same for a run of one puzzle (start-up and exit), per puzzle.
# Usage: bench/compare_overhead.sh [copies [repetitions [quadrel-compare options]]]
#   copies: how often the easy samples are repeated (default 500);
#   repetitions: runs of each input; the least and the median overhead are
#   reported (default 15);
#   the options go to quadrel-compare (default: -s propagation).
# Environment:
#   QUADREL_BENCH_CORES  cores to pin every run to (taskset -c), e.g. "11" or
#                        "10,11"; unpinned when unset;
#   QUADREL_COMPARE      the programs to measure, "name=path" separated by
#                        blanks (e.g. "before=/tmp/old/quadrel-compare
#                        after=build/bench/compare/quadrel-compare"); their
#                        runs alternate, one repetition of each in turn.
#                        Unset: this tree's program, built with the bench
#                        preset;
#   QUADREL_BUILD_JOBS   parallel jobs of that build (default 4).
# Each report format (table, the default, csv and jsonl) is measured.
set -euo pipefail
cd "$(dirname "$0")/.."

copies=${1:-500}
repetitions=${2:-15}
shift $(($# < 2 ? $# : 2))
options=("$@")
if [ ${#options[@]} -eq 0 ]; then
    options=(-s propagation)
fi

programs=${QUADREL_COMPARE:-}
if [ -z "$programs" ]; then
    bash scripts/setup.sh >&2
    cmake --preset bench >/dev/null
    cmake --build --preset bench -j "${QUADREL_BUILD_JOBS:-4}" --target quadrel-compare >&2
    programs="this=$PWD/build/bench/compare/quadrel-compare"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
samples=(data/4x4.txt data/9x9-easy.txt data/9x9-medium.txt)
for ((k = 0; k < copies; ++k)); do
    cat "${samples[@]}"
done >"$work/many.txt"
head -n 1 data/9x9-easy.txt >"$work/one.txt"

python3 - "$work" "$repetitions" "${QUADREL_BENCH_CORES:-}" "$programs" "${options[@]}" <<'PY'
import csv, json, statistics, subprocess, sys, time

work, repetitions, cores, programs = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
options = sys.argv[5:]
programs = [entry.split("=", 1) for entry in programs.split()]
pin = ["taskset", "-c", cores] if cores else []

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

def run(program, form, name):
    """Wall seconds of one run, the sum of its seconds column, its rows."""
    command = pin + [program, "-q", "--jobs", "1", "--format", form, *options,
                     work + "/" + name + ".txt"]
    start = time.perf_counter()
    done = subprocess.run(command, stdout=subprocess.PIPE, check=True)
    wall = time.perf_counter() - start
    seconds = seconds_of(form, done.stdout.decode())
    return wall, sum(seconds), len(seconds)

# The seconds column is written to the nanosecond (table, CSV: 9 decimals,
# rounded to nearest) or exactly (JSON: the shortest text of the double), so
# its sum is off by at most half a nanosecond a row, and by about nothing on
# average: no bias worth a correction at the microsecond.
print("cores: %s; %d repetitions a program and format, alternating; options: %s"
      % (cores or "unpinned", repetitions, " ".join(options)))
for form in ("table", "csv", "jsonl"):
    extras = {name: [] for name, _ in programs}
    rows = 0
    for _ in range(repetitions):
        for name, program in programs:
            wall1, searched1, rows1 = run(program, form, "one")
            wall, searched, rows = run(program, form, "many")
            extras[name].append(((wall - searched) - (wall1 - searched1)) / (rows - rows1))
    for name, _ in programs:
        values = extras[name]
        print("%-6s %-8s %d rows: beyond the searches, least %.2f us, median %.2f us a row"
              % (form, name, rows, min(values) * 1e6, statistics.median(values) * 1e6))
PY
