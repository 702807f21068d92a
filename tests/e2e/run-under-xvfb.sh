#!/usr/bin/env bash
# Runs a Windows program under Wine on a private virtual display:
#   run-under-xvfb.sh PREFIX PROGRAM [ARGS...]
# The display is started here, found free by Xvfb itself, and stopped when the program ends.
# The program sees VORNAK_ARTIFACTS, a folder for screenshots (default: artifacts/ beside PREFIX).
# VORNAK_WINE_USER, when set, is the account name Wine gives the programs of the run (it follows
# $USER); the prefix itself is made under the Unix account, so its profile folder stays the same
# whichever test makes it.
set -euo pipefail

prefix=${1:?usage: run-under-xvfb.sh PREFIX PROGRAM [ARGS...]}
shift
here=$(cd "$(dirname "$0")" && pwd)
"$here/../../scripts/wine-prefix.sh" "$prefix"

# Wine shows the Unix root as drive Z:.
windows_path() { local p=$1; echo "Z:${p//\//\\}"; }
export VORNAK_ARTIFACTS=${VORNAK_ARTIFACTS:-$(dirname "$prefix")/artifacts}
mkdir -p "$VORNAK_ARTIFACTS"
export VORNAK_ARTIFACTS_WIN=$(windows_path "$VORNAK_ARTIFACTS")
# Every VORNAK_X_UNIX path the test run is given reaches the Windows side as VORNAK_X.
for name in $(compgen -v | grep -E '^VORNAK_.*_UNIX$' || true); do
    export "${name%_UNIX}=$(windows_path "${!name}")"
done

displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -f "$displayfile"
}
trap cleanup EXIT
for _ in $(seq 1 100); do
    [ -s "$displayfile" ] && break
    sleep 0.1
done
[ -s "$displayfile" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$displayfile")

export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -n "${VORNAK_WINE_USER:-}" ]; then
    export USER=$VORNAK_WINE_USER
fi
# A server of this display's own: the programs of a run share it, and it ends with the run.
wineserver -k >/dev/null 2>&1 || true
wineserver -p </dev/null >/dev/null 2>&1 || true
status=0
wine "$@" || status=$?
# Screenshots come as BMP from the test driver; keep them as PNG.
for bmp in "$VORNAK_ARTIFACTS"/*.bmp; do
    [ -e "$bmp" ] || continue
    convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
done
exit "$status"
