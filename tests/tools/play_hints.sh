#!/usr/bin/env bash
# The hints of `solve` played in the real game in an X server of its own by a player who
# makes mistakes (real_player: arrow keys and clicks at the troughs' ends through xdotool,
# one to three too many at the end of every run, and what is lit seen on screenshots),
# after the view was moved past every face: the relight first, then every step; the
# position saved at the end is solved.
#
# usage: play_hints.sh GAME TOOL PLAYER SHOTS
set -euo pipefail
game=$1
tool=$2
player=$3
shots=$4
mkdir -p "$shots"
rm -f "$shots"/*.png

. "$(dirname "$0")/../support/session.sh"
start_session tesselux-hints-xvfb

. "$(dirname "$0")/../support/xvfb.sh"
. "$(dirname "$0")/../support/game_window.sh"
start_xvfb "$work"
root=$(xdotool search --maxdepth 0 --name '.*')
export HOME="$work"

mkdir "$work/games"
cp "$game" "$work/games/tesselux"
"$tool" scramble "$work/games/scrambled" --seed 31 --moves 8 >/dev/null
"$tool" solve "$work/games/scrambled" >"$work/hints.txt"
grep -q '^start with red (F) lit' "$work/hints.txt" || fail "no relight: $(cat "$work/hints.txt")"

(cd / && exec "$work/games/tesselux") >"$work/game.log" 2>&1 &
game_pid=$!
find_game_window "$work/game.log"
sleep 1.5

# Types a name into the panel that the menu item opens.
through_panel() {  # item-y name
  choose $GAME_MENU_X "$1"
  focus_dialog >/dev/null
  xdotool type --delay 30 "$2"
  xdotool key Return
}

through_panel $ITEM_LOAD_Y scrambled
sleep 1
xdotool windowfocus --sync "$win" 2>/dev/null || true
# The view moved after loading, down and right, where no face lights.
for _ in $(seq 9); do xdotool key Down; sleep 0.03; done
for _ in $(seq 17); do xdotool key Right; sleep 0.03; done
shot moved 0.5
"$player" "$wx" "$wy" "$work/hints.txt" "$shots/playing.png" 31 ||
  fail "the player lost its way (see $shots/playing.png): $(cat "$work/hints.txt")"
shot played 0.5

through_panel $ITEM_SAVE_Y played
for _ in $(seq 50); do [ -f "$work/games/played" ] && break; sleep 0.1; done
[ -f "$work/games/played" ] || fail "no file 'played' after Save"
sleep 0.3
status=0
"$tool" check "$work/games/played" >/dev/null || status=$?
[ "$status" = 0 ] || fail "the hints played in the game leave the cube unsolved (check says $status; see $shots/played.png)"
echo "ok: the hints played in the real game, with mistakes and a moved view, solve the scramble"
