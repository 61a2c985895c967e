#!/usr/bin/env bash
# The test command's sanitizer options hold wherever the tree is cloned: a program built
# with AddressSanitizer in folders whose paths have many lengths, run there by its path
# under those options, exits cleanly with threads alive that use a loaded library's
# thread-local storage (where the leak checker's own tracer used to crash, depending on
# the heap's layout), and still reports a leak it is given.
#
# usage: sanitized_clone_paths.sh SOURCE-DIR C++-COMPILER
set -euo pipefail
source=$1
cxx=$2
. "$source/tests/support/session.sh"
start_session tesselux-clone-paths
. "$source/scripts/sanitizer_options.sh"
sanitizer_options "$source"

probe=$source/tests/support/dtls_probe
for length in 1 17 38 63 120 200; do
  clone=$work/$(printf '%*s' "$length" '' | tr ' ' c)
  mkdir -p "$clone"
  cp "$probe"/*.cpp "$clone/"
  (
    cd "$clone"
    "$cxx" -std=c++20 -shared -fPIC -O1 Block.cpp -o libblock.so
    "$cxx" -std=c++20 -fsanitize=address -g Probe.cpp -o probe -ldl -pthread
    status=0
    { "$clone/probe" "$clone/libblock.so" >clean.log 2>&1; } 2>/dev/null || status=$?
    [ "$status" -eq 0 ] || fail "at a path of ${#clone} bytes the probe ended with $status: $(head -3 clean.log)"
    status=0
    { "$clone/probe" "$clone/libblock.so" leak >leak.log 2>&1; } 2>/dev/null || status=$?
    [ "$status" -ne 0 ] && grep -q "Direct leak of 77 byte" leak.log ||
      fail "at a path of ${#clone} bytes the leak went unreported (status $status): $(head -3 leak.log)"
  )
done
echo "a sanitized program ran cleanly, and reported its leak, from 6 paths of 11 to 210 bytes"
