#!/usr/bin/env python3
# Times whole commands on file trees (fresh copy or warm cache before each run) and prints
# medians and ratios against their targets; bench/e2e.sh prepares the trees and tools.
import argparse
import hashlib
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

kWord = "Firma Alpha"
kReplacement = "Firma Beta"
kSedScript = "s/Firma Alpha/Firma Beta/g"
kMarkupNames = ["(", "-name", "*.html", "-o", "-name", "*.htm", "-o", "-name", "*.php",
                "-o", "-name", "*.shtml", ")"]


class Command:
    """One timed command: argv is built per run, as the work folder is fresh each time."""

    def __init__(self, label, argv, same_as=None, prepare=None):
        self.label = label
        self.argv = argv            # callable(work_dir) -> list of arguments
        self.same_as = same_as      # label whose result tree this one must equal, or None
        self.prepare = prepare      # callable run untimed before each run, or None
        self.walls = []
        self.cpus = []
        self.digest = None
        self.error = None


def MarkupFind(work, *action):
    return ["find", work, "-type", "f", *kMarkupNames, "-exec", *action, "{}", "+"]


def TimeOnce(argv, stdout):
    """Runs argv and returns (wall seconds, user+sys seconds of it and its children, error)."""
    with tempfile.TemporaryFile() as errors:
        start = time.perf_counter()
        child = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=stdout, stderr=errors)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
        child.returncode = os.waitstatus_to_exitcode(status)
        if child.returncode != 0:
            errors.seek(0)
            text = errors.read().decode("utf-8", "replace").strip().splitlines()[-3:]
            return wall, 0.0, f"exit {child.returncode}: {' | '.join(text)}"
    return wall, usage.ru_utime + usage.ru_stime, None


def WarmCache(tree):
    # Every run starts with the tree in the page cache: reading it here is not timed. (cat
    # maps a fresh 128 KiB buffer per file and takes several times longer on small files.)
    buffer = bytearray(1 << 20)
    for folder, _, files in os.walk(tree):
        for name in files:
            with open(os.path.join(folder, name), "rb", buffering=0) as f:
                while f.readinto(buffer):
                    pass


def FreshCopy(tree, work):
    if os.path.lexists(work):
        shutil.rmtree(work)
    subprocess.run(["cp", "-a", tree, work], check=True)
    # Written back now, so that the copy's dirty pages do not flush during the timed run.
    subprocess.run(["sync"], check=True)


def TreeDigest(root):
    digest = hashlib.sha256()
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            digest.update(os.path.relpath(path, root).encode("utf-8", "surrogateescape") + b"\0")
            with open(path, "rb") as f:
                digest.update(f.read())
    return digest.hexdigest()


def Measure(commands, tree, work, repetitions):
    """Runs every command once per round, so that a change of load hits all of them alike."""
    for round_ in range(repetitions):
        for command in commands:
            if command.error:
                continue
            target = tree
            if work:
                FreshCopy(tree, work)
                target = work
            if command.prepare:
                command.prepare()
            WarmCache(target)
            wall, cpu, error = TimeOnce(command.argv(target), subprocess.DEVNULL)
            if error:
                command.error = error
                continue
            command.walls.append(wall)
            command.cpus.append(cpu)
            if work and round_ == 0:
                command.digest = TreeDigest(work)
        print(f"  round {round_ + 1} of {repetitions} done", file=sys.stderr)
    if work and os.path.lexists(work):
        shutil.rmtree(work)


def PrintTimes(commands):
    print(f"{'command':<34} {'median s':>9} {'min s':>7} {'cpu s':>7}")
    for c in commands:
        if c.error:
            print(f"{c.label:<34} FAILED ({c.error})")
            continue
        print(f"{c.label:<34} {statistics.median(c.walls):>9.3f} {min(c.walls):>7.3f} "
              f"{statistics.median(c.cpus):>7.3f}")


def Failures(commands):
    return sum(1 for c in commands if c.error)


def CheckResults(commands, original):
    byLabel = {c.label: c for c in commands}
    bad = 0
    for c in commands:
        if c.same_as is None or c.error or c.digest is None:
            continue
        expected = original if c.same_as == "" else byLabel[c.same_as].digest
        if expected is not None and c.digest != expected:
            print(f"Result differs: {c.label} vs {c.same_as or 'the original tree'}")
            bad += 1
    return bad


