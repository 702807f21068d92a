#!/usr/bin/env bash
# Proves under Wine that the stand-in's /Deny locks a file for the account it names, as the
# program's probe sees it, and that the program's replacement of the hosts file works for an
# account that may write the file but not create files in its folder:
#   deny-as-user-test.sh FOLDER SUBINACL_EXE LOCK_PROBE_EXE REPLACE_PROBE_EXE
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

folder=${1:?usage: deny-as-user-test.sh FOLDER SUBINACL_EXE LOCK_PROBE_EXE REPLACE_PROBE_EXE}
source_tool=${2:?usage: deny-as-user-test.sh FOLDER SUBINACL_EXE LOCK_PROBE_EXE REPLACE_PROBE_EXE}
source_probe=${3:?usage: deny-as-user-test.sh FOLDER SUBINACL_EXE LOCK_PROBE_EXE REPLACE_PROBE_EXE}
source_replacer=${4:?usage: deny-as-user-test.sh FOLDER SUBINACL_EXE LOCK_PROBE_EXE REPLACE_PROBE_EXE}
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
cp "$here/../../scripts/wine-run.sh" "$here/../../scripts/wine-prefix.sh" "$source_tool" "$source_probe" \
    "$source_replacer" "$folder/bin/"
chmod 755 "$folder/bin" "$folder/bin/"*
tool=$folder/bin/$(basename "$source_tool")
probe=$folder/bin/$(basename "$source_probe")
replacer=$folder/bin/$(basename "$source_replacer")

# wine-run.sh makes the prefix once (under a lock) and keeps the user's wineserver warm; it also
# starts Wine's helper processes with their output going nowhere, because CTest waits until every
# process holding its output pipes has ended, and those helpers would hold them for a minute.
# The programs start in the account's own folder: the checkout may lie in a folder the account
# cannot enter (a mktemp folder is 700), and Wine then adds a warning to their error output.
as_user() {
    (cd "$folder" && runuser -u "$user" -- env -u DISPLAY HOME="$folder/home" USER="$user" LOGNAME="$user" \
        "$folder/bin/wine-run.sh" "$folder/wineprefix" "$@")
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

# The replacement of the hosts file by an account that may write the file but may not create
# files in its folder, as after the unlock gave it full access to the file alone: the backup goes
# to the account's own folder, the file is written in place, a failed write in place gives the old
# content back, and a file the account may not write stays as it was.
etc=$folder/work/etc
rm -rf "$etc"
mkdir -p "$etc"
chmod 755 "$etc"  # root's: the account cannot make files in it
hosts=$etc/hosts
windows_hosts="Z:${hosts//\//\\}"
user_backups() { find "$folder/wineprefix/drive_c/users" -path '*/Vornak/backups/*' -type f 2>/dev/null; }
user_backups | xargs -r rm -f
replace_exit() {  # the probe's exit code; what it printed is left in $errors
    local code=0
    as_user "$replacer" "$windows_hosts" "$@" >"$errors" 2>&1 || code=$?
    echo "$code"
}
content() { tr -d '\r' <"$hosts"; }
beside() { ls -A "$etc" | tr '\n' ' '; }
printf 'old\r\n' >"$hosts"
chown "$user": "$hosts"
chmod 644 "$hosts"

check "the replace works where no file can be made beside the hosts file" 0 "$(replace_exit)"
check "the hosts file holds the new content" "$(printf '0.0.0.0\tads.example')" "$(content)"
check "nothing is left beside the hosts file" "hosts " "$(beside)"
backup=$(user_backups | grep '/hosts\.vornak-[0-9]\{8\}-[0-9]\{6\}\.bak$' || true)
check "one backup, and nothing else, in the account's own folder" 1 "$(user_backups | wc -l)"
check "the backup holds the old content" old "$(tr -d '\r' <"$backup" 2>/dev/null)"

printf 'old\r\n' >"$hosts"
check "a write in place that fails is reported" 1 "$(replace_exit fail-in-place)"
check "the old content is back" old "$(content)"
check "nothing is left beside the hosts file after the failure" "hosts " "$(beside)"

chown root: "$hosts"
check "a hosts file the account may not write is not replaced" 1 "$(replace_exit)"
check "its content stays" old "$(content)"
check "nothing is left beside it" "hosts " "$(beside)"
user_backups | xargs -r rm -f

[ "$failures" -eq 0 ] || exit 1
