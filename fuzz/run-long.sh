#!/usr/bin/env bash
# A long run of one fuzz target: WORKERS processes share one corpus (a copy of the committed seeds
# under WORK, reused when it is there), each fuzzing for SECONDS or RUNS executions, whichever comes
# first. Prints the executions of all workers together and fails when any worker found something
# (its reproducer is under WORK/found/).
#   fuzz/run-long.sh TARGET WORKERS SECONDS [RUNS] [PRESET] [WORK]
# PRESET is fuzz (sanitizers, the default) or fuzz-fast (several times the executions a second);
# WORK defaults to /dev/shm/fuzz-long/TARGET; scratch folders go under $TMPDIR (default /dev/shm).
set -euo pipefail
cd "$(dirname "$0")/.."
source fuzz/target-args.sh

if [ $# -lt 3 ]; then
    sed -n '2,8p' "$0" >&2
    exit 2
fi
target="$1"
workers="$2"
seconds="$3"
runs="${4:-}"
preset="${5:-fuzz}"
work="${6:-/dev/shm/fuzz-long/$target}"
bin="$PWD/build/$preset/fuzz/$target"
[ -x "$bin" ] || { echo "run-long: $bin is not built (cmake --preset $preset)" >&2; exit 2; }

mkdir -p "$work/corpus" "$work/found"
if [ -z "$(ls -A "$work/corpus")" ] && [ -d "fuzz/corpus/$target" ]; then
    cp -r "fuzz/corpus/$target/." "$work/corpus/"
fi
rm -f "$work"/fuzz-*.log

args=(-jobs="$workers" -workers="$workers" -max_total_time="$seconds" -timeout=10
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=found/
      # Workers pick up each other's finds now and then; rereading a large corpus every second
      # costs a tenth of a session target's time.
      -reload=30)
[ -n "$runs" ] && args+=(-runs="$runs")
mapfile -t flags < <(fuzz_target_args "$target")
args+=("${flags[@]}")

# With glibc's per-thread cache the session targets' peak memory grows by a few kilobytes an input
# (the live heap stays flat) until the memory limit stops them after some 400,000 inputs; without
# it the memory stays flat at the same speed.
status=0
(cd "$work" && TMPDIR="${TMPDIR:-/dev/shm}" GLIBC_TUNABLES=glibc.malloc.tcache_count=0 \
    exec "$bin" "${args[@]}" corpus >driver.log 2>&1) || status=$?

total=0
for log in "$work"/fuzz-*.log; do
    n="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    total=$((total + ${n:-0}))
done
echo "fuzz: $target: $total runs in $workers workers, corpus $(ls "$work/corpus" | wc -l) inputs"
if [ "$status" -ne 0 ] || [ -n "$(ls -A "$work/found")" ]; then
    echo "fuzz: $target FAILED; logs and reproducers in $work" >&2
    exit 1
fi
