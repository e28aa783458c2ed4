#!/usr/bin/python3
"""Runs quadrel-compare with every combination of its report options and
validates each json document and jsonl line against the report schema; then
checks that the schema rejects a row with a key added, dropped or retyped."""
import copy
import decimal
import itertools
import json
import os
import subprocess
import sys
import tempfile

import jsonschema


def load(text):
    # Decimals for numbers with a fraction, so that 8208.0 is not an integer.
    return json.loads(text, parse_float=decimal.Decimal)


def main():
    program, schema_path = sys.argv[1], sys.argv[2]
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    document = jsonschema.Draft202012Validator(schema)
    row_schema = dict(schema["$defs"]["row"])
    row_schema["$defs"] = schema["$defs"]
    row = jsonschema.Draft202012Validator(row_schema)

    puzzles = "\n".join([
        ".2.43.1..321.1..",  # solved by all
        "11..............",  # no solution: the stack runs empty
        ".9.81..4.8..4.5..6.2....18..8...3..9....6..2.3.7.52.1...9...43.....3..714.1...5..",
        "# a comment, then a bad line",
        "12345",
    ]) + "\n"
    failures = []
    runs = 0
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "set.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(puzzles)
        flags = ["--solutions", "--count-solutions", "--final-boards", "--rate"]
        budgets = [[], ["--time-limit", "0.01"], ["--memory-limit", "8K"], ["--limit", "defaults"]]
        keys = {"--solutions": "solution", "--count-solutions": "solutions",
                "--final-boards": "final_board", "--rate": "level"}
        for fmt in ["json", "jsonl"]:
            for n in range(len(flags) + 1):
                for chosen in itertools.combinations(flags, n):
                    for budget in budgets:
                        args = [program, "-q", "--format", fmt, "--limit", "blind=2000",
                                *chosen, *budget, path]
                        runs += 1
                        done = subprocess.run(args, capture_output=True, text=True)
                        name = " ".join(args[1:-1])
                        if done.returncode != 1:  # the bad line is rejected
                            failures.append(f"{name}: exit {done.returncode}: {done.stderr}")
                            continue
                        if fmt == "json":
                            doc = load(done.stdout)
                            errors = list(document.iter_errors(doc))
                            rows = doc.get("rows", [])
                        else:
                            rows = [load(line) for line in done.stdout.splitlines()]
                            errors = [e for r in rows for e in row.iter_errors(r)]
                        if not rows:
                            failures.append(f"{name}: no rows")
                        for e in errors:
                            failures.append(f"{name}: {e.json_path}: {e.message}")
                        for r in rows:
                            for flag, key in keys.items():
                                if (key in r) != (flag in chosen):
                                    failures.append(f"{name}: key {key} present: {key in r}")

        # The schema itself must catch a writer that changes a key.
        sample = load(subprocess.run([program, "-q", "--format", "jsonl", "-s", "mrv", path],
                                     capture_output=True, text=True).stdout.splitlines()[0])
        mutations = {
            "a key added": lambda r: r.update(extra=1),
            "a key dropped": lambda r: r.pop("board_bytes"),
            "a whole number written as a float": lambda r: r.update(
                memory_bytes=decimal.Decimal("8208.0")),
            "a number written as text": lambda r: r.update(iterations="12"),
            "an unknown outcome": lambda r: r.update(outcome="Solved"),
            "a solution of an unsolved row": lambda r: r.update(outcome="limit", solution="1"),
        }
        if list(row.iter_errors(sample)):
            failures.append(f"a real row fails: {sample}")
        for what, mutate in mutations.items():
            changed = copy.deepcopy(sample)
            mutate(changed)
            if row.is_valid(changed):
                failures.append(f"the schema accepts {what}")

    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{runs} runs, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
