#!/usr/bin/env bash
# Builds everything and runs every test: the native unit tests (also under AddressSanitizer and
# UndefinedBehaviorSanitizer, and those of the threaded paths under ThreadSanitizer), the Win32
# build with the same unit tests, the access tool's tests and the end-to-end tests under Wine, the
# release package and its checksums, a second build of the release elsewhere that must come out
# byte-identical, the fuzzers for a short bounded time, and a smoke run of the benchmark driver.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh

step() { printf '\n== %s\n' "$*"; }

for preset in native native-asan win32; do
    step "build $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    step "test $preset"
    ctest --preset "$preset"
done

# The tests of the work on worker threads (the worker primitive and its shared work, the pipeline
# and the batched loads, the index filled by part, the lists' search keys, the sort and the
# de-duplication pass, "Trier" running out of memory on them), again under ThreadSanitizer; skipped,
# with a note, on a machine whose memory layout ThreadSanitizer cannot run in.
step "build native-tsan"
cmake --preset native-tsan >/dev/null
cmake --build --preset native-tsan --target vornak_unit_tests
step "test native-tsan (the threaded paths)"
if build/native-tsan/tests/vornak_unit_tests --gtest_list_tests >/dev/null 2>&1; then
    TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" ctest --preset native-tsan \
        -R 'Batched|Sort|WorkerThreads|WorkerGroup|SharedWork|FieldBatches|ThreadsFor|EntryList|NameIndex|RemoveDuplicate|RadixSorter|ListReaderLimits|PendingAdds|OutOfMemory|EachAllocationFailing'
else
    echo "ThreadSanitizer cannot start on this machine; the threaded tests ran without it above"
fi

step "package"
(cd build/win32 && cpack >/dev/null)
package=$(ls build/win32/Vornak-*-win32.zip)
contents=$(cmake -E tar tf "$package")
for file in Vornak.exe subinacl.exe LISEZMOI.txt LICENSE; do
    grep -qx "$file" <<<"$contents" || { echo "$package lacks $file" >&2; exit 1; }
done
sums=build/win32/SHA256SUMS
for file in ui/win32/Vornak.exe ui/win32/subinacl.exe "${package#build/win32/}"; do
    line="$(sha256sum "build/win32/$file" | cut -d' ' -f1)  $(basename "$file")"
    grep -qxF "$line" "$sums" || { echo "$sums lacks: $line" >&2; exit 1; }
done
echo "$package"

step "reproducible release"
scripts/reproduce-release.sh

step "run command: builds what the program needs beside it, starts it and takes a screenshot"
# Without the access tool's stand-in beside it, the lock fails from the first run on.
rm -f build/win32/ui/win32/subinacl.exe
env -u DISPLAY scripts/run.sh
[ -f build/win32/ui/win32/subinacl.exe ] || { echo "run.sh left no subinacl.exe beside Vornak.exe" >&2; exit 1; }

step "fuzzers (30 s each)"
tests/fuzz/run.sh 30

step "benchmark driver, smoke run"
bench/smoke.sh build/native

step "all tests passed"
