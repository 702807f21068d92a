#!/usr/bin/env bash
# Checks that includes point one way: core/ <- readers/, processing/, writers/ <- system/ <- ui/
# <- ui/win32, and that nothing outside system/win32/ and ui/win32/ includes a Windows header.
#   check-includes.sh SOURCE_DIR
set -euo pipefail
cd "${1:?usage: check-includes.sh SOURCE_DIR}"

# The folders that a folder's files may include from.
allowed() {
    case $1 in
        core) echo "core" ;;
        readers | processing | writers) echo "core $1" ;;
        system | system/posix) echo "core readers processing writers system" ;;
        system/win32) echo "core readers processing writers system" ;;
        ui) echo "core readers processing writers system ui" ;;
        ui/win32) echo "core readers processing writers system ui" ;;
    esac
}

status=0
for file in $(find core readers processing writers system ui -name '*.h' -o -name '*.cpp' | sort); do
    folder=$(dirname "$file")
    while read -r included; do
        top=${included%%/*}
        [ "$top" = system ] && [[ $included == system/win32/* ]] && top=system/win32
        [ "$top" = ui ] && [[ $included == ui/win32/* ]] && top=ui/win32
        ok=no
        for permitted in $(allowed "$folder"); do
            [ "$top" = "$permitted" ] && ok=yes
        done
        # The Win32 layers may use each other's headers: ui/win32 starts the machine's services.
        [ "$folder" = ui/win32 ] && [ "$top" = system/win32 ] && ok=yes
        [ "$folder" = "$top" ] && ok=yes
        if [ $ok = no ]; then
            echo "$file includes $included" >&2
            status=1
        fi
    done < <(sed -n 's/^#include "\(.*\)"/\1/p' "$file")
    if [ "$folder" != system/win32 ] && [ "$folder" != ui/win32 ] &&
        grep -qE '^#include <(windows|commctrl|commdlg|shlwapi)\.h>' "$file"; then
        echo "$file includes a Windows header" >&2
        status=1
    fi
done
exit $status
