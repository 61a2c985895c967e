#!/usr/bin/env bash
# tesselux-pos from an installed tree: `cmake --install` into a fresh prefix, then each
# command run from there in a folder of its own, the man page in place, and a write that
# the user may not make refused cleanly (as an unprivileged user, since root may write
# anywhere).
#
# usage: installed_tool.sh BUILD-DIR CMAKE BINDIR MANDIR (the last two relative to the prefix)
set -euo pipefail
build=$1
cmake=$2
bindir=$3
mandir=$4
. "$(dirname "$0")/../support/session.sh"
start_session tesselux-pos-installed

"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
tool="$work/prefix/$bindir/tesselux-pos"
[ -x "$tool" ] || fail "no $bindir/tesselux-pos in the installed tree"
[ -f "$work/prefix/$mandir/man1/tesselux-pos.1.gz" ] || fail "no man page in $mandir/man1"

mkdir "$work/play"
cd "$work/play"
status() { set +e; "$@" >"$work/out" 2>"$work/err"; echo $?; set -e; }

[ "$(status "$tool" new start)" = 0 ] || fail "new: $(cat "$work/err")"
[ "$(status "$tool" check start)" = 0 ] || fail "check of a new file is not 'solved'"
moves=$("$tool" scramble game --seed 42)
[ -n "$moves" ] || fail "scramble printed no moves"
[ "$(status "$tool" check game)" = 3 ] || fail "check of a scramble: $(cat "$work/out")"
"$tool" show game --colour never | grep -q "highlights F" || fail "show names no highlight"
solution=$("$tool" solve game | head -n 1 | sed 's/^[^:]*: //')
"$tool" apply game "$solution" >/dev/null
[ "$(status "$tool" check game)" = 0 ] || fail "solve then apply did not solve: $solution"
"$tool" render game -o game.png
[ "$(head -c 8 game.png | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "render wrote no PNG"
[ "$(status "$tool" solve nothing)" = 1 ] || fail "solve of a missing file"
[ "$(wc -l <"$work/err")" = 1 ] || fail "the error is not one line: $(cat "$work/err")"
echo "ok: every command from $work/prefix"

# A folder the user may not write to: refused with one line, nothing left in it.
mkdir -m 0755 "$work/locked"
as_user=()
if [ "$(id -u)" = 0 ]; then
  chmod 0755 "$work" "$work/prefix" "$work/prefix/$bindir"
  . "$(dirname "$0")/../support/other_user.sh"
  readable_sanitizer_options "$work/sanitizers"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups env "${sanitizer_env[@]}")
else
  chmod 0555 "$work/locked"
fi
[ "$(status "${as_user[@]}" "$tool" new "$work/locked/x")" = 1 ] || fail "a write into a locked folder did not fail"
[ "$(wc -l <"$work/err")" = 1 ] || fail "the error is not one line: $(cat "$work/err")"
[ -z "$(ls -A "$work/locked")" ] || fail "files left in the locked folder: $(ls -A "$work/locked")"
chmod 0755 "$work/locked"
echo "ok: a locked folder is refused: $(cat "$work/err")"
