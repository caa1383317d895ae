#!/usr/bin/env bash
# Runs the display tests (real X server) and the window tests (offscreen) of
# an existing build several rounds in a row while every core is kept busy and
# the disk is made slow to flush, to show that they do not depend on timing.
#   stress-tests.sh [BUILD_DIR [ROUNDS]]     defaults: build 5
# Prints each round's failures and the time taken; exits non-zero if any test
# failed in any round. Every process it starts is ended on exit, by its id.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-5}
labels='^(display|window)$'

[ -f "$build/CTestTestfile.cmake" ] || { echo "no tests in $build: build it first" >&2; exit 2; }

load_pids=()
ctest_pid=
flush_file=$build/stress-flush.tmp
stop_load() {
    local pid
    # A round cut short ends with the script, not after it: its tests, their
    # X servers and programs are all in the process group of its ctest.
    if [ -n "$ctest_pid" ]; then kill -- "-$ctest_pid" 2>/dev/null || true; fi
    for pid in "${load_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${load_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -f "$flush_file"
}
trap stop_load EXIT

# One busy loop a core.
for _ in $(seq "$(nproc)"); do
    bash -c 'while :; do :; done' &
    load_pids+=($!)
done
# Slow flushes: 32 MB written and forced to disk, over and over, in the build
# tree. The loop ends its dd when it is told to stop.
bash -c '
    trap "kill \$dd 2>/dev/null; exit 0" TERM
    while :; do
        dd if=/dev/zero of="$1" bs=1M count=32 conv=fsync status=none &
        dd=$!
        wait $dd
    done' flush-loop "$flush_file" &
load_pids+=($!)

total=$(ctest --test-dir "$build" -L "$labels" -N | sed -n 's/^Total Tests: //p')
echo "stress: $total display and window tests, $rounds rounds, $(nproc) busy loops and a dd conv=fsync loop"
failures=0
start=$SECONDS
rm -rf "$build/stress-evidence" "$build/test-evidence"
for round in $(seq "$rounds"); do
    round_start=$SECONDS
    log=$build/stress-round-$round.log
    setsid ctest --test-dir "$build" -L "$labels" -j"$(nproc)" --output-on-failure >"$log" 2>&1 &
    ctest_pid=$!
    if wait "$ctest_pid"; then
        ctest_pid=
        failed=0
    else
        ctest_pid=
        failed=$(grep -c -E '^[[:space:]]*[0-9]+ - ' "$log" || true)
        [ "$failed" -gt 0 ] || failed=1
        sed -n '/The following tests FAILED/,$p' "$log"
    fi
    failures=$((failures + failed))
    echo "round $round: $failed of $total failed, $((SECONDS - round_start)) s (log: $log)"
    # The next round clears each test's evidence: keep this round's.
    if [ -d "$build/test-evidence" ]; then
        rm -rf "$build/stress-evidence/round-$round"
        mkdir -p "$build/stress-evidence"
        mv "$build/test-evidence" "$build/stress-evidence/round-$round"
        echo "round $round: evidence in $build/stress-evidence/round-$round"
    fi
done
echo "stress: $failures failures in $rounds rounds of $total tests, $((SECONDS - start)) s in all"
[ "$failures" = 0 ]
