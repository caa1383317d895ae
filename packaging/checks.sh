# Shared by the packaging checks. Source it; `check` runs one check and
# `report` ends the script with the counts.

passed=0
failed=0
check() {  # check NAME COMMAND...: runs the command, counts and reports the outcome
    local name=$1 out
    shift
    if out=$("$@" 2>&1); then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $name${out:+: $out}" >&2
    fi
}

report() {
    echo "$passed passed, $failed failed"
    [ "$failed" = 0 ]
}
