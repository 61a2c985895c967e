#!/usr/bin/env bash
# How the real program's frames reach the X server: through shared memory (MIT-SHM) where
# the server offers it, through the socket where it does not (a server started without
# the extension, as one across the network is to the program). Both show the very same
# picture, and a turn shows in both. Screenshots are kept in SHOTS.
#
# usage: shared_frames.sh GAME SHOTS
set -euo pipefail

game=$1

. "$(dirname "$0")/../support/session.sh"
game_session tesselux-frames "$2"

# The game's shared memory: segments of System V's, which MIT-SHM uses, in its map.
shared_segments() { grep -c ' /SYSV' /proc/"$game_pid"/maps || true; }

for server in shared socket; do
  mkdir "$work/$server"
  if [ $server = shared ]; then
    start_xvfb "$work/$server"
    [[ "$(xdpyinfo -queryExtensions)" == *MIT-SHM* ]] || fail "Xvfb offers no MIT-SHM"
  else
    start_xvfb "$work/$server" 640x520 -extension MIT-SHM
    [[ "$(xdpyinfo -queryExtensions)" != *MIT-SHM* ]] || fail "Xvfb -extension MIT-SHM still offers it"
  fi
  root=$(xdotool search --maxdepth 0 --name '.*')
  (cd / && exec "$game") >"$work/game.log" 2>&1 &
  game_pid=$!
  find_game_window "$work/game.log"
  wait_for_colour "start-$server" "front centre" 0 0 152 20 -20 255 0 0
  convert "$shots/start-$server.png" -crop "406x386+$wx+$((wy + 20))" +repage "$work/$server-view.png"
  segments=$(shared_segments)
  if [ $server = shared ]; then
    [ "$segments" -ge 1 ] || fail "with MIT-SHM offered the game shares no memory with the server"
  else
    [ "$segments" = 0 ] || fail "without MIT-SHM the game still maps $segments shared segments"
  fi
  click_at 200 200 3
  shot "turned-$server" 1.2
  expect_colour "turned-$server" "top face, front row" 0 152 102 20 -20 0 179 179
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  echo "ok: frames through the $server path: the picture, and a turn ($segments shared segments mapped)"
done

differing=$(compare -metric AE "$work/shared-view.png" "$work/socket-view.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the pictures through shared memory and the socket differ in $differing pixels"
echo "ok: the same picture through shared memory and through the socket"
