#!/usr/bin/env bash
# Peak memory of a whole run: hibimaker against a bare Qt window that opens
# the same two dialogs (two_dialogs_window: Qt's colour dialog in Japanese,
# then Qt's save dialog set up as hibimaker's is, and a small page written).
# Under one Xvfb, alternately, RUNS times each (7), after one unmeasured run
# of each:
#   hibimaker: step 1 with the year and month it starts with, 次へ, a week
#     grid with kanji labels and a memo column, 次へ, day 1's colour button;
#   bare: its colour button, where hibimaker has day 1's;
# then in both a colour typed into the colour dialog's HTML field and
# accepted, the dialog gone, the button where hibimaker has 次へ (which opens
# the save dialog), a file name in a fresh folder typed and accepted, the
# dialog gone and the page there under its final name (both write a
# temporary file and rename it, so the name appears with the whole page).
# After a short settle, reads the process's peak resident memory (VmHWM) and
# its resident memory now (VmRSS) from /proc before ending it. Prints each
# run's figures, the medians and the ratios hibimaker / bare.
# Run on demand; it is a measurement, not a test.
# Usage: whole_run.sh BUILD_DIR
#   (BENCH_DIR=path: where two_dialogs_window is, if not in
#   BUILD_DIR/bench/startup)
build=${1:?usage: whole_run.sh BUILD_DIR}
# The places clicked on are the controls' own, from the build's window geometry.
export HIBIMAKER_WINDOW_GEOMETRY=${HIBIMAKER_WINDOW_GEOMETRY:-$build/window_geometry.tsv}
# shellcheck source=../../tests/xvfb/xvfb.sh
source "$(dirname "$0")/../../tests/xvfb/xvfb.sh"
# shellcheck source=medians.sh
source "$(dirname "$0")/medians.sh"

runs=${RUNS:-7}
bench=${BENCH_DIR:-$build/bench/startup}
# Absolute: the programs are started from another folder.
declare -A program=([hibimaker]=$(realpath "$build/hibimaker")
                    [bare]=$(realpath "$bench/two_dialogs_window"))
for p in "${program[@]}"; do
    [ -x "$p" ] || fail "$p is not built"
done

# Before a reading, the program has finished what the last event started.
# A measurement, not a test, may wait.
settle() { sleep 0.5; }

status_kb() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"; }

# page_saved FILE: the page is there under its final name and ends with the
# closing tag, so the rename has happened and nothing is left to write.
page_saved() { [ -f "$1" ] && tail -c 9 "$1" | cmp -s - <(printf '</html>\r\n'); }

# one_run NAME RUN: appends "peak_rss_kb rss_kb" to NAME.txt.
one_run() {
    local name=$1 saved="$XVFB_WORK/out/$1-$2"
    start_app "${program[$name]}"
    if [ "$name" = hibimaker ]; then
        next_step "the options step"
        click_on type2     # 七列日曜左
        click_on youbi3    # 漢字
        click_on memoran1  # memo: 有
        next_step "the colour step"
    fi
    click_on day1font  # where the bare window has its colour button
    wait_dialog "the colour dialog"
    xdotool key alt+h ctrl+a
    xdotool type --delay 20 "#3366cc"
    xdotool key Return
    wait_no_dialog "the colour dialog"
    save_through_step_button "$saved"
    wait_until "the page $saved.htm to be saved" page_saved "$saved.htm"
    settle
    echo "$(status_kb "$APP_PID" VmHWM) $(status_kb "$APP_PID" VmRSS)" >>"$XVFB_WORK/$name.txt"
    stop_app
}

# Both start in an empty folder, so their save dialogs open on the same
# listing, and save into another.
mkdir "$XVFB_WORK/out" "$XVFB_WORK/start"
cd "$XVFB_WORK/start" || exit
start_xvfb
one_run hibimaker warm-up
one_run bare warm-up
: >"$XVFB_WORK/hibimaker.txt"
: >"$XVFB_WORK/bare.txt"
for round in $(seq "$runs"); do
    if [ $((round % 2)) = 0 ]; then order=(hibimaker bare); else order=(bare hibimaker); fi
    for name in "${order[@]}"; do one_run "$name" "$round"; done
done

for name in hibimaker bare; do
    echo "$name, each run (kB peak, kB now): $(paste -sd';' "$XVFB_WORK/$name.txt")"
done
printf '\n%-20s %14s %14s\n' median "VmHWM (peak)" "VmRSS (end)"
for name in hibimaker bare; do
    printf '%-20s %11d kB %11d kB\n' "$name" "$(column_median "$name" 1)" "$(column_median "$name" 2)"
done
printf '%-20s %14s %14s\n' "hibimaker / bare" \
    "$(ratio "$(column_median hibimaker 1)" "$(column_median bare 1)")" \
    "$(ratio "$(column_median hibimaker 2)" "$(column_median bare 2)")"
printf '%-20s %14s %14s\n' "  same-round median" "$(paired_ratio hibimaker bare 1)" \
    "$(paired_ratio hibimaker bare 2)"
echo "($runs runs each; goal: peak <= 1.05x)"
