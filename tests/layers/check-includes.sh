#!/usr/bin/env bash
# Checks that includes point one way: os/ <- core/ <- readers/, processing/, writers/ <- system/
# <- ui/ <- ui/win32, with nothing below os/ (os/posix, os/win32 and os/faults include only os/),
# and that nothing outside os/win32/, system/win32/ and ui/win32/ includes a Windows header.
#   check-includes.sh SOURCE_DIR
set -euo pipefail
cd "${1:?usage: check-includes.sh SOURCE_DIR}"

# The folders that a folder's files may include from.
allowed() {
    case $1 in
        os | os/posix | os/win32 | os/faults) echo "os" ;;
        core) echo "os core" ;;
        readers | processing | writers) echo "os core $1" ;;
        system) echo "os core readers processing writers system" ;;
        system/win32) echo "os core readers processing writers system" ;;
        ui) echo "os core readers processing writers system ui" ;;
        ui/win32) echo "os core readers processing writers system ui" ;;
    esac
}

# The folder an include names: its top folder, or the platform folder below it.
folder_of() {
    case $1 in
        os/posix/* | os/win32/* | os/faults/* | system/win32/* | ui/win32/*) dirname "$1" ;;
        *) echo "${1%%/*}" ;;
    esac
}

windows_folder() {
    case $1 in
        os/win32 | system/win32 | ui/win32) return 0 ;;
        *) return 1 ;;
    esac
}

status=0
for file in $(find os core readers processing writers system ui -name '*.h' -o -name '*.cpp' | sort); do
    folder=$(dirname "$file")
    while read -r included; do
        top=$(folder_of "$included")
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
    if ! windows_folder "$folder" && grep -qE '^#include <(windows|commctrl|commdlg|shlwapi|shlobj)\.h>' "$file"; then
        echo "$file includes a Windows header" >&2
        status=1
    fi
done
exit $status
