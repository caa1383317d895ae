"""The main window's controls where the build lists them: window_geometry.tsv,
written from the window's description and named by the environment variable
HIBIMAKER_WINDOW_GEOMETRY. Rectangles are in pixels of the design (scale 1),
in window coordinates."""
import csv
import os


def control_rects():
    """Every control's (left, top, width, height) by name; the form is "form"."""
    path = os.environ.get("HIBIMAKER_WINDOW_GEOMETRY")
    if not path:
        raise SystemExit("HIBIMAKER_WINDOW_GEOMETRY names no window geometry")
    with open(path, newline="", encoding="utf-8") as f:
        return {row["name"]: tuple(int(row[k]) for k in ("left", "top", "width", "height"))
                for row in csv.DictReader(f, delimiter="\t")}
