#!/usr/bin/env bash
# Every speed and footprint figure of Tesse-Lux from one command: the in-process
# benchmarks (the frame with the game's llvmpipe setting and with llvmpipe's own
# default, back to back and 50 ms apart, the tick), then the built game itself in an X
# server of the script's own, looked at from outside: start-up (exec to the window mapped
# and to the first cube pixel, warm and cold shader cache) beside the floor of its stack
# (bench/program/floor.c, timed the same way in the same runs) with a breakdown of where
# the time goes, threads, idle CPU, memory at rest, after a long idle and after many turns,
# the time from a click to the turned frames, and what putting a frame on the screen costs
# through MIT-SHM, through the socket and at 2x, side by side. Builds nothing: give it a
# Release build folder.
#
# usage: bench_program.sh [--quick] BUILD_DIR
#   --quick          a few minutes instead of about 25, to try it
#   RUNS=7           start-ups of each kind (medians are reported)
#   IDLE_SECONDS=60  the idle CPU window
#   SOAK_MINUTES=10  the long idle before the memory is read again
#   TURNS=1000       turns played before the memory is read again
#   TURN_SAMPLES=20  turns timed frame by frame (part of TURNS)
#   PRESENT_TURNS=20 turns of each kind whose frames' CPU is measured (1x MIT-SHM, 1x
#                    socket, 2x MIT-SHM, in turn)
set -euo pipefail

quick=0
if [ "${1:-}" = --quick ]; then
  quick=1
  shift
