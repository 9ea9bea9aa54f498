#!/usr/bin/env python3
# Times tagfeger-cli's patterns on one large page against ripgrep and against its own fixed-text
# search, a runaway pattern against fixed-text scans, and the peak memory of a pattern run;
# bench/patterns.sh prepares the documents. Medians of several runs, ratios against their targets.
import argparse
import os
import statistics
import subprocess
import sys
import time


def TimeOnce(argv, stdin_path):
    """Runs argv with stdin from stdin_path (or /dev/null) and stdout to /dev/null; returns
    (wall seconds, exit code, standard error)."""
    with open(stdin_path or os.devnull, "rb") as stdin, open(os.devnull, "wb") as devnull:
        start = time.perf_counter()
        process = subprocess.Popen(argv, stdin=stdin, stdout=devnull, stderr=subprocess.PIPE)
        _, err = process.communicate()
        wall = time.perf_counter() - start
    return wall, process.returncode, err.decode("utf-8", "replace")


# Runs the command in argv with this process's standard input and prints its peak resident KiB.
kPeakProbe = ("import resource, subprocess, sys\n"
              "subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL)\n"
              "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")


class Command:
    def __init__(self, label, argv, stdin=None, expect=(0,)):
        self.label, self.argv, self.stdin, self.expect = label, argv, stdin, expect
        self.walls, self.error = [], None


def Measure(commands, repetitions):
    # Interleaved, so that a change of load touches every command alike.
    for command in commands:  # one unmeasured run each warms the page cache
        TimeOnce(command.argv, command.stdin)
    for _ in range(repetitions):
        for command in commands:
            wall, code, err = TimeOnce(command.argv, command.stdin)
            if code not in command.expect and command.error is None:
                command.error = f"exit {code}: {err.strip()[:200]}"
            command.walls.append(wall)


def Median(commands, label):
    return statistics.median(next(c for c in commands if c.label == label).walls)


def PrintRatios(commands, ratios):
    missed = 0
    for command in commands:
        note = f"  FAILED: {command.error}" if command.error else ""
        print(f"  {command.label:<58} {statistics.median(command.walls) * 1000:9.1f} ms{note}")
    print()
    for numerator, denominator, target, factor in ratios:
        ratio = Median(commands, numerator) / (Median(commands, denominator) * factor)
        verdict = "information" if target is None else ("met" if ratio <= target else "MISSED")
        missed += 0 if target is None or ratio <= target else 1
        scale = "" if factor == 1 else f" x {factor:g}"
        print(f"  {numerator} / ({denominator}{scale}): {ratio:.2f}"
              + ("" if target is None else f" (target <= {target}: {verdict})"))
    return missed


def Main():
    parser = argparse.ArgumentParser(description="Times patterns on one large page.")
    parser.add_argument("--cli", required=True)
    parser.add_argument("--page", required=True, help="the 64 MiB UTF-8 page")
    parser.add_argument("--runaway", required=True, help="a file of 1 MiB of 'a'")
    parser.add_argument("--repetitions", type=int, default=5)
    args = parser.parse_args()
    cli, page = args.cli, args.page
    patterns = [
        # (name, pattern, replacement, ignore case, literal prefix)
        ("literal prefix", r"Firma (\w+)", "Company $1", False, "Firma "),
        ("alternation of five words", r"Alpha|Beta|Gamma|Delta|Omega", "X", False, None),
        ("led by a class", r"\d{4}-\d\d", "X", False, None),
        ("case ignored, UTF-8", r"gebühren|größe", "X", True, None),
    ]
    commands, ratios = [], []
    for name, pattern, replacement, ignore, prefix in patterns:
        case = [] if ignore else ["--match-case"]
        ours = f"tagfeger-cli -E: {name}"
        commands.append(Command(ours, [cli, "-E", *case, "--search", pattern, "--replace",
                                       replacement], stdin=page))
        rg = f"rg --count-matches: {name}"
        commands.append(Command(rg, ["rg", "--count-matches", *(["-i"] if ignore else []),
                                     pattern, page], expect=(0, 1)))
        ratios.append((ours, rg, 1.5, 1))
        if prefix:
            fixed = f"tagfeger-cli fixed text {prefix!r}"
            commands.append(Command(fixed, [cli, "--match-case", "--search", prefix,
                                            "--replace", "Company "], stdin=page))
            ratios.append((ours, fixed, 1.3, 1))
    scan = "tagfeger-cli fixed text 'Firma Alpha' (one scan)"
    commands.append(Command(scan, [cli, "--match-case", "--search", "Firma Alpha"], stdin=page))
    runaway = "tagfeger-cli -E '(a+)+b' on 1 MiB of 'a' (fails)"
    commands.append(Command(runaway, [cli, "-E", "--search", "(a+)+b"], stdin=args.runaway,
                            expect=(1,)))
    ratios.append((runaway, scan, 1.0, 20))
    Measure(commands, args.repetitions)
    missed = PrintRatios(commands, ratios)

    # Peak memory of one pattern run against the page's size, in a child of its own.
    size_kb = os.path.getsize(page) / 1024
    peaks = []
    for _ in range(args.repetitions):
        with open(page, "rb") as stdin:
            probe = subprocess.run([sys.executable, "-c", kPeakProbe, cli, "-E", "--match-case",
                                    "--search", r"Firma (\w+)", "--replace", "Company $1"],
                                   stdin=stdin, capture_output=True, text=True)
        peaks.append(int(probe.stdout.strip() or 0))
    memory = statistics.median(peaks) / size_kb
    ok = memory <= 2.5
    missed += 0 if ok else 1
    print(f"  peak memory of tagfeger-cli -E 'Firma (\\w+)' / page size: {memory:.2f}"
          f" (target <= 2.5: {'met' if ok else 'MISSED'})")
    print("Targets met." if missed == 0 else f"Targets missed: {missed}")
    sys.exit(1 if any(c.error for c in commands) else 0)


if __name__ == "__main__":
    Main()
