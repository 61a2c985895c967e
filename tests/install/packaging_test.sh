#!/usr/bin/env bash
# The game as users get it:
#   install CMAKE BUILD             cmake --install into a temporary DESTDIR, under two
#                                   prefixes: the file list, and the desktop entry, the
#                                   metainfo, the man page and the icons checked with
#                                   Debian's tools, the tool's completion with bash's
#   filetype CMAKE BUILD SHOTS      cmake --install straight into a temporary prefix, and
#                                   a position that the installed game saves under Xvfb
#                                   as the desktop sees it: its type, its icon, and the
#                                   thumbnails that the installed thumbnailer draws
#   deb CPACK BUILD OUT VERSION     cpack -G DEB into OUT: the package's fields and
#                                   contents, and lintian
#   play OUT SHOTS                  the package in OUT unpacked with dpkg-deb -x and played
#                                   under Xvfb by a throwaway user (root only; exit 77
#                                   otherwise): the cube shows, and the save panel opens
#                                   in that user's home folder, not beside the game
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
expected=$here/installed_files.txt
# The type of position files, and its icon's name.
type=application/x-tesselux-position
type_icon=application-x-tesselux-position
# The installed programs, executable and stripped; the rest is data.
programs="games/tesselux games/tesselux-pos libexec/tesselux-pos/tesselux-pos-render"

. "$here/../support/session.sh"
start_session tesselux-package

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

