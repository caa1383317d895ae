# shellcheck shell=bash
# Medians and ratios of the start-up measurements; sourced by the scripts
# beside it, which keep one file of figures per program in $XVFB_WORK,
# NAME.txt, a line per run and a column per figure.

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# column_median NAME COLUMN
column_median() { cut -d' ' -f"$2" "$XVFB_WORK/$1.txt" | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3fx", a / b }'; }
# paired_ratio A B COLUMN: the median over runs of A's value / B's value in
# the same round (steadier than the ratio of the medians on a busy machine).
paired_ratio() {
    paste -d' ' <(cut -d' ' -f"$3" "$XVFB_WORK/$1.txt") <(cut -d' ' -f"$3" "$XVFB_WORK/$2.txt") |
        awk '{ print $1 / $2 }' | median | awk '{ printf "%.3fx", $1 }'
}
