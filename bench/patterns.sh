#!/usr/bin/env bash
# Patterns on the 64 MiB page against ripgrep and against the fixed-text search, a runaway
# pattern against fixed-text scans, and the memory of a pattern run; see bench/README.md.
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: bench/patterns.sh BINDIR" >&2
  exit 2
fi
bin=$(cd "$1" && pwd) || exit 2
here=$(cd "$(dirname "$0")" && pwd)
data=$(cd "$here/.." && pwd)/build/bench-data
if ! command -v rg >/dev/null; then
  echo "patterns.sh: ripgrep (Debian package ripgrep) is not installed" >&2
  exit 1
fi
page=$("$here/make_document.sh" 64 utf-8) || exit 1
runaway=$data/runaway-1mib-a.txt
if [ ! -f "$runaway" ]; then
  head -c 1048576 /dev/zero | tr '\0' a > "$runaway.part" && mv "$runaway.part" "$runaway" || exit 1
fi
echo "The 64 MiB page ($page), warm page cache; medians of ${BENCH_REPETITIONS:-5} runs."
echo "Load average before the section: $(cut -d' ' -f1 /proc/loadavg) ($(nproc) cores)."
exec python3 "$here/pattern_measure.py" --cli "$bin/tagfeger-cli" --page "$page" \
  --runaway "$runaway" --repetitions "${BENCH_REPETITIONS:-5}"
