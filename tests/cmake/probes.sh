#!/usr/bin/env bash
# A copy of the tree, made wrong in one way at a time: each probe must fail the folder
# check (or, for the style, scripts/format.sh --check), naming the file; the copy itself
# passes both first.
#
# usage: probes.sh SOURCE-DIR CMAKE
set -euo pipefail
source=$1 cmake=$2
. "$source/tests/support/session.sh"
start_session tesselux-probes
tree=$work/tree
mkdir "$tree"
(cd "$source" && git ls-files --cached --others --exclude-standard -z 2>/dev/null ||
  find . -path ./build\* -prune -o -path ./.git -prune -o -type f -print0) |
  (cd "$source" && xargs -0 cp --parents -t "$tree" 2>/dev/null || true)
git -C "$tree" init -q && git -C "$tree" add -A

check() { "$cmake" -DROOT="$tree" -P "$tree/cmake/CheckFolders.cmake" >"$work/check.log" 2>&1; }
check || fail "the copy of the tree does not keep its rules: $(cat "$work/check.log")"
"$tree/scripts/format.sh" --check >"$work/style.log" 2>&1 || fail "the copy is not in style: $(cat "$work/style.log")"

# FILE INCLUDE: the include added to the file must fail the check, naming it.
probes=(
  "cubelib/Position.cpp \"platform/interface/BWindow.h\""
  "solver/Solver.cpp \"platform/gl/GLContext.h\""
  "tools/tesselux-pos/GameView.cpp \"platform/interface/BWindow.h\""
  "model/Cube.h <GL/gl.h>"
  "render/Frame.cpp <FL/Fl.H>"
  "app/main.cpp \"platform/internal/Screen.h\""
  "interaction/QuorbGLView.cpp \"platform/headless/HeadlessScreen.h\""
  "platform/application/BApplication.h \"platform/internal/KitSync.h\""
  "platform/interface/BWindow.cpp \"platform/fltk/FltkScreen.h\""
  "platform/headless/Recorder.cpp \"platform/fltk/NativeWindow.h\""
  "platform/storage/BFile.cpp \"platform/application/internal/LooperCore.h\""
  "platform/gl/BGLView.cpp <EGL/egl.h>"
)
for probe in "${probes[@]}"; do
  file=${probe%% *} include=${probe#* }
  cp "$tree/$file" "$work/kept"
  echo "#include $include" >>"$tree/$file"
  if check; then fail "$file may include $include"; fi
  grep -qF "$file: #include $include" "$work/check.log" || fail "the check did not name $file: $(cat "$work/check.log")"
  cp "$work/kept" "$tree/$file"
  echo "ok: $file may not include $include"
done

# A new folder, until it has a row; and out of style.
mkdir "$tree/hints"
printf '#include "platform/application/internal/LooperCore.h"\n#include "platform/fltk/FltkScreen.h"\nint  hints ;\n' \
  >"$tree/hints/Hints.cpp"
if check; then fail "a folder without a row passes"; fi
grep -q "hints/Hints.cpp: its folder hints/ has no row" "$work/check.log" || fail "$(cat "$work/check.log")"
echo "ok: a new folder fails until it has a row"
if "$tree/scripts/format.sh" --check >"$work/style.log" 2>&1; then fail "a file out of style passes"; fi
grep -q "hints/Hints.cpp" "$work/style.log" || fail "$(cat "$work/style.log")"
echo "ok: a new file out of style fails the style check"
