#!/usr/bin/env bash
# llvmpipe draws on the drawing thread alone unless the user chose a number of threads:
# the context sets LP_NUM_THREADS to 0 only where it is not set, and the threads the
# process keeps follow the user's number where there is one.
# Usage: drawing_threads_test.sh DRAWING_THREADS
set -euo pipefail
probe=$1
. "$(dirname "$0")/../support/session.sh"
field() { awk -v k="$1" '$1 == k { print $2 }' <<<"$2"; }

default=$(env -u LP_NUM_THREADS "$probe")
early=$(env -u LP_NUM_THREADS "$probe" early)
zero=$(LP_NUM_THREADS=0 "$probe")
three=$(LP_NUM_THREADS=3 "$probe")
printf '%s\n' "unset: $default" "unset, early: $early" "user 0: $zero" "user 3: $three" | tr '\n' ' '
echo

case $(field renderer "$default") in
  llvmpipe*) ;;
  *) echo "skipped: the driver is not llvmpipe"; exit 0 ;;
esac
[ "$(field LP_NUM_THREADS "$default")" = 0 ] || fail "unset, the driver saw LP_NUM_THREADS $(field LP_NUM_THREADS "$default")"
[ "$(field LP_NUM_THREADS "$three")" = 3 ] || fail "the user's LP_NUM_THREADS=3 became $(field LP_NUM_THREADS "$three")"
n_default=$(field threads "$default") n_early=$(field threads "$early")
n_zero=$(field threads "$zero") n_three=$(field threads "$three")
[ "$n_default" = "$n_zero" ] || fail "unset: $n_default threads, with the user's 0: $n_zero"
[ "$n_early" = "$n_zero" ] || fail "opened early: $n_early threads, with the user's 0: $n_zero"
# Three rasterizer threads and three compute threads more than without any.
[ "$n_three" -ge $((n_zero + 3)) ] || fail "with the user's 3: $n_three threads, against $n_zero with 0"
echo "ok: $n_zero threads by default and with 0, $n_three with the user's 3"
