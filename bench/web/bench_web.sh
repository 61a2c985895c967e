#!/usr/bin/env bash
# The web page beside the desktop game, in one run, interleaved so that both meet the same
# machine: start-up to the first cube pixel (the page in headless Chromium: a first visit
# in a new profile, then a return visit; the game: exec under Xvfb, warm shader cache),
# the CPU a frame costs while a turn runs (every Chromium process against the game and its
# X server; beside it the browser's floor, floor.html), and the bytes the page sends (as
# served, and as a host that compresses them with gzip would send them). Builds nothing.
#
# usage: bench_web.sh DESKTOP_BUILD WEB_SITE
#   DESKTOP_BUILD: a Release build with its benchmarks (bench/program/game_probe)
#   WEB_SITE:      the installed page (cmake --install of the web build)
#   RUNS=5         start-ups of each
#   TURNS=10       turns whose frames are measured (ten frames each)
#   FRAME_RUNS=3   measurements of the frames of each
set -euo pipefail
[ $# = 2 ] || { echo "usage: $0 DESKTOP_BUILD WEB_SITE" >&2; exit 2; }
build=$(cd "$1" && pwd)
site=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
support=$here/../../tests/support
. "$here/../../scripts/deps.sh"
need_packages xvfb xauth xdotool "${BENCH_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
RUNS=${RUNS:-5} TURNS=${TURNS:-10} FRAME_RUNS=${FRAME_RUNS:-3}
game=$build/app/tesselux
probe=$build/bench/program/game_probe
for tool in "$game" "$probe" "$site/index.html"; do
  [ -e "$tool" ] || { echo "not built: $tool" >&2; exit 1; }
done
web() { /usr/bin/python3 "$here/bench_web.py" "$@"; }

. "$support/session.sh"
start_session tesselux-bench-web
. "$support/xvfb.sh"
. "$support/game_window.sh"  # window_point
start_xvfb "$work"
export HOME=$work/home
mkdir -p "$HOME" "$work/cache"
read -r front_x front_y <<<"$(window_point 0 0 152 20 -20)"

. "$here/../program/probe_helpers.sh"

start_game "$work/cache" && stop_game  # the shader cache, once
desktop=() first=() again=()
for i in $(seq "$RUNS"); do
  start_game "$work/cache"
  desktop+=("$pixel")
  stop_game
  out=$(web load "$site")
  first+=("$(field first_visit_ms "$out")") again+=("$(field return_visit_ms "$out")")
done
echo "== start-up, $RUNS runs: desktop exec to first cube pixel ${desktop[*]} ms"
echo "   page, first visit ${first[*]} ms; return visit ${again[*]} ms"
echo "   files: $(grep "^files" <<<"$out" | cut -d" " -f2-)"

# A frame's cost while turns run: right clicks 520 ms apart, ten frames each; the game, the
# page and the browser's floor in turn, FRAME_RUNS times.
desktop_frames=() page_frames=() floor_frames=()
for i in $(seq "$FRAME_RUNS"); do
  start_game "$work/cache"
  before=$(( $(cpu_ns "$game_pid") + $(cpu_ns "$xvfb_pid") ))
  xdotool mousemove --window "$win" 200 200 click --repeat "$TURNS" --delay 520 3
  sleep 1
  after=$(( $(cpu_ns "$game_pid") + $(cpu_ns "$xvfb_pid") ))
  stop_game
  desktop_frames+=("$(awk -v a="$before" -v b="$after" -v n=$((TURNS * 10)) 'BEGIN { printf "%.2f", (b - a) / 1e6 / n }')")
  page_frames+=("$(field cpu_per_frame_ms "$(web frames "$site" "$TURNS")")")
  floor_frames+=("$(field floor_cpu_per_frame_ms "$(web floor "$(awk -v t="$TURNS" 'BEGIN { print t * 0.52 }')")")")
done
echo "== CPU a frame over $TURNS turns, $FRAME_RUNS runs: desktop game and X server ${desktop_frames[*]} ms"
echo "   page, every Chromium process ${page_frames[*]} ms; the browser's floor ${floor_frames[*]} ms"
desktop_frame=$(printf '%s\n' "${desktop_frames[@]}" | median)
page_frame=$(printf '%s\n' "${page_frames[@]}" | median)
floor_frame=$(printf '%s\n' "${floor_frames[@]}" | median)

row() { printf '%-52s %12s   %s\n' "$1" "$2" "$3"; }
echo
echo "== summary (medians; goals beside them)"
row "page load to first cube pixel, return visit (ms)" "$(printf '%s\n' "${again[@]}" | median)" "<= 1000"
row "page load to first cube pixel, first visit (ms)" "$(printf '%s\n' "${first[@]}" | median)" "<= 1000"
row "desktop: exec to first cube pixel (ms)" "$(printf '%s\n' "${desktop[@]}" | median)" "beside it"
row "CPU a frame, page (ms)" "$page_frame" "<= 2 x desktop"
row "CPU a frame, desktop game + X server (ms)" "$desktop_frame" ""
row "CPU a frame, the browser's floor (ms)" "$floor_frame" "the browser's own part"
row "page / desktop" "$(awk -v a="$page_frame" -v b="$desktop_frame" 'BEGIN { printf "%.1f", a / b }')" "<= 2"
row "(page - floor) / desktop" "$(awk -v a="$page_frame" -v f="$floor_frame" -v b="$desktop_frame" 'BEGIN { printf "%.1f", (a - f) / b }')" "the game's part"
row "bytes sent, first visit" "$(field first_visit_bytes "$out")" ""
row "bytes sent compressed (gzip -9), first visit" "$(field first_visit_gzip_bytes "$out")" "<= 1000000"
row "bytes sent, return visit" "$(field return_visit_bytes "$out")" ""
