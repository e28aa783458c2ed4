#!/usr/bin/env python3
"""Writes, for each puzzle file, a Markdown table of the ratings against every
strategy's median iterations: quadrel-rate rates each puzzle, quadrel-compare
runs every strategy with its own limit, and the two are joined by puzzle.

Usage: bench/levels_table.py RATE COMPARE FILE...
"""
import json
import statistics
import subprocess
import sys


def run_lines(command):
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.strip()]


def number(value):
    """A median as written: whole numbers in full, halves with their .5."""
    return "%d" % value if value == int(value) else "%.1f" % value


def main():
    rate, compare, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    for path in files:
        levels = {row["puzzle"]: row for row in run_lines([rate, "--format", "jsonl", path])}
        runs = run_lines([compare, "--format", "jsonl", "--quiet", "--limit", "defaults", path])
        strategies = []
        by = {}
        for run in runs:
            if run["strategy"] not in strategies:
                strategies.append(run["strategy"])
            rating = levels[run["origin"]]
            key = (rating["level"], rating["level_name"])
            by.setdefault(key, {}).setdefault(run["strategy"], []).append(run["iterations"])
        print("`%s`\n" % path.rsplit("/", 1)[-1])
        print("| level | puzzles | " + " | ".join("`%s`" % s for s in strategies) + " |")
        print("|---|---:|" + "---:|" * len(strategies))
        for key in sorted(by):
            counts = by[key]
            puzzles = len(next(iter(counts.values())))
            cells = [number(statistics.median(counts[s])) for s in strategies]
            print("| %d %s | %d | %s |" % (key[0], key[1], puzzles, " | ".join(cells)))
        print()


if __name__ == "__main__":
    main()
