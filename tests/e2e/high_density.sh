#!/usr/bin/env bash
# The real program on a high-density screen: an X server of its own whose resources say
# Xft.dpi, as a desktop's settings do. The window takes the whole factor the resolution
# rounds to (a table of cases), and at 192 dpi, twice the size, it shows the very picture
# of 1x with each pixel made four and plays as at 1x: a click turns the face under it, the
# arrows and the scroll bars' arrows move the view by what they move it at 1x (the saved
# file says so), the menus and the alerts answer where they are drawn. Screenshots are
# kept in SHOTS.
#
# usage: high_density.sh GAME SHOTS
set -euo pipefail

game=$1

. "$(dirname "$0")/../support/session.sh"
game_session tesselux-hidpi "$2"
start_xvfb "$work" 1600x1500
mkdir "$work/games"
cp "$game" "$work/games/tesselux"

start_game() {  # the Xft.dpi resource, or "none"
  if [ "$1" = none ]; then
    xrdb -remove
  else
    echo "Xft.dpi: $1" | xrdb -nocpp -load -
  fi
  (cd / && exec "$work/games/tesselux") >"$work/game.log" 2>&1 &
  game_pid=$!
}

stop_game() {
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
}

# The window's size for each resolution: a whole factor, 1x below 144 dpi, and no larger
# than leaves 480 rows of the 1500 at 1x (3x for 384 and 1488 dpi).
for case in none:1 96:1 120:1 143:1 144:2 192:2 288:3 384:3 1488:3; do
  dpi=${case%:*} scale=${case#*:}
  start_game "$dpi"
  find_game_window "$work/game.log"
  stop_game
  echo "ok: Xft.dpi $dpi: the window is $((421 * scale)) pixels square"
done

# The picture at 1x, then at 2x: the same pixels, each a square of four.
view() {  # shot: the GL view, in the screen's pixels
  convert "$shots/$1.png" -crop "$((406 * scale))x$((386 * scale))+$wx+$((wy + 20 * scale))" +repage \
    "$work/$1-view.png"
}
scale=1
start_game none
find_game_window "$work/game.log"
wait_for_colour start-1x "front centre" 0 0 152 20 -20 255 0 0
view start-1x
stop_game

scale=2
start_game 192
find_game_window "$work/game.log"
wait_for_colour start-2x "front centre" 0 0 152 20 -20 255 0 0
view start-2x
convert "$work/start-2x-view.png" -sample 50% "$work/start-2x-halved.png"
convert "$work/start-2x-halved.png" -sample 200% "$work/start-2x-doubled.png"
differing=$(compare -metric AE "$work/start-1x-view.png" "$work/start-2x-halved.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the 2x picture is not the 1x picture enlarged: $differing pixels differ"
differing=$(compare -metric AE "$work/start-2x-view.png" "$work/start-2x-doubled.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the 2x picture is not made of squares of four: $differing pixels differ"
echo "ok: at 2x the picture is the 1x picture, each pixel a square of four"

# A right click in the middle of the view turns the front face clockwise.
click_at 400 400 3
shot turned-2x 1.2
expect_colour turned-2x "top face, front row" 0 152 102 20 -20 0 179 179
expect_colour turned-2x "right face, front column" 152 0 102 20 -20 179 179 0

# Fourteen presses of the down arrow tilt the view to 90: the top face lights up.
xdotool windowfocus --sync "$win" 2>/dev/null || true
for _ in $(seq 14); do xdotool key Down; sleep 0.05; done
shot keys-2x
expect_colour keys-2x "top centre" 0 152 0 90 -20 255 255 0

# The vertical bar's lower arrow, three clicks: 90 to 93. The horizontal bar's left arrow,
# twice: -20 to -22. (The bars' arrows are squares of their width, 15 pixels at 1x.)
for _ in 1 2 3; do click_at $((413 * 2)) $((413 * 2 - 8)) 1; sleep 0.15; done
for _ in 1 2; do click_at 8 $((413 * 2)) 1; sleep 0.15; done
shot bars-2x 0.5

# Game > Save, from the keyboard, into the panel; the file holds the angles as moved.
xdotool key F10
[ -n "$(other_window)" ] || fail "F10 opened no menu"
shot menu-2x 0.3
xdotool key Down Down Down Return
shot save-panel-2x 1
focus_dialog >/dev/null
xdotool type --delay 50 "at two"
xdotool key Return
for _ in $(seq 50); do [ -f "$work/games/at two" ] && break; sleep 0.1; done
[ -f "$work/games/at two" ] || fail "nothing saved: $(ls -A "$work/games")"
angles=$(od -An -tf4 -j5 -N8 "$work/games/at two" | tr -s ' ' | sed 's/^ //; s/ $//')
[ "$angles" = "93 -22" ] || fail "the saved angles are '$angles', not '93 -22'"
echo "ok: the arrows and the scroll bars moved the view as at 1x: saved at tilt 93, spin -22"

# Help > About..., clicked where the scaled menus draw it; Escape closes it.
click_at $((78 * 2)) $((10 * 2)) 1
menu=$(other_window)
[ -n "$menu" ] || fail "the Help menu did not open"
click_at $((88 * 2)) $((30 * 2)) 1
# The alert, once the menu has gone (the menu may still be there at first).
about=
for _ in $(seq 50); do
  about=$(other_windows | grep -vx "$menu" | head -n 1)
  [ -n "$about" ] && break
  sleep 0.1
done
[ -n "$about" ] || fail "no About alert"
shot about-2x 0.5
eval "$(xdotool getwindowgeometry --shell "$about" | sed 's/^/alert_/')"
((alert_HEIGHT >= 2 * 100)) || fail "the About alert is ${alert_WIDTH}x$alert_HEIGHT: not scaled"
xdotool key Escape
sleep 0.5
[ -z "$(other_windows)" ] ||
  fail "the About alert stayed open"
echo "ok: the About alert, ${alert_WIDTH}x$alert_HEIGHT, opened from the scaled menu and closed"

xdotool key F10 Down Down Down Down Return
expect_exit_status_0 "$work/game.log"
echo "ok: at 192 dpi the window is twice the size and plays as at 1x"
