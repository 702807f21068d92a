#!/usr/bin/env bash
# The real program under Wine on real-size files (a benchmark, not a test):
#   tools/gui-bench/run.sh [LINES]     (default 1000000)
# Generates a hosts file and a domain list of LINES lines with the benchmark generator, then times
# "Ouvrir" (reading to the count, then the pause), scrolling the list, Command6 and "Trier".
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
lines=${1:-1000000}
scripts/install-deps.sh
cmake --preset native >/dev/null && cmake --build --preset native --target vornak_bench_gen >/dev/null
cmake --preset win32 >/dev/null && cmake --build --preset win32 --target Vornak vornak_gui_bench >/dev/null

data=$root/build/bench-data
mkdir -p "$data"
hosts=$data/gui-hosts-$lines.txt
names=$data/gui-domains-$lines.txt
[ -f "$hosts" ] || build/native/bench/vornak_bench_gen hosts "$lines" "$hosts"
[ -f "$names" ] || build/native/bench/vornak_bench_gen domains "$lines" "$names"

win() { local p=$1; echo "Z:${p//\//\\}"; }
for run in 1 2 3; do
    echo "-- run $run ($lines lines)"
    tests/e2e/run-under-xvfb.sh "$root/build/win32/wineprefix" "$root/build/win32/tools/gui-bench/vornak_gui_bench.exe" \
        "$(win "$root/build/win32/ui/win32/Vornak.exe")" "$(win "$hosts")" "$(win "$names")"
done
