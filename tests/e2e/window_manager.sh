#!/usr/bin/env bash
# The real program under a window manager (openbox) in an X server of its own, as the
# desktop sees it: the class that the desktop entry names, the game's icon in every size
# the build makes, Motif hints that offer no maximize or resize, and openbox acting on
# them: no maximize or resize among the actions it allows, the icon in the title bar,
# and the close box still ending the game. Screenshots are kept in SHOTS.
#
# usage: window_manager.sh GAME DESKTOP-ENTRY SHOTS ICON.png...
#   the icon's PNG files are those that the build makes and installs, one a size
set -euo pipefail

game=$1
desktop_entry=$2
shots=$3
shift 3
icons=("$@")

. "$(dirname "$0")/../support/session.sh"
game_session tesselux-wm "$shots"
start_xvfb "$work"

# Openbox with a configuration of the test's own, so that the title bar's layout is known:
# the window's icon, its title, then minimize, maximize and close buttons.
export HOME=$work
cat >"$work/rc.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><titleLayout>NLIMC</titleLayout></theme>
</openbox_config>
EOF
openbox --sm-disable --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
  fail "openbox did not start: $(cat "$work/openbox.log")"
echo "ok: openbox manages the screen"

(cd / && exec "$game") >"$work/game.log" 2>&1 &
game_pid=$!
find_game_window "$work/game.log"
# Under a window manager xdotool adds the frame's offset to the window's place.
eval "$(xwininfo -id "$win" | awk '/Absolute upper-left X/ { print "wx=" $NF } /Absolute upper-left Y/ { print "wy=" $NF }')"
# Openbox has framed the window once it has published what the window allows.
for _ in $(seq 100); do
  xprop -id "$win" _NET_WM_ALLOWED_ACTIONS | grep -q '=' && break
  sleep 0.1
done
xprop -id "$win" _NET_WM_ALLOWED_ACTIONS | grep -q '=' ||
  fail "openbox did not frame the window: $(xprop -id "$win" 2>&1 | head -n 20); $(cat "$work/game.log")"

property() {  # name: the value, as xprop prints it after "="
  xprop -id "$win" -notype "$1" | sed -n 's/^[^=]*= //p'
}

# The class that the desktop entry's StartupWMClass names; the instance in lower case.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"
[ "$(property WM_CLASS)" = "\"${wm_class,,}\", \"$wm_class\"" ] ||
  fail "WM_CLASS is $(property WM_CLASS), not \"${wm_class,,}\", \"$wm_class\""
echo "ok: WM_CLASS $(property WM_CLASS), as the desktop entry's StartupWMClass"

# What the window is besides: its title, and its size fixed at 421 x 421.
[ "$(property _NET_WM_NAME)" = '"Tesse-Lux"' ] || fail "the title is $(property _NET_WM_NAME)"
xprop -id "$win" WM_NORMAL_HINTS >"$work/size-hints"
grep -q 'minimum size: 421 by 421' "$work/size-hints" && grep -q 'maximum size: 421 by 421' "$work/size-hints" ||
  fail "the size is not fixed at 421 x 421: $(cat "$work/size-hints")"
echo "ok: titled Tesse-Lux, fixed at 421 x 421"

# _NET_WM_ICON: width, height and that many ARGB pixels, for each size in turn. Each
# size that the build makes must be there with the PNG's very pixels.
# (-len: xprop reads only the first 250 kB of a property otherwise.)
xprop -len 10000000 -id "$win" -notype -f _NET_WM_ICON 32c ' $0+' _NET_WM_ICON >"$work/icon"
grep -q '^_NET_WM_ICON [0-9]' "$work/icon" || fail "no _NET_WM_ICON: $(cat "$work/icon")"
sed 's/^_NET_WM_ICON //' "$work/icon" | tr -d ' ' | tr ',' '\n' >"$work/icon-words"
awk -v dir="$work" 'BEGIN { n = 0 }
  { word[n++] = $1 }
  END {
    for (i = 0; i < n; i += 2 + word[i] * word[i + 1]) {
      w = word[i]; h = word[i + 1]; file = dir "/icon-" w "x" h
      if (w == 0 || h == 0 || i + 2 + w * h > n) { print "bad icon at word " i > "/dev/stderr"; exit 1 }
      for (p = 0; p < w * h; p++) print word[i + 2 + p] > file
      close(file); print w "x" h
    }
  }' "$work/icon-words" >"$work/icon-sizes" || fail "_NET_WM_ICON is malformed"
echo "ok: _NET_WM_ICON holds $(tr '\n' ' ' <"$work/icon-sizes")"
for png in "${icons[@]}"; do
  size=$(identify -format '%wx%h' "$png")
  [ -f "$work/icon-$size" ] || fail "_NET_WM_ICON has no $size icon ($(tr '\n' ' ' <"$work/icon-sizes"))"
  convert "$png" -depth 8 rgba:- | od -An -v -tu1 -w4 |
    awk '{ printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }' >"$work/png-$size"
  cmp -s "$work/icon-$size" "$work/png-$size" || fail "the $size icon differs from $png"
