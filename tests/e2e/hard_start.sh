#!/usr/bin/env bash
# The real program started where a desktop seldom starts it, in an X server of its own:
# with its standard streams closed (it and the position tool take /dev/null for them,
# so that no file or pipe of theirs becomes their output), and where it may not make
# the threads it needs (it ends in one line, with status 1, never an abort). As root the
# limit on threads binds only another user: the game then runs as nobody.
#
# usage: hard_start.sh GAME TOOL
set -euo pipefail

game=$1
tool=$2

. "$(dirname "$0")/../support/session.sh"
game_session tesselux-hard-start -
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
