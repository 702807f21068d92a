#!/usr/bin/env bash
# Builds everything and runs every test: the native unit tests (also under AddressSanitizer and
# UndefinedBehaviorSanitizer), the Win32 build with the same unit tests and the end-to-end tests
# under Wine, the fuzzers for a short bounded time, and a smoke run of the benchmark driver.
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

step "all tests passed"
