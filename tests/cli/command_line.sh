#!/usr/bin/env bash
# Drives the real program's command line, with no display: every golden page
# made from options, byte for byte, and each kind of bad input with its
# status, its message, no file written and an existing file left as it was.
# Usage: command_line.sh PROGRAM GOLDEN_DIR VERSION
set -uo pipefail

program=$(realpath "${1:?usage: command_line.sh PROGRAM GOLDEN_DIR VERSION}")
golden=$(realpath "${2:?usage: command_line.sh PROGRAM GOLDEN_DIR VERSION}")
version=${3:?usage: command_line.sh PROGRAM GOLDEN_DIR VERSION}
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"  # the ordinary user below works in it too
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export LANG=C.UTF-8 LC_ALL='' LC_MESSAGES='' LANGUAGE=

# shellcheck source=tests/harness.sh
source "$(dirname "$0")/../harness.sh"
# A miss quotes what went wrong, cut to a length that can be read.
fail() {
    local message="$*"
    miss "${message:0:600}"
}

# --- Every golden page, from the options that describe its row -------------

layouts=(list list-2 grid-sunday-left grid-sunday-right)
labels=(none letter three-letters kanji)
declare -A class_option=([wk]=--weekday-colours [sat]=--saturday-colours
    [sun]=--sunday-colours [memo]=--memo-colours [hol]=--holiday-colours)

# The class of day DAY of YEAR-MONTH: hol when HOLIDAYS is on and the program
# lists the day as a holiday, else sun, sat or wk by its weekday.
class_of_day() {  # class_of_day YEAR MONTH DAY HOLIDAYS
    local date
    date=$(printf %04d-%02d-%02d "$1" "$2" "$3")
    if [ "$4" = on ] && "$program" --list-holidays "$1" | grep -q "^$date "; then
        echo hol
        return
    fi
    case $(date -d "$date" +%w) in
        0) echo sun ;;
        6) echo sat ;;
        *) echo wk ;;
    esac
}

