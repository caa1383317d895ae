#!/usr/bin/env bash
# Under a real X server, as a user would: types the year and month, clicks
# the options and colour buttons where the window shows them, confirms the
# colours and the file name in the real dialogs, and compares the saved page
# byte for byte with a golden page.
#   full_run.sh PROGRAM GOLDEN_DIR CASE_FILE
source "$(dirname "$0")/xvfb.sh"
program=$1 golden=$2 case_file=$3

IFS=$'\t' read -r _ year month type_no youbi_no memoran_no colours _encoding _holidays < <(
    awk -F'\t' -v f="$case_file" '$1 == f' "$golden/cases.tsv")
[ -n "${type_no:-}" ] || fail "no case $case_file"

# Where each colour button is, from the window's layout.
button_of() {  # target font|base -> prints x y
    local target=$1 part=$2 x row
    case $target in
        day*)
            local d=${target#day}
            x=$((56 + 24 * ((d - 1) % 16) + 10))
            row=$((80 * ((d - 1) / 16)))
            [ "$part" = font ] && echo "$x $((96 + row + 8))" || echo "$x $((120 + row + 8))" ;;
        *)
            local k
            case $target in wk) k=0 ;; sat) k=1 ;; sun) k=2 ;; memo) k=3 ;; esac
            x=$((456 + 24 * k + 10))
            [ "$part" = font ] && echo "$x 184" || echo "$x 208" ;;
    esac
}
# Confirms a colour in the colour dialog through its HTML field (Alt+H).
pick_colour() {
    wait_dialog "the colour dialog for $2"
    xdotool key alt+h ctrl+a
    xdotool type --delay 20 "#$1"
    xdotool key Return
    wait_no_dialog "the colour dialog for $2"
}

start_xvfb
start_app "$program"

options_step "$year" "$month" "$type_no" "$youbi_no" "$memoran_no"
# The step moves on only once every group has its answer.
next_step "the colour step to show after the options $type_no, $youbi_no, $memoran_no"

# Class colours first, then single days, as the case lists them.
if [ "$colours" != - ]; then
    for pass in class day; do
        IFS=';' read -ra assignments <<<"$colours"
        for a in "${assignments[@]}"; do
            target=${a%%.*} rest=${a#*.} part=${rest%%=*} value=${a#*=}
            case $target in day*) kind=day ;; *) kind=class ;; esac
            [ "$kind" = "$pass" ] || continue
            read -r x y < <(button_of "$target" "$part")
            click_at "$x" "$y"
            pick_colour "$value" "$a"
        done
    done
fi

mkdir "$XVFB_WORK/out"
saved="$XVFB_WORK/out/page"  # typed without extension: ".htm" is added
region "${prompt[@]}" >"$XVFB_WORK/before.rgb"
save_through_step_button "$saved"
# The program writes a temporary file, flushes it and renames it: the page is
# there only once it has its final name, and then it is whole.
wait_until "the saved page $saved.htm to equal $case_file" same_file "$saved.htm" "$golden/$case_file"
wait_until "the prompt to say the page is saved" region_changed "${prompt[@]}"

click_at $((440 + 37)) $((256 + 12))
wait_exit
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS"
echo "1 passed, 0 failed"
