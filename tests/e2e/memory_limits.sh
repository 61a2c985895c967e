#!/usr/bin/env bash
# The real program started again and again under a limit on its address space
# (ulimit -v), from too little to start at all to enough to play, in an X server of its
# own: each start either shows the window or ends with status 1 and one line that says
# why (nothing of a library's before it), never with a signal (an abort, a crash) or in
# silence. As root the game runs as nobody: fontconfig, starved of memory, writes the
# system's font cache with the fonts it failed to read left out (for every program of the
# machine, until fc-cache runs again), where root may write it.
#
# usage: memory_limits.sh GAME [FROM TO STEP] (megabytes; 128 400 4 by default)
set -euo pipefail

game=$1
from=${2:-128} to=${3:-400} step=${4:-4}

. "$(dirname "$0")/../support/session.sh"
game_session tesselux-limits -
start_xvfb "$work"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$work"
  install -m 755 "$game" "$work/game"
  game=$work/game
  chown nobody "$HOME"
  as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups env HOME="$HOME")
fi

# One start under the limit: "started", or "ended STATUS LAST-LINE".
start_under() {  # megabytes
  (ulimit -v $(($1 * 1024)) && exec "${as_user[@]}" "$game") >"$work/out" 2>&1 &
  game_pid=$!
  for _ in $(seq 300); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      local status=0
      wait "$game_pid" || status=$?
      game_pid=
      if [ "$(wc -l <"$work/out")" -ne 1 ]; then status="$status, in $(wc -l <"$work/out") lines"; fi
      echo "ended $status $(grep . "$work/out" | tail -n 1)"
      return
    fi
    if xdotool search --onlyvisible --pid "$game_pid" --name '^Tesse-Lux$' >/dev/null 2>&1; then
      kill "$game_pid"
      wait "$game_pid" 2>/dev/null || true
      game_pid=
      echo started
      return
    fi
    sleep 0.05
  done
  fail "under $1 MB the game neither showed its window nor ended within 15 s: $(cat "$work/out")"
}

started=0 ended=0
declare -A why
for mb in $(seq "$from" "$step" "$to"); do
  result=$(start_under "$mb")
  case $result in
    started) started=$((started + 1)) ;;
    "ended 1 "?*)
      ended=$((ended + 1))
      line=${result#ended 1 }
      line=${line//$mb MB/N MB}
      why[$line]="${why[$line]:-} $mb"
      ;;
    *) fail "under $mb MB: $result; all it wrote: $(cat "$work/out")" ;;
  esac
done
((ended > 0 && started > 0)) ||
  fail "from $from to $to MB $ended starts ended and $started showed the window: the sweep missed the limit"
echo "ok: $((started + ended)) starts from $from to $to MB: $started showed the window, $ended ended with status 1:"
for line in "${!why[@]}"; do echo "  '$line' at${why[$line]} MB"; done
