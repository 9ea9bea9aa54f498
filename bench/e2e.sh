#!/usr/bin/env bash
# End-to-end timings of tagfeger-cli on generated trees, against sed, perl, sd and the
# file system's own limits (rwanchor); see bench/README.md for what is measured.
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: bench/e2e.sh BINDIR" >&2
  exit 2
fi
bin=$(cd "$1" && pwd) || exit 2
cli=$bin/tagfeger-cli
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
data=$repo/build/bench-data
tools=$repo/../shared/tools
repetitions=${BENCH_REPETITIONS:-5}

if [ ! -x "$cli" ]; then
  echo "e2e.sh: $cli is not built" >&2
  exit 1
fi
for tool in gen_corpus.py rwanchor.c; do
  if [ ! -f "$tools/$tool" ]; then
    echo "e2e.sh: $tools/$tool is missing; the end-to-end benchmarks are skipped" >&2
    exit 1
  fi
done
mkdir -p "$data"

# make_tree FILES SEED MEAN_KB: generates the tree once (under another name first, so an
# interrupted run leaves no half tree behind) and prints its path.
make_tree() {
  local out=$data/e2e-files$1-seed$2-kb$3
  if [ ! -d "$out" ]; then
    echo "Generating $out ..." >&2
    rm -rf "$out.part"
    python3 "$tools/gen_corpus.py" --out "$out.part" --files "$1" --seed "$2" --mean-kb "$3" \
      -q >&2 || return 1
    mv "$out.part" "$out"
  fi
  echo "$out"
}

# make_byte_tree FILES FOLDERS: one-byte files spread over folders (bench/make_byte_tree.py),
# generated once like make_tree; prints its path.
make_byte_tree() {
  local out=$data/e2e-bytes$1-folders$2
  if [ ! -d "$out" ]; then
    echo "Generating $out ..." >&2
    rm -rf "$out.part"
    python3 "$here/make_byte_tree.py" --out "$out.part" --files "$1" --folders "$2" >&2 ||
      return 1
    mv "$out.part" "$out"
  fi
  echo "$out"
}

rwanchor=$data/rwanchor
if [ ! -x "$rwanchor" ] || [ "$tools/rwanchor.c" -nt "$rwanchor" ]; then
  cc -O2 -o "$rwanchor.part" "$tools/rwanchor.c" && mv "$rwanchor.part" "$rwanchor" || exit 1
fi

# sd 1.0 and later name their fixed-strings mode -F, older ones -s.
sd_flag=
if ! command -v sd >/dev/null; then
  echo "sd is not installed (Debian package sd): its row is left out."
elif sd --help 2>&1 | grep -q -- '--fixed-strings'; then
  sd_flag=-F
else
  sd_flag=-s
fi

note_load() {
  local load
  load=$(cut -d' ' -f1 /proc/loadavg 2>/dev/null) || return 0
  echo "Load average before the section: $load ($(nproc) cores)."
}

status=0
small=$(make_tree 5000 1 20) || exit 1
markup=$(find "$small" -type f \( -name '*.html' -o -name '*.htm' -o -name '*.php' \
  -o -name '*.shtml' \) | wc -l)
taken=$("$cli" --list "$small" 2>/dev/null | wc -l)
echo "Replace \"Firma Alpha\" by \"Firma Beta\" in a tree of 5,000 files ($(du -sh "$small" | cut -f1)):"
echo "$markup markup files found by find, $taken taken in by tagfeger-cli; locale ${LC_ALL:-${LANG:-POSIX}}."
echo "Each run on a fresh copy (cp -a, then sync), read once to warm the page cache; nothing"
echo "of that is timed. Medians of $repetitions runs; cpu is user+sys of the command and its children."
note_load
python3 "$here/e2e_measure.py" replace --cli "$cli" --rwanchor "$rwanchor" --tree "$small" \
  --work "$data/e2e-work" --sd-flag="$sd_flag" --repetitions "$repetitions" || status=1

echo
echo "The pattern \"Firma (\\w+)\" replaced by \"Company \$1\" on the same tree, each run on a fresh copy;"
echo "medians of $repetitions runs."
note_load
python3 "$here/e2e_measure.py" pattern --cli "$cli" --rwanchor "$rwanchor" --tree "$small" \
  --work "$data/e2e-work" --sd-flag="$sd_flag" --repetitions "$repetitions" || status=1

echo
echo "The same replacement as a unified diff (--diff) against the dry run, on the same tree"
echo "(read-only, warm page cache); medians of $repetitions runs."
note_load
python3 "$here/e2e_measure.py" diff --cli "$cli" --rwanchor "$rwanchor" --tree "$small" \
  --repetitions "$repetitions" || status=1

echo
echo "Find without replacing (--find --match-case) on the same tree against ripgrep and GNU grep"
echo "over the same endings (read-only, warm page cache, output to /dev/null); medians of $repetitions runs."
note_load
python3 "$here/e2e_measure.py" find --cli "$cli" --rwanchor "$rwanchor" --tree "$small" \
  --repetitions "$repetitions" || status=1

echo
echo "Five pairs in one run (--pairs) against one pair and against five runs of one pair each,"
echo "on the same tree, each run on a fresh copy, no undo journal; medians of $repetitions runs."
note_load
python3 "$here/e2e_measure.py" pairs --cli "$cli" --rwanchor "$rwanchor" --tree "$small" \
  --work "$data/e2e-work" --repetitions "$repetitions" || status=1

large=$(make_tree 100000 2 2) || exit 1
echo
echo "Intake and reading on a tree of 100,000 small files ($(du -sh "$large" | cut -f1)),"
echo "read once before each run to warm the page cache; medians of $repetitions runs."
note_load
python3 "$here/e2e_measure.py" intake --cli "$cli" --rwanchor "$rwanchor" --tree "$large" \
  --repetitions "$repetitions" || status=1

bytes=$(make_byte_tree 100000 1000) || exit 1
bytesLarge=$(make_byte_tree 500000 1000) || exit 1
echo
echo "Intake and reading on a tree of 100,000 one-byte files in 1,000 folders, where the cost per"
echo "file is all there is; read once before each run to warm the page cache; medians of"
echo "$repetitions runs. Memory: peak resident memory of --list on 500,000 such files, less that of"
echo "--list on an empty folder, per listed file."
note_load
python3 "$here/e2e_measure.py" intake-bytes --cli "$cli" --rwanchor "$rwanchor" --tree "$bytes" \
  --memory-tree "$bytesLarge" --repetitions "$repetitions" || status=1
exit "$status"
