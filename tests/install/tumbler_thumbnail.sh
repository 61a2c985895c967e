#!/usr/bin/env bash
# Run in a session bus of its own (dbus-run-session): starts tumbler, asks it for the
# normal-size thumbnail of FILE of TYPE, waits for it in the cache and copies it to OUT.
#
# usage: tumbler_thumbnail.sh FILE TYPE OUT
set -euo pipefail
file=$1 type=$2 out=$3
tumblerd=$(ls /usr/lib/*/tumbler-1/tumblerd | head -n 1)
"$tumblerd" &
trap 'kill $! 2>/dev/null || true' EXIT
call() { gdbus call --session "$@"; }
for _ in $(seq 100); do
  call --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.freedesktop.thumbnails.Thumbnailer1 2>/dev/null |
    grep -q true && break
  sleep 0.1
done
uri=$(python3 -c 'import sys, urllib.parse; print("file://" + urllib.parse.quote(sys.argv[1]))' "$file")
call --dest org.freedesktop.thumbnails.Thumbnailer1 --object-path /org/freedesktop/thumbnails/Thumbnailer1 \
  --method org.freedesktop.thumbnails.Thumbnailer1.Queue "['$uri']" "['$type']" normal default 0 >/dev/null
thumbnail=$XDG_CACHE_HOME/thumbnails/normal/$(printf '%s' "$uri" | md5sum | cut -d' ' -f1).png
for _ in $(seq 200); do
  [ -s "$thumbnail" ] && cp "$thumbnail" "$out" && exit 0
  sleep 0.1
done
echo "no thumbnail in $XDG_CACHE_HOME/thumbnails after 20 s" >&2
exit 1
