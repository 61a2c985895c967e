#!/usr/bin/env bash
# A scramble from tesselux-pos loaded into the real game in an X server of its own,
# through the Load menu and its panel (which opens beside the game) with the file's
# name typed in; the screenshot of the game's view must be the picture that
# `tesselux-pos render` draws for the file.
#
# usage: load_scramble.sh GAME TOOL SHOTS
set -euo pipefail
game=$1
tool=$2

. "$(dirname "$0")/../support/session.sh"
game_session tesselux-pos-xvfb "$3"
start_xvfb "$work"

mkdir "$work/games"
cp "$game" "$work/games/tesselux"
"$tool" scramble "$work/games/scrambled position" --seed 12 >/dev/null
"$tool" render "$work/games/scrambled position" -o "$shots/rendered.png"

(cd / && exec "$work/games/tesselux") >"$work/game.log" 2>&1 &
game_pid=$!
win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tesse-Lux$' | head -n 1) ||
  fail "no game window: $(cat "$work/game.log")"
eval "$(xdotool getwindowgeometry --shell "$win")"
wx=$X
wy=$Y
sleep 1.5

# Game > Load (where the menu bar and its items are drawn), then the path into the panel.
xdotool mousemove $((wx + 25)) $((wy + 10)) click 1
sleep 0.4
xdotool mousemove $((wx + 35)) $((wy + 51)) click 1
panel=
for _ in $(seq 50); do
  panel=$(xdotool search --maxdepth 1 --onlyvisible --name '.*' | grep -vx -e "$win" -e "$root" | head -n 1) &&
    [ -n "$panel" ] && break
  sleep 0.1
done
[ -n "$panel" ] || fail "no open panel appeared"
xdotool windowfocus --sync "$panel" 2>/dev/null || true
import -window root "$shots/panel.png"
xdotool type --delay 30 "scrambled position"
xdotool key Return
sleep 1.2
import -window root "$shots/loaded.png"
[ -z "$(xdotool search --maxdepth 1 --onlyvisible --name '.*' | grep -vx -e "$win" -e "$root")" ] ||
  fail "a panel or an alert is still open (see $shots/loaded.png)"

# The view is window rows 20..405: the viewport's rows 19..404, whose top rows it cuts.
convert "$shots/loaded.png" -crop "405x386+$wx+$((wy + 20))" +repage "$shots/view.png"
convert "$shots/rendered.png" -crop "405x386+0+19" +repage "$shots/rendered-view.png"
differing=$(compare -metric AE -fuzz 1% "$shots/view.png" "$shots/rendered-view.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "$differing pixels of the game's view differ from the rendered file"
echo "ok: the game shows the scramble exactly as tesselux-pos renders it"
