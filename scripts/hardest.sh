#!/usr/bin/env bash
# Writes the puzzles rated search that take propagation the most iterations, out of a pool generated with a fixed seed.
# Usage: scripts/hardest.sh SIDE SEED POOL KEEP > FILE
# Generates POOL puzzles rated search (quadrel-generate --side SIDE --seed
# SEED --count POOL --difficulty search), rates them with quadrel-rate and
# keeps the KEEP whose search effort (propagation's iterations) is highest,
# the earlier one first among equal efforts, written in the order they were
# generated. The programs are taken from QUADREL_GENERATE and QUADREL_RATE,
# else from PATH.
set -euo pipefail

if [[ $# -ne 4 ]]; then
    sed -n '3,9s/^# \{0,1\}//p' "$0" >&2
    exit 2
fi
side=$1 seed=$2 pool=$3 keep=$4
generate=${QUADREL_GENERATE:-quadrel-generate}
rate=${QUADREL_RATE:-quadrel-rate}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$generate" --side "$side" --seed "$seed" --count "$pool" --difficulty search >"$work/pool.txt"
"$rate" --format jsonl "$work/pool.txt" >"$work/ratings.jsonl"
# One line a puzzle: its position and its search effort.
python3 - "$work/ratings.jsonl" "$pool" >"$work/efforts.txt" <<'PY'
import json, sys
rows = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
if len(rows) != int(sys.argv[2]):
    sys.exit(f"expected {sys.argv[2]} ratings, read {len(rows)}")
for position, row in enumerate(rows, 1):
    if row.get("level_name") != "search":
        sys.exit(f"puzzle {position} is not rated search")
    print(position, row["search_iterations"])
PY
sort -k2,2nr -k1,1n "$work/efforts.txt" | awk -v keep="$keep" 'NR <= keep' | sort -k1,1n | cut -d' ' -f1 >"$work/kept.txt"
awk 'NR == FNR { kept[$1] = 1; next } FNR in kept' "$work/kept.txt" "$work/pool.txt"
