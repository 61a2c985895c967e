#!/usr/bin/env bash
# The searches under limits that let the process make few threads or none: each of
# `solve`, `solve --optimal` and `check --distance` gives a right answer, within 64 MB of
# address space (ulimit -v; not under a sanitizer, whose shadow memory no such limit
# leaves room for) and with no process or thread to spare (ulimit -u 1; as root, which
# that limit does not bind, as the user nobody).
#
# usage: thread_limits.sh TESSELUX-POS SANITIZER (none, address, thread, ...)
set -euo pipefail
sanitizer=$2
work=$(mktemp -d /tmp/tesselux-thread-limits-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
chmod 755 "$work"
cp "$1" "$work/tesselux-pos"
tool=$work/tesselux-pos

# A random state and a short scramble, with their distances found without a limit.
"$tool" scramble "$work/random" --seed 3 >/dev/null
"$tool" scramble "$work/short" --moves 9 --seed 5 >/dev/null
chmod 644 "$work/random" "$work/short"
distance() { "$tool" check "$1" --distance 2>/dev/null | sed -n 's/^distance: \([0-9]*\) moves.*/\1/p'; }
declare -A fewest=([random]=$(distance "$work/random") [short]=$(distance "$work/short"))

# run LIMITS -- COMMAND...: the command under the limits (as the user nobody for root),
# its output in $work/out and $work/err; fails the test on any status but 0 and 3.
as_user=()
if [ "$(id -u)" = 0 ]; then
  . "$(dirname "$0")/../support/other_user.sh"
  readable_sanitizer_options "$work/sanitizers"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups env "${sanitizer_env[@]}")
fi
run() {
  local limits=$1
  shift 2
  local status=0
  "${as_user[@]}" bash -c "$limits; exec \"\$@\"" limited "$@" >"$work/out" 2>"$work/err" ||
    status=$?
  [ "$status" = 0 ] || [ "$status" = 3 ] ||
    fail "under '$limits', $* ended with status $status: $(cat "$work/err")"
}

# The first line of `solve` gives moves that solve the cube, so many of them.
check_solution() {  # position, what the length must be ("" for at most 20)
  local first moves length
  first=$(head -n 1 "$work/out")
  moves=${first#*: }
  length=$(sed -n 's/^solution, \([0-9]*\) move.*/\1/p' <<<"$first")
  [ -n "$length" ] || fail "no solution line: $first"
  if [ -n "$2" ]; then [ "$length" = "$2" ] || fail "$length moves, not the fewest ($2): $first"; fi
  [ "$length" -le 20 ] || fail "more than 20 moves: $first"
  cp "$work/$1" "$work/played"
  [ -z "$moves" ] || "$tool" apply "$work/played" "$moves" >/dev/null
  local status=0
  "$tool" check "$work/played" >/dev/null || status=$?
  [ "$status" = 0 ] || fail "the moves do not solve it: $first"
}

limit_cases=("ulimit -u 1")
# A sanitizer's leak check at the end starts a process of its own.
if [ "$sanitizer" != none ]; then
  limit_cases=("ulimit -u 1; export ASAN_OPTIONS=\${ASAN_OPTIONS:+\$ASAN_OPTIONS:}detect_leaks=0")
else
  limit_cases+=("ulimit -v 65536")
fi
for limits in "${limit_cases[@]}"; do
  for threads in "" "--threads 1" "--threads 4"; do
    # shellcheck disable=SC2086
    {
      run "$limits" -- "$tool" solve "$work/random" $threads
      check_solution random ""
      run "$limits" -- "$tool" solve "$work/random" --max 20 $threads
      check_solution random ""
      run "$limits" -- "$tool" solve "$work/short" --optimal $threads
      check_solution short "${fewest[short]}"
      run "$limits" -- "$tool" check "$work/short" --distance $threads
      grep -q "^distance: ${fewest[short]} moves" "$work/out" ||
        fail "under '$limits' the distance is not ${fewest[short]}: $(cat "$work/out")"
    }
  done
  echo "ok: every search answers under '$limits'"
  # A random state's shortest solution: seconds on every core that the limit leaves, a
  # minute on one thread.
  [[ $limits == *"-v"* ]] || continue
  run "$limits" -- "$tool" solve "$work/random" --optimal
  check_solution random "${fewest[random]}"
  run "$limits" -- "$tool" check "$work/random" --distance
  grep -q "^distance: ${fewest[random]} moves" "$work/out" ||
    fail "under '$limits' the distance is not ${fewest[random]}: $(cat "$work/out")"
  echo "ok: and a random state's shortest solution"
done
