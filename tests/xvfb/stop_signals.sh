#!/usr/bin/env bash
# Under a real X server: the signals that ask the program to stop (SIGHUP,
# SIGINT, SIGQUIT, SIGTERM) are blocked in every thread of the window, wait
# for a page being written into an existing file, and end an idle window at
# once with the signal's exit status.
#   stop_signals.sh PROGRAM idle
#   stop_signals.sh PROGRAM save SIGNAL GOLDEN_DIR
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
program=$1 case=$2

# A background job of a script starts with SIGINT and SIGQUIT ignored; the
# program is started as from a terminal, with them at their default.
# shellcheck disable=SC2054  # the comma belongs to env's list of signals
as_from_terminal=(env --default-signal=INT,QUIT)
ulimit -c 0  # SIGQUIT's default action leaves no core file here

status_of() { echo $((128 + $(kill -l "$1"))); }

# every_thread_holds_stop_signals WHEN: each thread of the program blocks
# SIGHUP, SIGINT, SIGQUIT and SIGTERM (bits 0, 1, 2 and 14 of SigBlk). Qt
# starts threads as it needs them, so WHEN says how far the program got.
every_thread_holds_stop_signals() {
    local stops=$(((1 << 0) | (1 << 1) | (1 << 2) | (1 << 14)))
    local task blocked threads=0
    for task in /proc/"$APP_PID"/task/*; do
        # A thread may end between the listing and the reading.
        blocked=$(awk '/^SigBlk:/ { print $2 }' "$task/status" 2>/dev/null) || continue
        [ -n "$blocked" ] || continue
        (((0x$blocked & stops) == stops)) ||
            fail "$1: thread $(cat "$task/comm" 2>/dev/null) blocks only $blocked"
        threads=$((threads + 1))
    done
    [ "$threads" -ge "$2" ] || fail "$1: $threads threads, fewer than the $2 expected"
    echo "$1: all $threads threads hold the stop signals back"
    pass
}

# An idle window ends at once with each signal's status; a signal the
# program was started ignoring stays ignored.
idle_case() {
    local signal
    for signal in HUP INT QUIT TERM; do
        start_app "${as_from_terminal[@]}" "$program"
        # The main thread and the X event queue's at least.
        every_thread_holds_stop_signals "at start" 2
        kill -s "$signal" "$APP_PID"
        wait_exit
        expect "the exit status after SIG$signal at an idle window" "$APP_STATUS" \
            "$(status_of "$signal")"
        wait_until "the window of the ended program to go away" no_main_window
    done
    start_app "${as_from_terminal[@]}" --ignore-signal=HUP "$program"
    kill -s HUP "$APP_PID"
    kill -s TERM "$APP_PID"
    wait_exit
    expect "the exit status after SIGHUP then SIGTERM, started with SIGHUP ignored" \
        "$APP_STATUS" "$(status_of TERM)"
}

# watch_for_backup SIGNAL: as soon as the save's backup of the old content
# appears in $TMPDIR, sends SIGNAL to the program, then notes whether the
# backup was still there, which shows that the signal came mid-save.
backup_pattern() { echo "$TMPDIR/hibimaker-old-page-*"; }
watch_for_backup() {
    until compgen -G "$(backup_pattern)" >/dev/null; do :; done
    kill -s "$1" "$APP_PID"
    if compgen -G "$(backup_pattern)" >/dev/null; then
        echo mid-save >"$XVFB_WORK/signalled"
    else
        echo after-save >"$XVFB_WORK/signalled"
    fi
}

# A file with two names is written in place; with tens of MB of old content
# its backup lies in $TMPDIR long enough to be seen before the page is
# written. A signal sent then waits: the file ends up holding exactly the
# page under both names, no backup is left, and the program ends with the
# signal's status.
save_case() {
    local signal=$1 golden=$2
    local page=oct2025-list1-letter.html
    # Qt keeps its runtime folder in $TMPDIR unless it is told one.
    export TMPDIR=$XVFB_WORK/tmp XDG_RUNTIME_DIR=$XVFB_WORK/runtime
    mkdir "$TMPDIR" "$XVFB_WORK/target"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # Hidden names: the dialog's list of completions leaves them out, so it
    # does not open over the name and take Return.
    local target=$XVFB_WORK/target/.page.htm
    head -c $((48 << 20)) >"$target" < <(yes 'the old content, which the new page replaces whole')
    ln "$target" "$XVFB_WORK/target/.link.htm"

    start_app "${as_from_terminal[@]}" "$program"
    every_thread_holds_stop_signals "at start" 2
    options_step 2025 10 0 1 0
    next_step "the colour step to show"
    # The colour step shows its "次へ" where the pointer still is (a move
    # there would wait for motion that never comes).
    xdotool click 1
    wait_dialog "the save dialog"
    # The dialog reads folders in threads of its own.
    every_thread_holds_stop_signals "with the save dialog open" 3
    start_helper backup-watch watch_for_backup "$signal"
    answer_save_dialog "$target"
    wait_exit
    wait_until "the watcher to send the signal" test -s "$XVFB_WORK/signalled"
    # A signal sent after the save would prove nothing about the save.
    [ "$(cat "$XVFB_WORK/signalled")" = mid-save ] ||
        fail "the save ended before SIG$signal could be sent"
    echo "SIG$signal sent mid-save"
    expect "the exit status after SIG$signal during the save" "$APP_STATUS" \
        "$(status_of "$signal")"
    local name
    for name in "$target" "$XVFB_WORK/target/.link.htm"; do
        check "$name holds exactly the page $page" cmp "$name" "$golden/$page"
    done
    expect "the number of the page's names" "$(stat -c %h "$target")" 2
    expect "what the save left in \$TMPDIR" "$(ls -A "$TMPDIR")" ""
}

start_xvfb
case $case in
    idle) idle_case ;;
    save) save_case "$3" "$4" ;;
    *) fail "no case $case" ;;
esac
finish
