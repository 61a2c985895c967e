#!/usr/bin/env bash
# The real game's first picture reaches the X server unchanged: a screenshot of its GL
# view equals, pixel for pixel, the start frame drawn in-process.
# Usage: shown_frame_test.sh GAME SHOWN_FRAME_CHECK
set -euo pipefail
game=$1 check=$2
. "$(dirname "$0")/../support/session.sh"
game_session tesselux-shown -
start_xvfb "$work"
"$game" >"$work/game.log" 2>&1 &
game_pid=$!
find_game_window "$work/game.log"
shots=$work
wait_for_colour start "front centre" 0 0 152 20 -20 255 0 0
sleep 0.3  # nothing more is drawn, but let the last request land
import -window root "$work/start.png"
"$check" "$work/start.png" "$wx" $((wy + 20))  # the GL view's corner in the window
