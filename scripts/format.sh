#!/usr/bin/env bash
# Formats the C and C++ sources in the house style (.clang-format); with --check, changes
# nothing and fails on each file that is not in that style. The sources are every .cpp,
# .h and .c file of the tree: in a clone, those git tracks and new ones it does not ignore.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -e .git ]; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.c' |
    while read -r f; do [ -f "$f" ] && echo "$f"; done | sort)
else
  mapfile -t files < <(find . \( -path './build*' -o -path ./.git \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print | sort)
fi
if [ "${1:-}" = --check ]; then
  exec clang-format --dry-run -Werror "${files[@]}"
fi
clang-format -i "${files[@]}"
