# shellcheck shell=bash
# Counting the checks of a shell test. Source it; every check passes or
# misses, a miss is reported on standard error as it happens, and `finish`
# ends the test with one line of counts.
#
#   check WHAT COMMAND...      passes when COMMAND succeeds; a miss shows what
#                              COMMAND printed
#   expect WHAT ACTUAL WANTED  passes when ACTUAL is WANTED
#   pass, miss WHAT            an outcome the test decides itself
#   finish                     prints "N passed, M failed"; its status is the
#                              test's: true only when nothing missed
#   stop WHAT                  a miss after which the test cannot go on: the
#                              counts on standard error (a stop inside $(...)
#                              leaves nothing to be read), then exit status 1

HARNESS_PASSED=0
HARNESS_MISSED=0

pass() { HARNESS_PASSED=$((HARNESS_PASSED + 1)); }

miss() {
    HARNESS_MISSED=$((HARNESS_MISSED + 1))
    echo "FAIL: $*" >&2
}

check() {
    local what=$1 out
    shift
    if out=$("$@" 2>&1); then
        pass
    else
        miss "$what${out:+: $out}"
    fi
}

expect() {
    if [ "$2" = "$3" ]; then
        pass
    else
        miss "$1 is $2, not $3"
    fi
}

finish() {
    echo "$HARNESS_PASSED passed, $HARNESS_MISSED failed"
    [ "$HARNESS_MISSED" = 0 ]
}

stop() {
    miss "$@"
    finish >&2 || true
    exit 1
}
