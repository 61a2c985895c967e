#!/usr/bin/env bash
# `solve --steps` played in the real game in an X server of its own, as a person plays the
# files: each step's file loaded through the Load menu and its panel, its face seen lit on
# a screenshot, the clicks its move asks for, and a save; each save holds the cube of the
# next step's file, and the last one is solved.
#
# usage: play_steps.sh GAME TOOL SHOTS
set -euo pipefail
game=$1
tool=$2
shots=$3
mkdir -p "$shots"
rm -f "$shots"/*.png

. "$(dirname "$0")/../support/session.sh"
start_session tesselux-steps-xvfb

. "$(dirname "$0")/../support/xvfb.sh"
. "$(dirname "$0")/../support/game_window.sh"
start_xvfb "$work"
root=$(xdotool search --maxdepth 0 --name '.*')
export HOME="$work"

# The files beside the game, where its panels open.
mkdir "$work/games"
cp "$game" "$work/games/tesselux"
"$tool" scramble "$work/games/scrambled" --seed 12 --moves 5 >/dev/null
"$tool" solve "$work/games/scrambled" --steps "$work/games" >"$work/solve.txt"
mapfile -t moves < <(grep -E '^ *[0-9]+\. ' "$work/solve.txt" | awk '{ print $2 }')
[ ${#moves[@]} -ge 3 ] || fail "only ${#moves[@]} steps: $(cat "$work/solve.txt")"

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

# The face's centre point and the highlight colour of its centre sticker.
declare -A centre=([U]="0 152 0" [D]="0 -152 0" [F]="0 0 152" [B]="0 0 -152" [R]="152 0 0" [L]="-152 0 0")
declare -A lit=([U]="255 255 0" [D]="255 0 255" [F]="255 0 0" [B]="0 0 255" [R]="0 255 0" [L]="0 255 255")

for k in $(seq ${#moves[@]}); do
  step=$(printf 'step-%02d' "$k")
  move=${moves[k - 1]}
  face=${move:0:1}
  through_panel $ITEM_LOAD_Y "$step"
  # The view the file holds, as the tool reads it.
  read -r tilt spin < <("$tool" check "$work/games/$step" | sed -n 's/^loads: tilt \([^,]*\), spin \([^;]*\);.*/\1 \2/p')
  wait_for_colour "$step" "$face's centre, lit" ${centre[$face]} "$tilt" "$spin" ${lit[$face]}
  case $move in
    *2) buttons="3 3" ;;
    *\') buttons=1 ;;
    *) buttons=3 ;;
  esac
  for button in $buttons; do
    click_at 200 200 "$button"
    sleep 0.8  # the turn's ten ticks
  done
  through_panel $ITEM_SAVE_Y "played-$k"
  for _ in $(seq 50); do [ -f "$work/games/played-$k" ] && break; sleep 0.1; done
  [ -f "$work/games/played-$k" ] || fail "$step: no file played-$k after Save"
  sleep 0.3
  if [ "$k" -lt ${#moves[@]} ]; then
    next=$(printf 'step-%02d' $((k + 1)))
    cmp -s <(tail -c +14 "$work/games/played-$k") <(tail -c +14 "$work/games/$next") ||
      fail "$step: after $move the game holds another cube than $next"
    echo "ok: $step: $face lit, and $move leaves the cube of $next"
  else
    status=0
    "$tool" check "$work/games/played-$k" >/dev/null || status=$?
    [ "$status" = 0 ] || fail "$step: after $move the cube is not solved (check says $status)"
    echo "ok: $step: $face lit, and $move leaves the cube solved"
  fi
done
import -window root "$shots/solved.png"
echo "ok: the ${#moves[@]} step files played in the real game solve the scramble"
