# Sourced by the whole-program benchmarks (bench_program.sh, bench/web/bench_web.sh), which set
# `probe` (game_probe), `game`, `work`, and `front_x`, `front_y` (the front face's centre,
# red in the first frame): the median of numbers on standard input, a field of
# game_probe's output, the game started and stopped through the probe, and the CPU time
# of a process's threads.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
field() { awk -v k="$1" '$1 == k { print $2 }' <<<"$2"; }
# Sets game_pid, win, mapped, pixel (ms to the first cube pixel) and exec_epoch.
start_game() {  # cache folder, then the command to run (the game by default)
  local cache=$1 out
  shift
  out=$(XDG_CACHE_HOME=$cache "$probe" start "$front_x" "$front_y" 255 0 0 "${@:-$game}" \
    2>>"$work/game.log") || fail "the game did not start: $(tail -5 "$work/game.log")"
  game_pid=$(field pid "$out")
  win=$(field window "$out")
  mapped=$(field mapped_ms "$out")
  pixel=$(field first_pixel_ms "$out")
  exec_epoch=$(field exec_epoch "$out")
}
stop_game() {
  kill "$game_pid" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.02; done
  game_pid=
}
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }
