#!/usr/bin/env bash
# The game's file panels at 1x and at 2x (Xft.dpi 192), in an X server of its own: each is
# laid out for the scale and says so to the window manager (its laid-out size the least,
# no most: it may be enlarged); the control that holds the keyboard is marked, and the
# mark follows Tab; "~/..." typed in the name field is the home folder, as in a shell.
# Screenshots are kept in SHOTS.
#
# usage: file_panels.sh GAME SHOTS
set -euo pipefail
game=$1

. "$(dirname "$0")/../support/session.sh"
game_session tesselux-file-panels "$2"
start_xvfb "$work" 1600x1300
mkdir "$work/games" "$HOME/Positions"
cp "$game" "$work/games/tesselux"
focus_colour='#C8DCFF'

# Where the focus colour is in the panel's screenshot: "COUNT BOX", BOX as WxH+X+Y.
focus_mark() {  # shot
  convert "$shots/$1.png" -crop "${pw}x$ph+$px+$py" +repage -fill black +opaque "$focus_colour" \
    -fill white -opaque "$focus_colour" -format '%[fx:int(w*h*mean+0.5)] %@' info:
}

for scale in 1 2; do
  if [ $scale = 1 ]; then xrdb -remove; else echo "Xft.dpi: 192" | xrdb -nocpp -load -; fi
  (cd / && exec "$work/games/tesselux") >"$work/game.log" 2>&1 &
  game_pid=$!
  find_game_window "$work/game.log"
  choose $((GAME_MENU_X * scale)) $((ITEM_SAVE_Y * scale))
  panel=$(focus_dialog)
  eval "$(xdotool getwindowgeometry --shell "$panel" | sed 's/^/p/')"
  pw=$pWIDTH ph=$pHEIGHT px=$pX py=$pY
  [ "$pw" = $((490 * scale)) ] && [ "$ph" = $((380 * scale)) ] ||
    fail "at ${scale}x the panel is ${pw}x$ph, not $((490 * scale))x$((380 * scale))"
  hints=$(xprop -id "$panel" WM_NORMAL_HINTS)
  grep -q "minimum size: $pw by $ph" <<<"$hints" && ! grep -q "maximum size" <<<"$hints" ||
    fail "at ${scale}x the panel tells the window manager: $hints"
  echo "ok: at ${scale}x the panel is ${pw}x$ph, at least that and no most"

  shot "panel-${scale}x"
  first=$(focus_mark "panel-${scale}x")
  xdotool key Tab
  shot "panel-${scale}x-tab"
  next=$(focus_mark "panel-${scale}x-tab")
  [ "${first%% *}" -gt 0 ] && [ "${next%% *}" -gt 0 ] && [ "${first#* }" != "${next#* }" ] ||
    fail "at ${scale}x the focus mark is '$first', after Tab '$next' (pixels, where)"
  echo "ok: at ${scale}x the focused control is marked ($first), and after Tab another ($next)"

  xdotool key shift+Tab
  xdotool type --delay 40 "~/Positions/typed-${scale}x.pos"
  xdotool key Return
  saved=$HOME/Positions/typed-${scale}x.pos
  for _ in $(seq 100); do [ -f "$saved" ] && break; sleep 0.05; done
  [ "$(stat -c %s "$saved" 2>/dev/null)" = 325 ] ||
    fail "\"~/Positions/typed-${scale}x.pos\" saved nothing in the home folder: $(ls -R "$HOME" "$work/games")"
  echo "ok: at ${scale}x \"~/Positions/typed-${scale}x.pos\" saved into the home folder"

  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
done
