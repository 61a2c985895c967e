#!/usr/bin/env bash
# The kit's real window under Xvfb: the demo program driven with xdotool as a person
# would, checked through the hooks it logs and through screenshots.
# Usage: kit_demo_test.sh KIT_DEMO WM_CLOSE SCREENSHOT_DIR
set -euo pipefail
demo=$1 wmclose=$2
. "$(dirname "$0")/../support/session.sh"
# FLTK's chooser keeps preferences and Mesa a shader cache under HOME: game_session's.
game_session tesselux-kit-demo "$3"
panel="$work/panel dir"  # the panels start here; the program runs elsewhere
mkdir -p "$panel" "$work/cwd"
log=$work/log
: >"$log"
fail_details() {
  echo "--- what the demo logged:"
  cat "$log"
}
start_xvfb "$work"

(cd "$work/cwd" && exec "$demo" "$panel") >>"$log" 2>&1 &
game_pid=$!

# ---- checks ----
seen=0
lines() { wc -l <"$log"; }
# The next lines of the log, in order.
expect() {
  local want got
  for want in "$@"; do
    for _ in $(seq 200); do [ "$(lines)" -gt "$seen" ] && break; sleep 0.025; done
    seen=$((seen + 1))
    got=$(sed -n "${seen}p" "$log")
    [ "$got" = "$want" ] || fail "log line $seen: expected '$want', got '$got'"
  done
}
nothing_more() {
  sleep 0.4
  [ "$(lines)" -eq "$seen" ] || fail "unexpected log lines after $1: $(sed -n "$((seen + 1)),\$p" "$log" | tr '\n' '|')"
}
shot() { import -window root "$shots/$1.png"; }
# expect_pixel SHOT X Y R G B WHAT: the screen pixel, within 3 of each channel.
expect_pixel() {
  local got
  got=$(convert "$shots/$1.png" -format "%[fx:int(255*p{$2,$3}.r+.5)] %[fx:int(255*p{$2,$3}.g+.5)] %[fx:int(255*p{$2,$3}.b+.5)]" info:)
  read -r r g b <<<"$got"
  if [ $((r - $4)) -gt 3 ] || [ $(($4 - r)) -gt 3 ] || [ $((g - $5)) -gt 3 ] || [ $(($5 - g)) -gt 3 ] ||
     [ $((b - $6)) -gt 3 ] || [ $(($6 - b)) -gt 3 ]; then
    fail "$7: pixel $2,$3 of $1.png is $got, expected $4 $5 $6"
  fi
}
window_named() {  # waits for a window with this exact name and prints its id
  local id=''
  for _ in $(seq 100); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  fail "no window named '$1'"
}
# wait_pixel X Y R G B WHAT: until the screen shows that colour there (menus, alerts).
wait_pixel() {
  local got
  for _ in $(seq 60); do
    import -window root "$work/poll.png"
    got=$(convert "$work/poll.png" -format "%[fx:int(255*p{$1,$2}.r+.5)] %[fx:int(255*p{$1,$2}.g+.5)] %[fx:int(255*p{$1,$2}.b+.5)]" info:)
    [ "$got" = "$3 $4 $5" ] && return 0
    sleep 0.1
  done
  fail "$6: pixel $1,$2 stayed $got"
}
menu() {  # menu X, then item X Y (screen coordinates of the bar title and the item row)
  xdotool mousemove "$1" 60 click 1
  wait_pixel "$2" "$3" 192 192 192 "the menu did not open"
  xdotool mousemove "$2" "$3" click 1
}
# An alert shows, titled with the program's name (the demo has none of its own).
alert_open() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$(basename "$demo")\$" >/dev/null 2>&1 && { sleep 0.2; return 0; }
    sleep 0.05
  done
  fail "no alert titled $(basename "$demo") showed"
}

