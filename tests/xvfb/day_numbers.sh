#!/usr/bin/env bash
# Under a real X server at each scale factor given: takes the window through
# steps 1 and 2 for January 2000 (31 days) with mouse clicks, photographs the
# day grid and checks that all 31 day numbers are drawn whole in their labels.
# Usage: day_numbers.sh PROGRAM SCALE...
source "$(dirname "$0")/xvfb.sh"
program=$1
shift
here=$(dirname "$0")

# click_scaled X Y: a click at window coordinates of the design, at scale $scale.
click_scaled() {
    local x y
    x=$(awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s }')
    y=$(awk -v v="$2" -v s="$scale" 'BEGIN { printf "%d", v * s }')
    xdotool mousemove --sync $((WIN_X + x)) $((WIN_Y + y)) click 1
}

# colour_at X Y: the colour of the window's pixel at those design coordinates.
colour_at() {
    local x y
    x=$(awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s }')
    y=$(awk -v v="$2" -v s="$scale" 'BEGIN { printf "%d", v * s }')
    import -window "$WINDOW" -crop "1x1+$x+$y" +repage -format '%[pixel:p{0,0}]' info: 2>/dev/null
}

# wait_colour X Y COLOUR: polls until the pixel at X Y has that colour.
wait_colour() {
    local seen=
    for _ in $(seq 100); do
        seen=$(colour_at "$1" "$2") || true
        [ "$seen" = "$3" ] && return
        sleep 0.05
    done
    fail "at $1,$2 (scale $scale) the window shows ${seen:-nothing}, not $3"
}

start_xvfb 1600x1200
# One client stays connected between the runs: an X server left without
# clients resets itself, and a program started meanwhile finds no display.
xprop -root -spy >/dev/null 2>&1 &
HOLD_PID=$!
trap 'kill "$HOLD_PID" 2>/dev/null || true; xvfb_cleanup' EXIT
unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
failed=0
for scale in "$@"; do
    QT_SCALE_FACTOR=$scale start_app "$program"
    face=$(colour_at 4 4)                   # the window's own background
    click_scaled 381 268                    # 次へ >, with the year 2000 and month 1 as they stand
    wait_colour 43 34 "$face"               # the year's edit box has gone
    for radio_left in 80 232 376; do        # the first option of each group
        click_scaled "$radio_left" 128
    done
    click_scaled 381 268                    # 次へ>: the grid comes into view
    wait_colour 57 73 'srgb(0,255,255)'     # 1 January 2000 is a Saturday: aqua
    import -window "$WINDOW" -depth 8 "$XVFB_WORK/grid.ppm"
    echo "--- scale $scale"
    python3 "$here/day_labels.py" "$XVFB_WORK/grid.ppm" "$scale" 31 || failed=1
    [ -n "${XVFB_DEBUG:-}" ] && cp "$XVFB_WORK/grid.ppm" "/tmp/day-numbers-$scale.ppm"
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
done
[ "$failed" = 0 ] || fail "some day numbers are cut"