def PrintRatios(commands, ratios):
    """ratios: (numerator label, denominator label, target, strict). Returns targets missed."""
    byLabel = {c.label: c for c in commands}
    print(f"\n{'ratio (median wall time)':<52} {'ratio':>6} {'cpu':>6} {'target':>8}  verdict")
    missed = 0
    for top, bottom, target, strict in ratios:
        a, b = byLabel.get(top), byLabel.get(bottom)
        name = f"{top} / {bottom}"
        if not a or not b or a.error or b.error:
            print(f"{name:<52} {'-':>6} {'-':>6} {'':>8}  not measured")
            continue
        ratio = statistics.median(a.walls) / statistics.median(b.walls)
        cpu = statistics.median(a.cpus) / max(statistics.median(b.cpus), 1e-9)
        if target is None:
            print(f"{name:<52} {ratio:>6.2f} {cpu:>6.2f} {'':>8}  information")
            continue
        ok = ratio < target if strict else ratio <= target
        missed += 0 if ok else 1
        shown = f"{'<' if strict else '<='} {target:g}"
        print(f"{name:<52} {ratio:>6.2f} {cpu:>6.2f} {shown:>8}  {'ok' if ok else 'MISSED'}")
    return missed


def PrivateProgram(cli, folder, options):
    """A copy of tagfeger-cli in a folder of its own, so that its options.ini and its undo
    journals (runs/ beside it, as in any portable copy) belong to the benchmark."""
    os.makedirs(folder, exist_ok=True)
    program = os.path.join(folder, "tagfeger-cli")
    if os.path.lexists(program):
        os.remove(program)
    try:
        os.link(cli, program)
    except OSError:
        shutil.copy2(cli, program)
    with open(os.path.join(folder, "options.ini"), "w", encoding="utf-8") as f:
        f.write(options)
    return program


