#!/bin/sh
# j2 the shell way: extract the names with awk, sort them without duplicates.
#   awk_sort.sh INPUT OUTPUT
set -e
here=$(dirname "$0")
LC_ALL=C mawk -f "$here/normalise.awk" "$1" | LC_ALL=C sort -u >"$2"
