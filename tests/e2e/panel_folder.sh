#!/usr/bin/env bash
# Where the panels start, for a program that its user may not write beside: copies of the
# end-to-end tests, one in a folder the user may write and one in a folder they may not,
# each run with a HOME that points elsewhere. The first must show its own folder, the
# second the home folder that the password database gives. As root, which may write
# anywhere, the copies run as the user nobody, with the sanitizers' suppression files
# copied to a folder that the user nobody may read.
#
# usage: panel_folder.sh E2E-TESTS
set -euo pipefail

tests=$1
. "$(dirname "$0")/../support/session.sh"
start_session tesselux-panels
mkdir "$work/writable" "$work/locked" "$work/decoy-home"
cp "$tests" "$work/writable/e2e"
cp "$tests" "$work/locked/e2e"
. "$(dirname "$0")/../support/other_user.sh"

if [ "$(id -u)" -eq 0 ]; then
  user=nobody
  as_user() { setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups "$@"; }
  chmod 755 "$work"
  chown "$user" "$work/writable" "$work/decoy-home"
  readable_sanitizer_options "$work/sanitizers"
else
  user=$(id -un)
  as_user() { "$@"; }
  chmod 555 "$work/locked"
  sanitizer_env=()
fi
home=$(getent passwd "$user" | cut -d: -f6)
[ "$home" != "$work/decoy-home" ] || { echo "FAIL: the decoy is $user's home" >&2; exit 1; }

for case in "writable:$work/writable" "locked:$home"; do
  folder=${case%%:*}
  echo "== $user runs the copy in the $folder folder; the panels must show ${case#*:}"
  (cd / && as_user env "${sanitizer_env[@]}" HOME="$work/decoy-home" \
    TL_EXPECTED_PANEL_FOLDER="${case#*:}" \
    "$work/$folder/e2e" --gtest_filter='StartUp.BothPanelsStartWhereTheUserMaySave')
done
