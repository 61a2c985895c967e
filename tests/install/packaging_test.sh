#!/usr/bin/env bash
# The game as users get it:
#   install CMAKE BUILD             cmake --install into a temporary DESTDIR, under two
#                                   prefixes: the file list, and the desktop entry, the
#                                   metainfo, the man page and the icons checked with
#                                   Debian's tools, the tool's completion with bash's
#   deb CPACK BUILD OUT VERSION     cpack -G DEB into OUT: the package's fields and
#                                   contents, and lintian
#   play OUT SHOTS                  the package in OUT unpacked with dpkg-deb -x and played
#                                   under Xvfb by a throwaway user (root only; exit 77
#                                   otherwise): the cube shows, and the save panel opens
#                                   in that user's home folder, not beside the game
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
expected=$here/installed_files.txt
# The installed programs, executable and stripped; the rest is data.
programs="games/tesselux games/tesselux-pos libexec/tesselux-pos/tesselux-pos-render"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

work=$(mktemp -d /tmp/tesselux-package-XXXXXX)
cleanups=("rm -rf '$work'")
cleanup() {
  local i
  for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do eval "${cleanups[i]}" || true; done
}
trap cleanup EXIT

# The files (and links) under a folder, relative to it, sorted.
files_under() {  # dir
  (cd "$1" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort
}

expect_file_list() {  # what, list file
  local want
  want=$(LC_ALL=C sort "$expected")
  [ "$(cat "$2")" = "$want" ] ||
    fail "$1 holds other files than expected:$(diff <(echo "$want") "$2" | sed 's/^/  /')"
  echo "ok: $1 holds the $(wc -l <"$2") files expected"
}

# A command that must print nothing (the tools print their warnings and hints).
expect_silent() {  # what, command...
  local what=$1 out
  shift
  out=$("$@" 2>&1) || fail "$what: $* failed: $out"
  [ -z "$out" ] || fail "$what: $*: $out"
  echo "ok: $what"
}

check_install() {
  local cmake=$1 build=$2 prefix dest
  for prefix in /usr /opt/tesselux; do
    dest=$work/dest$(echo "$prefix" | tr / _)
    DESTDIR=$dest "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" ||
      fail "cmake --install --prefix $prefix: $(cat "$work/install.log")"
    files_under "$dest" >"$work/all"
    ! grep -v "^${prefix#/}/" "$work/all" || fail "installed outside $prefix (above)"
    sed "s|^${prefix#/}/||" "$work/all" >"$work/files"
    expect_file_list "the tree under $prefix" "$work/files"
  done

  local tree=$work/dest_usr/usr id=org.tesselux.TesseLux
  [ -x "$tree/games/tesselux" ] || fail "the game is not executable"
  expect_silent "desktop entry" desktop-file-validate "$tree/share/applications/$id.desktop"
  grep -qx "Categories=Game;LogicGame;" "$tree/share/applications/$id.desktop" ||
    fail "the desktop entry is not in Game;LogicGame;"
  appstreamcli validate --no-net --explain "$tree/share/metainfo/$id.metainfo.xml" >"$work/as.log" 2>&1 ||
    fail "appstreamcli: $(cat "$work/as.log")"
  echo "ok: metainfo: $(tail -n 1 "$work/as.log")"
  # man-db reports groff's warnings with --warnings; the page itself goes to /dev/null.
  local page section title
  for page in man6/tesselux.6 man1/tesselux-pos.1; do
    section=${page##*.}
    title=$(basename "$page" ".$section" | tr '[:lower:]' '[:upper:]')
    MANWIDTH=80 man --warnings -l "$tree/share/man/$page.gz" 2>"$work/man.log" >/dev/null ||
      fail "man $page: $(cat "$work/man.log")"
    [ ! -s "$work/man.log" ] || fail "man $page warns: $(cat "$work/man.log")"
    zcat "$tree/share/man/$page.gz" | grep -q "^\.TH $title $section " ||
      fail "the man page $page is not $title in section $section"
  done
  echo "ok: man pages render without a warning"
  local png size
  for png in "$tree"/share/icons/hicolor/*x*/apps/$id.png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    file -b "$png" | grep -q "^PNG image data, ${size/x/ x }, 8-bit/color RGBA" ||
      fail "icon $size: $(file -b "$png")"
  done
  echo "ok: PNG icons of their sizes, with alpha"
  "$here/completion_test.sh" "$tree/share"
}

check_deb() {
  local cpack=$1 build=$2 out=$3 version=$4
  rm -rf "$out"
  "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
  local debs=("$out"/tesselux_*.deb)
  [ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single tesselux .deb: $(ls "$out")"
  local deb=${debs[0]}
  echo "ok: $(basename "$deb")"

  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Package)" = tesselux ] || fail "Package: $(field Package)"
  [ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
  [ "$(field Section)" = games ] || fail "Section: $(field Section)"
  [[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
  [ "$(field Description | wc -l)" -ge 3 ] || fail "Description: $(field Description)"
  # Computed from the libraries the game links, with the versions their symbols need.
  local lib
  for lib in 'libc6 (>= ' 'libfltk1.3 (>= ' 'libstdc++6 (>= ' libegl1 libopengl0; do
    [[ "$(field Depends)" == *"$lib"* ]] || fail "Depends lacks $lib: $(field Depends)"
  done
  echo "ok: fields; Depends: $(field Depends)"

  dpkg-deb -c "$deb" >"$work/contents"
  awk '$1 !~ /^d/ { print $6 }' "$work/contents" | sed 's|^\./usr/||' | LC_ALL=C sort >"$work/files"
  expect_file_list "the package's /usr" "$work/files"
  awk '$1 !~ /^d/ && $2 != "root/root" { bad = 1 } END { exit bad }' "$work/contents" ||
    fail "files not owned by root: $(cat "$work/contents")"
  awk -v programs="$programs" 'BEGIN { split(programs, list, " "); for (i in list) exe["./usr/" list[i]] = 1 }
    $1 !~ /^d/ { want = ($6 in exe) ? "-rwxr-xr-x" : "-rw-r--r--"; if ($1 != want) print }' \
    "$work/contents" >"$work/modes"
  [ ! -s "$work/modes" ] || fail "files with other modes: $(cat "$work/modes")"
  echo "ok: contents, owners and modes"

  mkdir "$work/x"
  dpkg-deb -x "$deb" "$work/x"
  local program
  for program in $programs; do
    file -b "$work/x/usr/$program" | grep -q ', stripped' || fail "$program is not stripped"
  done
  echo "ok: the programs are stripped"

  lintian --fail-on error,warning --info "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(cat "$work/lintian.log")"
  echo "ok: lintian: no errors or warnings"
}

play_deb() {
  local out=$1
  shots=$2
  mkdir -p "$shots"
  rm -f "$shots"/*.png
  if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: needs root to make a throwaway user whose home folder the test owns"
    exit 77
  fi

  # Unpacked as root: the game's folder is not the player's to write.
  chmod 755 "$work"
  mkdir "$work/unpacked"
  dpkg-deb -x "$out"/tesselux_*.deb "$work/unpacked"
  local game=$work/unpacked/usr/games/tesselux

  # A player whose home folder, in the password database, is one of the test's, with a
  # HOME that points elsewhere.
  local player=tlplay$$ home=$work/player-home decoy=$work/decoy-home
  mkdir "$home" "$decoy"
  useradd --system --user-group --no-create-home --home-dir "$home" --shell /usr/sbin/nologin "$player"
  cleanups+=("wait; userdel '$player'")
  chown "$player:" "$home" "$decoy"

  . "$here/../support/xvfb.sh"
  . "$here/../support/game_window.sh"
  xvfb_pid=
  start_xvfb "$work"
  cleanups+=("kill $xvfb_pid")
  root=$(xdotool search --maxdepth 0 --name '.*')

  (cd / && exec setpriv --reuid="$player" --regid="$player" --clear-groups \
    env -i DISPLAY="$DISPLAY" HOME="$decoy" PATH=/usr/bin:/bin "$game") >"$work/game.log" 2>&1 &
  game_pid=$!
  cleanups+=("[ -z \"\$game_pid\" ] || kill \$game_pid")
  find_game_window "$work/game.log"

  # The solved cube from the start angles, the front face in its highlight colours.
  wait_for_colour start "front centre" 0 0 152 20 -20 255 0 0
  expect_colour start "top centre" 0 152 0 20 -20 179 179 0
  expect_colour start "right centre" 152 0 0 20 -20 0 179 0

  # The save panel starts in the home folder: a bare name typed into it is saved there.
  choose $GAME_MENU_X $ITEM_SAVE_Y
  timeout 10 xdotool search --sync --onlyvisible --name '^Save$' >/dev/null || fail "no save panel appeared"
  shot save-panel 0
  focus_dialog >/dev/null
  xdotool type --delay 50 "from the package"
  xdotool key Return
  for _ in $(seq 100); do [ -f "$home/from the package" ] && break; sleep 0.1; done
  [ -f "$home/from the package" ] ||
    fail "nothing saved in the home folder: $(ls -A "$home"); beside the game: $(ls -A "$(dirname "$game")")"
  [ "$(stat -c '%s %U' "$home/from the package")" = "325 $player" ] ||
    fail "the saved file: $(stat -c '%s bytes, owner %U' "$home/from the package")"
  [ "$(ls -A "$(dirname "$game")" | tr '\n' ' ')" = "tesselux tesselux-pos " ] ||
    fail "files beside the game: $(ls -A "$(dirname "$game")")"
  [ ! -e "$decoy/from the package" ] || fail "saved in HOME, not in the home folder"
  echo "ok: the save panel opened in $player's home folder; 325 bytes saved there"

  choose $GAME_MENU_X $ITEM_EXIT_Y
  expect_exit_status_0 "$work/game.log"
}

case ${1:-} in
  install) check_install "$2" "$3" ;;
  deb) check_deb "$2" "$3" "$4" "$5" ;;
  play) play_deb "$2" "$3" ;;
  *) fail "usage: $0 install CMAKE BUILD | deb CPACK BUILD OUT VERSION | play OUT SHOTS" ;;
esac
