#!/usr/bin/env bash
# The real program in an X server of its own, played as a person plays it: look at the
# cube, turn the front face with a right click, move the view with the arrow keys, save
# the position through the menu and the panel, clean up, load it back, and quit with
# "Exit"; then a second run that saves through a link and ends with the close box. Each step is checked on a
# screenshot (kept in SHOTS to look at) and on the files the game writes.
#
# usage: real_program.sh GAME CLOSE-WINDOW-HELPER SHOTS
set -euo pipefail

game=$1
close_window=$2

. "$(dirname "$0")/../support/session.sh"
game_session tesselux-xvfb "$3"
start_xvfb "$work"

# A copy under another name in another directory: the panels must start beside it.
mkdir "$work/games"
cp "$game" "$work/games/quorb-under-test"

start_game() {
  (cd / && exec "$work/games/quorb-under-test") >"$work/game.log" 2>&1 &
  game_pid=$!
  find_game_window "$work/game.log"
}

# Counts the lines of dark text in an alert, right of its icon and above its buttons.
expect_text_lines() {  # shot window count
  local X Y WIDTH HEIGHT SCREEN lines
  eval "$(xdotool getwindowgeometry --shell "$2")"
  lines=$(convert "$shots/$1.png" -crop "$((WIDTH - 70))x$((HEIGHT - 60))+$((X + 60))+$((Y + 8))" \
      +repage -colorspace gray -depth 8 txt:- |
    awk -F'[,:() ]+' 'NR > 1 && $3 < 100 { dark[$2] = 1 }
      END { n = 0; for (y = 0; y < 1000; y++) { if (dark[y] && !dark[y - 1]) n++ }; print n }')
  [ "$lines" = "$3" ] || fail "$1: the alert shows $lines lines of text, not $3"
  echo "ok: $1: $3 lines of text"
}

answer_alert() {  # what
  focus_dialog >/dev/null
  xdotool key Return
  sleep 0.5
  [ -z "$(other_windows)" ] ||
    fail "the $1 alert stayed open"
}

# ---- first run: play ----
start_game

# The solved cube from the start angles, the front face in its highlight colours.
shot start 1.5
expect_colour start "front centre" 0 0 152 20 -20 255 0 0
expect_colour start "top centre" 0 152 0 20 -20 179 179 0
expect_colour start "right centre" 152 0 0 20 -20 0 179 0
expect_colour start "background" 280 0 0 0 0 230 230 230

# A right click turns the front face clockwise: the left face's colour comes to the top.
click_at 200 200 3
shot turned 1.2
expect_colour turned "top face, front row" 0 152 102 20 -20 0 179 179
expect_colour turned "right face, front column" 152 0 102 20 -20 179 179 0
expect_colour turned "front centre" 0 0 152 20 -20 255 0 0

# Fourteen presses of the down arrow tilt the view to 90: the top face lights up.
xdotool windowfocus --sync "$win" 2>/dev/null || true
for _ in $(seq 14); do xdotool key Down; sleep 0.05; done
shot keys
expect_colour keys "top centre" 0 152 0 90 -20 255 255 0
expect_colour keys "top face, front row" 0 152 102 90 -20 0 255 255

# Save through the menu and the panel, typing a name.
choose $GAME_MENU_X $ITEM_SAVE_Y
shot save-panel 1
focus_dialog >/dev/null
xdotool type --delay 50 "my position"
xdotool key Return
for _ in $(seq 50); do [ -f "$work/games/my position" ] && break; sleep 0.1; done
[ -f "$work/games/my position" ] || fail "no file 'my position' beside the game: $(ls -a "$work/games")"
size=$(stat -c %s "$work/games/my position")
[ "$size" = 325 ] || fail "the saved file has $size bytes, not 325"
head=$(od -An -tx1 -N13 "$work/games/my position" | tr -s ' ' | sed 's/^ //')
[ "$head" = "51 58 2d 54 4c 00 00 b4 42 00 00 a0 c1" ] || fail "the file begins with $head"
[ "$(ls -A "$work/games" | wc -l)" = 2 ] || fail "stray files beside the game: $(ls -A "$work/games")"
echo "ok: saved 325 bytes, tilt 90 and spin -20"

# Clean Up brings back the start; the file loads the saved position again.
choose $GAME_MENU_X $ITEM_CLEAN_UP_Y
shot cleaned-up
expect_colour cleaned-up "top face, front row" 0 152 102 20 -20 179 179 0
choose $GAME_MENU_X $ITEM_LOAD_Y
shot load-panel 1
focus_dialog >/dev/null
xdotool type --delay 50 "my position"
xdotool key Return
shot loaded 1
expect_colour loaded "top centre" 0 152 0 90 -20 255 255 0
expect_colour loaded "top face, front row" 0 152 102 90 -20 0 255 255

# The About and Help alerts, each answered with its button.
choose $HELP_MENU_X $ITEM_ABOUT_Y
shot about 1
# Its three lines of text each on one line of the alert: the credit is not wrapped and the
# address is drawn whole, its "@" as a character.
about=$(focus_dialog)
expect_text_lines about "$about" 3
answer_alert About
choose $HELP_MENU_X $ITEM_HELP_Y
shot help 1
answer_alert Help

choose $GAME_MENU_X $ITEM_EXIT_Y
expect_exit_status_0 "$work/game.log"
echo "ok: Exit ended the game with status 0"

# ---- second run: the close box ----
start_game
shot second-start 1.5
expect_colour second-start "front centre" 0 0 152 20 -20 255 0 0

# Saving under a name that is a link to a private file in another folder: the file it
# names takes the position and stays private, and the link stays a link.
mkdir "$work/elsewhere"
printf 'old' >"$work/elsewhere/private"
chmod 600 "$work/elsewhere/private"
ln -s ../elsewhere/private "$work/games/linked"
choose $GAME_MENU_X $ITEM_SAVE_Y
shot save-over-link-panel 1
focus_dialog >/dev/null
xdotool type --delay 50 "linked"
xdotool key Return
for _ in $(seq 50); do [ "$(stat -c %s "$work/elsewhere/private")" = 325 ] && break; sleep 0.1; done
shot saved-over-link 0.5
[ "$(stat -c %s "$work/elsewhere/private")" = 325 ] || fail "the linked file was not saved"
[ -L "$work/games/linked" ] || fail "the link was replaced"
[ "$(stat -c %a "$work/elsewhere/private")" = 600 ] || fail "the private file is now $(stat -c %a "$work/elsewhere/private")"
[ "$(ls -A "$work/elsewhere")" = private ] || fail "stray files: $(ls -A "$work/elsewhere")"
[ "$(ls -A "$work/games" | wc -l)" = 3 ] || fail "stray files beside the game: $(ls -A "$work/games")"
echo "ok: saved through a link into a private file, which stays private"

"$close_window" "$win"
expect_exit_status_0 "$work/game.log"
echo "ok: the close box ended the game with status 0"
echo "ok: every step"
