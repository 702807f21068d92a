#!/usr/bin/env bash
# Proves under Wine that the stand-in's /Deny locks a file for the account it names, as the
# program's probe sees it: deny-as-user-test.sh FOLDER SUBINACL_EXE LOCK_PROBE_EXE
#
# Root ignores the mode bits that an access-denied entry turns into under Wine, so the tool and
# the probe run as a throwaway unprivileged system user, in a Wine prefix of that user's own (Wine
# refuses a prefix owned by someone else), made once in FOLDER and reused. Under Wine that user
# cannot give the file back through the Win32 API (every call fails with error 5); the test gives
# it back with a chmod from the Unix side, as it also does on every way out.
#
# The user must reach everything it runs: FOLDER must lie where any user may pass (a checkout
# under /root or a private temporary folder is not), so the default is /var/tmp, and the tool, the
# probe and the Wine scripts are copied into FOLDER first.
#
# Needs root, or sudo without a password, to make the user and to run programs as it; otherwise it
# is skipped (exit 77, CTest's SKIP_RETURN_CODE).
set -euo pipefail

folder=${1:?usage: deny-as-user-test.sh FOLDER SUBINACL_EXE LOCK_PROBE_EXE}
source_tool=${2:?usage: deny-as-user-test.sh FOLDER SUBINACL_EXE LOCK_PROBE_EXE}
source_probe=${3:?usage: deny-as-user-test.sh FOLDER SUBINACL_EXE LOCK_PROBE_EXE}
here=$(cd "$(dirname "$0")" && pwd)
user=vornak-wine-test
readonly skip=77

if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        exec sudo -n -- "$0" "$@"
    fi
    echo "SKIPPED: running Wine as the unprivileged user $user needs root or sudo without a password" >&2
    exit $skip
fi

# Another run may be making the user at the same moment; then it exists all the same.
if ! id -u "$user" >/dev/null 2>&1; then
    useradd --system --no-create-home --shell /usr/sbin/nologin "$user" || id -u "$user" >/dev/null
fi
# A prefix left by an earlier user of that name (removed and made again, with another uid) is
# refused by Wine; wine-run.sh makes a new one.
if [ -d "$folder/wineprefix" ] && [ "$(stat -c %u "$folder/wineprefix")" != "$(id -u "$user")" ]; then
    rm -rf "$folder/wineprefix"
fi
mkdir -p "$folder/home" "$folder/work" "$folder/bin"
chmod 755 "$folder"
chown "$user": "$folder" "$folder/home" "$folder/work"
cp "$here/../../scripts/wine-run.sh" "$here/../../scripts/wine-prefix.sh" "$source_tool" "$source_probe" "$folder/bin/"
chmod 755 "$folder/bin" "$folder/bin/"*
tool=$folder/bin/$(basename "$source_tool")
probe=$folder/bin/$(basename "$source_probe")

# wine-run.sh makes the prefix once (under a lock) and keeps the user's wineserver warm; it also
# starts Wine's helper processes with their output going nowhere, because CTest waits until every
# process holding its output pipes has ended, and those helpers would hold them for a minute.
as_user() {
    runuser -u "$user" -- env -u DISPLAY HOME="$folder/home" USER="$user" LOGNAME="$user" \
        "$folder/bin/wine-run.sh" "$folder/wineprefix" "$@"
}

file=$folder/work/hosts
give_back() { chmod 644 "$file"; }
trap 'give_back 2>/dev/null || true' EXIT
printf '127.0.0.1 localhost\r\n' >"$file"
chown "$user": "$file"
give_back
# Wine shows the Unix root as drive Z:.
windows_file="Z:${file//\//\\}"

failures=0
check() {  # check WHAT EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then
        echo "ok: $1"
    else
        echo "FAILED: $1: expected '$2', got '$3'" >&2
        failures=$((failures + 1))
    fi
}
caption() { as_user "$probe" "$windows_file" | tr -d '\r'; }
errors=$folder/work/errors
tool_exit() {  # the tool's exit code; what it said on standard error is left in $errors
    local code=0
    as_user "$tool" /file "$windows_file" "$1" 2>"$errors" || code=$?
    echo "$code"
}

readonly readable="Verouiller le fichier hosts" locked="Deverouiller le fichier hosts"
check "the file is readable to start with" "$readable" "$(caption)"
check "grant on a readable file succeeds" 0 "$(tool_exit "/Grant=$user=F")"
check "the file is still readable after grant" "$readable" "$(caption)"
check "deny succeeds" 0 "$(tool_exit "/Deny=$user=F")"
check "the probe finds the file locked after deny" "$locked" "$(caption)"

# Wine: the denied owner can no longer read or change the access list, so grant must fail and
# say so. Should a later Wine let it succeed, as Windows does, the file must then be readable.
code=$(tool_exit "/Grant=$user=F")
if [ "$code" = 0 ]; then
    check "grant after deny gives the file back" "$readable" "$(caption)"
else
    check "a failing grant says why, on one line" "1 1" "$(wc -l <"$errors") $(grep -c '^subinacl: ' "$errors")"
    echo "ok: grant after deny fails under Wine (exit $code: $(tr -d '\r' <"$errors"))"
fi

give_back
check "the probe finds the file readable once it is given back" "$readable" "$(caption)"

[ "$failures" -eq 0 ] || exit 1
