#!/usr/bin/env bash
# The real program losing its display: the X server is killed while the game turns a
# face, in the middle of a storm of clicks and keys, with an alert open, with a file
# panel open, and just after a save is confirmed. Each time the game must end by itself
# with status 1 and say one thing, one line that it lost its display: no crash, and under
# a sanitizer no report. The save must have happened whole or not at all, beside no stray
# file. How long each end took is printed, not judged.
#
# usage: display_loss.sh GAME [CASE...]   (every case by default)
set -euo pipefail

game=$1
shift
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(turn storm alert panel save)

. "$(dirname "$0")/../support/session.sh"
game_session tesselux-display-loss -
mkdir "$work/games"
cp "$game" "$work/games/tesselux"
storm_pid=

# ---- what the player is doing when the server goes ----
act_turn() {
  click_at 200 200 3
  sleep 0.2  # a turn takes ten 50 ms ticks
}
act_storm() {
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  while :; do
    click_at $((RANDOM % 380 + 10)) $((RANDOM % 360 + 30)) $((RANDOM % 2 * 2 + 1))
    xdotool key Left Up Right
  done >/dev/null 2>&1 &
  storm_pid=$!
  sleep 1
}
act_alert() {
  choose $HELP_MENU_X $ITEM_ABOUT_Y
  focus_dialog >/dev/null
}
act_panel() {
  choose $GAME_MENU_X $ITEM_SAVE_Y
  focus_dialog >/dev/null
}
act_save() {
  printf 'the old position' >"$work/games/kept"
  choose $GAME_MENU_X $ITEM_SAVE_Y
  focus_dialog >/dev/null
  xdotool type --delay 30 "kept"
  xdotool key Return
}

# ---- what must hold after the game ended ----
check_save() {
  local size
  size=$(stat -c %s "$work/games/kept")
  [ "$size" = 325 ] || [ "$(cat "$work/games/kept")" = 'the old position' ] ||
    fail "save: the file is neither the old one nor a whole new one ($size bytes)"
  [ "$(ls -A "$work/games" | sort | tr '\n' ' ')" = "kept tesselux " ] ||
    fail "save: stray files beside the game: $(ls -A "$work/games")"
  echo "ok: save: the file is whole ($size bytes), nothing beside it"
}

for case in "${cases[@]}"; do
  start_xvfb "$work"
  root=$(xdotool search --maxdepth 0 --name '.*')
  (cd "$work/games" && exec ./tesselux) >"$work/game.log" 2>&1 &
  game_pid=$!
  find_game_window "$work/game.log"
  "act_$case"

  kill -KILL "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  if [ -n "$storm_pid" ]; then
    kill "$storm_pid" 2>/dev/null || true
    wait "$storm_pid" 2>/dev/null || true
    storm_pid=
  fi
  # A hang is a failure; how quick the end was is for the log.
  for tenths in $(seq 300); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "$case: the game did not end: $(cat "$work/game.log")"
  status=0
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" = 1 ] || fail "$case: the game ended with status $status: $(cat "$work/game.log")"
  [ "$(wc -l <"$work/game.log")" = 1 ] && grep -q 'lost its display' "$work/game.log" ||
    fail "$case: the game did not say just that it lost its display: $(cat "$work/game.log")"
  echo "ok: $case: status 1 within $((tenths * 100)) ms: $(cat "$work/game.log")"
  if declare -F "check_$case" >/dev/null; then "check_$case"; fi
done
echo "ok: every case"