def ReplaceSection(args):
    scratch = tempfile.mkdtemp(prefix="tagfeger-e2e-")
    log = os.path.join(scratch, "run.log")
    cliArgs = ["--search", kWord, "--replace", kReplacement, "--log", log]
    # The programs live beside the work tree, on its file system, as a user's state folder
    # usually does: the journal keeps each old file by a hard link there. The journals a run
    # leaves are removed before the next run, untimed; they would hold on to every old tree.
    home = os.path.join(os.path.dirname(os.path.abspath(args.work)), "e2e-programs")
    journalled = PrivateProgram(args.cli, os.path.join(home, "journal"), "")
    unjournalled = PrivateProgram(args.cli, os.path.join(home, "no-journal"),
                                  "[Undo]\nRuns=0\n")
    # Keeping one run, each run from the second on removes the journal before it: the cost of
    # freeing the old files, which the other rows leave to the untimed clean-up.
    pruning = PrivateProgram(args.cli, os.path.join(home, "prune"), "[Undo]\nRuns=1\n")
    def dropJournals():
        shutil.rmtree(os.path.join(home, "journal", "runs"), ignore_errors=True)
    commands = [
        Command("tagfeger-cli --match-case", lambda w: [journalled, "--match-case", *cliArgs, w],
                same_as="find -exec sed -i", prepare=dropJournals),
        Command("tagfeger-cli --match-case, Runs=0",
                lambda w: [unjournalled, "--match-case", *cliArgs, w],
                same_as="find -exec sed -i"),
        Command("tagfeger-cli --match-case, Runs=1",
                lambda w: [pruning, "--match-case", *cliArgs, w], same_as="find -exec sed -i"),
        Command("tagfeger-cli (case ignored)", lambda w: [journalled, *cliArgs, w],
                prepare=dropJournals),
        Command("tagfeger-cli --match-case --sync-each",
                lambda w: [journalled, "--match-case", "--sync-each", *cliArgs, w],
                same_as="find -exec sed -i", prepare=dropJournals),
        Command("find -exec sed -i", lambda w: MarkupFind(w, "sed", "-i", kSedScript)),
        Command("find -exec perl -pi", lambda w: MarkupFind(w, "perl", "-pi", "-e", kSedScript),
                same_as="find -exec sed -i"),
    ]
    if args.sd_flag:
        commands.append(Command(f"find -exec sd {args.sd_flag}",
                                lambda w: MarkupFind(w, "sd", args.sd_flag, kWord, kReplacement),
                                same_as="find -exec sed -i"))
    commands.append(Command("rwanchor rewrite", lambda w: [args.rwanchor, "rewrite", w],
                            same_as=""))
    # The same floor with the flush at the end that tagfeger-cli does before it reports.
    commands.append(Command("rwanchor rewrite; sync -f",
                            lambda w: ["sh", "-c", '"$1" rewrite "$2" && sync -f "$2"', "-",
                                       args.rwanchor, w],
                            same_as=""))
    Measure(commands, args.tree, args.work, args.repetitions)
    shutil.rmtree(scratch, ignore_errors=True)
    shutil.rmtree(home, ignore_errors=True)
    PrintTimes(commands)
    bad = CheckResults(commands, TreeDigest(args.tree)) + Failures(commands)
    if bad == 0:
        print("Every tool left the same bytes as sed (rwanchor: the original bytes).")
    cli = "tagfeger-cli --match-case"
    plain = "tagfeger-cli --match-case, Runs=0"
    # tagfeger-cli flushes what it wrote before it reports success (a write-back error is a
    # failure, not a changed file), so its floor is the rewrite with the same flush; the
    # rewrite alone is shown below for what the flush costs.
    # The undo journal (on by default) against the same run without it: with the journals
    # dropped untimed, and in the steady state, where each run prunes the journal before it and
    # so frees as many old files as a run without a journal does.
    ratios = [(cli, "tagfeger-cli --match-case, Runs=0", 1.05, False),
              ("tagfeger-cli --match-case, Runs=1", "tagfeger-cli --match-case, Runs=0", 1.05,
               False),
              # The run itself against the floor and the other tools: without the journal, so
              # that it frees the old files as they do (a journalled run leaves that to the
              # pruning of a later run, which the Runs=1 row shows).
              (plain, "rwanchor rewrite; sync -f", 1.10, False),
              (plain, "find -exec sed -i", 0.9, False),
              (plain, "find -exec perl -pi", 0.9, False),
              (cli, "rwanchor rewrite; sync -f", None, False)]
    if args.sd_flag:
        ratios.append((cli, f"find -exec sd {args.sd_flag}", 1.0, True))
    ratios.append(("tagfeger-cli (case ignored)", "rwanchor rewrite", None, False))
    ratios.append((cli, "rwanchor rewrite", None, False))
    ratios.append(("rwanchor rewrite; sync -f", "rwanchor rewrite", None, False))
    ratios.append(("tagfeger-cli --match-case --sync-each", "rwanchor rewrite", None, False))
    ratios.append(("tagfeger-cli --match-case --sync-each", cli, None, False))
    return PrintRatios(commands, ratios), bad


