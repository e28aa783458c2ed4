#!/usr/bin/env python3
# Easy 9 x 9 puzzles for the batch benchmarks, the same set for the same seed.
"""Usage: easy_puzzles.py COUNT SEED  -- one puzzle a line on standard output.

One solved 9 x 9 grid; digits relabelled, lines and columns shuffled within
their bands and stacks, bands and stacks shuffled, then 40 to 55 cells
emptied."""
import random
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    count, seed = int(sys.argv[1]), int(sys.argv[2])
    solved = [[(3 * (i % 3) + i // 3 + j) % 9 + 1 for j in range(9)] for i in range(9)]
    rng = random.Random(seed)

    def order():
        bands = rng.sample(range(3), 3)
        return [3 * b + k for b in bands for k in rng.sample(range(3), 3)]

    out = []
    for _ in range(count):
        digits = list(range(1, 10))
        rng.shuffle(digits)
        rows, cols = order(), order()
        grid = [digits[solved[r][c] - 1] for r in rows for c in cols]
        for cell in rng.sample(range(81), rng.randint(40, 55)):
            grid[cell] = 0
        out.append("".join(str(v) if v else "." for v in grid))
    sys.stdout.write("\n".join(out) + "\n")


main()
