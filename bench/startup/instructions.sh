#!/usr/bin/env bash
# Instructions from exec until the window is mapped: hibimaker against its
# yardsticks (the first step made straight with Qt, the window in two sizes
# of the face, the one-label floor, the empty window), each run once under
# callgrind, which counts every instruction the process executes (the
# dynamic loader's included) up to its first request to map a window. Unlike the elapsed
# times of measure.sh, the counts repeat from run to run and from one machine
# load to the next, so they show a change of a percent that the clock on a
# shared machine cannot; they do not show waiting (for the disk, the X
# server or the processor).
# Qt's hash seed is fixed, so that hash tables fill the same way each run.
# Run on demand; it is a measurement, not a test. It needs valgrind.
# Usage: instructions.sh BUILD_DIR
#   (BENCH_DIR=path: where the yardsticks are, if not in BUILD_DIR/bench/startup)
# shellcheck source=../../tests/xvfb/xvfb.sh
source "$(dirname "$0")/../../tests/xvfb/xvfb.sh"

build=${1:?usage: instructions.sh BUILD_DIR}
bench=${BENCH_DIR:-$build/bench/startup}
names=(hibimaker first_step two_faces one_label minimal)
declare -A program=([hibimaker]=$build/hibimaker [first_step]=$bench/first_step_window
                    [two_faces]=$bench/two_faces_window [one_label]=$bench/one_label_window
                    [minimal]=$bench/minimal_window)
command -v valgrind >/dev/null || fail "valgrind is not installed (Debian: valgrind)"
for p in "${program[@]}"; do
    [ -x "$p" ] || fail "$p is not built"
done

# counted NAME: the part dumped at NAME's first map request is whole, its
# totals line (its last) written. A function, so that the name is looked for
# afresh on every poll.
counted() { grep -qs '^totals:' "$XVFB_WORK/$1".*.1; }

# count NAME: the instructions NAME executed before mapping its window, into
# instructions[NAME].
declare -A instructions
count() {
    QT_HASH_SEED=0 valgrind --tool=callgrind --dump-before=xcb_map_window \
        --callgrind-out-file="$XVFB_WORK/$1.%p" "${program[$1]}" \
        >"$XVFB_WORK/app.log" 2>&1 &
    APP_PID=$!
    wait_until "$1 to reach its first map request under callgrind" counted "$1"
    stop_app
    instructions[$1]=$(awk '/^totals:/ { print $2 }' "$XVFB_WORK/$1".*.1)
}

start_xvfb
for name in "${names[@]}"; do count "$name"; done

millions() { awk -v v="$1" 'BEGIN { printf "%.2f M", v / 1e6 }'; }
# share A B: A's count as a multiple of B's.
share() {
    awk -v a="${instructions[$1]}" -v b="${instructions[$2]}" 'BEGIN { printf "%.3fx", a / b }'
}
printf '%-12s %16s %14s %12s\n' "" "to map request" "/ one_label" "hibimaker /"
for name in "${names[@]}"; do
    printf '%-12s %16s %14s %12s\n' "$name" "$(millions "${instructions[$name]}")" \
        "$(share "$name" one_label)" "$(share hibimaker "$name")"
done
