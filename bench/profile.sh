#!/usr/bin/env bash
# Profiles the driver's jobs, to see where their time and memory go.
#
#   bench/profile.sh [LINES]    (default 3000000; callgrind runs on a tenth of that)
#
# Builds the driver with -O2 -g and frame pointers in build/bench-prof, generates the input if it is
# not cached, and for each job writes under build/bench-data/profile/:
#   JOB.perf.txt       perf's sampled time per function (when perf can sample here)
#   JOB.callgrind.txt  instructions per function (valgrind --tool=callgrind)
#   JOB.heap.txt       peak heap, allocation calls and the largest consumers (heaptrack)
#   JOB.wine.txt       the 32-bit Windows build under Wine: time by library and by function, the C
#                      runtime's functions named (when perf, the MinGW compiler and Wine are here)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
lines=${1:-3000000}
small=$((lines / 10))
seed=20241006
build=$root/build/bench-prof
data=$root/build/bench-data
out=$data/profile
mkdir -p "$out"

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNAK_BUILD_TESTS=OFF \
        "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -g -fno-omit-frame-pointer -DNDEBUG" >/dev/null
fi
cmake --build "$build" --target vornak_bench vornak_bench_gen >/dev/null
bench=$build/bench/vornak_bench

input() {
    local file=$data/hosts-$1-$seed.txt
    [ -f "$file" ] || "$build/bench/vornak_bench_gen" hosts "$1" "$file" "$seed"
    echo "$file"
}
big=$(input "$lines")
little=$(input "$small")

job_args() {  # JOB INPUT: the driver's arguments for that job
    case $1 in
        j3-*) echo "$1 $2 $out/$1.hosts" ;;
        *) echo "$1 $2" ;;
    esac
}

for job in j1 j2 j3-array j3-lists; do
    echo "== $job" >&2
    # shellcheck disable=SC2046
    if command -v perf >/dev/null && perf record -q -F 2000 -g -o "$out/$job.perf.data" "$bench" $(job_args "$job" "$big") >/dev/null 2>&1; then
        perf report -i "$out/$job.perf.data" --no-children --stdio --sort symbol 2>/dev/null |
            grep -E '^ +[0-9]' | sed -n '1,40p' >"$out/$job.perf.txt"
    fi
    # shellcheck disable=SC2046
    valgrind --tool=callgrind --callgrind-out-file="$out/$job.callgrind.out" "$bench" $(job_args "$job" "$little") >/dev/null 2>&1
    callgrind_annotate --threshold=99 --inclusive=no "$out/$job.callgrind.out" 2>/dev/null | sed -n '1,60p' >"$out/$job.callgrind.txt"
    # shellcheck disable=SC2046
    heaptrack -o "$out/$job.heaptrack" "$bench" $(job_args "$job" "$big") >/dev/null 2>&1
    heaptrack_print "$out/$job.heaptrack.zst" 2>/dev/null | tail -6 >"$out/$job.heap.txt"
    heaptrack_print "$out/$job.heaptrack.zst" 2>/dev/null | sed -n '/^PEAK MEMORY CONSUMERS/,/^MOST TEMPORARY/p' | sed -n '1,80p' >>"$out/$job.heap.txt"
done
if command -v perf >/dev/null && command -v i686-w64-mingw32-g++-posix >/dev/null && command -v wine >/dev/null; then
    win32=$root/build/bench-win32-prof
    if [ ! -f "$win32/build.ninja" ]; then
        cmake -S "$root" -B "$win32" -G Ninja --toolchain "$root/cmake/mingw-w64-i686.cmake" \
            -DCMAKE_BUILD_TYPE=Release -DVORNAK_BUILD_TESTS=OFF -DVORNAK_BUILD_BENCHMARKS=OFF \
            "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -g -fno-omit-frame-pointer -DNDEBUG" >/dev/null
    fi
    cmake --build "$win32" --target vornak_bench >/dev/null
    for job in j1 j2 j3-array j3-lists; do
        echo "== $job under Wine" >&2
        # shellcheck disable=SC2046
        "$root/bench/wine_profile.py" "$win32/tools/gui-bench/vornak_bench.exe" "$win32/wineprefix" \
            $(job_args "$job" "$big") >"$out/$job.wine.txt" 2>/dev/null
    done
    WINEPREFIX=$win32/wineprefix wineserver -k 2>/dev/null || true
fi
echo "profiles in $out" >&2
