#!/usr/bin/env python3
"""Reads a screenshot of the main window at step 3 and checks that every day
number is drawn whole in its label: no ink in the label's last pixel column
(a number cut at the right edge leaves ink there) and, for the two-digit
numbers, two separate digits of ink.

Usage: day_labels.py PICTURE.ppm SCALE DAYS
PICTURE is the window's client area as a binary PPM (P6); the labels are the
controls day1 to dayDAYS of the window geometry (window_geometry.py)."""
import math
import sys

from picture import read_ppm
from window_geometry import control_rects


def main():
    path, scale, days = sys.argv[1], float(sys.argv[2]), int(sys.argv[3])
    width, height, pixels = read_ppm(path)
    rects = control_rects()

    def pixel(x, y):
        i = 3 * (y * width + x)
        return pixels[i], pixels[i + 1], pixels[i + 2]

    failures = 0
    for d in range(1, days + 1):
        left, top, w, h = rects[f"day{d}"]
        # Device columns and rows wholly inside the label.
        x0, x1 = math.ceil(left * scale), math.floor((left + w) * scale) - 1
        y0, y1 = math.ceil(top * scale), math.floor((top + h) * scale) - 1
        if x1 >= width or y1 >= height:
            raise SystemExit(f"day {d}: outside the {width}x{height} picture")
        counts = {}
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                counts[pixel(x, y)] = counts.get(pixel(x, y), 0) + 1
        background = max(counts, key=counts.get)

        def away(x, y):
            return max(abs(a - b) for a, b in zip(pixel(x, y), background))

        # A column holds ink when one of its pixels is clearly not background.
        inked = [any(away(x, y) > 128 for y in range(y0, y1 + 1)) for x in range(x0, x1 + 1)]
        runs = sum(1 for i, on in enumerate(inked) if on and (i == 0 or not inked[i - 1]))
        # At the edge even a faint antialiased pixel counts: the glyph went there.
        edge = max(away(x1, y) for y in range(y0, y1 + 1))
        last_ink = max((i for i, on in enumerate(inked) if on), default=-1)
        spare = (x1 - x0) - last_ink
        want_runs = len(str(d))
        ok = edge <= 48 and runs >= want_runs and last_ink >= 0
        print(f"day {d:2}: ink columns {inked.count(True):2}, digits {runs}, "
              f"free columns at the right {spare}, edge {edge:3}  {'ok' if ok else 'CUT'}")
        failures += not ok
    print(f"{days - failures} whole, {failures} cut")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
