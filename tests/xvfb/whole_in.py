#!/usr/bin/env python3
"""Reads a screenshot of the main window and checks that what a control draws
lies whole inside its rectangle: there is ink in it, and none in the outermost
pixel columns and rows (text or a glyph cut at an edge leaves ink there).
Ink is any pixel clearly unlike the rectangle's most common colour.

Usage: whole_in.py PICTURE.ppm SCALE WHAT:CONTROL...
Each CONTROL's rectangle comes from the window geometry (window_geometry.py),
in pixels of the design; SCALE turns it into the picture's pixels, and WHAT
names the control in the report."""
import math
import sys

from picture import read_ppm
from window_geometry import control_rects


def check(width, pixels, scale, name, rect):
    left, top, w, h = rect
    x0, x1 = math.ceil(left * scale), math.floor((left + w) * scale) - 1
    y0, y1 = math.ceil(top * scale), math.floor((top + h) * scale) - 1

    def pixel(x, y):
        i = 3 * (y * width + x)
        return pixels[i:i + 3]

    counts = {}
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            counts[pixel(x, y)] = counts.get(pixel(x, y), 0) + 1
    background = max(counts, key=counts.get)

    def ink(x, y):
        return max(abs(a - b) for a, b in zip(pixel(x, y), background)) > 96

    inked = [(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if ink(x, y)]
    if not inked:
        return f"{name}: nothing drawn in {rect}"
    edges = [(x, y) for x, y in inked if x in (x0, x1) or y in (y0, y1)]
    if edges:
        return f"{name}: ink on the edge of {rect} at {edges[:4]} (scale {scale})"
    xs = [x for x, _ in inked]
    print(f"{name}: ink from x {min(xs) - x0} to {max(xs) - x0} of {x1 - x0}, scale {scale}")
    return None


def main():
    path, scale = sys.argv[1], float(sys.argv[2])
    width, _, pixels = read_ppm(path)
    rects = control_rects()
    problems = []
    for argument in sys.argv[3:]:
        name, control = argument.split(":")
        problem = check(width, pixels, scale, name, rects[control])
        if problem:
            problems.append(problem)
    for problem in problems:
        print("FAIL:", problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
