#!/usr/bin/env bash
# The first opening of the colour dialog: hibimaker against a bare Qt window
# whose one button opens the same dialog in Japanese (colour_dialog_window).
# Under one Xvfb, alternately, RUNS times each (9): starts the program, brings
# it to where a colour button can be clicked (hibimaker: step 1 with the year
# and month it starts with, then a week grid with kanji labels and a memo
# column, step 2), lets it settle, and times the click on the colour button to
# the dialog's window with dialog_probe. Prints the medians, the memory of the
# process with the dialog open (now and at its peak) and the ratios.
# Run on demand; it is a measurement, not a test.
# Usage: first_dialog.sh BUILD_DIR
build=${1:?usage: first_dialog.sh BUILD_DIR}
# The places clicked on are the controls' own, from the build's window geometry.
export HIBIMAKER_WINDOW_GEOMETRY=${HIBIMAKER_WINDOW_GEOMETRY:-$build/window_geometry.tsv}
# shellcheck source=../../tests/xvfb/xvfb.sh
source "$(dirname "$0")/../../tests/xvfb/xvfb.sh"
# shellcheck source=medians.sh
source "$(dirname "$0")/medians.sh"

runs=${RUNS:-9}
bench=${BENCH_DIR:-$build/bench/startup}
probe=$bench/dialog_probe
declare -A program=([hibimaker]=$build/hibimaker [bare]=$bench/colour_dialog_window)
for p in "${program[@]}" "$probe"; do
    [ -x "$p" ] || fail "$p is not built"
done

# Settling time before the timed click: the clicks before it must have been
# taken in, and the program idle. A measurement, not a test, may wait.
settle() { sleep 0.5; }

# one_run NAME: appends "click_to_map_us rss_kb peak_rss_kb" to NAME.txt.
one_run() {
    local x y
    start_app "${program[$1]}"
    if [ "$1" = hibimaker ]; then
        click_on tugi0     # step 1: 次へ
        click_on type2     # 七列日曜左
        click_on youbi3    # 漢字
        click_on memoran1  # memo: 有
        click_on tugi1     # step 2: 次へ
    fi
    settle
    # The bare window's button stands where hibimaker has day 1's.
    read -r x y < <(centre_of day1font)
    "$probe" hibimaker "$x" "$y" >>"$XVFB_WORK/$1.txt" 2>"$XVFB_WORK/probe.log" ||
        fail "$1: $(cat "$XVFB_WORK/probe.log")"
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
}

start_xvfb
one_run hibimaker
one_run bare
: >"$XVFB_WORK/hibimaker.txt"
: >"$XVFB_WORK/bare.txt"
for round in $(seq "$runs"); do
    if [ $((round % 2)) = 0 ]; then order=(hibimaker bare); else order=(bare hibimaker); fi
    for name in "${order[@]}"; do one_run "$name"; done
done

for name in hibimaker bare; do
    echo "$name, each run (us, kB now, kB peak): $(paste -sd';' "$XVFB_WORK/$name.txt")"
done
printf '\n%-10s %16s %14s %14s\n' median "click to dialog" "VmRSS" "VmHWM"
for name in hibimaker bare; do
    printf '%-10s %13.1f ms %11d kB %11d kB\n' "$name" \
        "$(awk -v v="$(column_median "$name" 1)" 'BEGIN { print v / 1000 }')" \
        "$(column_median "$name" 2)" "$(column_median "$name" 3)"
done
printf '%-10s %16s %14s %14s\n' ratio "$(ratio "$(column_median hibimaker 1)" "$(column_median bare 1)")" \
    "$(ratio "$(column_median hibimaker 2)" "$(column_median bare 2)")" \
    "$(ratio "$(column_median hibimaker 3)" "$(column_median bare 3)")"
echo "($runs runs each)"
