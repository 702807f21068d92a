#!/usr/bin/env bash
# Makes (once) and prepares a private Wine prefix: wine-prefix.sh PREFIX
#
# A fresh prefix takes 20-45 s and about 1.3 GB, so each build folder makes one and reuses it.
# Several tests may ask at once; a lock lets the first make it while the others wait.
set -euo pipefail

prefix=${1:?usage: wine-prefix.sh PREFIX}
export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all
# No Mono or Gecko install prompts: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
if [ ! -f "$prefix/.vornak-ready" ]; then
    rm -rf "$prefix"
    wineboot -i >/dev/null 2>&1
    # A virtual desktop for every program of the prefix: Wine then draws title bars and frames as
    # Windows does, and a test driver sees the same windows as the program.
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
    wineserver -w
    touch "$prefix/.vornak-ready"
fi
# Title-bar glyphs need the Marlett font (from fonts-wine, which may arrive after the prefix).
if [ ! -f "$prefix/drive_c/windows/Fonts/marlett.ttf" ]; then
    cp /usr/share/wine/fonts/*.ttf "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
fi
