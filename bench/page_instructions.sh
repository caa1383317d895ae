#!/usr/bin/env bash
# Instructions per largest page (BM_LargestPage's work: the description made,
# the page built and encoded), counted by callgrind: page_loop run for one
# page and for 1 + PAGES pages, the difference divided by PAGES, so that
# start-up and the first page's one-time costs (opening the converter) drop
# out. The counts repeat from run to run, whatever else the machine runs.
# Run on demand; a measurement, not a test. It needs valgrind.
# Usage: page_instructions.sh BUILD_DIR... [-- PAGES]   (PAGES: 200)
set -euo pipefail

builds=()
pages=200
while [ $# -gt 0 ]; do
    case $1 in
        --) pages=${2:?usage: page_instructions.sh BUILD_DIR... [-- PAGES]}; shift 2 ;;
        *) builds+=("$1"); shift ;;
    esac
done
[ ${#builds[@]} -gt 0 ] || { echo "usage: page_instructions.sh BUILD_DIR... [-- PAGES]" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# total PROGRAM COUNT: the instructions of a whole run.
total() {
    valgrind --tool=callgrind --callgrind-out-file="$work/out" "$1" "$2" >/dev/null 2>&1
    awk '/^totals:/ { print $2 }' "$work/out"
}

for build in "${builds[@]}"; do
    program=$build/bench/page_loop
    [ -x "$program" ] || { echo "$program is not built" >&2; exit 1; }
    one=$(total "$program" 1)
    many=$(total "$program" $((pages + 1)))
    printf '%-40s %8d instructions per page\n' "$build" $(((many - one) / pages))
done
