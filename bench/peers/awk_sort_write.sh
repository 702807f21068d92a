#!/bin/sh
# j2 and j3-array the shell way: extract, sort without duplicates, write the hosts lines.
#   awk_sort_write.sh INPUT OUTPUT
set -e
here=$(dirname "$0")
LC_ALL=C mawk -f "$here/normalise.awk" "$1" | LC_ALL=C sort -u | LC_ALL=C mawk -f "$here/write_hosts.awk" >"$2"
