#!/usr/bin/env bash
# Makes the README's screenshots anew: the end-to-end tests under Wine take them (the main window
# after a load, the options dialog, the loading window, the "Fichier hosts" menu, and the restore
# dialog in the throwaway prefix of the replace's tests), and they are copied to docs/screenshots.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
cmake --preset win32 >/dev/null
cmake --build --preset win32

shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
VORNAK_ARTIFACTS=$shots ctest --preset win32 -R '^e2e_(replace_hosts_)?under_wine$'
mkdir -p docs/screenshots
for name in main-window-after-load options-dialog loading-window hosts-menu restore-dialog; do
    cp "$shots/$name.png" "docs/screenshots/$name.png"
done
echo "Screenshots written to docs/screenshots/"