fi
[ $# = 1 ] || { echo "usage: $0 [--quick] BUILD_DIR" >&2; exit 2; }
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
support=$here/../../tests/support
. "$here/../../scripts/deps.sh"
need_packages xvfb xauth xdotool x11-xserver-utils "${BENCH_PACKAGES[@]}"
game=$build/app/tesselux
probe=$build/bench/program/game_probe
floor=$build/bench/program/floor
for tool in "$game" "$probe" "$floor" "$build/bench/render/bench_render" "$build/bench/runner/bench_runner"; do
  [ -x "$tool" ] || { echo "not built: $tool" >&2; exit 1; }
done

if [ $quick = 1 ]; then
  RUNS=${RUNS:-3} IDLE_SECONDS=${IDLE_SECONDS:-10} SOAK_MINUTES=${SOAK_MINUTES:-0.5}
  TURNS=${TURNS:-20} TURN_SAMPLES=${TURN_SAMPLES:-5} TICK_PERIODS=100
  PRESENT_TURNS=${PRESENT_TURNS:-5}
else
  RUNS=${RUNS:-7} IDLE_SECONDS=${IDLE_SECONDS:-60} SOAK_MINUTES=${SOAK_MINUTES:-10}
  TURNS=${TURNS:-1000} TURN_SAMPLES=${TURN_SAMPLES:-20} TICK_PERIODS=1000
  PRESENT_TURNS=${PRESENT_TURNS:-20}
fi

. "$support/session.sh"
start_session tesselux-bench

. "$here/probe_helpers.sh"
summary=()
report() {  # figure, median, goal
  summary+=("$(printf '%-44s %14s   %s' "$1" "$2" "$3")")
}

echo "== machine: $(nproc) cores; load before: $(cut -d' ' -f1-3 /proc/loadavg)"

# ---- in-process ----
frame_ms() {  # bench_render output, benchmark name: its median wall time in ms
  awk -v n="$2_median" '$1 == n { print $2 }' <<<"$1"
}
render_args=(--benchmark_filter='BM_(Frame|EmptyFrame|FrameParts|FrameEvery50ms)' --benchmark_repetitions=5
  --benchmark_report_aggregates_only=true)
echo "== bench_render as the game runs it (LP_NUM_THREADS unset)"
game_render=$(env -u LP_NUM_THREADS "$build/bench/render/bench_render" "${render_args[@]}" 2>&1)
echo "$game_render" | grep -E '^(LP_NUM|threads)|_median'
echo "== bench_render with llvmpipe's own default (LP_NUM_THREADS=$(nproc))"
default_render=$(LP_NUM_THREADS=$(nproc) "$build/bench/render/bench_render" "${render_args[@]}" 2>&1)
echo "$default_render" | grep -E '^(LP_NUM|threads)|_median'
full=$(frame_ms "$game_render" BM_Frame/real_time)
empty=$(frame_ms "$game_render" BM_EmptyFrame/real_time)
report "frame, game's setting (ms)" "$full" "no slower than llvmpipe's default"
report "frame, llvmpipe's default $(nproc) threads (ms)" "$(frame_ms "$default_render" BM_Frame/real_time)" ""
report "empty frame, game's setting (ms)" "$empty" ""
report "full frame / empty frame" "$(awk -v a="$full" -v b="$empty" 'BEGIN { printf "%.1f", a / b }')" "<= 2"
spaced=$(frame_ms "$game_render" BM_FrameEvery50ms/turning:1/iterations:100/real_time)
report "turning frame 50 ms apart, as the game draws (ms)" "$spaced" "reported"
report "  against back to back" "$(awk -v a="$spaced" -v b="$full" 'BEGIN { printf "%.2fx", a / b }')" "reported"

echo "== bench_runner: $TICK_PERIODS periods of 50 ms"
tick=$("$build/bench/runner/bench_runner" --benchmark_filter="BM_Tick/$TICK_PERIODS/" 2>&1)
echo "$tick" | grep BM_Tick
tick_counter() { grep -o "$1=[-0-9.e]*" <<<"$tick" | cut -d= -f2; }
report "tick: mean period (ms)" "$(tick_counter mean_period_ms)" "50 +- 0.1"
report "tick: 99th-percentile lateness (ms)" "$(tick_counter p99_late_ms)" "< 2"
report "tick: drift, last tick against first (ms)" "$(tick_counter drift_ms)" "~0"
report "tick: CPU a tick costs (us)" "$(tick_counter cpu_us_per_tick)" ""
report "tick: threads woken a tick" "$(tick_counter wakeups_per_tick)" "1"
# The floor under the idle CPU: a game at rest still wakes for each tick.
bare=$("$build/bench/runner/bench_runner" --benchmark_filter='BM_BareWake' 2>&1)
echo "$bare" | grep BM_BareWake
wake_us=$(grep -o "cpu_us_per_wake=[-0-9.e]*" <<<"$bare" | cut -d= -f2)
report "a bare timer wake-up, this machine (us)" "$wake_us" ""
report "  so 20 a second at rest (% of a core)" "$(awk -v w="$wake_us" 'BEGIN { printf "%.3f", w * 20 / 1e4 }')" ""

# ---- the real program ----
. "$support/xvfb.sh"
. "$support/game_window.sh"  # window_point
start_xvfb "$work"
xvfb_server=$xvfb_pid
export HOME=$work/home
mkdir -p "$HOME"
# The front face's centre, red in the first frame.
read -r front_x front_y <<<"$(window_point 0 0 152 20 -20)"


# Start-up. Warm: a shader cache that one run has filled; cold: an empty one each time.
# Each run of the game is followed by one of the floor (floor.c: an X window and one
# picture drawn with OpenGL as the game draws, nothing else), so that both meet the same
# machine; the floor's first picture is red where the game's front face is.
mkdir -p "$work/warm" "$work/warm-floor"
start_game "$work/warm" && stop_game
start_game "$work/warm-floor" "$floor" && stop_game
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
for kind in warm cold; do
  maps=() pixels=() floor_maps=() floor_pixels=()
  for i in $(seq "$RUNS"); do
    cache=$work/warm floor_cache=$work/warm-floor
    if [ $kind = cold ]; then
      cache=$work/cold-$i floor_cache=$work/cold-floor-$i
      mkdir -p "$cache" "$floor_cache"
    fi
    start_game "$cache"
    maps+=("$mapped") pixels+=("$pixel")
    stop_game
    start_game "$floor_cache" "$floor"
    floor_maps+=("$mapped") floor_pixels+=("$pixel")
    stop_game
  done
  echo "== start-up, $kind cache, $RUNS runs: mapped ${maps[*]} ms; first pixel ${pixels[*]} ms"
  echo "   the floor in the same runs: mapped ${floor_maps[*]} ms; first pixel ${floor_pixels[*]} ms"
  map_ms=$(printf '%s\n' "${maps[@]}" | median)
  pixel_ms=$(printf '%s\n' "${pixels[@]}" | median)
  floor_ms=$(printf '%s\n' "${floor_pixels[@]}" | median)
  report "start-up $kind: exec to window mapped (ms)" "$map_ms" ""
  report "start-up $kind: exec to first cube pixel (ms)" "$pixel_ms" \
    "$([ $kind = warm ] && echo "< 100" || echo "reported")"
  report "start-up $kind: the floor's mapped / first pixel (ms)" \
    "$(printf '%s\n' "${floor_maps[@]}" | median) / $floor_ms" ""
  report "start-up $kind: mapped / first cube pixel" "$(ratio "$map_ms" "$pixel_ms")" "<= 0.6"
  report "start-up $kind: first cube pixel / the floor's" "$(ratio "$pixel_ms" "$floor_ms")" "<= 1.2"
done

# Where start-up time goes: the same start under strace, which notes (with its own small
# cost) the files and sockets that mark each stage, beside what the probe sees.
breakdown() {  # cache folder, label
  local trace=$work/trace-$2
  start_game "$1" strace -f --seccomp-bpf -ttt -e trace=execve,openat,connect -o "$trace" "$game"
  local tracer=$game_pid
  game_pid=$(ps -o pid= --ppid "$tracer" | tr -d ' ')  # strace ends with the game
  stop_game
  for _ in $(seq 100); do kill -0 "$tracer" 2>/dev/null || break; sleep 0.02; done
  echo "== where start-up time goes, $2 cache (under strace; ms after exec)"
  awk -v t0="$exec_epoch" -v mapped="$mapped" -v pixel="$pixel" '
    function at(name, t) { if (!(name in seen)) { seen[name] = t; order[++n] = name } }
    function last(name, t) { if (!(name in seen)) order[++n] = name; seen[name] = t }
    / execve\(/ && /tesselux/ { at("the game exec'"'"'d", $2) }
    /libEGL_mesa/ { at("EGL: vendor library loaded", $2) }
    /swrast_dri/ { at("EGL: driver opened (swrast_dri)", $2) }
    /libLLVM/ { at("EGL: LLVM opened", $2) }
    /X11-unix/ && /connect/ { at("FLTK: X display connected", $2) }
    /Compose/ { last("FLTK: input method read its compose table", $2) }
    /mesa_shader_cache\/index/ { at("EGL: driver up (shader cache index)", $2) }
    /mesa_shader_cache\/[0-9a-f][0-9a-f]\// { at("first frame: first shader looked up", $2); last("first frame: last shader looked up or stored", $2) }
    /fonts\.conf/ { at("fontconfig reads its configuration (helper thread)", $2) }
    END {
      for (i = 1; i <= n; ++i) printf "  %8.1f  %s\n", (seen[order[i]] - t0) * 1000, order[i]
      printf "  %8.1f  window mapped (probe)\n  %8.1f  first cube pixel (probe)\n", mapped, pixel
    }' "$trace" | sort -g
}
mkdir -p "$work/cold-trace"
breakdown "$work/warm" warm
breakdown "$work/cold-trace" cold
echo "== dynamic loading at exec (LD_DEBUG=statistics)"
LD_DEBUG=statistics XDG_CACHE_HOME=$work/warm timeout 2 "$game" 2>&1 >/dev/null |
  grep -E 'total startup time|relocation processing' | sed 's/^ *[0-9]*: */  /' | head -3 || true

# At rest: threads, memory, idle CPU. CPU time from the scheduler's own count (ns), all
# threads together.
memory() { awk '/^Rss:/ { r = $2 } /^Pss:/ { p = $2 } END { printf "%.1f %.1f", r / 1024, p / 1024 }' /proc/"$game_pid"/smaps_rollup; }
start_game "$work/warm"
sleep 2
threads=$(ls /proc/"$game_pid"/task | wc -l)
read -r rss0 pss0 <<<"$(memory)"
echo "== at rest: $threads threads, RSS $rss0 MB, PSS $pss0 MB"
report "threads at rest" "$threads" "<= 6"
report "RSS / PSS at rest (MB)" "$rss0 / $pss0" ""

before=$(cpu_ns "$game_pid")
sleep "$IDLE_SECONDS"
after=$(cpu_ns "$game_pid")
idle=$(awk -v a="$before" -v b="$after" -v s="$IDLE_SECONDS" 'BEGIN { printf "%.3f", (b - a) / 1e9 / s * 100 }')
echo "== idle for $IDLE_SECONDS s: $idle % of a core"
report "idle CPU over ${IDLE_SECONDS} s (% of a core)" "$idle" "< 0.1"

soak=$(awk -v m="$SOAK_MINUTES" -v s="$IDLE_SECONDS" 'BEGIN { r = m * 60 - s - 2; print (r > 0 ? r : 0) }')
sleep "$soak"
read -r rss1 pss1 <<<"$(memory)"
echo "== after $SOAK_MINUTES minutes at rest: RSS $rss1 MB, PSS $pss1 MB"
report "RSS after ${SOAK_MINUTES} min idle (MB, change)" "$rss1 ($(awk -v a="$rss0" -v b="$rss1" 'BEGIN { printf "%+.1f", b - a }'))" "within 1 MB"

# Turns: right clicks at the view's centre turn the front face. The first ones are timed
# frame by frame through the probe; then xdotool plays the rest, about half a second
# apart, the first of them with the CPU that each part takes, to see the memory after
# many turns.
# A screen that falls behind (a loaded machine) shows the newest frame and skips one: such
# a turn shows fewer than nine pictures and is counted, not timed.
firsts=() spans=() short=0
for i in $(seq "$TURN_SAMPLES"); do
  frames=$("$probe" turn "$win" 200 200 9 || true)
  first=$(awk '$2 == 1 { print $3 }' <<<"$frames")
  ninth=$(awk '$2 == 9 { print $3 }' <<<"$frames")
  [ -n "$first" ] || fail "a click showed no turned frame"
  firsts+=("$first")
  if [ -n "$ninth" ]; then
    spans+=("$(awk -v a="$first" -v b="$ninth" 'BEGIN { print b - a }')")
  else
    short=$((short + 1))
  fi
  sleep 0.6
done
echo "== $TURN_SAMPLES turns: click to first turned frame ${firsts[*]} ms"
echo "   first to ninth turned frame (eight ticks) ${spans[*]} ms; $short turns showed fewer than nine"
span=$(printf '%s\n' "${spans[@]}" | median)
report "click to first turned frame (ms)" "$(printf '%s\n' "${firsts[@]}" | median)" "< one tick + one frame (~55)"
report "first to ninth turned frame (ms)" "$span" "400 (eight ticks)"
report "a turn's ten ticks, from that (ms)" "$(awk -v s="$span" 'BEGIN { printf "%.1f", s * 10 / 8 }')" "500 +- 10"
report "turns that skipped a picture" "$short of $TURN_SAMPLES" ""

# Memory is read at rest: the screen hands back what the frames kept a second after the
# last of them, which comes half a second after the last click.
play() { [ "$1" -gt 0 ] && xdotool mousemove --window "$win" 200 200 click --repeat "$1" --delay 520 3; sleep 2; }
rest=$((TURNS - TURN_SAMPLES))
measured=$((rest < 20 ? rest : 20))
main_ns() { awk '{ print $1 }' /proc/"$game_pid"/task/"$game_pid"/schedstat; }
cpu_before=$(cpu_ns "$game_pid") main_before=$(main_ns) x_before=$(cpu_ns "$xvfb_server")
play "$measured"
cpu_after=$(cpu_ns "$game_pid") main_after=$(main_ns) x_after=$(cpu_ns "$xvfb_server")
if [ "$measured" -gt 0 ]; then
  per_frame() { awk -v a="$1" -v b="$2" -v n=$((measured * 10)) 'BEGIN { printf "%.2f", (b - a) / 1e6 / n }'; }
  echo "== CPU a frame over $measured turns: game $(per_frame "$cpu_before" "$cpu_after") ms, of which" \
    "the main thread (showing it) $(per_frame "$main_before" "$main_after") ms; X server" \
    "$(per_frame "$x_before" "$x_after") ms"
fi
play $((rest - measured))
kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the turns"
read -r rss2 pss2 <<<"$(memory)"
echo "== after $TURNS turns: RSS $rss2 MB, PSS $pss2 MB"
report "RSS after ${TURNS} turns (MB, change)" "$rss2 ($(awk -v a="$rss0" -v b="$rss2" 'BEGIN { printf "%+.1f", b - a }'))" "within 1 MB"
stop_game

# Putting frames on the screen: the same turn played in three games at once, each in an X
# server of its own, one turn of each in turn: 1x through MIT-SHM, 1x through the socket
# (a server without MIT-SHM, as one across the network is), and 2x (Xft.dpi 192) through
# MIT-SHM. The CPU of the game's main thread (which shows the frames), of the whole game
# and of its X server, over a turn's ten frames 50 ms apart, as the game draws them.
kinds=(shm socket 2x)
declare -A kind_display kind_game kind_server kind_scale
for kind in "${kinds[@]}"; do
  mkdir -p "$work/x-$kind"
  case $kind in
    shm) start_xvfb "$work/x-$kind" ;;
    socket) start_xvfb "$work/x-$kind" 640x520 -extension MIT-SHM ;;
    2x) start_xvfb "$work/x-$kind" 1200x1000 && echo "Xft.dpi: 192" | xrdb -nocpp -load - ;;
  esac
  more_pids+=("$xvfb_pid")
  kind_display[$kind]=$DISPLAY kind_server[$kind]=$xvfb_pid
  kind_scale[$kind]=$([ $kind = 2x ] && echo 2 || echo 1)
  (XDG_CACHE_HOME=$work/warm exec "$game") 2>>"$work/game.log" &
  more_pids+=($!)
  kind_game[$kind]=$!
done
xvfb_pid=$xvfb_server
declare -A kind_window
for kind in "${kinds[@]}"; do
  kind_window[$kind]=$(DISPLAY=${kind_display[$kind]} timeout 30 xdotool search --sync --onlyvisible \
    --name '^Tesse-Lux$' | head -n 1) || fail "no window in the $kind server"
done
declare -A main_frame whole_frame server_frame
turn_in() {  # kind: one right click in the middle of the view, and the turn's ten frames
  local k=$1 s=${kind_scale[$1]}
  DISPLAY=${kind_display[$k]} xdotool mousemove --window "${kind_window[$k]}" $((200 * s)) $((200 * s)) click 3
  sleep 0.8
}
for kind in "${kinds[@]}"; do turn_in "$kind"; done  # the turning frames' shaders, once
for round in $(seq "$PRESENT_TURNS"); do
  for kind in "${kinds[@]}"; do
    pid=${kind_game[$kind]}
    m0=$(awk '{ print $1 }' /proc/"$pid"/task/"$pid"/schedstat) w0=$(cpu_ns "$pid") x0=$(cpu_ns "${kind_server[$kind]}")
    turn_in "$kind"
    m1=$(awk '{ print $1 }' /proc/"$pid"/task/"$pid"/schedstat) w1=$(cpu_ns "$pid") x1=$(cpu_ns "${kind_server[$kind]}")
    main_frame[$kind]+="$(awk -v a="$m0" -v b="$m1" 'BEGIN { print (b - a) / 1e7 }') "
    whole_frame[$kind]+="$(awk -v a="$w0" -v b="$w1" 'BEGIN { print (b - a) / 1e7 }') "
    server_frame[$kind]+="$(awk -v a="$x0" -v b="$x1" 'BEGIN { print (b - a) / 1e7 }') "
  done
done
per_frame() { tr ' ' '\n' <<<"$1" | grep . | median; }
declare -A present whole
for kind in "${kinds[@]}"; do
  m=$(per_frame "${main_frame[$kind]}") w=$(per_frame "${whole_frame[$kind]}") x=$(per_frame "${server_frame[$kind]}")
  present[$kind]=$(awk -v a="$m" -v b="$x" 'BEGIN { printf "%.3f", a + b }')
  whole[$kind]=$(awk -v a="$w" -v b="$x" 'BEGIN { printf "%.3f", a + b }')
  echo "== $PRESENT_TURNS turns, $kind: CPU a frame: main thread ${main_frame[$kind]}"
  echo "   X server ${server_frame[$kind]}; medians (ms): main $m, game $w, X server $x"
done
report "present a frame, 1x MIT-SHM (ms: main + X)" "${present[shm]}" "<= 0.5"
report "present a frame, 1x socket (ms: main + X)" "${present[socket]}" "reported"
report "present a frame, 2x MIT-SHM (ms: main + X)" "${present[2x]}" "reported"
report "a whole frame, 1x (ms: game + X)" "${whole[shm]}" ""
report "a whole frame, 2x / 1x" "$(ratio "${whole[2x]}" "${whole[shm]}")" "<= 2.5"
for kind in "${kinds[@]}"; do kill "${kind_game[$kind]}" "${kind_server[$kind]}" 2>/dev/null || true; done
more_pids=()

echo
echo "== Tesse-Lux on $(nproc) cores; load after: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-44s %14s   %s\n' figure median goal
printf '%s\n' "${summary[@]}"
