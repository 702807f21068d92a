#!/usr/bin/env bash
# Runs a Windows test program under Wine as a throwaway unprivileged account, on a private virtual
# display, as a user who is not administrator runs the program:
#   run-as-user.sh BUILD_FOLDER PROGRAM [ARGS...]
#
# Root passes every access check that a file's owner and mode make, so a test of what an account
# may not do must run as another account. The account is the system user vornak-wine-test, with a
# Wine prefix of its own (Wine refuses a prefix owned by someone else), made once and reused. The
# test program and every program it starts (Vornak.exe above all) run as that account, in that
# prefix, on the same display and Wine desktop.
#
# Files: PROGRAM and every file named by a VORNAK_X_UNIX variable are copied where the account can
# reach them, root's and read-only to it; the test sees each as VORNAK_X, a Windows path.
#
# Fixtures: a test makes its files and folders itself (as the account), then asks this script,
# which runs as root, to give a path to another account (root) with a mode of its choosing; at its
# end it asks for everything back. Requests are files in the folder VORNAK_FIXTURES names
# (tests/e2e/AsUser.h writes them and waits for the answer). Only paths inside the account's own
# folder are given away, as plain files or folders with permission bits alone; everything given is
# noted in a journal and given back to its owner and mode when the test asks, when the script
# ends in any way it can see, and at the next start after one it could not (a kill).
#
# Folder: BUILD_FOLDER/as-user, or, where the account cannot reach the build folder (a checkout
# under /root, a private temporary folder), /var/tmp/vornak-as-user-<hash of BUILD_FOLDER>; so two
# build folders run at the same time, each with its own prefix, and runs of one build folder take
# turns.
#
# Needs root, or sudo without a password; otherwise it is skipped (exit 77, CTest's
# SKIP_RETURN_CODE).
set -euo pipefail

usage="usage: run-as-user.sh BUILD_FOLDER PROGRAM [ARGS...]"
build=$(cd "${1:?$usage}" && pwd)
program=${2:?$usage}
shift 2
here=$(cd "$(dirname "$0")" && pwd)
user=vornak-wine-test
readonly skip=77

if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        exec sudo -n --preserve-env -- "$0" "$build" "$program" "$@"
    fi
    echo "SKIPPED: running Wine as the unprivileged user $user needs root or sudo without a password" >&2
    exit $skip
fi

# Another run may be making the user at the same moment; then it exists all the same.
if ! id -u "$user" >/dev/null 2>&1; then
    useradd --system --no-create-home --shell /usr/sbin/nologin "$user" || id -u "$user" >/dev/null
fi
uid=$(id -u "$user")

if runuser -u "$user" -- test -x "$build"; then
    base=$build/as-user
else
    base=/var/tmp/vornak-as-user-$(printf '%s' "$build" | sha1sum | cut -c1-12)
fi
# Root's, so that the account cannot change the programs it is given; the account's own folder
# (home, prefix, requests) lies inside.
mkdir -p "$base/bin" "$base/x"
chown root: "$base" "$base/bin" "$base/x"
chmod 755 "$base" "$base/bin"
chmod 700 "$base/x"
exec 8>"$base/run.lock"
flock 8

own=$base/account
journal=$base/given-away

# Gives back every path of the journal to the owner and mode it had, the last given first.
give_back_all() {
    [ -s "$journal" ] || return 0
    tac "$journal" | while IFS=$'\t' read -r owner mode path; do
        if [ -e "$path" ] && [ ! -L "$path" ]; then
            if ! chown "$owner" "$path" || ! chmod "$mode" "$path"; then
                echo "cannot give back $path" >&2
            fi
        fi
    done
    : >"$journal"
}
give_back_all  # what a run that was killed left given away

# A prefix left by an earlier user of that name (removed and made again, with another uid) is
# refused by Wine; a new one is made.
if [ -d "$own/wineprefix" ] && [ "$(stat -c %u "$own/wineprefix")" != "$uid" ]; then
    rm -rf "$own/wineprefix"
