#!/usr/bin/env python3
"""Runs the selection change benchmark for the figures of a real change of a million objects and
prints them as one table: medians and 90th percentiles, the ratios to the floors measured in the
same run, and the machine's load.

    scripts/selection_speed.py [--bench PATH] [--before PATH] [--rounds N] [--repetitions N]
                               [--no-ten-million]

--before names a second build of the benchmark (an earlier commit's); the two are run in turn,
round after round, so that both columns come from the same run. Ten million objects need about
6 GB of memory per build and take a few minutes.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

M = 1000000
TEN_M = 10000000

# (row, benchmark names, figure): the names are run together; figure reads the results.
CASES_1M = [
    f"docker_whole_walk/{o}/{M}/" for o in ("alloc", "random")
] + [f"select_whole_walk/{o}/{M}/" for o in ("alloc", "random")] + [
    f"docker_early_stop/{o}/{M}/" for o in ("alloc", "random")
] + [f"bare_read_parallel/{o}/{M}/" for o in ("alloc", "random")] + [
    f"copy_handles_warm/{M}$", "docker_rebuild_idle/alloc/1/", "docker_rebuild_cooled/alloc/1/"
]
# The 1M figures the 10M ones are compared to are taken again in the same process, beside them:
# the machine's load may have moved since the rounds of CASES_1M.
CASES_10M = [f"docker_whole_walk/{o}/{n}/" for o in ("alloc", "random") for n in (M, TEN_M)]


def load():
    return " ".join(f"{x:.1f}" for x in os.getloadavg())


def run(bench, patterns, repetitions):
    """Each benchmark's runs: {name: [{"time_us", "p50_us", "p90_us", "bytes_per_object"}]}."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(
            [bench, "--benchmark_filter=" + "|".join("^" + p for p in patterns),
             f"--benchmark_repetitions={repetitions}", "--benchmark_out=" + out.name,
             "--benchmark_out_format=json"],
            check=True, stdout=subprocess.DEVNULL)
        data = json.load(open(out.name))
    runs = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = b["run_name"].replace("/manual_time", "").replace("/real_time", "")
        name = name.split("/iterations:")[0]
        runs.setdefault(name, []).append(b)
    return runs


def merge(into, runs):
    for name, rs in runs.items():
        into.setdefault(name, []).extend(rs)


def figures(runs, name):
    """(median, p90) in µs of a case: of its iterations where it reports them (the median over
    runs of each run's own), else of its runs' times."""
    rs = runs.get(name)
    if not rs:
        return None
    if "p90_us" in rs[0]:
        return (statistics.median(r["p50_us"] for r in rs),
                statistics.median(r["p90_us"] for r in rs))
    times = sorted(r["real_time"] for r in rs)  # in µs: the benchmark's unit
    return statistics.median(times), times[min(len(times) - 1, int(0.9 * len(times)))]


def fmt(f, unit="ms"):
    if f is None:
        return "-"
    scale = 1000.0 if unit == "ms" else 1.0
    return f"{f[0] / scale:.2f} / p90 {f[1] / scale:.2f} {unit}"


def ratio(a, b):
    if a is None or b is None or b[0] == 0:
        return "-"
    return f"{a[0] / b[0]:.1f}x"


def table(columns):
    """columns: [(title, runs of CASES_1M, runs of CASES_10M)]."""
    def row(label, goal, cell):
        print(f"| {label} | " + " | ".join(cell(r, r10) for _, r, r10 in columns) + f" | {goal} |")

    print("| 1,000,000 objects, real change | " + " | ".join(t for t, _, _ in columns) +
          " | goal |")
    print("|---|" + "---|" * len(columns) + "---|")
    for order, label in (("alloc", "allocation order"), ("random", "random order")):
        row(f"docker, {label}", "≤ 4.2 ms",
            lambda r, _: fmt(figures(r, f"docker_whole_walk/{order}/{M}")))
    for order, label in (("alloc", "allocation"), ("random", "random")):
        row(f"Editor::Select end to end, {label} order", "≤ 8.3 ms",
            lambda r, _: fmt(figures(r, f"select_whole_walk/{order}/{M}")))
    for order in ("alloc", "random"):
        def early(r, _):
            stop = figures(r, f"docker_early_stop/{order}/{M}")
            copy = figures(r, f"copy_handles_warm/{M}")
            return f"{ratio(stop, copy)} ({fmt(stop)} / {fmt(copy)})"
        row(f"early stop ({order}) / one warm copy of the handles", "≤ 2x", early)
    for order in ("alloc", "random"):
        def whole(r, _):
            walk = figures(r, f"docker_whole_walk/{order}/{M}")
            read = figures(r, f"bare_read_parallel/{order}/{M}")
            return f"{ratio(walk, read)} (read {fmt(read)})"
        row(f"whole handling ({order}) / a bare parallel read of the same lines", "≤ 2x", whole)
    for order in ("alloc", "random"):
        def ten(_, r10):
            big = figures(r10, f"docker_whole_walk/{order}/{TEN_M}")
            one = figures(r10, f"docker_whole_walk/{order}/{M}")
            return f"{ratio(big, one)} ({fmt(big)} against {fmt(one)})"
        row(f"10,000,000 objects, docker, {order} order", "≤ 12x the 1M figure of the same run",
            ten)
    row("one object, layout rebuilt, after a 50 ms pause", "p90 ≤ 50 µs",
        lambda r, _: fmt(figures(r, "docker_rebuild_idle/alloc/1"), "µs"))
    row("the same, every cache cooled after the pause", "(yardstick)",
        lambda r, _: fmt(figures(r, "docker_rebuild_cooled/alloc/1"), "µs"))

    def memory(r, n):
        rs = r.get(f"docker_whole_walk/alloc/{n}")
        return f"{rs[0]['bytes_per_object']:.0f} B" if rs else "-"
    row("memory per object, 1M / 10M", "keep", lambda r, r10: memory(r, M) + " / " + memory(r10, TEN_M))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bench", default="build/default/bench/selection_change_bench")
    parser.add_argument("--before", help="an earlier build of the benchmark, run in turn")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--repetitions", type=int, default=3)
    parser.add_argument("--no-ten-million", action="store_true")
    args = parser.parse_args()

    benches = ([("before", args.before)] if args.before else []) + [("after", args.bench)]
    results = {title: {} for title, _ in benches}
    results10 = {title: {} for title, _ in benches}
    loads = [load()]
    for _ in range(args.rounds):
        for title, bench in benches:
            merge(results[title], run(bench, CASES_1M, args.repetitions))
            loads.append(load())
    if not args.no_ten_million:
        for title, bench in benches:
            merge(results10[title], run(bench, CASES_10M, args.repetitions))
            loads.append(load())
    print(f"load averages (1, 5, 15 min) during the run: {'; '.join(loads)}; "
          f"{os.cpu_count()} processors\n")
    table([(t, results[t], results10[t]) for t, _ in benches])


if __name__ == "__main__":
    sys.exit(main())
