#!/usr/bin/env python3
"""Validates every line quadrel-rate writes in JSON Lines, with and without
--steps, against docs/rate.schema.json: the sample files and a few puzzles
that are not rated.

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
    print("check_schema: %d lines valid" % lines)


if __name__ == "__main__":
    main()
