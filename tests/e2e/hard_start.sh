#!/usr/bin/env bash
# The real program started where a desktop seldom starts it, in an X server of its own:
# with its standard streams closed (it and the position tool take /dev/null for them,
# so that no file or pipe of theirs becomes their output), and where it may not make
# the threads it needs (it ends in one line, with status 1, never an abort), and on a
# screen of 8 bits (its menu bar's labels text, not boxes). As root the limit on threads
# binds only another user: the game then runs as nobody.
#
# usage: hard_start.sh GAME TOOL SHOTS
set -euo pipefail

game=$1
tool=$2

. "$(dirname "$0")/../support/session.sh"
game_session tesselux-hard-start "$3"
start_xvfb "$work"
. "$support/other_user.sh"

# ---- closed standard streams ----
"$game" <&- >&- 2>&- &
game_pid=$!
for _ in $(seq 200); do
  xdotool search --onlyvisible --pid "$game_pid" --name '^Tesse-Lux$' >/dev/null 2>&1 && break
  sleep 0.05
done
for fd in 0 1 2; do
  target=$(readlink "/proc/$game_pid/fd/$fd" || echo closed)
  [ "$target" = /dev/null ] || fail "the game's descriptor $fd is $target, not /dev/null"
done
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=
echo "ok: the game started with its standard streams closed has /dev/null as each"

status=0
"$tool" scramble "$work/closed.pos" --seed 3 <&- >&- 2>&- || status=$?
[ "$status" -eq 0 ] || fail "the tool with its standard streams closed ended with $status"
checked=0
"$tool" check "$work/closed.pos" >"$work/check.out" 2>&1 || checked=$?
[ "$checked" -eq 3 ] || fail "the scramble it saved does not check as legal: $(cat "$work/check.out")"
echo "ok: the tool saved a sound scramble with its standard streams closed, status 0"

# ---- a screen of 8 bits, with a colormap: the menu bar's labels are text on the bar ----
xvfb_before=$xvfb_pid display_before=$DISPLAY
more_pids+=("$xvfb_before")  # stopped at the end too, should this part fail
mkdir "$work/depth8"
start_xvfb "$work/depth8" 640x520x8
"$game" >"$work/depth8.log" 2>&1 &
game_pid=$!
find_game_window "$work/depth8.log"
sleep 0.5
import -window root "$work/depth8.png"
cp "$work/depth8.png" "$shots/depth-8.png"
colour_at() { convert "$work/depth8.png" -crop "1x1+$1+$2" +repage -format '%[pixel:p{0,0}]' info:; }
bar=$(colour_at $((wx + 58)) $((wy + 10)))  # between "Game" and "Help"
# The box of "Game": mostly the bar's colour around black strokes, not a box of its own.
same=$(convert "$work/depth8.png" -crop "40x14+$((wx + 5))+$((wy + 3))" +repage \
  -fill white -opaque "$bar" -fill black +opaque white -format '%[fx:int(w*h*mean+0.5)]' info:)
((same * 100 >= 40 * 14 * 60)) || fail "at depth 8 the label \"Game\" has $same of 560 pixels of the bar ($bar): a box (see $shots/depth-8.png)"
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=
kill "$xvfb_pid"
xvfb_pid=$xvfb_before DISPLAY=$display_before
echo "ok: at depth 8 the menu bar's labels are text on the bar ($same of 560 pixels of the bar's colour)"

# ---- no thread to be had ----
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: a limit on threads for this user would bind its other processes too"
  exit 0
fi
chmod 755 "$work"
install -m 755 "$game" "$work/game"
readable_sanitizer_options "$work/sanitizers"
# Counted against the limit: the shell, then the game's own threads. The game must end
# within the limit's first few threads, not abort.
for limit in 2 3 4 5; do
  status=0
  setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
    env "${sanitizer_env[@]}" HOME=/ bash -c "ulimit -u $limit && exec '$work/game'" \
    >"$work/limit.out" 2>&1 &
  game_pid=$!
  shown=
  for _ in $(seq 300); do
    kill -0 "$game_pid" 2>/dev/null || break
    xdotool search --onlyvisible --pid "$game_pid" --name '^Tesse-Lux$' >/dev/null 2>&1 && shown=1 && break
    sleep 0.05
  done
  if [ -n "$shown" ]; then
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    echo "ok: under ulimit -u $limit the game started"
    continue
  fi
  wait "$game_pid" || status=$?
  game_pid=
  lines=$(wc -l <"$work/limit.out")
  [ "$status" -eq 1 ] && [ "$lines" -eq 1 ] && grep -q ': cannot start a thread: ' "$work/limit.out" ||
    fail "under ulimit -u $limit: status $status, $lines lines: $(cat "$work/limit.out")"
  echo "ok: under ulimit -u $limit the game ended with status 1: $(cat "$work/limit.out")"
done
