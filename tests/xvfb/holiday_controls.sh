#!/usr/bin/env bash
# Under a real X server at each scale factor given: the holiday check box of
# step 2 and the holiday sample of step 3 are drawn whole in their places,
# beside the memo group, the Sunday sample and the day grid, drawn whole too.
# Usage: holiday_controls.sh PROGRAM SCALE...
source "$(dirname "$0")/xvfb.sh"
program=$1
shift
here=$(dirname "$0")

scaled() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s }'; }
click_scaled() {
    xdotool mousemove --sync $((WIN_X + $(scaled "$1"))) $((WIN_Y + $(scaled "$2"))) click 1
}
shoot() {
    wait_until "the window to be drawn in full (scale $scale)" window_drawn
    import -window "$WINDOW" -depth 8 "$XVFB_WORK/$1.ppm"
}
# whole PICTURE NAME:X,Y,W,H...: the controls drawn whole in that picture.
whole() {
    local picture=$1
    shift
    python3 "$here/whole_in.py" "$XVFB_WORK/$picture.ppm" "$scale" "$@" ||
        { failed=1; convert "$XVFB_WORK/$picture.ppm" "$XVFB_WORK/$picture-scale-$scale.png"; }
}

start_xvfb 1600x1200
start_helper keep-server-company xprop -root -spy
unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
failed=0
for scale in "$@"; do
    echo "--- scale $scale"
    QT_SCALE_FACTOR=$scale start_app "$program"
    region "${prompt[@]}" >"$XVFB_WORK/before.rgb"
    click_scaled 381 268  # 次へ >, for January 2000 as the boxes stand
    wait_until "the options step to show" region_changed \
        "$(scaled 40)" "$(scaled 248)" "$(scaled 225)" "$(scaled 41)"
    for radio_left in 80 232 376; do click_scaled "$radio_left" 128; done
    click_scaled $((16 + 352 + 8)) $((72 + 112 + 8))  # the holiday box
    shoot options
    # The box, and the group beside it that the design places.
    whole options "holiday box:368,184,185,17" "memo group:368,96,81,81"
    click_scaled 381 268  # 次へ>
    wait_until "the colour step to show" region_changed \
        "$(scaled 40)" "$(scaled 248)" "$(scaled 225)" "$(scaled 41)"
    shoot colours
    whole colours "holiday sample:504,72,20,16" "Sunday sample:504,152,20,16" \
        "day 16:416,72,20,19"
    stop_app
done
[ "$failed" = 0 ] || fail "a control is cut"
echo "1 passed, 0 failed"
