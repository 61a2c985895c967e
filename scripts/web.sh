#!/usr/bin/env bash
# Builds Tesse-Lux for the browser (emscripten, Release), installs its page into
# build/web/site and serves that folder on http://localhost:8080 (PORT=... for another
# port) with a plain static server: the page makes itself cross-origin isolated.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
need_packages "${WEB_PACKAGES[@]}"

emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/web
rm -rf build/web/site
cmake --install build/web --prefix "$PWD/build/web/site" >/dev/null

port=${PORT:-8080}
echo "Tesse-Lux is on http://localhost:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
