#!/usr/bin/env bash
# Drives the real program's command line, with no display: the page mode
# against the golden pages, and each kind of bad input with its status, its
# message and the existing file left as it was.
# Usage: command_line.sh PROGRAM GOLDEN_DIR
set -uo pipefail

program=${1:?usage: command_line.sh PROGRAM GOLDEN_DIR}
golden=${2:?usage: command_line.sh PROGRAM GOLDEN_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export LANG=C.UTF-8 LC_ALL= LC_MESSAGES= LANGUAGE=

passed=0
failed=0
fail() { failed=$((failed + 1)); echo "FAIL: $*" >&2; }
pass() { passed=$((passed + 1)); }

layouts=(list list-2 grid-sunday-left grid-sunday-right)
labels=(none letter three-letters kanji)

# Every golden page without single-day colours, which only the window sets.
while IFS=$'\t' read -r file year month type labels_no memo colours encoding holidays; do
    [ "$file" = file ] && continue
    if [ "$colours" != - ] || [ "$encoding" != shift_jis ] || [ "$holidays" != - ]; then
        echo "skipped $file: it colours single days"
        continue
    fi
    args=(--year "$year" --month "$month" --layout "${layouts[$type]}" --labels "${labels[$labels_no]}")
    [ "$memo" = 1 ] && args+=(--memo)
    if ! "$program" "${args[@]}" -o "$work/page.htm" 2>"$work/err"; then
        fail "$file: ${args[*]}: $(cat "$work/err")"
    elif ! cmp -s "$work/page.htm" "$golden/$file"; then
        fail "$file: page differs (${args[*]})"
    else
        pass
    fi
    rm -f "$work/page.htm"
done <"$golden/cases.tsv"

# expect STATUS MESSAGE ARGS...: the program ends with STATUS, says MESSAGE on
# standard error, prints nothing on standard output, and the file named by -o
# ($work/old.htm, holding "old") is still as it was.
expect() {
    local status=$1 message=$2 got=0
    shift 2
    printf old >"$work/old.htm"
    "$program" "$@" >"$work/out" 2>"$work/err" || got=$?
    if [ "$got" != "$status" ]; then
        fail "$*: status $got, not $status: $(cat "$work/err")"
    elif ! grep -qF -- "$message" "$work/err"; then
        fail "$*: message '$(cat "$work/err")' lacks '$message'"
    elif [ -s "$work/out" ]; then
        fail "$*: printed on standard output: $(cat "$work/out")"
    elif [ "$(cat "$work/old.htm")" != old ]; then
        fail "$*: the existing file was changed"
    else
        pass
    fi
}
out=(-o "$work/old.htm")
expect 2 "hibimaker: --year: 'abc' は整数ではありません." --year abc --month 13 "${out[@]}"
expect 2 "hibimaker: --month: '3x' は整数ではありません." --year 2025 --month 3x "${out[@]}"
expect 2 "the year must be 1900 to 2147483647" --year 1899 --month 1 "${out[@]}"
expect 2 "the month must be 1 to 12" --year 2025 --month 0 "${out[@]}"
expect 2 "accepted: list, list-2, grid-sunday-left, grid-sunday-right" \
    --year 2025 --month 3 --layout grid "${out[@]}"
expect 2 "accepted: none, letter, three-letters, kanji" \
    --year 2025 --month 3 --labels en "${out[@]}"
expect 2 "--saturday-colours: '00FFFF' is not a colour pair" \
    --year 2025 --month 3 --saturday-colours 00FFFF "${out[@]}"
expect 2 "--output: missing" --year 2025 --month 3
expect 2 "hibimaker: Unknown option 'colour'." --year 2025 --month 3 --colour red "${out[@]}"
expect 2 "unexpected argument 'march.htm'" --year 2025 --month 3 march.htm
# Japanese messages in a Japanese locale.
LANG=ja_JP.UTF-8 expect 2 "月は 1 から 12 までです" --year 2025 --month 13 "${out[@]}"

# A failed save: the window's message, status 1, and the file untouched. As
# root the read-only file stands for one the user may not write; a missing
# folder for one that cannot be created at all.
chmod 444 "$work/old.htm"
expect 1 "hibimaker: ﾌｧｲﾙ $work/old.htm を作成できません." --year 2025 --month 3 "${out[@]}"
chmod 644 "$work/old.htm"
expect 1 "hibimaker: ﾌｧｲﾙ $work/none/p.htm を作成できません." --year 2025 --month 3 -o "$work/none/p.htm"

# An existing file is replaced by a good page.
printf old >"$work/old.htm"
if "$program" --year 2025 --month 10 --layout list --labels letter "${out[@]}" &&
    cmp -s "$work/old.htm" "$golden/oct2025-list1-letter.html"; then pass; else fail "replacing a file"; fi

# --help and --version: status 0 on standard output, in Japanese when asked.
help_shows() {  # help_shows LANG TEXT ARGS...
    local lang=$1 text=$2 got
    shift 2
    if got=$(LANG=$lang "$program" "$@" 2>&1) && grep -qF -- "$text" <<<"$got"; then
        pass
    else
        fail "$* under LANG=$lang: '$got' lacks '$text'"
    fi
}
help_shows C.UTF-8 "--layout <name>" --help
help_shows ja_JP.UTF-8 "カレンダー形式: list (一覧表一列)" -h
help_shows C.UTF-8 "hibimaker 1." --version

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
