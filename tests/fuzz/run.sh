#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset, in build/fuzz) and runs each in turn for SECONDS
# seconds (30 unless given). Each target works on its own scratch corpus under build/fuzz/runs/,
# seeded from tests/fuzz/corpus/: what a run finds stays under build/ and the committed corpus is
# never grown. Exits non-zero when any target reports a crash, a hang, a leak, a sanitizer error
# or a broken invariant; the input that caused it is kept in build/fuzz/runs/TARGET/findings/.
#
#   tests/fuzz/run.sh [SECONDS]
set -euo pipefail

seconds="${1:-30}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# Each target with the seed corpus it starts from; the block-edge target reads the same kind of
# input as the ReadField target.
targets=(read_field:read_field block_edge:read_field hosts_reader:hosts_reader domain_list:domain_list
         domain_array:domain_array sort:sort)
status=0
for entry in "${targets[@]}"; do
    target="${entry%%:*}"
    seeds="${entry#*:}"
    run="$root/build/fuzz/runs/$target"
    mkdir -p "$run/corpus" "$run/findings" "$run/tmp"
    cp "$root/tests/fuzz/corpus/$seeds/"* "$run/corpus/"
    echo "== fuzz_$target for ${seconds}s (log: $run/log)"
    # The targets write their files under TMPDIR, here the run's own folder.
    if TMPDIR="$run/tmp" "$root/build/fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" \
        -rss_limit_mb=2048 -timeout=10 -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="$run/findings/" "$run/corpus" >"$run/log" 2>&1; then
        grep -E '^Done|stat::number_of_executed_units|stat::peak_rss_mb' "$run/log" || true
    else
        echo "!! fuzz_$target failed:"
        grep -E 'broken invariant|ERROR:|SUMMARY:|Test unit written' "$run/log" || tail -20 "$run/log"
        status=1
    fi
done
exit "$status"
