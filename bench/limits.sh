#!/usr/bin/env bash
# The real program under Wine at the end of its 32-bit address space (a long check, not in CI):
#   bench/limits.sh [--lists | --array | --names] [HOSTS_LINES] [LIST_LINES]   (defaults 20000000, 10000000)
# 1. "Ouvrir" of a generated hosts file, then "Charger des noms de domaines" of generated lists
#    of other names until one runs out of memory: the message must show, the lists and the status
#    line must be as before, and a small "Ouvrir" afterwards must still add its rows.
# 2. Command6 of a generated domain list 2, 3, ... times, then "Trier", each in a fresh program,
#    until a command runs out of memory: message, status and buttons as before.
# 3. Command6 of a 1M-line list and "Trier" (which makes Command7 available), then Command6 of the
#    domain list n times and "Trier" again, with n from where part 2 ran out of memory, until that
#    "Trier" runs out of memory; then Command7 writes the names. A fresh program takes the same
#    steps without the failed "Trier" and writes them too: the two files must be the same bytes.
#    NAMES_FROM=n starts it at n copies when part 2 does not run.
# --lists, --array or --names runs only that part. Prints what each step showed; the generated
# files go to build/bench-data/limits (about 3 GB, and twice about 2 GB of names while part 3
# compares them). The check takes about half an hour (lists 3 min, array 8 min, names 15 min),
# and a few minutes more the first time, to generate the lists.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
part=all
case ${1:-} in
--lists) part=lists; shift ;;
--array) part=array; shift ;;
--names) part=names; shift ;;
esac
hosts_lines=${1:-20000000}
list_lines=${2:-10000000}
cmake --preset native >/dev/null && cmake --build --preset native --target vornak_bench_gen >/dev/null
cmake --preset win32 >/dev/null && cmake --build --preset win32 --target Vornak vornak_limits_bench >/dev/null

data=$root/build/bench-data/limits
mkdir -p "$data"
gen() {  # KIND LINES SEED
    local file=$data/$1-$2-$3.txt
    [ -f "$file" ] || build/native/bench/vornak_bench_gen "$1" "$2" "$file" "$3"
    echo "$file"
}
hosts=$(gen hosts "$hosts_lines" 1)
lists=()
for seed in 2 3 4 5 6 7; do
    lists+=("$(gen domains "$hosts_lines" "$seed")")
done
array_list=$(gen domains "$list_lines" 5)
first_list=$(gen domains 1000000 9)
small=$data/small.txt
printf '0.0.0.0 after-the-limit-1.example\r\n0.0.0.0 after-the-limit-2.example\r\n' >"$small"

# A prefix of its own, so that the check can run beside the tests.
prefix=$root/build/win32/wineprefix-limits
win() { local p=$1; echo "Z:${p//\//\\}"; }
bench=$root/build/win32/tools/limits-bench/vornak_limits_bench.exe
exe=$(win "$root/build/win32/ui/win32/Vornak.exe")

run_lists() {
    echo "== lists: Ouvrir $(basename "$hosts"), then Charger des noms de domaines"
    local win_lists=()
    for list in "${lists[@]}"; do win_lists+=("$(win "$list")"); done
    tests/e2e/run-under-xvfb.sh "$prefix" "$bench" lists "$exe" "$(win "$small")" "$(win "$hosts")" \
        "${win_lists[@]}"
}

# More copies each time, until a command runs out of memory (or a check fails).
names_from=${NAMES_FROM:-2}
run_array() {
    local times out failed=0
    for times in 2 3 4 5 6 7 8 9 10 11 12; do
        echo "== array: Command6 x $times of $(basename "$array_list"), then Trier"
        out=$(tests/e2e/run-under-xvfb.sh "$prefix" "$bench" array "$exe" "$(win "$array_list")" "$times") || failed=1
        echo "$out"
        if grep -q "^trier message=" <<<"$out"; then names_from=$((times - 1)); fi
        grep -q "message=\|result=FAIL" <<<"$out" && break
    done
    return $failed
}

# Command7's names after a "Trier" that ran out of memory, against those of the same steps without it.
run_names() {
    local times out after=$data/names-after-failed-trier.txt without=$data/names-without-trier.txt
    names() {  # TIMES trier|none OUTPUT
        tests/e2e/run-under-xvfb.sh "$prefix" "$bench" names "$exe" "$(win "$first_list")" \
            "$(win "$array_list")" "$1" "$2" "$(win "$3")"
    }
    for times in $(seq "$names_from" 12); do
        rm -f "$after" "$without"
        echo "== names: Command6 of $(basename "$first_list") and Trier, Command6 x $times of" \
            "$(basename "$array_list"), Trier, Command7"
        out=$(names "$times" trier "$after") || true
        echo "$out"
        grep -q "^result=pass" <<<"$out" && break
        grep -q "Trier did not run out of memory" <<<"$out" || return 1
    done
    grep -q "^result=pass" <<<"$out" || { echo "result=FAIL Trier never ran out of memory"; return 1; }
    echo "== names: the same steps without the last Trier"
    out=$(names "$times" none "$without") || { echo "$out"; return 1; }
    echo "$out"
    if cmp "$after" "$without"; then
        echo "result=pass Command7 wrote the same $(wc -l <"$after") lines ($(stat -c %s "$after") bytes) both times"
        rm -f "$after" "$without"
        return 0
    fi
    echo "result=FAIL the names differ (both files kept in $data)"
    return 1
}

status=0
case $part in
lists) run_lists || status=1 ;;
array) run_array || status=1 ;;
names) run_names || status=1 ;;
all) run_lists || status=1; run_array || status=1; run_names || status=1 ;;
esac
exit $status
