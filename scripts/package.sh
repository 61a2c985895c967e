#!/usr/bin/env bash
# Builds Tesse-Lux (Release) and makes its Debian package in build/package.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DTL_BUILD_TESTS=OFF -DTL_BUILD_BENCH=OFF >/dev/null
cmake --build build/package
rm -f build/package/tesselux_*.deb
(cd build/package && cpack -G DEB >cpack.log 2>&1) || { cat build/package/cpack.log >&2; exit 1; }
deb=$(ls build/package/tesselux_*.deb)
echo "Made $deb. Install it with:"
echo "  sudo apt install ./$deb"
