#!/usr/bin/env python3
"""Validates every line quadrel-rate writes in JSON Lines, with and without
--steps, against docs/rate.schema.json: the sample files and a few puzzles
that are not rated, also under budgets that leave puzzles undecided and
stop the search effort at its limit.

Usage: check_schema.py QUADREL_RATE SCHEMA DATA_DIR
"""
import glob
import json
import subprocess
import sys

import jsonschema


def main():
    rate, schema_path, data = sys.argv[1:4]
    with open(schema_path) as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    files = sorted(glob.glob(data + "/*.txt"))
    extra = "................\n11..............\n"
    lines = 0
    for steps in ([], ["--steps"]):
        for args, text in ((files, None), (["-"], extra)):
            run = subprocess.run([rate, "--format", "jsonl"] + steps + args, input=text,
                                 capture_output=True, text=True, check=True)
            for line in run.stdout.splitlines():
                validator.validate(json.loads(line))
                lines += 1
    # Budgets that stop the count (undecided) and the search effort (limit reached).
    seen = set()
    for budget in (["--count-budget", "1"], ["--search-limit", "1"]):
        run = subprocess.run([rate, "--format", "jsonl", "--steps"] + budget + files,
                             capture_output=True, text=True, check=True)
        for line in run.stdout.splitlines():
            row = json.loads(line)
            validator.validate(row)
            seen.add(row["verdict"])
            seen.add(row.get("search_limit_reached"))
            lines += 1
    for wanted in ("undecided", True):
        if wanted not in seen:
            sys.exit("check_schema: no line with %r" % (wanted,))
    print("check_schema: %d lines valid" % lines)


if __name__ == "__main__":
    main()
