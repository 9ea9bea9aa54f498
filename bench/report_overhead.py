#!/usr/bin/env python3
# What the run's report costs tagfeger-cli: --json against the same command without it, on one
# generated tree, as ratios of median CPU times (user+sys) measured alternately in one session.
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile


def CpuSeconds(argv, stdout):
    """Runs argv and returns its user+sys CPU seconds; fails loudly on a bad exit status."""
    before = os.times()
    status = subprocess.run(argv, stdout=stdout, stderr=subprocess.DEVNULL).returncode
    after = os.times()
    if status != 0:
        sys.exit(f"report_overhead: {' '.join(argv)} ended with status {status}")
    return (after.children_user - before.children_user) + (after.children_system -
                                                           before.children_system)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli", help="the tagfeger-cli to measure")
    parser.add_argument("tree", help="a folder of HTML-like files (copied, never changed)")
    parser.add_argument("--repetitions", type=int, default=5)
    args = parser.parse_args()
    terms = ["--search", "Firma Alpha", "--replace", "Firma Beta", "--quiet"]
    cases = {
        "dry run": ["--dry-run"],
        "run": [],
    }
    print(f"{'case':<10} {'plain s':>9} {'--json s':>9} {'ratio':>7}")
    with tempfile.TemporaryDirectory() as scratch:
        log = os.path.join(scratch, "run.log")
        for name, extra in cases.items():
            plain, json = [], []
            for _ in range(args.repetitions):
                # Alternating, each on a fresh copy, so that load and cache hit both alike.
                for times, more in ((plain, []), (json, ["--json"])):
                    work = os.path.join(scratch, "tree")
                    shutil.rmtree(work, ignore_errors=True)
                    shutil.copytree(args.tree, work, symlinks=True)
                    argv = [args.cli, *terms, *extra, *more, "--log", log, work]
                    with open(os.devnull, "wb") as sink:
                        times.append(CpuSeconds(argv, sink))
            a, b = statistics.median(plain), statistics.median(json)
            print(f"{name:<10} {a:9.3f} {b:9.3f} {b / a:7.3f}")


if __name__ == "__main__":
    main()