# The window at (50, 50): the menu bar on its top 20 rows, the GL view from y = 70.
expect ready
wid=$(window_named "Kit Demo")
# The window can map before its first GL image is painted on a busy machine.
wait_pixel 120 140 255 0 0 "the GL image did not show"
shot start
expect_pixel start 120 140 255 0 0 "the red square of the GL image"
expect_pixel start 380 380 0 0 255 "the blue square of the GL image"
expect_pixel start 250 270 230 230 230 "the grey of the GL image"

# Mouse buttons: left, right and middle are 1, 2 and 4; the wheel is no click.
xdotool mousemove 120 140 click 1
expect "down 1 at 70,70"
xdotool click 3
expect "down 2 at 70,70"
xdotool click 2
expect "down 4 at 70,70"
xdotool click 4 click 5
nothing_more "the wheel over the view"

# Keys to the focus view; Escape closes nothing.
xdotool windowfocus --sync "$wid"
xdotool key Left Right Up Down Return Tab Escape a space
expect "key 1c" "key 1d" "key 1e" "key 1f" "key 0a" "key 09" "key 1b" "key 61" "key 20"
sleep 0.2
xdotool search --name '^Kit Demo$' >/dev/null || fail "Escape closed the window"

# A menu choice.
xdotool mousemove 70 60 click 1
wait_pixel 115 80 192 192 192 "the File menu did not open"
shot menu-open
xdotool mousemove 115 80 click 1
expect "menu beep"

# Scroll bars: 1 for an arrow, 10 in the trough, a drag, the wheel over the bar.
xdotool mousemove 463 463 click 1
expect "value v 1"
xdotool mousemove 463 420 click 1
expect "value v 11"
xdotool mousemove 463 286 mousedown 1
for y in 270 250 230 210 200; do xdotool mousemove 463 $y; sleep 0.05; done
xdotool mouseup 1
sleep 0.3
last=11
while [ "$(lines)" -gt "$seen" ]; do
  seen=$((seen + 1))
  line=$(sed -n "${seen}p" "$log")
  [[ $line =~ ^value\ v\ (-?[0-9]+)$ ]] || fail "the drag logged '$line'"
  [ "${BASH_REMATCH[1]}" -lt "$last" ] || fail "the drag up did not lower the value: $line"
  last=${BASH_REMATCH[1]}
done
[ "$last" -lt -30 ] || fail "the drag ended at $last"
xdotool mousemove 463 300 click 5
expect "value v $((last + 1))"
xdotool mousemove 448 463 click 1
expect "value h 1"
xdotool mousemove 100 463 click 1
expect "value h -9"
shot bars-moved

# A value the program sets while the user holds the thumb shows once it is let go.
v=$((last + 1))
thumb=$((85 + (v + 120) * 340 / 240 + 15))  # the thumb's middle: track 85..455, thumb 30
wait_pixel 463 "$thumb" 192 192 192 "the thumb is not where its value puts it"
xdotool windowfocus --sync "$wid"
xdotool mousemove 463 "$thumb" mousedown 1
xdotool mousemove 463 "$((thumb - 30))"
sleep 0.2
xdotool key z
sleep 0.2
xdotool mouseup 1
for _ in $(seq 100); do grep -qx "key 7a" "$log" && break; sleep 0.05; done
while [ "$(lines)" -gt "$seen" ]; do
  seen=$((seen + 1))
  line=$(sed -n "${seen}p" "$log")
  [ "$line" = "key 7a" ] && break
  [[ $line =~ ^value\ v\ -?[0-9]+$ ]] || fail "the held drag logged '$line'"
