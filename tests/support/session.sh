# Sourced by every test script: the opening they share.
#
# fail MESSAGE: says it on standard error (with what fail_details prints, if the script
# defines it) and ends the script with status 1.
# start_session NAME: sets `work`, a new folder /tmp/NAME-XXXXXX. At the end (on EXIT) the
# processes in `game_pid`, `wm_pid`, `more_pids` and `xvfb_pid` that still run are
# stopped, the commands given to at_end run, the last given first, and `work` goes (made
# writable first: a test may have locked parts of it).
# at_end COMMAND: a command line (for eval) to run at the end.
# game_session NAME SHOTS: start_session NAME for a test in a real window: the helpers of
# xvfb.sh (start_xvfb) and game_window.sh loaded, SHOTS (unless "-") an empty folder for
# the screenshots kept to look at, and HOME a new folder of the session's.
support=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() {
  echo "FAIL: $*" >&2
  if declare -F fail_details >/dev/null; then fail_details >&2; fi
  exit 1
}

start_session() {
  work=$(mktemp -d "/tmp/$1-XXXXXX")
  xvfb_pid=
  game_pid=
  wm_pid=
  more_pids=()
  end_commands=()
  trap end_session EXIT
}
at_end() { end_commands+=("$1"); }
end_session() {
  local pid i
  for pid in "$game_pid" "$wm_pid" "${more_pids[@]}" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  for ((i = ${#end_commands[@]} - 1; i >= 0; i--)); do eval "${end_commands[i]}" || true; done
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}

game_session() {
  start_session "$1"
  . "$support/xvfb.sh"
  . "$support/game_window.sh"
  shots=$2
  if [ "$shots" != - ]; then
    mkdir -p "$shots"
    rm -f "$shots"/*.png
  fi
  export HOME=$work/home
  mkdir -p "$HOME"
}
