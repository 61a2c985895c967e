#!/usr/bin/env bash
# A position that needs 20 moves and that the search needs minutes for: `solve` says so
# on standard error within a second or so, once, rather than look hung.
# Usage: hard_position_note.sh TESSELUX-POS
set -euo pipefail
tool=$1
. "$(dirname "$0")/../support/session.sh"
start_session tesselux-hard-note
dir=$work

"$tool" new "$dir/hard" >/dev/null
"$tool" apply "$dir/hard" "F U' F2 D' B U R' F' L D' R' U' L U B' D2 R' F U2 D2" >/dev/null
"$tool" solve "$dir/hard" >"$dir/out" 2>"$dir/err" &
more_pids+=($!)
pid=$!
# A minute at most, for a slow or loaded machine; the note comes after one second.
for _ in $(seq 600); do
  if grep -q "a hard position" "$dir/err"; then
    [ "$(wc -l <"$dir/err")" -eq 1 ] || fail "more than the note on standard error: $(cat "$dir/err")"
    exit 0
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" && pid= || fail "solve failed: $(cat "$dir/err")"
    grep -q "^solution, 20 moves" "$dir/out" || fail "no 20-move solution: $(head -n 1 "$dir/out")"
    exit 0
  fi
  sleep 0.1
done
fail "a minute of searching and not a word on standard error"
