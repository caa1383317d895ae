#!/usr/bin/env bash
# Under a real X server, as a user would: types the year and month, clicks
# the options and colour buttons where the window shows them, confirms the
# colours and the file name in the real dialogs, and compares the saved page
# byte for byte with a golden page.
#   full_run.sh PROGRAM GOLDEN_DIR CASE_FILE
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
program=$1 golden=$2 case_file=$3

IFS=$'\t' read -r _ year month type_no youbi_no memoran_no colours encoding holidays < <(
    awk -F'\t' -v f="$case_file" '$1 == f' "$golden/cases.tsv")
[ -n "${type_no:-}" ] || fail "no case $case_file"

# button_of TARGET PART: the colour button of a day ("day7") or a class (wk,
# sat, sun, memo, hol), for its text colour (font) or background (base).
button_of() {
    case $1 in
        day*) day_button "${1#day}" "$2" ;;
        wk) echo "heizitu$2" ;;
        sat) echo "doyou$2" ;;
        sun) echo "nichiyou$2" ;;
        memo) echo "memo$2" ;;
        hol) echo "syukuzitu$2" ;;
    esac
}

start_xvfb
start_app "$program"

options_step "$year" "$month" "$type_no" "$youbi_no" "$memoran_no"
[ "$holidays" = on ] && click_on CheckBox1
# The step moves on only once every group has its answer.
next_step "the colour step to show after the options $type_no, $youbi_no, $memoran_no"

# The holiday class starts from the Sunday class's start colours; the table's
# pages give it the Sunday colours of the row unless the row names its own.
if [ "$holidays" = on ] && [ "$colours" != - ]; then
    for part in font base; do
        sunday=$(grep -o "sun\.$part=[0-9A-F]*" <<<"$colours" || true)
        if [ -n "$sunday" ] && ! grep -q "hol\.$part=" <<<"$colours"; then
            colours="$colours;hol.$part=${sunday#*=}"
        fi
    done
fi

# Class colours first, then single days, as the case lists them.
if [ "$colours" != - ]; then
    for round in class day; do
        IFS=';' read -ra assignments <<<"$colours"
        for a in "${assignments[@]}"; do
            target=${a%%.*} rest=${a#*.} part=${rest%%=*} value=${a#*=}
            case $target in day*) kind=day ;; *) kind=class ;; esac
            [ "$kind" = "$round" ] || continue
            click_on "$(button_of "$target" "$part")"
            pick_colour "$value" "$a"
        done
    done
fi

mkdir "$XVFB_WORK/out"
saved="$XVFB_WORK/out/page"  # typed without extension: ".htm" is added
note_look Panel2
file_type=0
[ "$encoding" = utf-8 ] && file_type=1
save_through_step_button "$saved" "$file_type"
# The program writes a temporary file, flushes it and renames it: the page is
# there only once it has its final name, and then it is whole.
wait_until "the page to be saved as $saved.htm" test -f "$saved.htm"
check "the saved page equals $case_file" cmp "$saved.htm" "$golden/$case_file"
wait_until "the prompt to say the page is saved" look_changed Panel2

close_with_button
finish