# An X server of its own for the game, stopped at the end, with the window helpers.
start_test_display() {
  . "$support/xvfb.sh"
  . "$support/game_window.sh"
  start_xvfb "$work"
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
  for png in "$tree"/share/icons/hicolor/*x*/{apps/$id,mimetypes/$type_icon}.png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    file -b "$png" | grep -q "^PNG image data, ${size/x/ x }, 8-bit/color RGBA" ||
      fail "icon $png: $(file -b "$png")"
  done
  echo "ok: PNG icons of their sizes, with alpha, for the game and for its files"
  # The type as shared-mime-info reads it: its own database made from the package file
  # alone, without a complaint.
  mkdir -p "$work/mime/packages"
  cp "$tree/share/mime/packages/$id.xml" "$work/mime/packages/"
  expect_silent "the position file type" env XDG_DATA_DIRS="$work" update-mime-database "$work/mime"
  [ -f "$work/mime/${type%/*}/${type#*/}.xml" ] || fail "the MIME database has no $type"
  local thumbnailer=$tree/share/thumbnailers/$id.thumbnailer
  [ "$(sed -n 1p "$thumbnailer")" = "[Thumbnailer Entry]" ] &&
    grep -qx "MimeType=$type;" "$thumbnailer" &&
    grep -qx "TryExec=/usr/games/tesselux-pos" "$thumbnailer" &&
    grep -qx "Exec=/usr/games/tesselux-pos render %i -o %o --size %s --icon --in-place" "$thumbnailer" ||
    fail "the thumbnailer: $(cat "$thumbnailer")"
  echo "ok: the thumbnailer draws $type with the installed tesselux-pos"
  "$here/completion_test.sh" "$tree/share" "$tree/games/tesselux-pos"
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
  # The file type and its icons, on a system without a desktop yet.
  for lib in shared-mime-info hicolor-icon-theme; do
    [[ "$(field Recommends)" == *"$lib"* ]] || fail "Recommends lacks $lib: $(field Recommends)"
  done
  echo "ok: fields; Depends: $(field Depends); Recommends: $(field Recommends)"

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
  at_end "wait; userdel '$player'"
  chown "$player:" "$home" "$decoy"

  start_test_display

  (cd / && exec setpriv --reuid="$player" --regid="$player" --clear-groups \
    env -i DISPLAY="$DISPLAY" HOME="$decoy" PATH=/usr/bin:/bin "$game") >"$work/game.log" 2>&1 &
  game_pid=$!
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

# A position that the installed game saved, as the desktop sees it: the type found (by
# GIO, as file managers find it), its icon in the installed theme, and the thumbnail that
# the installed thumbnailer draws, run as a file manager runs it.
check_file_type() {
  local cmake=$1 build=$2
  shots=$3
  mkdir -p "$shots"
  rm -f "$shots"/*.png
  local prefix=$work/prefix id=org.tesselux.TesseLux
  # Straight into the prefix, as `sudo cmake --install` does: the MIME database there is
  # brought up to date, and the thumbnailer names the tool where it now is.
  "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" ||
    fail "cmake --install --prefix $prefix: $(cat "$work/install.log")"
  [ -f "$prefix/share/mime/mime.cache" ] || fail "cmake --install left the MIME database unmade"

  start_test_display
  export HOME=$work/home
  mkdir "$HOME"
  (cd / && exec "$prefix/games/tesselux") >"$work/game.log" 2>&1 &
  game_pid=$!
  find_game_window "$work/game.log"
  wait_for_colour start "front centre" 0 0 152 20 -20 255 0 0
  # A right click turns the front face, so that the thumbnail shows this very file.
  click_at 200 200 3
  sleep 1
  choose $GAME_MENU_X $ITEM_SAVE_Y
  focus_dialog >/dev/null
  xdotool type --delay 50 "saved position"
  xdotool key Return
  local saved=$prefix/games/"saved position"
  for _ in $(seq 100); do [ -f "$saved" ] && break; sleep 0.1; done
  [ "$(stat -c %s "$saved" 2>/dev/null)" = 325 ] || fail "the game saved no position: $(ls "$prefix/games")"
  choose $GAME_MENU_X $ITEM_EXIT_Y
  expect_exit_status_0 "$work/game.log"
  printf 'QX-TM: not a position' >"$work/other"

  # The type and its icon, as GIO finds them with the installed tree on the data path.
  gio_info() { XDG_DATA_DIRS=$prefix/share:/usr/share gio info -a "$1" "$2" | sed -n "s/^  $1: //p"; }
  [ "$(gio_info standard::content-type "$saved")" = "$type" ] ||
    fail "the saved position is $(gio_info standard::content-type "$saved"), not $type"
  [ "$(gio_info standard::content-type "$work/other")" != "$type" ] ||
    fail "a file without the signature is taken for a position"
  [ "$(gio_info standard::icon "$saved" | cut -d, -f1)" = "$type_icon" ] ||
    fail "the saved position's icon is $(gio_info standard::icon "$saved")"
  local size
  for size in 16x16 24x24 32x32 48x48 64x64 128x128 256x256 scalable; do
    ls "$prefix/share/icons/hicolor/$size/mimetypes/$type_icon".* >/dev/null 2>&1 ||
      fail "no $size $type_icon in the installed theme"
  done
  echo "ok: the saved position is $type, with its icon $type_icon in every size"

  # The thumbnailer: for the type, and run as file managers run it, with no display and a
  # bare environment, writing a PNG of each size asked for.
  local thumbnailer=$prefix/share/thumbnailers/$id.thumbnailer
  grep -qx "MimeType=$type;" "$thumbnailer" || fail "the thumbnailer is not for $type"
  local try command
  try=$(sed -n 's/^TryExec=//p' "$thumbnailer")
  command=$(sed -n 's/^Exec=//p' "$thumbnailer")
  [ -x "$try" ] || fail "the thumbnailer's TryExec $try is not an installed program"
  mkdir "$work/thumbs"
  for size in 128 256 512 1024; do
    local out=$work/thumbs/$size.png words=() word
    for word in $command; do
      word=${word//%i/$saved}
      word=${word//%o/$out}
      word=${word//%s/$size}
      words+=("$word")
    done
    (cd / && env -i PATH=/usr/bin:/bin HOME="$work/thumbnail-home" "${words[@]}") >"$work/thumb.log" 2>&1 ||
      fail "the thumbnailer failed at $size: $(cat "$work/thumb.log")"
    file -b "$out" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
      fail "the $size thumbnail: $(file -b "$out")"
  done
  cp "$work/thumbs/256.png" "$shots/thumbnail-256.png"
  # The file's own cube: the turned front face brought the left face's cyan to the top row.
  local top
  top=$(convert "$work/thumbs/256.png" -format '%[fx:int(255*p{128,60}.r)] %[fx:int(255*p{128,60}.g)] %[fx:int(255*p{128,60}.b)]' info:)
  [ "$top" = "0 178 178" ] || fail "the thumbnail's top row is ($top), not the turned cube's cyan"
  echo "ok: the thumbnailer drew the saved cube in PNGs of 128, 256, 512 and 1024 pixels, with no display"

  # As Xfce's file manager gets it: tumbler, asked over D-Bus in a session bus of its own,
  # holds the output file open and reads the thumbnail back through its own descriptor.
  local cache=$work/tumbler-home/.cache
  XDG_DATA_DIRS=$prefix/share:/usr/share HOME=$work/tumbler-home XDG_CACHE_HOME=$cache \
    dbus-run-session -- "$here/tumbler_thumbnail.sh" "$saved" "$type" "$work/tumbler.png" \
    >"$work/tumbler.log" 2>&1 || fail "tumbler made no thumbnail: $(cat "$work/tumbler.log")"
  file -b "$work/tumbler.png" | grep -q "^PNG image data, 128 x 128, 8-bit/color RGBA" ||
    fail "tumbler's thumbnail: $(file -b "$work/tumbler.png")"
  cp "$work/tumbler.png" "$shots/tumbler-128.png"
  top=$(convert "$work/tumbler.png" -format '%[fx:int(255*p{64,30}.r)] %[fx:int(255*p{64,30}.g)] %[fx:int(255*p{64,30}.b)]' info:)
  [ "$top" = "0 178 178" ] || fail "tumbler's thumbnail's top row is ($top), not the turned cube's cyan"
  echo "ok: tumbler made the saved cube's thumbnail in its cache"
}

case ${1:-} in
  install) check_install "$2" "$3" ;;
  filetype) check_file_type "$2" "$3" "$4" ;;
  deb) check_deb "$2" "$3" "$4" "$5" ;;
  play) play_deb "$2" "$3" ;;
  *) fail "usage: $0 install CMAKE BUILD | filetype CMAKE BUILD SHOTS | deb CPACK BUILD OUT VERSION | play OUT SHOTS" ;;
esac
