#!/usr/bin/env bash
# Runs every fuzz target of a build folder for a bounded time, starting from
# the seed corpus in tests/fuzz/corpus/<target>. New inputs go to a scratch
# corpus, so the seeds in the repository stay small. Fails on the first
# target that finds a crash, a leak or a time-out.
#   tests/fuzz/run-fuzzers.sh <build-dir> [seconds per target]
set -euo pipefail
build=${1:?usage: run-fuzzers.sh <build-dir> [seconds]}
seconds=${2:-30}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
ran=0
for target in "$build"/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    ran=$((ran + 1))
    mkdir -p "$scratch/$name" "$scratch/artifacts-$name"
    echo "== $name (${seconds}s)"
    # libFuzzer's own limit is checked between inputs; the outer one also
    # bounds a target that hangs while starting up.
    if ! timeout --kill-after=10 $((seconds + 60)) "$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$scratch/artifacts-$name/" \
        "$scratch/$name" "$here/corpus/$name" 2>"$scratch/$name.log"; then
        tail -n 60 "$scratch/$name.log"
        mkdir -p "$build/fuzz-artifacts"
        cp -r "$scratch/artifacts-$name"/. "$build/fuzz-artifacts/" 2>/dev/null || true
        echo "!! $name failed; reproducers in $build/fuzz-artifacts"
        status=1
    else
        grep -E "stat::number_of_executed_units|stat::new_units_added|cov:" "$scratch/$name.log" | tail -n 3
    fi
done
if [ "$ran" -eq 0 ]; then
    echo "!! no fuzz targets in $build/fuzz"
    exit 1
fi
exit $status