done
# A point of the front face, left of its centre sticker, is opaque red in every size.
while read -r size; do
  n=${size%x*}
  argb=$(sed -n "$((n * 61 / 100 * n + n * 38 / 100 + 1))p" "$work/icon-$size")
  a=$((argb >> 24 & 255)) r=$((argb >> 16 & 255)) g=$((argb >> 8 & 255)) b=$((argb & 255))
  [ "$a" = 255 ] && [ "$r" -ge 200 ] && [ "$g" -le 60 ] && [ "$b" -le 60 ] ||
    fail "the $size icon is ($a $r $g $b) in the front face, not opaque red"
done <"$work/icon-sizes"
echo "ok: every icon size is the build's PNG, the cube's front face red"

# Motif hints: functions and decorations given, neither with maximize or resize, and
# the title, minimize and close kept.
read -r flags functions decorations _ < <(property _MOTIF_WM_HINTS | tr -d ',')
[ -n "${decorations:-}" ] || fail "no _MOTIF_WM_HINTS"
(((flags & 3) == 3)) || fail "_MOTIF_WM_HINTS flags $flags: not functions and decorations"
(((functions & (1 | 2 | 16)) == 0 && (functions & (4 | 8 | 32)) == (4 | 8 | 32))) ||
  fail "_MOTIF_WM_HINTS functions $functions: not move, minimize and close alone"
(((decorations & (1 | 4 | 64)) == 0 && (decorations & (8 | 32)) == (8 | 32))) ||
  fail "_MOTIF_WM_HINTS decorations $decorations: not title and minimize without resize handles or maximize"
echo "ok: _MOTIF_WM_HINTS $(property _MOTIF_WM_HINTS)"

# What openbox makes of them.
actions=$(property _NET_WM_ALLOWED_ACTIONS)
for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
  [[ "$actions" != *"_NET_WM_ACTION_$action"* ]] || fail "openbox allows $action: $actions"
done
for action in CLOSE MINIMIZE MOVE; do
  [[ "$actions" == *"_NET_WM_ACTION_$action"* ]] || fail "openbox does not allow $action: $actions"
done
echo "ok: openbox allows no maximize or resize, but close, minimize and move"

# Openbox makes each part of the title bar a window of its own: the square ones above
# the game's window are the icon and the buttons, left to right. (Openbox 3.6 keeps a
# maximize button that it cannot use in its place, drawn disabled, while the minimize
# button stands between it and the title, as in this layout, which is Debian's.)
title_parts() {
  local frame part state geometry
  frame=$(xwininfo -id "$win" -tree | awk '/Parent window id/ { print $4 }')
  for part in $(xwininfo -id "$frame" -tree | grep -o '^ *0x[0-9a-f]*'); do
    xwininfo -id "$part" >"$work/part"
    state=$(awk -F': *' '/Map State/ { print $2 }' "$work/part")
    geometry=$(awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
      /Width/ { w = $NF } /Height/ { h = $NF }
      END { if (w == h && w >= 8 && w <= 32) print x, y, w }' "$work/part")
    if [ "$state" = IsViewable ] && [ -n "$geometry" ]; then echo "$geometry"; fi
  done | awk -v top="$wy" '$2 < top' | sort -n
}
title_parts >"$work/title-parts"
[ "$(wc -l <"$work/title-parts")" -ge 2 ] || fail "no icon and close box in the title bar: $(cat "$work/title-parts")"

# Openbox draws the icon small, from the smallest size; much of it is the red face.
wait_for_colour framed "front centre" 0 0 152 20 -20 255 0 0
read -r ix iy isize <"$work/title-parts"
red_in_icon() {
  convert "$shots/framed.png" -crop "${isize}x$isize+$ix+$iy" -depth 8 txt:- |
    awk -F'[ ,:()]+' 'NR > 1 && $3 >= 150 && $4 <= 60 && $5 <= 60 { n++ } END { print n + 0 }'
}
for _ in $(seq 50); do
  red=$(red_in_icon)
  ((red * 5 >= isize * isize)) && break
  shot framed 0.2
done
((red * 5 >= isize * isize)) || fail "the title bar's icon has $red red pixels of $((isize * isize))"
echo "ok: the title bar shows the game's icon ($red red pixels of $((isize * isize)))"
convert "$shots/framed.png" -crop "$((421 + 2))x$((421 + 21))+$((wx - 1))+$((wy - 20))" +repage \
  "$shots/framed-window.png"

# The close box still ends the game.
read -r cx cy csize < <(tail -n 1 "$work/title-parts")
xdotool mousemove "$((cx + csize / 2))" "$((cy + csize / 2))" click 1
expect_exit_status_0 "$work/game.log"
