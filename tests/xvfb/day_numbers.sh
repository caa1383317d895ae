#!/usr/bin/env bash
# Under a real X server at each scale factor given: takes the window through
# steps 1 and 2 for January 2000 (31 days) with mouse clicks, photographs the
# day grid and checks that all 31 day numbers are drawn whole in their labels.
# Usage: day_numbers.sh PROGRAM SCALE...
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
program=$1
shift
here=$(dirname "$0")

# colour_at X Y: the colour of the window's pixel at those design coordinates.
colour_at() {
    local x y
    read -r x y < <(scaled "$1" "$2")
    import -window "$WINDOW" -crop "1x1+$x+$y" +repage -format '%[pixel:p{0,0}]' info: 2>/dev/null
}

colour_is() { [ "$(colour_at "$1" "$2")" = "$3" ]; }

# wait_colour X Y COLOUR WHAT: waits until the pixel at X Y has that colour.
wait_colour() {
    wait_until "$4 (at $1,$2 the colour $3, scale $WINDOW_SCALE)" colour_is "$1" "$2" "$3"
}

start_xvfb 1600x1200
# One client stays connected between the runs: an X server left without
# clients resets itself, and a program started meanwhile finds no display.
start_helper keep-server-company xprop -root -spy
unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
# Just inside the year's edit box, left of the year shown in its place at
# step 2; and just inside day 1's label.
read -r year_left year_top _ year_height < <(rect_of nen)
read -r day1_left day1_top _ _ < <(rect_of day1)
for scale in "$@"; do
    WINDOW_SCALE=$scale
    QT_SCALE_FACTOR=$scale start_app "$program"
    face=$(colour_at 4 4)  # the window's own background
    click_on tugi0         # 次へ >, with the year 2000 and month 1 as they stand
    wait_colour $((year_left + 3)) $((year_top + year_height / 2)) "$face" \
        "the year's edit box to go"
    for radio in type0 youbi0 memoran0; do click_on "$radio"; done
    click_on tugi1  # 次へ>: the grid comes into view
    # 1 January 2000 is a Saturday: aqua.
    wait_colour $((day1_left + 1)) $((day1_top + 1)) 'srgb(0,255,255)' "the day grid to show"
    wait_until "the day grid to be drawn in full (scale $scale)" window_drawn
    import -window "$WINDOW" -depth 8 "$XVFB_WORK/grid.ppm"
    echo "--- scale $scale"
    if python3 "$here/day_labels.py" "$XVFB_WORK/grid.ppm" "$scale" 31; then
        pass
    else
        miss "some day numbers are cut at scale $scale"
        convert "$XVFB_WORK/grid.ppm" "$XVFB_WORK/grid-scale-$scale.png"  # kept as evidence
    fi
    if [ -n "${XVFB_DEBUG:-}" ]; then cp "$XVFB_WORK/grid.ppm" "/tmp/day-numbers-$scale.ppm"; fi
    stop_app  # its window gone, so that the next run finds its own
done
finish
