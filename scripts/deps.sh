# Sourced by play.sh and test.sh: makes sure the Debian packages named in "$@" are installed.
# As root it installs what is missing with apt-get; otherwise it prints the line to run and stops.
need_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
      { echo "apt-get could not install: ${missing[*]}" >&2; exit 1; }
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

# To build and run the game: compiler and CMake, FLTK (window, menus, scroll bars, panels,
# alerts, the PNG window icon) with Xlib, Xft and fontconfig beneath it (and the window
# manager's hints that FLTK does not give), Xlib's extensions (MIT-SHM for the frames),
# Mesa's OpenGL through EGL (libEGL, libOpenGL, and the llvmpipe/GPU drivers),
# rsvg-convert, which makes the PNG icons from the SVG one, and libpng for the pictures of
# tesselux-pos and of the tests.
BUILD_PACKAGES=(g++ cmake ninja-build libfltk1.3-dev libx11-dev libxext-dev libxft-dev libfontconfig-dev
  libpng-dev libegl-dev libgl-dev libopengl-dev libegl-mesa0 libgl1-mesa-dri librsvg2-bin)
# To make the Debian package as well: dpkg-shlibdeps computes its dependencies, and CPack
# finds the programs to look at with file.
PACKAGE_PACKAGES=(dpkg-dev file)
# To test as well: GoogleTest, Google Benchmark, clang-format for the house style, for the
# real-window tests an X server without a screen, xdotool and ImageMagick's import, xrdb
# to give the server a desktop's resolution (Xft.dpi), a window manager (openbox) and
# xprop and xwininfo to see what it shows, and for the
# installed tree and the package Debian's checkers of desktop entries, AppStream
# metainfo, man pages and packages, bash-completion to load the tool's completion,
# shared-mime-info and GIO's command (libglib2.0-bin) to see the position files' type as
# file managers see it, Xfce's thumbnailer (tumbler) with a session bus (dbus-daemon) to
# make thumbnails as Thunar gets them, for the fuzz target clang with its runtime
# libraries (libFuzzer among them), and python3 to drive the position tool through a
# pseudo-terminal.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev clang-format python3
  xvfb xauth xdotool imagemagick x11-xserver-utils openbox x11-utils clang libclang-rt-14-dev
  desktop-file-utils appstream man-db lintian bash-completion shared-mime-info libglib2.0-bin
  tumbler dbus-daemon
  "${PACKAGE_PACKAGES[@]}")
# To build the benchmarks' X helper (XTEST for its clicks; the test command builds the
# benchmarks too) and to run the whole-program benchmarks, where strace marks the stages
# of start-up (bench/program/bench_program.sh).
BENCH_PACKAGES=(libxtst-dev strace)
# To build the game for the browser and serve its page (web.sh): emscripten (with its own
# clang, binaryen and Node.js's acorn), CMake and Ninja, rsvg-convert for the page's
# icon, and Python's static web server.
WEB_PACKAGES=(emscripten cmake ninja-build librsvg2-bin python3)
# To test the page as a person uses it (test command): Debian's Chromium, its driver and
# Selenium, which drives it.
WEB_TEST_PACKAGES=(chromium chromium-driver python3-selenium)
