#!/usr/bin/env bash
# Runs every fuzz target of a built fuzz preset on its committed seeds with its dictionary, all at
# once, each for SECONDS (default 20). The seeds are copied to a temporary corpus so the tree is
# never written; what a target finds (crash, leak, timeout, out of memory) fails the run, and its
# log and reproducer are kept under the temporary folder, which is printed.
#   fuzz/run-seeds.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
source fuzz/target-args.sh

seconds="${1:-20}"
shift || true
bin=build/fuzz/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for src in fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

work="$(mktemp -d /tmp/fuzz-seeds.XXXXXX)"
pids=()
for target in "${targets[@]}"; do
    mkdir -p "$work/$target/corpus" "$work/$target/found"
    if [ -d "fuzz/corpus/$target" ]; then
        cp -r "fuzz/corpus/$target/." "$work/$target/corpus/"
    fi
    args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
          -artifact_prefix="$work/$target/found/")
    mapfile -t flags < <(fuzz_target_args "$target")
    args+=("${flags[@]}")
    (cd "$work/$target" && exec "$OLDPWD/$bin/$target" "${args[@]}" corpus \
        >"$work/$target/log" 2>&1) &
    pids+=($!)
done

failed=()
for i in "${!targets[@]}"; do
    if ! wait "${pids[$i]}"; then
        failed+=("${targets[$i]}")
    fi
done

for target in "${targets[@]}"; do
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log")"
    echo "fuzz: $target: ${runs:-?} runs"
done
if [ ${#failed[@]} -ne 0 ]; then
    for target in "${failed[@]}"; do
        echo "fuzz: $target FAILED; log and reproducer in $work/$target" >&2
        tail -n 40 "$work/$target/log" >&2
    done
    exit 1
fi
rm -rf "$work"
