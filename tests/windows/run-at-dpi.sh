#!/usr/bin/env bash
# Runs a test program under Wine on a private virtual display at a DPI:
#   run-at-dpi.sh PREFIX DPI PROGRAM [ARGS...]
# The DPI is the prefix's LogPixels (HKCU\Control Panel\Desktop; this Wine honours it, as it does
# the one in HKCC\Software\Fonts), set before the run; the program reads the DPI it should find in
# VORNAK_EXPECTED_DPI. A change of DPI also changes the fonts Wine gives its programs at 96 DPI
# afterwards, so the prefix is one of its own, used for nothing else.
set -euo pipefail

prefix=${1:?usage: run-at-dpi.sh PREFIX DPI PROGRAM [ARGS...]}
dpi=${2:?usage: run-at-dpi.sh PREFIX DPI PROGRAM [ARGS...]}
shift 2
here=$(cd "$(dirname "$0")" && pwd)
"$here/../../scripts/wine-prefix.sh" "$prefix"
WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
export VORNAK_EXPECTED_DPI=$dpi
exec "$here/../e2e/run-under-xvfb.sh" "$prefix" "$@"
