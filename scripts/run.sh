#!/usr/bin/env bash
# Builds Vornak.exe and what it needs beside it, and starts it under Wine.
#
# With a display (DISPLAY set), the program runs until its window is closed. Without one, a
# virtual display is started, and once the window shows a screenshot of it is written to
# build/win32/artifacts/vornak-window.png; then the program is closed.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
cmake --preset win32 >/dev/null
# The program and what must stand beside it (the access tool's stand-in): the lock needs it from
# the first run on.
cmake --build --preset win32 --target program
folder=$root/build/win32/ui/win32
for file in Vornak.exe subinacl.exe; do
    [ -f "$folder/$file" ] || { echo "The build left no $file in $folder." >&2; exit 1; }
done

prefix=$root/build/win32/wineprefix
scripts/wine-prefix.sh "$prefix"
export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
exe=$folder/Vornak.exe

if [ -n "${DISPLAY:-}" ]; then
    exec wine "$exe"
fi

shot=$root/build/win32/artifacts/vornak-window.png
mkdir -p "$(dirname "$shot")"
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k >/dev/null 2>&1 || true; kill $xvfb 2>/dev/null || true; rm -f "$displayfile"' EXIT
for _ in $(seq 1 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$displayfile")

wineserver -k >/dev/null 2>&1 || true
wine "$exe" >/dev/null 2>&1 &
window=
for _ in $(seq 1 300); do
    window=$(xdotool search --onlyvisible --name '^Vornak$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "The Vornak window did not appear." >&2; exit 1; }
# The window is mapped before it has painted: take the picture once two in a row agree.
previous=
for _ in $(seq 1 50); do
    sleep 0.2
    import -window "$window" "$shot"
    current=$(md5sum <"$shot")
    [ "$current" = "$previous" ] && break
    previous=$current
done
echo "Vornak started under Wine on a virtual display; screenshot of its window: $shot"
