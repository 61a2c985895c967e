#!/usr/bin/env bash
# The file panels opened and cancelled many times in the real program, each through the
# menu as a person does, then "Exit": the game must end with status 0 and say nothing.
# Under LeakSanitizer that holds only if no panel leaves anything behind.
#
# usage: panels_many_times.sh GAME TIMES
set -euo pipefail

game=$1
times=$2

. "$(dirname "$0")/../support/session.sh"
game_session tesselux-panels -
start_xvfb "$work"

(cd / && exec "$game") >"$work/game.log" 2>&1 &
game_pid=$!
find_game_window "$work/game.log"

for i in $(seq "$times"); do
  if ((i % 2)); then choose $GAME_MENU_X $ITEM_SAVE_Y; else choose $GAME_MENU_X $ITEM_LOAD_Y; fi
  focus_dialog >/dev/null
  xdotool key Escape
  for _ in $(seq 50); do
    [ -z "$(other_windows)" ] && break
    sleep 0.1
  done
  [ -z "$(other_windows)" ] || fail "panel $i stayed open after Escape"
done
echo "ok: $times panels opened and cancelled"

choose $GAME_MENU_X $ITEM_EXIT_Y
expect_exit_status_0 "$work/game.log"
[ ! -s "$work/game.log" ] || fail "the game said: $(cat "$work/game.log")"
echo "ok: Exit ended the game with status 0, silently"
