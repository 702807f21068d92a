#!/usr/bin/env bash
# A quick run of the benchmark driver for CI: every job once on a small generated input
# (20,000 lines), checking only that each runs and prints its report. No timing is checked.
#
#   bench/smoke.sh [BUILD_DIR]    (default build/native, where the native preset builds)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/native}
bench=$build/bench/vornak_bench
gen=$build/bench/vornak_bench_gen
lines=20000

for tool in "$bench" "$gen"; do
    [ -x "$tool" ] || { echo "smoke: $tool is missing; build the native preset first" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vornak-bench-smoke.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$gen" hosts "$lines" "$work/hosts.txt"
"$gen" hosts "$lines" "$work/again.txt"
cmp -s "$work/hosts.txt" "$work/again.txt" || { echo "smoke: the generator is not deterministic" >&2; exit 1; }
"$gen" domains "$lines" "$work/domains.txt"

run() {
    local output
    output=$("$bench" "$@")
    case $output in
        "job=$1 wall_s="*" peak_rss_kib="*) echo "$output" ;;
        *) echo "smoke: unexpected output from vornak_bench $*: $output" >&2; exit 1 ;;
    esac
}

run j1 "$work/hosts.txt"
run j2 "$work/hosts.txt"
run j2 "$work/domains.txt"
run j3-array "$work/hosts.txt" "$work/array.hosts"
run j3-lists "$work/hosts.txt" "$work/lists.hosts"
run j3-array-9 "$work/hosts.txt" "$work/array-9.hosts"
run j3-lists-9 "$work/hosts.txt" "$work/lists-9.hosts"
run j2-names "$work/hosts.txt" "$work/names.txt"
for written in array.hosts lists.hosts array-9.hosts lists-9.hosts names.txt; do
    [ -s "$work/$written" ] || { echo "smoke: a writer left no $written" >&2; exit 1; }
done
echo "smoke: all jobs ran"