def PatternSection(args):
    """The same tree with a pattern and a group, against sed -E, perl and sd doing the same, and
    the safe-rewrite floor with its flush."""
    scratch = tempfile.mkdtemp(prefix="tagfeger-e2e-")
    log = os.path.join(scratch, "run.log")
    pattern, replacement = r"Firma (\w+)", "Company $1"
    home = os.path.join(os.path.dirname(os.path.abspath(args.work)), "e2e-programs")
    unjournalled = PrivateProgram(args.cli, os.path.join(home, "no-journal"), "[Undo]\nRuns=0\n")
    journalled = PrivateProgram(args.cli, os.path.join(home, "journal"), "")
    def dropJournals():
        shutil.rmtree(os.path.join(home, "journal", "runs"), ignore_errors=True)
    cliArgs = ["-E", "--match-case", "--search", pattern, "--replace", replacement, "--log", log]
    sedScript = r"s/Firma (\w+)/Company \1/g"
    # The tools agree on \w only for ASCII words: sed and sd read every file as UTF-8, perl
    # reads bytes, and tagfeger-cli reads each file in its own encoding (in a Windows-1252 file
    # "Firma über" is a match). So the two runs of tagfeger-cli must agree with each other,
    # sd with sed, and perl with nobody.
    commands = [
        Command("tagfeger-cli -E --match-case, Runs=0", lambda w: [unjournalled, *cliArgs, w]),
        Command("tagfeger-cli -E --match-case", lambda w: [journalled, *cliArgs, w],
                same_as="tagfeger-cli -E --match-case, Runs=0", prepare=dropJournals),
        Command("find -exec sed -E -i", lambda w: MarkupFind(w, "sed", "-E", "-i", sedScript)),
        Command("find -exec perl -pi",
                lambda w: MarkupFind(w, "perl", "-pi", "-e", r"s/Firma (\w+)/Company $1/g")),
    ]
    if args.sd_flag:
        commands.append(Command("find -exec sd", lambda w: MarkupFind(w, "sd", pattern, replacement),
                                same_as="find -exec sed -E -i"))
    commands.append(Command("rwanchor rewrite; sync -f",
                            lambda w: ["sh", "-c", '"$1" rewrite "$2" && sync -f "$2"', "-",
                                       args.rwanchor, w],
                            same_as=""))
    Measure(commands, args.tree, args.work, args.repetitions)
    shutil.rmtree(scratch, ignore_errors=True)
    shutil.rmtree(home, ignore_errors=True)
    PrintTimes(commands)
    bad = CheckResults(commands, TreeDigest(args.tree)) + Failures(commands)
    if bad == 0:
        print("Both runs of tagfeger-cli left the same bytes, sd the same as sed -E (rwanchor: "
              "the original bytes).")
    plain = "tagfeger-cli -E --match-case, Runs=0"
    ratios = [(plain, "find -exec sed -E -i", 0.9, False),
              (plain, "find -exec perl -pi", 0.9, False),
              (plain, "rwanchor rewrite; sync -f", 1.15, False),
              ("tagfeger-cli -E --match-case", plain, None, False)]
    if args.sd_flag:
        ratios.append((plain, "find -exec sd", 0.9, False))
    return PrintRatios(commands, ratios), bad


def IntakeSection(args):
    commands = [
        Command("tagfeger-cli --list", lambda t: [args.cli, "--list", t]),
        Command("find -type f | sort", lambda t: ["sh", "-c", 'find "$1" -type f | sort', "-", t]),
        Command("tagfeger-cli --dry-run", lambda t: [args.cli, "--search", "zzzz", "--dry-run", t]),
        Command("rwanchor readall", lambda t: [args.rwanchor, "readall", t]),
    ]
    Measure(commands, args.tree, None, args.repetitions)
    PrintTimes(commands)
    return PrintRatios(commands, [("tagfeger-cli --list", "find -type f | sort", 3.0, False),
                                  ("tagfeger-cli --dry-run", "rwanchor readall", 1.5, False)]), \
        Failures(commands)


kGnuTime = "/usr/bin/time"


def PeakRss(argv):
    """Runs argv with standard output counted and returns (peak resident bytes, lines printed,
    error). Through GNU time where it is installed: a child forked from this Python process
    would count Python's own pages in its peak until it replaces itself by argv."""
    timed = os.access(kGnuTime, os.X_OK)
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as errors:
        command = [kGnuTime, "-f", "%M", *argv] if timed else argv
        child = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=out, stderr=errors)
        _, status, usage = os.wait4(child.pid, 0)
        code = os.waitstatus_to_exitcode(status)
        errors.seek(0)
        text = errors.read().decode("utf-8", "replace").strip().splitlines()
        if code != 0:
            return 0, 0, f"exit {code}: {' | '.join(text[-3:])}"
        out.seek(0)
        lines = sum(chunk.count(b"\n") for chunk in iter(lambda: out.read(1 << 20), b""))
    kib = int(text[-1]) if timed else usage.ru_maxrss  # both count KiB on Linux
    return kib * 1024, lines, None