# Sets `args` to the options of a row of cases.tsv. A class or day given only
# one of its colours keeps the other: a class its start colour (holidays the
# Sunday colours as given), a day that of its class.
row_options() {  # row_options YEAR MONTH TYPE LABELS MEMO COLOURS ENCODING HOLIDAYS
    local year=$1 month=$2 colours=$6 holidays=$8 item target field rgb class day
    local -A font=() base=() pair=([wk]=000000/FFFFFF [sat]=000000/00FFFF
        [sun]=000000/FF00FF [memo]=000000/FFFFFF)
    local -a days=() day_values=()
    args=(--year "$year" --month "$month" --layout "${layouts[$3]}" --labels "${labels[$4]}"
        --encoding "$7")
    [ "$5" = 1 ] && args+=(--memo)
    [ "$holidays" = on ] && args+=(--holidays)
    if [ "$colours" != - ]; then
        IFS=';' read -ra items <<<"$colours"
        for item in "${items[@]}"; do
            target=${item%%.*} field=${item#*.} rgb=${item#*=}
            field=${field%%=*}
            if [ "$field" = font ]; then font[$target]=$rgb; else base[$target]=$rgb; fi
            [[ $target == day* ]] && [[ " ${days[*]} " != *" ${target#day} "* ]] &&
                days+=("${target#day}")
        done
    fi
    for class in wk sat sun memo hol; do
        [ "$class" = hol ] && pair[hol]=${pair[sun]}
        [ -z "${font[$class]:-}${base[$class]:-}" ] && continue
        [ "$class" = hol ] && [ "$holidays" != on ] && continue
        pair[$class]=${font[$class]:-${pair[$class]%/*}}/${base[$class]:-${pair[$class]#*/}}
        args+=("${class_option[$class]}" "${pair[$class]}")
    done
    for day in "${days[@]}"; do
        class=$(class_of_day "${year// /}" "$((10#$month))" "$day" "$holidays")
        day_values+=("$day=${font[day$day]:-${pair[$class]%/*}}/${base[day$day]:-${pair[$class]#*/}}")
    done
    if [ "${#day_values[@]}" -gt 0 ]; then
        args+=(--day "$(IFS=,; echo "${day_values[*]}")")
    fi
}

while IFS=$'\t' read -r file year month type labels_no memo colours encoding holidays; do
    [ "$file" = file ] && continue
    row_options "$year" "$month" "$type" "$labels_no" "$memo" "$colours" "$encoding" "$holidays"
    if ! "$program" "${args[@]}" -o "$work/page.htm" 2>"$work/err"; then
        fail "$file: ${args[*]}: $(cat "$work/err")"
    elif ! cmp -s "$work/page.htm" "$golden/$file"; then
        fail "$file: page differs (${args[*]})"
    else
        pass
    fi
    # The same page on standard output.
    if "$program" "${args[@]}" -o - >"$work/out" 2>"$work/err" &&
        cmp -s "$work/out" "$golden/$file" && [ ! -s "$work/err" ]; then
        pass
    else
        fail "$file: -o - gave another page or a message: $(cat "$work/err")"
    fi
    rm -f "$work/page.htm"
done <"$golden/cases.tsv"

# --- Ways of writing the options ---------------------------------------------

# same_page GOLDEN ARGS...: ARGS, run in a folder of their own, write GOLDEN's
# page to p.htm and nothing else.
same_page() {
    local page=$1
    shift
    rm -rf "$work/t" && mkdir "$work/t"
    if ! (cd "$work/t" && "$program" "$@" 2>"$work/err"); then
        fail "$*: $(cat "$work/err")"
    elif ! cmp -s "$work/t/p.htm" "$golden/$page" || [ "$(ls -A "$work/t")" != p.htm ]; then
        fail "$*: not the page $page alone"
    else
        pass
    fi
}
october=(--year 2025 --month 10 --labels letter)
same_page oct2025-list1-letter.html "${october[@]}" -op.htm
same_page oct2025-list1-letter.html "${october[@]}" --output=p.htm --layout=list
same_page oct2025-list1-letter.html -year 2025 -month 10 -labels letter -o p.htm
same_page oct2025-list1-letter.html "${october[@]}" -o p.htm --output p.htm --year=2025
same_page oct2025-list2-memo-letter.html "${october[@]}" --layout list-2 --memo --memo -o p.htm
# A later class option leaves the days' colours as --day set them.
same_page nov2025-grid-sunleft-memo-en-colours.html --year 2025 --month 11 \
    --layout grid-sunday-left --labels three-letters --memo \
    --day 3=0000FF/FF8000,16=FFFFFF/00CC66 --day 22=C71585/99CCFF,30=FFFFFF/123456 \
    --sunday-colours FFFFFF/CC0000 --saturday-colours 000080/99CCFF \
    --weekday-colours 000000/FFFFF0 --memo-colours 336699/FFFFCC \
    --day 16=FFFFFF/00CC66 -o p.htm

# The file name's bytes as given, whatever the locale makes of them.
rm -rf "$work/t" && mkdir "$work/t"
(cd "$work/t" && "$program" "${october[@]}" -o $'caf\xe9.htm' && "$program" "${october[@]}" -o $'caf\xe8.htm')
written=("$work/t"/*)
if [ -f "$work/t/"$'caf\xe9.htm' ] && [ -f "$work/t/"$'caf\xe8.htm' ] && [ "${#written[@]}" = 2 ]; then
    pass
else
    fail "file names not written as given: ${written[*]}"
fi

# --- Bad input ------------------------------------------------------------

# expect STATUS MESSAGE ARGS...: the program ends with STATUS and says MESSAGE
# on standard error, with nothing on standard output. OUT in ARGS stands for
# the page's file; each case runs twice, once with OUT an existing file
# ("old"), which must stay as it was, and once with OUT a new name, which
# must not appear. Nothing else may be left in the folder.
expect() {
    local status=$1 message=$2 target got
    shift 2
    for target in existing new; do
        rm -rf "$work/t" && mkdir "$work/t"
        [ "$target" = existing ] && printf old >"$work/t/page.htm"
        got=0
        (cd "$work/t" && "$program" "${@//OUT/$work/t/page.htm}") >"$work/out" 2>"$work/err" || got=$?
        if [ "$got" != "$status" ]; then
            fail "$*: status $got, not $status: $(cat "$work/err")"
        elif ! grep -qxF -- "$message" "$work/err"; then
            fail "$*: message '$(cat "$work/err")' lacks the line '$message'"
        elif [ -s "$work/out" ]; then
            fail "$*: printed on standard output: $(head -c 200 "$work/out")"
        elif [ "$target" = existing ] && [ "$(cat "$work/t/page.htm")" != old ]; then
            fail "$*: the existing file was changed"
        elif [ "$(ls -A "$work/t")" != "$([ "$target" = existing ] && echo page.htm)" ]; then
            fail "$*: left $(ls -A "$work/t")"
        else
            pass
        fi
    done
}
try_help="Try 'hibimaker --help' for more information."
m3=(--year 2025 --month 3)

expect 2 "hibimaker: --year: 'abc' is not an integer." --year abc --month 13 -o OUT
expect 2 "hibimaker: --month: '3x' is not an integer." --year 2025 --month 3x -o OUT
expect 2 "hibimaker: --year: '1899' is out of range; the year must be 1900 to 2147483647" \
    --year 1899 --month 1 -o OUT
expect 2 "hibimaker: --month: '0' is out of range; the month must be 1 to 12" \
    --year 2025 --month 0 -o OUT
expect 2 "hibimaker: --layout: unknown value 'grid'; accepted: list, list-2, grid-sunday-left, grid-sunday-right" \
    "${m3[@]}" --layout grid -o OUT
expect 2 "hibimaker: --labels: unknown value 'en'; accepted: none, letter, three-letters, kanji" \
    "${m3[@]}" --labels en -o OUT
expect 2 "hibimaker: --encoding: unknown value 'latin1'; accepted: shift_jis, utf-8" \
    "${m3[@]}" --encoding latin1 -o OUT
expect 2 "hibimaker: --saturday-colours: '00FFFF' is not a colour pair; write text/background colour as RRGGBB/RRGGBB (hex, red first), e.g. 000000/00FFFF" \
    "${m3[@]}" --saturday-colours 00FFFF -o OUT
expect 2 "hibimaker: --day: '30=000000/FFFFFF': the month has days 1 to 28" \
    --year 2026 --month 2 --day 1=000000/FFFFFF,30=000000/FFFFFF -o OUT
expect 2 "hibimaker: --day: '3=000000/FFFFFF,3=FF0000/FFFFFF': day 3 is given twice with different colours" \
    "${m3[@]}" --day 3=000000/FFFFFF,3=FF0000/FFFFFF -o OUT
expect 2 "hibimaker: --day: '3:000000/FFFFFF' is not a day with its colours; write D=RRGGBB/RRGGBB (the day, then text/background colour in hex, red first), several joined by commas, e.g. 3=0000FF/FF8000,16=000000/00CC66" \
    "${m3[@]}" --day 3:000000/FFFFFF -o OUT
expect 2 "hibimaker: --holidays: holidays are known for the years 1948 to 2150, not for '1947'" \
    --year 1947 --month 5 --holidays -o OUT
expect 2 "hibimaker: --holiday-colours: holidays are coloured only with --holidays" \
    "${m3[@]}" --holiday-colours 000000/FFCCCC -o OUT
expect 2 "hibimaker: --list-holidays: holidays are known for the years 1948 to 2150, not for '2151'" \
    --list-holidays 2151
expect 2 "hibimaker: --list-holidays: 'MMXXV' is not an integer." --list-holidays MMXXV
expect 2 "hibimaker: --list-holidays: prints the holidays alone and takes no other option" \
    "${m3[@]}" --list-holidays 2025 -o OUT
expect 2 "hibimaker: --output: missing; the page needs --year, --month and --output" "${m3[@]}"
expect 2 "hibimaker: --output: the file name is empty" "${m3[@]}" -o ""
expect 2 "hibimaker: --output: a file name cannot hold control characters (line breaks, tabs, marks that turn the text around and the like): ⁨$work/t/page.htm␊⁩" \
    "${m3[@]}" -o $'OUT\n'
long=$(printf 'n%.0s' {1..300})
expect 2 "hibimaker: --output: the file name is too long (this folder takes names of up to 255 bytes with the extension, and it has 300 bytes): $work/t/$long" \
    "${m3[@]}" -o "$work/t/$long"
expect 2 "hibimaker: unknown option '--colour=red'" "${m3[@]}" --colour=red -o OUT
expect 2 "$try_help" "${m3[@]}" -x -o OUT
expect 2 "hibimaker: --output: given twice with different values, '$work/t/page.htm' and 'march.htm'" \
    "${m3[@]}" -o OUT -o march.htm
expect 2 "hibimaker: --memo: takes no value, but is given '--memo=no'" "${m3[@]}" --memo=no -o OUT
expect 2 "hibimaker: unexpected argument 'march.htm'" "${m3[@]}" -o OUT march.htm
expect 2 "hibimaker: --output: the value is missing" "${m3[@]}" -o
# An echoed value is cut to a readable length.
digits=$(printf '9%.0s' {1..100000})
expect 2 "hibimaker: --year: '${digits:0:40}…${digits:0:20}' is not an integer." \
    --year "$digits" --month 1 -o OUT
# Japanese in a Japanese locale, the window's messages as it words them.
LANG=ja_JP.UTF-8 expect 2 "hibimaker: --year: 'abc' は整数ではありません." --year abc --month 1 -o OUT
LANG=ja_JP.UTF-8 expect 2 "hibimaker: --month: '13' は範囲外です。月は 1 から 12 までです" \
    --year 2025 --month 13 -o OUT
LANG=ja_JP.UTF-8 expect 2 "hibimaker: --output: ファイル名に制御文字（改行、タブ、文字の向きを変える記号など）は使えません: ⁨page␉.htm⁩" \
    "${m3[@]}" -o $'page\t.htm'
LANGUAGE=ja expect 2 "詳しくは 'hibimaker --help' を見てください。" "${m3[@]}" --colour red -o OUT

# A failed save: the window's message, the system's reason on a second line,
# status 1, the old file as it was and nothing new. As an ordinary user, since
# root may write anywhere: a folder and a file of root's, or for an ordinary
# user of its own without write permission.
if [ "$(id -u)" = 0 ]; then
    as_user() { setpriv --reuid=41001 --regid=41001 --clear-groups -- "$@"; }
else
    as_user() { "$@"; }
fi
locked=$work/locked
mkdir "$locked" && printf old >"$locked/page.htm" && chmod 444 "$locked/page.htm" && chmod 555 "$locked"
save_fails() {  # save_fails LANG MESSAGE REASON FILE: REASON a pattern of the system's words
    local got=0
    LANG=$1 as_user "$program" "${m3[@]}" -o "$4" >"$work/out" 2>"$work/err" || got=$?
    # shellcheck disable=SC2053 # REASON is a pattern
    if [ "$got" = 1 ] && [[ "$(cat "$work/err")" == "$2"$'\n'"hibimaker: "$3 ]] &&
        [ ! -s "$work/out" ] && [ "$(cat "$locked/page.htm")" = old ] &&
        [ "$(ls -A "$locked")" = page.htm ]; then
        pass
    else
        fail "saving to $4 under LANG=$1: status $got: $(cat "$work/err")"
    fi
}
save_fails C.UTF-8 "hibimaker: cannot create file $locked/page.htm." "Permission denied" \
    "$locked/page.htm"
save_fails C.UTF-8 "hibimaker: cannot create file $locked/new.htm." "Permission denied" \
    "$locked/new.htm"
save_fails C.UTF-8 "hibimaker: cannot create file $work/none/p.htm." "No such file or directory" \
    "$work/none/p.htm"
# The reason is worded by the C library, in Japanese where it has the locale.
save_fails ja_JP.UTF-8 "hibimaker: ﾌｧｲﾙ $locked/page.htm を作成できません." "?*" "$locked/page.htm"

# Output that cannot be written is a failure too, with the system's reason.
full() {  # full ARGS...: the program writes to a full device
    local got=0
    "$program" "$@" >/dev/full 2>"$work/err" || got=$?
    if [ "$got" = 1 ] && [ "$(cat "$work/err")" = "hibimaker: stream write error.
hibimaker: No space left on device" ]; then
        pass
    else
        fail "$* >/dev/full: status $got: $(cat "$work/err")"
    fi
}
full --help
full --version
full --list-holidays 2025
full "${m3[@]}" -o -

# An existing file is replaced by a good page.
printf old >"$work/old.htm"
if "$program" "${october[@]}" -o "$work/old.htm" &&
    cmp -s "$work/old.htm" "$golden/oct2025-list1-letter.html"; then pass; else fail "replacing a file"; fi

# --help, --version and --list-holidays: status 0 on standard output, in
# Japanese when asked.
prints() {  # prints LANG LINE ARGS...: ARGS print LINE among their lines
    local lang=$1 line=$2 got
    shift 2
    if got=$(LANG=$lang "$program" "$@" 2>&1) && grep -qxF -- "$line" <<<"$got"; then
        pass
    else
        fail "$* under LANG=$lang: '$got' lacks the line '$line'"
    fi
}
prints C.UTF-8 "Usage: hibimaker [options]" --help
prints C.UTF-8 "  --encoding <name>           Encoding of the page: shift_jis (default) or" --help
prints ja_JP.UTF-8 "  -h, --help                  この説明を表示します。" -h
prints C.UTF-8 "hibimaker $version" --version
prints C.UTF-8 "2026-09-22 休日" --list-holidays 2026

finish
