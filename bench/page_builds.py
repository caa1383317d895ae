#!/usr/bin/env python3
"""BM_LargestPage of several builds, in one run.

Runs page_benchmark's BM_LargestPage in each BUILD_DIR in turn, for ROUNDS
rounds, the order shifting by one build each round, and prints each build's
median processor time per page, and its time against the first build's: as
the median of each round's own ratio, which a machine whose speed drifts
disturbs least. For comparing a change with what it replaces, each built in a
tree of its own.

Usage: page_builds.py [-r ROUNDS] BUILD_DIR BUILD_DIR...   (ROUNDS: 15)
A measurement, run on demand; not a test.
"""
import argparse
import statistics
import sys
from pathlib import Path

from page_vs_htmlcalendar import largest_page_us


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-r", "--rounds", type=int, default=15)
    parser.add_argument("builds", nargs="+", type=Path)
    args = parser.parse_args()
    benchmarks = [build / "bench" / "page_benchmark" for build in args.builds]
    for benchmark in benchmarks:
        if not benchmark.exists():
            sys.exit(f"{benchmark} is not built")
    times = [[] for _ in benchmarks]
    for r in range(args.rounds):
        for k in range(len(benchmarks)):
            i = (r + k) % len(benchmarks)
            times[i].append(largest_page_us(benchmarks[i], repetitions=5))
        print(f"round {r + 1:2}: " + ", ".join(f"{t[-1]:6.2f}" for t in times), flush=True)
    first = times[0]
    print(f"\n{'build':40} {'median us':>10} {'min':>7} {'/ first':>8}")
    for build, t in zip(args.builds, times):
        ratio = statistics.median(a / b for a, b in zip(t, first))
        print(f"{str(build):40} {statistics.median(t):10.3f} {min(t):7.3f} {ratio:8.3f}")


if __name__ == "__main__":
    main()