def ListMemory(cli, tree, repetitions, target):
    """Peak memory of --list per listed file, beyond the program's own: the median peak on the
    tree less the median peak on an empty folder. Returns (targets missed, failures)."""
    empty = tempfile.mkdtemp(prefix="tagfeger-e2e-empty-")
    peaks, baselines, listed = [], [], 0
    for _ in range(repetitions):
        for folder, into in ((tree, peaks), (empty, baselines)):
            peak, lines, error = PeakRss([cli, "--list", folder])
            if error:
                shutil.rmtree(empty, ignore_errors=True)
                print(f"tagfeger-cli --list {folder}: FAILED ({error})")
                return 0, 1
            into.append(peak)
            if folder == tree:
                listed = lines
    shutil.rmtree(empty, ignore_errors=True)
    peak, baseline = statistics.median(peaks), statistics.median(baselines)
    perFile = (peak - baseline) / max(listed, 1)
    ok = perFile <= target
    print(f"\n{'memory of --list':<34} {'peak MiB':>9} {'base MiB':>9} {'files':>8} "
          f"{'B/file':>7} {'target':>8}  verdict")
    print(f"{'tagfeger-cli --list':<34} {peak / 2**20:>9.1f} {baseline / 2**20:>9.1f} "
          f"{listed:>8} {perFile:>7.0f} {'<= ' + str(target):>8}  {'ok' if ok else 'MISSED'}")
    return (0 if ok else 1), 0


def ByteTreeSection(args):
    """The intake where each file is one byte: the folder scan, the list and the hand-over of
    files to the reader are all that is measured, against find and the plainest reader."""
    commands = [
        Command("tagfeger-cli --list", lambda t: [args.cli, "--list", t]),
        Command("find -type f | sort", lambda t: ["sh", "-c", 'find "$1" -type f | sort', "-", t]),
        Command("tagfeger-cli --dry-run", lambda t: [args.cli, "--search", "zzzz", "--dry-run", t]),
        Command("rwanchor readall", lambda t: [args.rwanchor, "readall", t]),
    ]
    Measure(commands, args.tree, None, args.repetitions)
    PrintTimes(commands)
    missed = PrintRatios(commands, [("tagfeger-cli --list", "find -type f | sort", 2.0, False),
                                    ("tagfeger-cli --dry-run", "rwanchor readall", 1.3, False)])
    failed = Failures(commands)
    if args.memory_tree:
        memoryMissed, memoryFailed = ListMemory(args.cli, args.memory_tree, args.repetitions, 500)
        missed += memoryMissed
        failed += memoryFailed
    return missed, failed


def DiffSection(args):
    # Read-only: both commands read and transform every file and write none, so the tree is
    # used as it is. The diff goes to /dev/null; building it is what is timed.
    terms = ["--search", kWord, "--replace", kReplacement]
    commands = [
        Command("tagfeger-cli --dry-run", lambda t: [args.cli, *terms, "--dry-run", t]),
        Command("tagfeger-cli --diff", lambda t: [args.cli, *terms, "--diff", t]),
    ]
    Measure(commands, args.tree, None, args.repetitions)
    PrintTimes(commands)
    return PrintRatios(commands, [("tagfeger-cli --diff", "tagfeger-cli --dry-run", 1.5, False)]), \
        Failures(commands)


def FindSection(args):
    """Find without replacing, against ripgrep and GNU grep over the same files: the markup
    files of the tree (rg and grep restricted by globs to the endings tagfeger-cli takes), warm
    page cache, output to /dev/null. grep runs in the C locale, where it reads bytes as
    tagfeger-cli does; in a UTF-8 locale it takes a Windows-1252 file for binary, prints one
    line for it and stops reading it."""
    endings = ["htm", "html", "php", "shtml", "asp", "php3"]
    globs = [a for e in endings for a in ("-g", f"*.{e}")]
    includes = [f"--include=*.{e}" for e in endings]
    pattern = r"Firma (\w+)"
    commands = [
        Command("tagfeger-cli --find", lambda t: [args.cli, "--find", "--match-case",
                                                  "--search", kWord, t]),
        Command("rg -n -F", lambda t: ["rg", "-n", "-F", *globs, kWord, t]),
        Command("grep -rn -F", lambda t: ["env", "LC_ALL=C", "grep", "-rn", "-F", *includes,
                                          kWord, t]),
        Command("tagfeger-cli --find -E", lambda t: [args.cli, "--find", "-E", "--match-case",
                                                     "--search", pattern, t]),
        Command("rg -n (pattern)", lambda t: ["rg", "-n", *globs, pattern, t]),
    ]
    if shutil.which("rg") is None:
        print("rg is not installed (Debian package ripgrep): its rows are left out.")
        commands = [c for c in commands if not c.label.startswith("rg")]
    Measure(commands, args.tree, None, args.repetitions)
    PrintTimes(commands)
    return PrintRatios(commands, [("tagfeger-cli --find", "rg -n -F", 1.5, False),
                                  ("tagfeger-cli --find -E", "rg -n (pattern)", 1.5, False),
                                  ("tagfeger-cli --find", "grep -rn -F", 1.0, False)]), \
        Failures(commands)


