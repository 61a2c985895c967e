#!/usr/bin/env bash
# tesselux-pos beside the real game in an X server of its own, played as a person plays:
# 1. a scramble loaded through the Load menu and its panel (which opens beside the game)
#    shows exactly the picture that `tesselux-pos render` draws for the file;
# 2. the files of `solve --steps`, each loaded, its face seen lit on a screenshot, its move
#    clicked and the position saved: each save holds the next step's cube, the last one
#    the solved cube;
# 3. the hints of `solve`, after the view was moved past every face, played by a player who
#    makes mistakes (PLAYER, real_player: arrow keys and clicks at the troughs' ends through
#    xdotool, one to three too many at the end of every run, what is lit seen on
#    screenshots): the relight, then every step; the position saved at the end is solved.
#
# usage: real_game.sh GAME TOOL PLAYER SHOTS
set -euo pipefail
game=$1
tool=$2
player=$3

. "$(dirname "$0")/../support/session.sh"
game_session tesselux-pos-xvfb "$4"
start_xvfb "$work"

# The files beside the game, where its panels open.
mkdir "$work/games"
cp "$game" "$work/games/tesselux"
g=$work/games
"$tool" scramble "$g/scrambled position" --seed 12 >/dev/null
"$tool" render "$g/scrambled position" -o "$shots/rendered.png"
"$tool" scramble "$g/short" --seed 12 --moves 5 >/dev/null
"$tool" solve "$g/short" --steps "$g" >"$work/steps.txt"
"$tool" scramble "$g/hinted" --seed 31 --moves 8 >/dev/null
"$tool" solve "$g/hinted" >"$work/hints.txt"

(cd / && exec "$g/tesselux") >"$work/game.log" 2>&1 &
game_pid=$!
find_game_window "$work/game.log"
sleep 1.5

# Types a name into the panel that the menu item opens; the panel must close.
through_panel() {  # item-y name
  choose $GAME_MENU_X "$1"
  focus_dialog >/dev/null
  xdotool type --delay 30 "$2"
  xdotool key Return
  for _ in $(seq 100); do [ -z "$(other_windows)" ] && return; sleep 0.1; done
  import -window root "$shots/panel-stays.png"
  fail "a panel or an alert stayed open after '$2' (see $shots/panel-stays.png)"
}

# Until two screenshots a fifth of a second apart are alike: a turn's ticks are over.
settle() {
  local before
  for _ in $(seq 50); do
    before=$(import -window root rgb:- | md5sum)
    sleep 0.2
    [ "$(import -window root rgb:- | md5sum)" = "$before" ] && return
  done
  fail "the view never stood still"
}

# Saves the position as NAME beside the game (no other file's name may begin with it: the
# panel completes what is typed), once a turn under way has ended.
save_as() {  # name
  settle
  through_panel $ITEM_SAVE_Y "$1"
  for _ in $(seq 50); do [ -f "$g/$1" ] && break; sleep 0.1; done
  [ -f "$g/$1" ] || fail "no file '$1' after Save"
  sleep 0.3
}

solved() {  # file
  local status=0
  "$tool" check "$1" >/dev/null || status=$?
  [ "$status" = 0 ]
}

# ---- 1. a scramble, as the tool draws it ----
through_panel $ITEM_LOAD_Y "scrambled position"
shot loaded 1.2
# The view is window rows 20..405: the viewport's rows 19..404, whose top rows it cuts.
convert "$shots/loaded.png" -crop "405x386+$wx+$((wy + 20))" +repage "$shots/view.png"
convert "$shots/rendered.png" -crop "405x386+0+19" +repage "$shots/rendered-view.png"
differing=$(compare -metric AE -fuzz 1% "$shots/view.png" "$shots/rendered-view.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "$differing pixels of the game's view differ from the rendered file"
echo "ok: the game shows the scramble exactly as tesselux-pos renders it"

# ---- 2. the step files ----
mapfile -t moves < <(grep -E '^ *[0-9]+\. ' "$work/steps.txt" | awk '{ print $2 }')
[ ${#moves[@]} -ge 3 ] || fail "only ${#moves[@]} steps: $(cat "$work/steps.txt")"
# Each face's centre point and the highlight colour of its centre sticker.
declare -A centre=([U]="0 152 0" [D]="0 -152 0" [F]="0 0 152" [B]="0 0 -152" [R]="152 0 0" [L]="-152 0 0")
declare -A lit=([U]="255 255 0" [D]="255 0 255" [F]="255 0 0" [B]="0 0 255" [R]="0 255 0" [L]="0 255 255")
for k in $(seq ${#moves[@]}); do
  step=$(printf 'step-%02d' "$k")
  move=${moves[k - 1]}
  face=${move:0:1}
  through_panel $ITEM_LOAD_Y "$step"
  read -r tilt spin < <("$tool" check "$g/$step" | sed -n 's/^loads: tilt \([^,]*\), spin \([^;]*\);.*/\1 \2/p')
  wait_for_colour "$step" "$face's centre, lit" ${centre[$face]} "$tilt" "$spin" ${lit[$face]}
  case $move in
    *2) buttons="3 3" ;;
    *\') buttons=1 ;;
    *) buttons=3 ;;
  esac
  for button in $buttons; do
    click_at 200 200 "$button"
    sleep 0.6  # the turn's ten ticks
    settle
  done
  save_as "played-$k"
  if [ "$k" -lt ${#moves[@]} ]; then
    next=$(printf 'step-%02d' $((k + 1)))
    cmp -s <(tail -c +14 "$g/played-$k") <(tail -c +14 "$g/$next") ||
      fail "$step: after $move the game holds another cube than $next"
    echo "ok: $step: $face lit, and $move leaves the cube of $next"
  else
    solved "$g/played-$k" || fail "$step: after $move the cube is not solved"
    echo "ok: $step: $face lit, and $move leaves the cube solved"
  fi
done

# ---- 3. the hints, with mistakes, from a moved view ----
grep -q '^start with red (F) lit' "$work/hints.txt" || fail "no relight: $(cat "$work/hints.txt")"
through_panel $ITEM_LOAD_Y hinted
sleep 0.5
xdotool windowfocus --sync "$win" 2>/dev/null || true
for _ in $(seq 9); do xdotool key Down; sleep 0.03; done  # down and right, where no face lights
for _ in $(seq 17); do xdotool key Right; sleep 0.03; done
shot moved 0.5
"$player" "$wx" "$wy" "$work/hints.txt" "$shots/playing.png" 31 ||
  fail "the player lost its way (see $shots/playing.png): $(cat "$work/hints.txt")"
shot played 0.5
save_as "after hints"
solved "$g/after hints" || fail "the hints played in the game leave the cube unsolved (see $shots/played.png)"
echo "ok: the hints played in the real game, with mistakes and a moved view, solve the scramble"
