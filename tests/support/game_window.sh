# Sourced by the tests that play the real game under Xvfb (game_session does), which set
# `game_pid`, and `scale` if the screen's scale is not 1 (Xft.dpi); game_session sets
# `shots` (the folder for screenshots) and start_xvfb `root` (the root window). These helpers find the
# game's window (setting `win`, `wx` and `wy`), look at it, play, and wait for the game to
# end. Points of the window are the screen's pixels.

# Waits for the game's window and checks its size; LOG is the game's output, for the message.
find_game_window() {  # log
  win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tesse-Lux$' | head -n 1) ||
    fail "no window titled Tesse-Lux appeared: $(cat "$1")"
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$win")"
  wx=$X
  wy=$Y
  local size=$((421 * ${scale:-1}))
  [ "$WIDTH" = $size ] && [ "$HEIGHT" = $size ] ||
    fail "the window is ${WIDTH}x$HEIGHT, not ${size}x$size"
}

# Waits for the game, a child of this shell whose pid is `game_pid`, to end and checks its
# exit status.
expect_exit_status_0() {  # log
  local status=0 waited=0
  for waited in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end"
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" = 0 ] || fail "the game ended with status $status: $(cat "$1")"
  echo "ok: ended within $((waited * 100)) ms"
}

shot() {  # name [seconds to wait first]
  sleep "${2:-0.6}"
  import -window root "$shots/$1.png"
}

# The colour at a point of the window in a screenshot, as "r g b".
pixel() {  # shot x y
  stream -map rgb -storage-type char -extract "1x1+$((wx + $2))+$((wy + $3))" \
    "$shots/$1.png" - | od -An -tu1 | awk '{ print $1, $2, $3 }'
}

# The point of the window where a point of the cube (model units) is drawn at the given
# view angles: 0.675 pixels a unit, the centre 202.5 pixels from the GL view's left and
# bottom edges (the view spans window rows 20 to 405), each pixel `scale` pixels of the
# screen.
window_point() {  # x y z tilt spin
  awk -v x="$1" -v y="$2" -v z="$3" -v t="$4" -v s="$5" -v k="${scale:-1}" 'BEGIN {
    pi = atan2(0, -1); t = t * pi / 180; s = s * pi / 180
    x1 = x * cos(s) + z * sin(s); z1 = -x * sin(s) + z * cos(s)
    y2 = y * cos(t) - z1 * sin(t)
    printf "%d %d\n", k * int(202.5 + 0.675 * x1) + k / 2, k * int(20 + 386 - (202.5 + 0.675 * y2)) + k / 2 }'
}

# Whether a screenshot shows a point of the cube in a colour, within 3 per channel; sets
# `at` and `got` to the window point and the colour seen there.
colour_is() {  # shot x y z tilt spin r g b
  at=$(window_point "$2" "$3" "$4" "$5" "$6")
  got=$(pixel "$1" $at)
  local r g b pair have want
  read -r r g b <<<"$got"
  for pair in "$r:$7" "$g:$8" "$b:$9"; do
    have=${pair%%:*} want=${pair##*:}
    [ $((have > want ? have - want : want - have)) -le 3 ] || return 1
  done
}

# Checks the colour where a point of the cube is drawn.
expect_colour() {  # shot name x y z tilt spin r g b
  local shot=$1 name=$2
  shift 2
  colour_is "$shot" "$@" || fail "$shot: the $name at window ($at) is ($got), not ($6 $7 $8)"
  echo "ok: $shot: $name is ($got)"
}

# The same on screenshots taken until the colour shows, for up to 20 s.
wait_for_colour() {  # shot name x y z tilt spin r g b
  local shot=$1 name=$2
  shift 2
  for _ in $(seq 100); do
    import -window root "$shots/$shot.png"
    colour_is "$shot" "$@" && { echo "ok: $shot: $name is ($got)"; return; }
    sleep 0.2
  done
  fail "$shot: the $name at window ($at) stayed ($got), not ($6 $7 $8)"
}

click_at() {  # x y button, in window coordinates
  xdotool mousemove "$((wx + $1))" "$((wy + $2))" click "$3"
}

# The top-level windows on the screen besides the game's (menus, panels, alerts), now.
# (The game's view is a window of its own inside the game's: not top-level.)
other_windows() {
  xdotool search --maxdepth 1 --onlyvisible --name '.*' | grep -vx -e "$win" -e "$root" || true
}

# The first window on the screen besides the game's (a menu, a panel or an alert),
# waited for up to 5 s; empty if none came.
other_window() {
  local other=
  for _ in $(seq 50); do
    other=$(other_windows | head -n 1)
    [ -n "$other" ] && break
    sleep 0.1
  done
  echo "$other"
}

# Opens a menu of the menu bar and picks an item, by where they are drawn.
choose() {  # menu-x item-y
  click_at "$1" 10 1
  [ -n "$(other_window)" ] || fail "the menu at x $1 did not open"
  click_at "$(($1 + 10))" "$2" 1
}

# The one window on the screen besides the game's (a panel or an alert), given the
# keyboard focus as a person's click would give it.
focus_dialog() {
  local dialog
  dialog=$(other_window)
  [ -n "$dialog" ] || fail "no panel or alert appeared"
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  echo "$dialog"
}

# Where the menu bar's titles and the menus' items are drawn.
GAME_MENU_X=25
HELP_MENU_X=78
ITEM_CLEAN_UP_Y=30
ITEM_LOAD_Y=51
ITEM_SAVE_Y=72
ITEM_EXIT_Y=93
ITEM_ABOUT_Y=30
ITEM_HELP_Y=51
