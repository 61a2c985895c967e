#!/usr/bin/env bash
# Builds Tesse-Lux four times and runs the whole test suite on each build:
# Release (every test, the real-window ones under Xvfb and the install and package ones
# included), AddressSanitizer with UndefinedBehaviorSanitizer (every test, the
# real-window ones included), ThreadSanitizer (the tests that use threads and the
# real-window ones, where the screen's and the window's threads meet), and clang's
# libFuzzer build (a one-minute run of the loader's fuzz target). First it builds the game
# for the browser (emscripten), whose page the Release build's browser tests play in
# Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" \
  "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"

jobs=$(nproc)
run_suite() {  # name, sanitizer, ctest arguments...
  local name=$1 sanitize=$2; shift 2
  local options=()
  if [ "$sanitize" = fuzzer ]; then options=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++); fi
  # The program as users build it; the sanitizers' reports name lines. The plain build's
  # browser tests play the web build's page.
  local type=RelWithDebInfo
  if [ "$sanitize" = none ]; then type=Release options=(-DTL_WEB_SITE="$PWD/build/test-web/site"); fi
  echo "== $name build"
  cmake -S . -B "build/test-$name" -G Ninja -DCMAKE_BUILD_TYPE=$type -DTL_SANITIZE="$sanitize" \
    "${options[@]}" >/dev/null
  cmake --build "build/test-$name" -j "$jobs"
  echo "== $name tests"
  ctest --test-dir "build/test-$name" --output-on-failure -j "$jobs" "$@"
}

. scripts/sanitizer_options.sh
sanitizer_options "$PWD"

echo "== web build"
emcmake cmake -S . -B build/test-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/test-web -j "$jobs"
rm -rf build/test-web/site
cmake --install build/test-web --prefix "$PWD/build/test-web/site" >/dev/null

run_suite release none
run_suite asan address
run_suite tsan thread -L 'threads|xvfb'
run_suite fuzz fuzzer
