#!/usr/bin/env bash
# The real program played from the keyboard in an X server of its own, as a person without
# a mouse plays it: F10 opens the menu bar, the arrows move in it and Return chooses; while
# a menu is open the arrows do not move the view; Escape closes a menu, and Escape or Return
# a one-button alert (About, Help, "Wrong file !!!!!!"), each titled with the program's
# name and centred over the game's window. Screenshots are kept in SHOTS.
#
# usage: keyboard.sh GAME SHOTS
set -euo pipefail

game=$1

. "$(dirname "$0")/../support/session.sh"
game_session tesselux-keys "$2"
start_xvfb "$work"
mkdir "$work/games"
cp "$game" "$work/games/tesselux"
printf 'QX-TM and the rest of a file that is not a position' >"$work/games/not a position"

(cd / && exec "$work/games/tesselux") >"$work/game.log" 2>&1 &
game_pid=$!
find_game_window "$work/game.log"
xdotool windowfocus --sync "$win" 2>/dev/null || true
wait_for_colour start "front centre" 0 0 152 20 -20 255 0 0

keys() { xdotool key --delay 100 "$@"; }

# No window but the game's (and the root).
expect_alone() {  # what
  local others=
  for _ in $(seq 20); do
    others=$(other_windows)
    [ -z "$others" ] && return
    sleep 0.1
  done
  fail "$1: still open: $(for w in $others; do xdotool getwindowname "$w"; done | tr '\n' ' ')"
}

# The one-button alert now open: titled with the program's name, centred over the game's
# window (kept on the screen), and closed by the key given.
expect_alert_closed_by() {  # what key
  local alert X Y WIDTH HEIGHT SCREEN WINDOW want_x want_y
  alert=$(other_window)
  [ -n "$alert" ] || fail "$1: no alert opened"
  shot "$1" 0.3
  [ "$(xdotool getwindowname "$alert")" = Tesse-Lux ] ||
    fail "$1: the alert is titled '$(xdotool getwindowname "$alert")', not Tesse-Lux"
  eval "$(xdotool getwindowgeometry --shell "$alert")"
  want_x=$((wx + (421 - WIDTH) / 2)) want_y=$((wy + (421 - HEIGHT) / 2))
  ((want_x < 0)) && want_x=0
  ((want_x + WIDTH > 640)) && want_x=$((640 - WIDTH))
  ((X - want_x <= 1 && want_x - X <= 1 && Y - want_y <= 1 && want_y - Y <= 1)) ||
    fail "$1: the ${WIDTH}x$HEIGHT alert is at $X,$Y, not centred over the game at $want_x,$want_y"
  keys "$2"
  expect_alone "$1 after $2"
  echo "ok: $1: titled Tesse-Lux, centred over the game; $2 closed it"
}

# F10 opens the Game menu; the arrows go through the menus, not to the view; Escape
# closes them.
keys F10
[ -n "$(other_window)" ] || fail "F10 opened no menu"
shot f10-game-menu 0.3
keys Down Down Right Left Up Right
shot f10-help-menu 0.3
keys Escape
expect_alone "Escape in a menu"
shot after-menus 0.3
expect_colour after-menus "front centre, the view unmoved" 0 0 152 20 -20 255 0 0
expect_colour after-menus "top centre, the view unmoved" 0 152 0 20 -20 179 179 0
echo "ok: F10 opened the menus, the arrows moved in them and not the view, Escape closed them"

# The arrows move the view again; Game > Clean Up (the first item) brings the start back.
for _ in $(seq 14); do keys Down; done
shot tilted
expect_colour tilted "top centre" 0 152 0 90 -20 255 255 0
keys F10 Down Return
expect_alone "Clean Up"
shot cleaned-up
expect_colour cleaned-up "top centre" 0 152 0 20 -20 179 179 0
echo "ok: F10, Down, Return chose Clean Up"

# Help > About... and Help > Help.
keys F10 Right Down Return
expect_alert_closed_by about Escape
keys F10 Right Down Down Return
expect_alert_closed_by help Return
keys F10 Right Down Down Return
expect_alert_closed_by help-again Escape

# Game > Load, a file that is not a position, and the alert that refuses it.
keys F10 Down Down Return
focus_dialog >/dev/null
xdotool type --delay 50 "not a position"
keys Return
expect_alert_closed_by wrong-file Escape
xdotool windowfocus --sync "$win" 2>/dev/null || true
shot after-wrong-file
expect_colour after-wrong-file "front centre, nothing loaded" 0 0 152 20 -20 255 0 0

# Game > Exit, the last item, from below the first.
keys F10 Down Down Down Down Return
expect_exit_status_0 "$work/game.log"
echo "ok: F10 and Exit ended the game with status 0"
