#!/usr/bin/env python3
"""The largest page against Python's own HTML calendar, in one run.

Times BM_LargestPage (page_benchmark: the 31-day week grid with kanji labels
and memo cells, built and encoded) and Python's
calendar.HTMLCalendar(calendar.SUNDAY).formatmonth(2025, 3) encoded to bytes,
alternately for ROUNDS rounds, and prints the per-call medians of both and
their ratio: over all rounds, and as the median of each round's own ratio,
which a machine whose speed drifts disturbs least. Both are timed in
processor time, which other programs sharing the machine disturb far less
than the elapsed time.

Usage: page_vs_htmlcalendar.py [BUILD_DIR] [ROUNDS]   (build, 15)
A measurement, run on demand; not a test.
"""
import calendar
import json
import statistics
import subprocess
import sys
import time
import timeit
from pathlib import Path

GOAL_RATIO = 10.0
GOAL_MICROSECONDS = 3.0


def html_calendar_us(repeat=15, number=2000):
    """Median microseconds per call of the HTMLCalendar page, as bytes."""
    make = calendar.HTMLCalendar(calendar.SUNDAY)
    times = timeit.repeat(lambda: make.formatmonth(2025, 3).encode(), repeat=repeat,
                          number=number, timer=time.process_time)
    return statistics.median(times) / number * 1e6


def largest_page_us(benchmark, repetitions=15):
    """Median microseconds per page of BM_LargestPage over its repetitions."""
    out = subprocess.run(
        [str(benchmark), "--benchmark_filter=^BM_LargestPage$",
         f"--benchmark_repetitions={repetitions}", "--benchmark_min_time=0.02",
         "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    runs = [b for b in json.loads(out)["benchmarks"] if b.get("run_type") == "iteration"]
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}
    return statistics.median(b["cpu_time"] * scale[b["time_unit"]] for b in runs)


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    benchmark = build / "bench" / "page_benchmark"
    if not benchmark.exists():
        sys.exit(f"{benchmark} is not built")
    page, python = [], []
    for r in range(rounds):
        # Which one goes first alternates too.
        if r % 2:
            python.append(html_calendar_us())
            page.append(largest_page_us(benchmark))
        else:
            page.append(largest_page_us(benchmark))
            python.append(html_calendar_us())
        print(f"round {r + 1:2}: page {page[-1]:6.2f} us, HTMLCalendar {python[-1]:6.2f} us,"
              f" {python[-1] / page[-1]:5.2f}x", flush=True)
    page_us, python_us = statistics.median(page), statistics.median(python)
    paired = statistics.median(p / q for p, q in zip(python, page))
    print(f"\nmedian over {rounds} rounds: largest page {page_us:.2f} us"
          f" (min {min(page):.2f}, max {max(page):.2f}),"
          f" HTMLCalendar {python_us:.2f} us (min {min(python):.2f}, max {max(python):.2f})")
    print(f"HTMLCalendar / largest page: {python_us / page_us:.2f}x of the medians,"
          f" {paired:.2f}x median of the rounds' ratios")
    print(f"(goals: page <= {GOAL_MICROSECONDS} us, at least {GOAL_RATIO:.0f}x faster)")


if __name__ == "__main__":
    main()
