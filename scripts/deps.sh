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
# alerts), and Mesa's OpenGL through EGL (libEGL, libOpenGL, and the llvmpipe/GPU drivers);
# libpng for the pictures of tesselux-pos and of the tests.
BUILD_PACKAGES=(g++ cmake ninja-build libfltk1.3-dev libpng-dev
  libegl-dev libgl-dev libopengl-dev libegl-mesa0 libgl1-mesa-dri)
# To test as well: GoogleTest, Google Benchmark, and for the
# real-window tests an X server without a screen, xdotool and ImageMagick's import.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick)
