#!/usr/bin/env bash
# Under a real X server at each scale factor given: the holiday check box of
# step 2 and the holiday sample of step 3 are drawn whole in their places,
# beside the memo group, the Sunday sample and the day grid, drawn whole too.
# Usage: holiday_controls.sh PROGRAM SCALE...
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
program=$1
shift
here=$(dirname "$0")

shoot() {
    wait_until "the window to be drawn in full (scale $WINDOW_SCALE)" window_drawn
    import -window "$WINDOW" -depth 8 "$XVFB_WORK/$1.ppm"
}
# whole PICTURE WHAT:CONTROL...: the controls drawn whole in that picture.
whole() {
    local picture=$1
    shift
    if python3 "$here/whole_in.py" "$XVFB_WORK/$picture.ppm" "$WINDOW_SCALE" "$@"; then
        pass
    else
        miss "a control is cut in the $picture step at scale $WINDOW_SCALE"
        convert "$XVFB_WORK/$picture.ppm" "$XVFB_WORK/$picture-scale-$WINDOW_SCALE.png"
    fi
}

start_xvfb 1600x1200
start_helper keep-server-company xprop -root -spy
unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
for scale in "$@"; do
    echo "--- scale $scale"
    WINDOW_SCALE=$scale
    QT_SCALE_FACTOR=$scale start_app "$program"
    next_step "the options step to show"  # for January 2000 as the boxes stand
    for radio in type0 youbi0 memoran0; do click_on "$radio"; done
    click_on CheckBox1  # the holiday box
    shoot options
    # The box, and the group beside it that the design places.
    whole options "holiday box:CheckBox1" "memo group:GroupBox3"
    next_step "the colour step to show"
    shoot colours
    whole colours "holiday sample:syukuzitu" "Sunday sample:nichiyou" "day 16:day16"
    stop_app
done
finish