kPairs = [("Firma Alpha", "Firma Omega"), ("Gamma-Werke", "Omega-Werke"),
          ("Epsilon KG", "Omega KG"), ("GmbH", "AG"), ("Startseite", "Home")]


def PairsSection(args):
    """Five pairs in one run (--pairs) against one pair, and against five runs of one pair each,
    on fresh copies of the tree; without the undo journal, so that each run frees the old files
    as it goes."""
    scratch = tempfile.mkdtemp(prefix="tagfeger-e2e-")
    pairsFile = os.path.join(scratch, "pairs.txt")
    with open(pairsFile, "w", encoding="utf-8") as f:
        f.write("".join(f"{a}\t{b}\n" for a, b in kPairs))
    home = os.path.join(os.path.dirname(os.path.abspath(args.work)), "e2e-programs")
    program = PrivateProgram(args.cli, os.path.join(home, "no-journal"), "[Undo]\nRuns=0\n")
    log = os.path.join(scratch, "run.log")
    common = ["--match-case", "--log", log]
    first = kPairs[0]
    fiveRuns = " && ".join(
        f'"$1" --match-case --log "$2" --search "{a}" --replace "{b}" "$3"' for a, b in kPairs)
    commands = [
        Command("tagfeger-cli, one pair",
                lambda w: [program, *common, "--search", first[0], "--replace", first[1], w]),
        Command("tagfeger-cli --pairs (five)",
                lambda w: [program, *common, "--pairs", pairsFile, w],
                same_as="five runs of one pair"),
        Command("five runs of one pair",
                lambda w: ["sh", "-c", fiveRuns, "-", program, log, w]),
    ]
    Measure(commands, args.tree, args.work, args.repetitions)
    shutil.rmtree(scratch, ignore_errors=True)
    shutil.rmtree(home, ignore_errors=True)
    PrintTimes(commands)
    bad = CheckResults(commands, None) + Failures(commands)
    if bad == 0:
        print("The list left the same bytes as the five runs.")
    return PrintRatios(commands, [("tagfeger-cli --pairs (five)", "tagfeger-cli, one pair", 1.3,
                                   False),
                                  ("tagfeger-cli --pairs (five)", "five runs of one pair", 0.3,
                                   False)]), bad


def Main():
    parser = argparse.ArgumentParser(description="Times whole commands on a file tree.")
    parser.add_argument("section", choices=["replace", "pattern", "intake", "intake-bytes", "diff",
                                            "find", "pairs"])
    parser.add_argument("--cli", required=True)
    parser.add_argument("--rwanchor", required=True)
    parser.add_argument("--tree", required=True)
    parser.add_argument("--work", help="folder for the fresh copies (replace and pattern)")
    parser.add_argument("--memory-tree", help="intake-bytes: the tree whose --list memory is "
                        "measured")
    parser.add_argument("--sd-flag", default="", help="sd's fixed-strings flag; empty: no sd")
    parser.add_argument("--repetitions", type=int, default=5)
    args = parser.parse_args()
    section = {"replace": ReplaceSection, "pattern": PatternSection, "intake": IntakeSection,
               "intake-bytes": ByteTreeSection, "diff": DiffSection, "find": FindSection,
               "pairs": PairsSection}[args.section]
    missed, bad = section(args)
    print("Targets met." if missed == 0 else f"Targets missed: {missed}")
    # A missed target is a result; a command that failed or changed the wrong bytes is not.
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    Main()
