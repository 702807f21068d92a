#!/usr/bin/env bash
# The real program under Wine on real-size files (a benchmark, not a test):
#   tools/gui-bench/run.sh [LINES [LIST_LINES]]     (defaults 1000000 and 16200000)
# Generates a hosts file and a domain list of LINES lines with the benchmark generator, then times
# "Ouvrir" (reading to the count, then the pause), scrolling the list, Command6 and "Trier". Then,
# on a hosts file of LIST_LINES lines (the default gives ten million rows in the block list),
# times finding by typing and removing a million selected rows (the list bench).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
lines=${1:-1000000}
list_lines=${2:-16200000}
scripts/install-deps.sh
cmake --preset native >/dev/null && cmake --build --preset native --target vornak_bench_gen >/dev/null
cmake --preset win32 >/dev/null &&
    cmake --build --preset win32 --target Vornak vornak_gui_bench vornak_list_bench >/dev/null

data=$root/build/bench-data
mkdir -p "$data"
hosts=$data/gui-hosts-$lines.txt
names=$data/gui-domains-$lines.txt
list_hosts=$data/gui-hosts-$list_lines.txt
[ -f "$hosts" ] || build/native/bench/vornak_bench_gen hosts "$lines" "$hosts"
[ -f "$names" ] || build/native/bench/vornak_bench_gen domains "$lines" "$names"
[ -f "$list_hosts" ] || build/native/bench/vornak_bench_gen hosts "$list_lines" "$list_hosts"

win() { local p=$1; echo "Z:${p//\//\\}"; }
exe=$(win "$root/build/win32/ui/win32/Vornak.exe")
for run in 1 2 3; do
    echo "-- run $run ($lines lines)"
    tests/e2e/run-under-xvfb.sh "$root/build/win32/wineprefix" "$root/build/win32/tools/gui-bench/vornak_gui_bench.exe" \
        "$exe" "$(win "$hosts")" "$(win "$names")"
done
for run in 1 2 3; do
    echo "-- list run $run ($list_lines lines)"
    tests/e2e/run-under-xvfb.sh "$root/build/win32/wineprefix" "$root/build/win32/tools/gui-bench/vornak_list_bench.exe" \
        "$exe" "$(win "$list_hosts")"
done
