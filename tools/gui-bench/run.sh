#!/usr/bin/env bash
# The real program under Wine on real-size files (a benchmark, not a test):
#   tools/gui-bench/run.sh [LINES]             (default 1000000)
#   tools/gui-bench/run.sh --lists [LINES]     (default 16200000: ten million rows in the block list)
# Generates its inputs with the benchmark generator. The first form times "Ouvrir" (reading to the
# count, then the pause), scrolling the list, Command6 and "Trier" on a hosts file and a domain list
# of LINES lines; the second, on a hosts file of LINES lines, finding by typing and removing a
# million selected rows (about three minutes a run, most of it the list control selecting them).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
lists=false
if [ "${1:-}" = "--lists" ]; then
    lists=true
    shift
fi
lines=${1:-$($lists && echo 16200000 || echo 1000000)}
scripts/install-deps.sh
cmake --preset native >/dev/null && cmake --build --preset native --target vornak_bench_gen >/dev/null
cmake --preset win32 >/dev/null &&
    cmake --build --preset win32 --target Vornak vornak_gui_bench vornak_list_bench >/dev/null

data=$root/build/bench-data
mkdir -p "$data"
hosts=$data/gui-hosts-$lines.txt
names=$data/gui-domains-$lines.txt
[ -f "$hosts" ] || build/native/bench/vornak_bench_gen hosts "$lines" "$hosts"
$lists || [ -f "$names" ] || build/native/bench/vornak_bench_gen domains "$lines" "$names"

win() { local p=$1; echo "Z:${p//\//\\}"; }
exe=$(win "$root/build/win32/ui/win32/Vornak.exe")
for run in 1 2 3; do
    echo "-- run $run ($lines lines)"
    if $lists; then
        tests/e2e/run-under-xvfb.sh "$root/build/win32/wineprefix" \
            "$root/build/win32/tools/gui-bench/vornak_list_bench.exe" "$exe" "$(win "$hosts")"
    else
        tests/e2e/run-under-xvfb.sh "$root/build/win32/wineprefix" \
            "$root/build/win32/tools/gui-bench/vornak_gui_bench.exe" "$exe" "$(win "$hosts")" "$(win "$names")"
    fi
done
