#!/usr/bin/env bash
# Start-up cost of hibimaker against yardsticks of the same title and client
# size: its first step made straight with Qt widgets (first_step_window), the
# floor of a window that draws Japanese text in two sizes of the face
# (two_faces_window) and in one (one label in IPAPGothic, one_label_window),
# and an empty Qt window that starts no font system at all (minimal_window).
# Under one Xvfb, starts the five in turn, RUNS times each (15) after one
# unmeasured warm-up run of each, and takes for every run
#   - the time from exec to the window being mapped,
#   - the processor time used by then (steadier than the elapsed time when
#     others share the machine), and
#   - the resident memory (VmRSS) at that moment and SETTLE_MS (500) later,
# through startup_probe, which waits on the X server's map event instead of
# polling. Prints the medians and the ratios of hibimaker to each yardstick,
# each also as the median of the ratios of runs taken side by side (steadier
# on a busy machine).
# Run on demand; it is a measurement, not a test.
# Usage: measure.sh BUILD_DIR
#   (BENCH_DIR=path: where the yardsticks and startup_probe are, if not in
#   BUILD_DIR/bench/startup)
# shellcheck source=../../tests/xvfb/xvfb.sh
source "$(dirname "$0")/../../tests/xvfb/xvfb.sh"
# shellcheck source=medians.sh
source "$(dirname "$0")/medians.sh"

build=${1:?usage: measure.sh BUILD_DIR}
runs=${RUNS:-15}
settle_ms=${SETTLE_MS:-500}
bench=${BENCH_DIR:-$build/bench/startup}
probe=$bench/startup_probe
names=(hibimaker first_step two_faces one_label minimal)
declare -A program=([hibimaker]=$build/hibimaker [first_step]=$bench/first_step_window
                    [two_faces]=$bench/two_faces_window [one_label]=$bench/one_label_window
                    [minimal]=$bench/minimal_window)
declare -A title=([hibimaker]=hibimaker [first_step]=hibimaker [two_faces]=hibimaker
                  [one_label]=hibimaker [minimal]=minimal)
for p in "${program[@]}" "$probe"; do
    [ -x "$p" ] || fail "$p is not built"
done

# one_run NAME: appends "elapsed_us cpu_us rss_kb settled_rss_kb" to NAME.txt.
one_run() {
    "$probe" "${title[$1]}" "$settle_ms" "${program[$1]}" >>"$XVFB_WORK/$1.txt" \
        2>"$XVFB_WORK/probe.log" || fail "$1: $(cat "$XVFB_WORK/probe.log")"
}

start_xvfb
for name in "${names[@]}"; do one_run "$name"; done
for name in "${names[@]}"; do : >"$XVFB_WORK/$name.txt"; done
for round in $(seq "$runs"); do
    # Each round starts with another program, so none always follows the same.
    for i in "${!names[@]}"; do one_run "${names[(round + i) % ${#names[@]}]}"; done
done

for name in "${names[@]}"; do
    echo "$name, each run (us, cpu us, kB at map, kB settled): $(paste -sd';' "$XVFB_WORK/$name.txt")"
done
ms() { awk -v v="$1" 'BEGIN { printf "%.1f ms", v / 1000 }'; }
printf '\n%-22s %12s %12s %14s %15s\n' median "to mapped" "processor" "VmRSS at map" "VmRSS settled"
for name in "${names[@]}"; do
    printf '%-22s %12s %12s %11d kB %12d kB\n' "$name" "$(ms "$(column_median "$name" 1)")" \
        "$(ms "$(column_median "$name" 2)")" "$(column_median "$name" 3)" "$(column_median "$name" 4)"
done
for floor in "${names[@]:1}"; do
    printf '%-22s' "hibimaker / $floor"
    for column in 1 2 3 4; do
        printf ' %12s' "$(ratio "$(column_median hibimaker "$column")" "$(column_median "$floor" "$column")")"
    done
    echo
    printf '%-22s' "  same-round median"
    for column in 1 2 3 4; do printf ' %12s' "$(paired_ratio hibimaker "$floor" "$column")"; done
    echo
done
echo "($runs runs each; goals against the one-label floor: start-up <= 1.05x, memory at map <= 1.03x)"
