# Sourced by the real-window tests (game_session does), after session.sh.
# start_xvfb DIR [WIDTHxHEIGHT[xDEPTH] [OPTION...]]: an X server of the test's own, 640 x 520
# x 24 unless told, on a display number that it picks itself and tells on fd 3; sets
# DISPLAY, xvfb_pid and `root`, its root window. The options go to Xvfb (-extension
# MIT-SHM: a server without it). -noreset: by default the server resets when its last
# client leaves, and on a loaded machine refuses a client that connects meanwhile (as the
# game or a window manager does after an xdotool call).
start_xvfb() {
  local screen=${2:-640x520}
  [[ $screen == *x*x* ]] || screen+=x24
  rm -f "$1/display"  # a server started before in DIR told its number there
  Xvfb -noreset -displayfd 3 -screen 0 "$screen" -nolisten tcp "${@:3}" 3>"$1/display" \
    >"$1/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.05; done
  [ -s "$1/display" ] || fail "Xvfb did not start: $(cat "$1/xvfb.log")"
  export DISPLAY=":$(cat "$1/display")"
  root=$(xdotool search --maxdepth 0 --name '.*')
}