done
[ "$line" = "key 7a" ] || fail "the key while holding the thumb did not arrive"
expect "value v 0"
wait_pixel 463 270 192 192 192 "the thumb did not go to the value set while it was held"
nothing_more "letting go of the thumb"
# A click in the trough steps from the value as it is, not from a whole number.
xdotool key f
expect "key 66" "value v 0.5"
xdotool mousemove 463 420 click 1
expect "value v 10.5"
# So do the arrows, and every button in the trough pages by 10 toward the pointer: the
# right one does not page by the thumb's size, the middle one does not jump.
xdotool key g
expect "key 67" "value v 87.3"
xdotool mousemove 463 463 click 1
expect "value v 88.3"
xdotool mousemove 463 77 click 1
expect "value v 87.3"
xdotool click 1
expect "value v 86.3"
xdotool mousemove 463 440 click 3
expect "value v 96.3"
xdotool mousemove 463 150 click 2
expect "value v 86.3"
xdotool mousemove 463 300 click 5
expect "value v 87.3"
# A held arrow repeats, each step one from the value before.
next_after() { awk -v v="$1" -v d="$2" 'BEGIN { printf "%g", v + d }'; }
xdotool mousemove 463 463 mousedown 1
expect "value v 88.3" "value v 89.3" "value v 90.3"
xdotool mouseup 1
sleep 0.2
v=90.3
while [ "$(lines)" -gt "$seen" ]; do
  v=$(next_after "$v" 1)
  expect "value v $v"
done
nothing_more "letting go of the arrow"
# A held trough pages toward the pointer until the thumb reaches it, then stops.
xdotool key f
expect "key 66" "value v 0.5"
xdotool mousemove 463 321 mousedown 1
wait_pixel 463 321 192 192 192 "the paging thumb did not reach the pointer"
expect "value v 10.5" "value v 20.5" "value v 30.5"
nothing_more "the thumb reaching the pointer"
xdotool mouseup 1
nothing_more "letting go of the trough"
# A value beyond the end is kept; the thumb shows it at the end, and the arrows step
# from there, within the range.
xdotool key o
expect "key 6f" "value v 200"
wait_pixel 463 440 192 192 192 "the thumb of a value beyond the end is not at the end"
shot bar-beyond-end
xdotool mousemove 463 463 click 1
nothing_more "the arrow toward the end the thumb is at"
xdotool mousemove 463 77 click 1
expect "value v 119"

# The save panel opens in its directory; the window keeps working meanwhile.
menu 70 115 101
save=$(window_named Save)
sleep 0.3
shot save-panel
xdotool mousemove 300 450 click 1
expect "down 1 at 250,380"
xdotool windowfocus --sync "$save"
xdotool type --delay 20 typed.pos
xdotool key Return
expect "save $panel typed.pos"
# A bare name typed over the whole field lands in the panel's directory too.
menu 70 115 101
save=$(window_named Save)
sleep 0.3
xdotool windowfocus --sync "$save"
xdotool key ctrl+a
xdotool type --delay 20 bare.pos
shot save-bare-name
xdotool key Return
expect "save $panel bare.pos"
# Cancel sends nothing; the window repaints the last image where the panel was.
menu 70 115 101
window_named Save >/dev/null
sleep 0.3
xdotool mousemove 447 377 click 1
sleep 0.5
nothing_more "a cancelled panel"
shot after-cancel
expect_pixel after-cancel 120 140 255 0 0 "the GL image repainted after the panel"
# The open panel.
: >"$panel/chosen.pos"
menu 70 115 122
open=$(window_named Open)
sleep 0.3
xdotool windowfocus --sync "$open"
xdotool key ctrl+a
xdotool type --delay 20 chosen.pos
xdotool key Return
expect "open $panel/chosen.pos"

# Alerts: the window takes no input while one is open; Return presses the last button.
menu 113 133 101
alert_open
shot stop-alert
xdotool mousemove 120 140 click 1
nothing_more "a click while the alert is open"
xdotool key Return
expect "alert 1"
menu 113 133 80
alert_open
shot info-alert
xdotool key Return
expect "alert 0"
for item in 122:idea-alert 143:warning-alert; do
  menu 113 133 "${item%%:*}"
  alert_open
  shot "${item#*:}"
  xdotool key Return
  expect "alert 0"
done

# The close box: the window is asked, the application quits, the program ends with 0.
"$wmclose" "$wid"
expect "quit requested" "run returned"
status=0
wait "$game_pid" || status=$?
game_pid=''
[ "$status" -eq 0 ] || fail "the demo exited with $status"
nothing_more "the end"
echo "1 passed, 0 failed: the real window behaves (screenshots in $shots)"