fi
mkdir -p "$own/home" "$own/requests"
chown "$user": "$own" "$own/home" "$own/requests"
chmod 755 "$own"
chmod 700 "$own/home" "$own/requests"
prefix=$own/wineprefix
requests=$own/requests
rm -f "$requests"/*

# Wine shows the Unix root as drive Z:.
windows_path() { local p=$1; echo "Z:${p//\//\\}"; }
install -m 755 "$here/../../scripts/wine-prefix.sh" "$program" "$base/bin/"
exports=()
for name in $(compgen -v | grep -E '^VORNAK_.*_UNIX$' || true); do
    install -m 755 "${!name}" "$base/bin/"
    exports+=("${name%_UNIX}=$(windows_path "$base/bin/$(basename "${!name}")")")
done

# The display: Xvfb answers only the holders of its cookie, root and the account. The server takes
# the cookies of its file whatever display they name; the account's file names the display.
cookie=$(mcookie)
server_auth=$base/x/server
client_auth=$own/home/.Xauthority
rm -f "$server_auth" "$client_auth"
xauth -q -f "$server_auth" add :0 . "$cookie"
displayfile=$base/x/display
: >"$displayfile"
Xvfb -displayfd 3 -auth "$server_auth" -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
server=""

as_user() {
    (cd "$own" && runuser -u "$user" -- env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$own/home" USER="$user" \
        LOGNAME="$user" LANG="${LANG:-}" LC_ALL="${LC_ALL:-}" DISPLAY="${display:-}" \
        XAUTHORITY="$client_auth" WINEPREFIX="$prefix" WINEARCH=win32 WINEDEBUG=-all \
        WINEDLLOVERRIDES="mscoree,mshtml=" "$@")
}

cleanup() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    as_user wineserver -k >/dev/null 2>&1 || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    give_back_all
    rm -f "$server_auth" "$client_auth" "$requests"/*
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

for _ in $(seq 1 100); do
    [ -s "$displayfile" ] && break
    sleep 0.1
done
[ -s "$displayfile" ] || { echo "Xvfb did not start" >&2; exit 1; }
display=:$(head -n1 "$displayfile")
xauth -q -f "$client_auth" add "$display" . "$cookie"
chown "$user": "$client_auth"
chmod 600 "$client_auth"

# Whether a path may be given away: a plain file or folder inside the account's own folder, named
# without a link at its end (its folders are resolved once; the account runs only the test's own
# programs). Prints the resolved path.
givable() {
    local real
    [ ! -L "$1" ] && real=$(realpath -e -- "$1" 2>/dev/null) && [[ $real == "$own"/* ]] &&
        { [ -f "$real" ] || [ -d "$real" ]; } && echo "$real"
}

# One request: "give MODE PATH" or "restore". The answer is "ok", or "refused: " and why.
answer() {
    local verb mode path real
    read -r verb mode path <"$1" || true
    case $verb in
        restore)
            give_back_all
            echo ok
            ;;
        give)
            if ! real=$(givable "$path"); then
                echo "refused: not a file or folder of the account's own: $path"
            elif ! [[ $mode =~ ^[0-7]{3}$ ]]; then
                echo "refused: not a mode of permission bits alone: $mode"
            else
                printf '%s\t%s\t%s\n' "$(stat -c %u:%g "$real")" "$(stat -c %a "$real")" "$real" >>"$journal"
                if chown root: "$real" && chmod "$mode" "$real"; then
                    echo ok
                else
                    echo "refused: cannot change $real"
                fi
            fi
            ;;
        *) echo "refused: unknown request: $verb" ;;
    esac
}
serve() {
    shopt -s nullglob
    for (( ; ; )); do
        for request in "$requests"/*.request; do
            reply=${request%.request}.reply
            answer "$request" >"$reply.part"
            chmod 644 "$reply.part"
            mv "$reply.part" "$reply"
            rm -f "$request"
        done
        sleep 0.05
    done
}
: >"$journal"
serve &
server=$!

as_user "$base/bin/wine-prefix.sh" "$prefix"
# A server of this run's own: the programs of the run share it, and it ends with the run.
as_user wineserver -k >/dev/null 2>&1 || true
as_user wineserver -p </dev/null >/dev/null 2>&1 || true
status=0
as_user env "${exports[@]}" VORNAK_FIXTURES="$(windows_path "$requests")" \
    wine "$base/bin/$(basename "$program")" "$@" || status=$?
exit "$status"
