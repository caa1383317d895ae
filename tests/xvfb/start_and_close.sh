#!/usr/bin/env bash
# Under a real X server: the window appears with its title and client size,
# and clicking "閉じる" ends the program with status 0.
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
program=$1

start_xvfb
start_app "$program"
expect "the client area" "${WIN_W}x${WIN_H}" "$(client_size)"
close_with_button
finish
