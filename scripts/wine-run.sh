#!/usr/bin/env bash
# Runs a Windows program under Wine in a private prefix: wine-run.sh PREFIX PROGRAM [ARGS...]
#
# CTest uses it as the emulator of the win32 build, with the prefix inside the build folder.
# The wineserver is kept up for a minute after the last program ends, so that the next start is
# warm (0.1-0.2 s instead of 2.5 s).
set -euo pipefail

prefix=${1:?usage: wine-run.sh PREFIX PROGRAM [ARGS...]}
shift
here=$(cd "$(dirname "$0")" && pwd)
"$here/wine-prefix.sh" "$prefix"

export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The server and the helper processes that Wine starts with the first program (services,
# devices, the desktop) stay up after the program ends. Started here with their output going
# nowhere, they cannot hold the caller's pipes open, so CTest does not wait for them.
wineserver -p60 </dev/null >/dev/null 2>&1 || true  # fails harmlessly when one is already up
wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
exec wine "$@"
