# Sourced by scripts that run the game in an X server of their own: fail(), and a work
# folder with a cleanup on exit that ends the game and the server if they still run.
# start_session NAME: sets `work` (a new folder /tmp/NAME-XXXXXX); the script sets
# `xvfb_pid` (start_xvfb does), `game_pid` and `wm_pid` (a window manager) while they run,
# and adds to `more_pids` any other process of its own that the end must stop.
start_session() {
  work=$(mktemp -d "/tmp/$1-XXXXXX")
  xvfb_pid=
  game_pid=
  wm_pid=
  more_pids=()
  trap end_session EXIT
}
end_session() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ ${#more_pids[@]} = 0 ] || kill "${more_pids[@]}" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
