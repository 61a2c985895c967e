#!/usr/bin/env bash
# Formats the C++ sources in the house style (.clang-format); with --check, changes nothing
# and fails on each file that is not in that style.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find app bench cubelib interaction model platform pngfile render solver \
  tests tools -name '*.cpp' -o -name '*.h' -o -name '*.c' | sort)
if [ "${1:-}" = --check ]; then
  exec clang-format --dry-run -Werror "${files[@]}"
fi
clang-format -i "${files[@]}"
