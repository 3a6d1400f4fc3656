#!/usr/bin/env bash
# Opens every real drawing of the corpora people made (Debian's openclipart-svg and the renderer's
# own test files, installed by `scripts/bootstrap.sh --real-drawings`) in opdock, selects all,
# prints the docker, and ends with a table: files opened, refused (by reason), warnings (by kind),
# crashes (there must be none), and the time of a run per file; then the checks of their filters
# and of saving them (tests/real-drawings). Not part of the default tests.
#   scripts/check-real-drawings.sh [--jobs N] [--keep DIR] [FOLDER ...]
# Exit status: 1 when any run crashed (or hung past 60 s), else 0.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
opdock="${OPDOCK:-$root/build/ci/app/opdock/opdock}"

jobs=8
keep=""
folders=()
while [ $# -gt 0 ]; do
    case "$1" in
    --jobs) jobs="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    *) folders+=("$1"); shift ;;
    esac
done
if [ ${#folders[@]} -eq 0 ]; then
    folders=(/usr/share/openclipart/svg /usr/libexec/installed-tests/RSVG/fixtures)
fi
for folder in "${folders[@]}"; do
    if [ ! -d "$folder" ]; then
        echo "check-real-drawings: no folder $folder (run scripts/bootstrap.sh --real-drawings)" >&2
        exit 2
    fi
done
if [ ! -x "$opdock" ]; then
    echo "check-real-drawings: no opdock at $opdock (build the ci preset, or set OPDOCK)" >&2
    exit 2
fi

work="$(mktemp -d /tmp/real-drawings.XXXXXX)"
[ -n "$keep" ] || trap 'rm -rf "$work"' EXIT
find "${folders[@]}" -type f -iname '*.svg' -print0 | sort -z >"$work/files"

# One run a file: its output, its errors and warnings, its exit status and its time, each in a
# file named after the run's number.
run_one() {
    local n="$1" file="$2" start end status
    start=$(date +%s%N)
    set +e
    printf 'select all\nshow\n' | timeout 60 "$OPDOCK_BIN" --drawing "$file" -i \
        --prefs "$WORK/prefs-$n.json" >"$WORK/out/$n" 2>"$WORK/err/$n"
    status=$?
    set -e
    end=$(date +%s%N)
    printf '%s\t%s\t%s\n' "$status" "$(((end - start) / 1000))" "$file" >"$WORK/status/$n"
    rm -f "$WORK/prefs-$n.json" "$WORK/prefs-$n.json.lock"
}
export -f run_one
export OPDOCK_BIN="$opdock" WORK="$work"
mkdir -p "$work/out" "$work/err" "$work/status"
tr '\0' '\n' <"$work/files" | awk '{ printf "%d\t%s\n", NR, $0 }' |
    xargs -P "$jobs" -d '\n' -n 1 bash -c 'IFS=$'"'"'\t'"'"' read -r n f <<<"$1"; run_one "$n" "$f"' _

status=0
python3 - "$work" <<'EOF' || status=$?
import re
import statistics
import sys
from collections import Counter
from pathlib import Path

work = Path(sys.argv[1])
opened, crashed = 0, []
refused, warnings = Counter(), Counter()
times = []


def kind(text):
    # What a message says, without the file, its lines, names and numbers.
    text = re.sub(r"^.*?\.svg(:\d+)?: ", "", text)
    text = re.sub(r"'[^']*'", "'…'", text)
    text = re.sub(r"<[A-Za-z:_-]+>", "<…>", text)
    text = re.sub(r"\d+", "N", text)
    text = re.sub(r"(kinds the editor does not know:).*", r"\1 …", text)
    return text


for status_file in sorted((work / "status").iterdir(), key=lambda p: int(p.name)):
    status, micros, name = status_file.read_text().rstrip("\n").split("\t", 2)
    status = int(status)
    times.append(int(micros) / 1000.0)
    err = (work / "err" / status_file.name).read_text(errors="replace").splitlines()
    if status >= 124:
        crashed.append((name, status))
        continue
    errors = [l for l in err if ": error: " in l]
    if status != 0 and errors:
        refused[kind(errors[0].split(": error: ", 1)[1])] += 1
        continue
    if status != 0:
        refused[f"exit status {status}"] += 1
        continue
    opened += 1
    for line in err:
        if line.startswith("opdock: warning: ") and "/prefs-" not in line:
            warnings[kind(line[len("opdock: warning: "):])] += 1

total = len(times)
print(f"files:    {total}")
print(f"opened:   {opened}")
print(f"refused:  {sum(refused.values())}")
for reason, n in refused.most_common():
    print(f"  {n:6}  {reason}")
print(f"warnings: {sum(warnings.values())} (in files opened)")
for what, n in warnings.most_common():
    print(f"  {n:6}  {what}")
print(f"crashes:  {len(crashed)}")
for name, status in crashed:
    print(f"  {name}: exit status {status}{' (timed out)' if status == 124 else ''}")
if times:
    print(f"time per file (a run of opdock): median {statistics.median(times):.1f} ms, "
          f"max {max(times):.1f} ms")
sys.exit(1 if crashed else 0)
EOF
[ -z "$keep" ] || { mkdir -p "$keep" && cp -r "$work/." "$keep/"; }

# Every filter of the same drawings through the effects mapping: those it recognises must come
# back as the same rows once written again.
filters="${REAL_FILTERS_CHECK:-$(dirname "$opdock")/../../tests/real_filters_check}"
if [ -x "$filters" ]; then
    echo "filters:"
    "$filters" --gtest_brief=1 | grep -E "drawings|FAILED|PASSED" || status=1
else
    echo "filters: not checked ($filters is not built)"
fi
saves="${REAL_SAVES_CHECK:-$(dirname "$opdock")/../../tests/real_saves_check}"
if [ -x "$saves" ]; then
    echo "saves:"
    "$saves" --gtest_brief=1 | grep -E "drawings|FAILED|PASSED" || status=1
else
    echo "saves: not checked ($saves is not built)"
fi
exit $status
