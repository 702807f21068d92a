#!/usr/bin/env bash
# Proves the win32 release reproducible: makes it in build/win32 (`cpack`), then builds it again
# from a copy of the sources in a temporary folder, with fresh file times, another time zone,
# locale and umask, and only the release's targets, and compares Vornak.exe, subinacl.exe and
# Vornak-<version>-win32.zip byte for byte. Names each file that differs and exits non-zero then,
# keeping the second build for inspection.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
reference=$root/build/win32

cmake --preset win32 >/dev/null
cmake --build --preset win32
(cd "$reference" && cpack >/dev/null)

work=$(mktemp -d "${TMPDIR:-/tmp}/vornak-release.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"

# The sources as the working tree holds them, committed or not, dated now. The copy is no git
# checkout, so the commit time the release is dated from goes with it.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [ -f "$file" ] && printf '%s\0' "$file"; done |
        tar -c --null -T - | tar -x -m -C "$work/src"
else
    tar -c --exclude=./build . | tar -x -m -C "$work/src"
fi

(
    cd "$work/src"
    umask 077
    export TZ=NPT-5:45 LC_ALL=C
    cmake --preset win32 -B "$work/build" -DVORNAK_BUILD_TESTS=OFF \
        -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
    cmake --build "$work/build" --target Vornak subinacl >/dev/null
    cd "$work/build" && cpack >/dev/null
)

zip=$(basename "$(ls "$reference"/Vornak-*-win32.zip)")
differing=0
for file in ui/win32/Vornak.exe ui/win32/subinacl.exe "$zip"; do
    if ! cmp -s "$reference/$file" "$work/build/$file"; then
        echo "not reproducible: $file differs between $reference and $work/build" >&2
        differing=1
    fi
done
if [ "$differing" -ne 0 ]; then
    trap - EXIT
    exit 1
fi
echo "reproducible: Vornak.exe, subinacl.exe and $zip are byte-identical"
cat "$reference/SHA256SUMS"
