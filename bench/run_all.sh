#!/usr/bin/env bash
# Runs the benchmarks (every section, or those named) against the binaries in BINDIR and
# prints their ratio tables.
set -uo pipefail

if [ $# -lt 1 ]; then
  echo "usage: bench/run_all.sh BINDIR [engine|patterns|memory|e2e|window|preview|find]..." >&2
  exit 2
fi
bin=$(cd "$1" && pwd) || exit 2
shift
here=$(cd "$(dirname "$0")" && pwd)
data=$(cd "$here/.." && pwd)/build/bench-data
repetitions=${BENCH_REPETITIONS:-5}
failed=()

heading() {
  printf '\n=== %s ===\n' "$1"
}

# Ratios are only as good as the machine is quiet: say so when others compete for it.
warn_if_busy() {
  local load
  load=$(cut -d' ' -f1 /proc/loadavg 2>/dev/null) || return 0
  if python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) >= 0.5 else 1)" "$load"; then
    echo "Note: load average $load; other processes compete for the cores and memory."
  fi
}

engine_section() {
  heading "Engine throughput (bench_engine, $repetitions repetitions, medians)"
  local utf8 windows1252
  utf8=$("$here/make_document.sh" 64 utf-8) || return 1
  windows1252=$("$here/make_document.sh" 64 windows-1252) || return 1
  warn_if_busy
  "$bin/bench_engine" --benchmark_repetitions="$repetitions" \
    --benchmark_display_aggregates_only=true \
    --benchmark_out="$data/engine.json" --benchmark_out_format=json \
    "$utf8" "$windows1252"
}

patterns_section() {
  heading "Patterns on the 64 MiB page (tagfeger-cli -E against rg and fixed texts)"
  "$here/patterns.sh" "$bin"
}

memory_section() {
  heading "Peak memory of tagfeger-cli"
  "$here/cli_memory.sh" "$bin"
}

e2e_section() {
  heading "End to end: tagfeger-cli on file trees ($repetitions runs each, medians)"
  "$here/e2e.sh" "$bin"
}

# The tree of 100,000 small files that e2e.sh also uses, generated the same way when missing
# (under another name first, so an interrupted run leaves no half tree behind).
large_tree() {
  local out=$data/e2e-files100000-seed2-kb2
  local generator=$here/../../shared/tools/gen_corpus.py
  if [ ! -d "$out" ]; then
    if [ ! -f "$generator" ]; then
      echo "run_all.sh: $generator is missing; cannot make the tree" >&2
      return 1
    fi
    echo "Generating $out ..." >&2
    mkdir -p "$data" && rm -rf "$out.part" &&
      python3 "$generator" --out "$out.part" --files 100000 --seed 2 --mean-kb 2 -q >&2 &&
      mv "$out.part" "$out" || return 1
  fi
  echo "$out"
}

window_section() {
  heading "The window against a bare view (bench_window, $repetitions repetitions, medians)"
  if [ ! -x "$bin/bench_window" ]; then
    echo "$bin/bench_window is not built (it needs Qt Widgets)" >&2
    return 1
  fi
  local tree
  tree=$(large_tree) || return 1
  warn_if_busy
  "$bin/bench_window" --repetitions "$repetitions" "$tree"
}

preview_section() {
  heading "\"&Vorschau\" against a dry run (bench_preview, $repetitions repetitions, medians)"
  if [ ! -x "$bin/bench_preview" ]; then
    echo "$bin/bench_preview is not built (it needs Qt Widgets)" >&2
    return 1
  fi
  warn_if_busy
  "$bin/bench_preview" --repetitions "$repetitions"
}

find_section() {
  heading "\"&Finden\" against the preview (bench_find, $repetitions repetitions, medians)"
  if [ ! -x "$bin/bench_find" ]; then
    echo "$bin/bench_find is not built (it needs Qt Widgets)" >&2
    return 1
  fi
  warn_if_busy
  "$bin/bench_find" --repetitions "$repetitions"
}

# Each section prints its own table; a section that cannot run is reported at the end.
sections=("$@")
[ ${#sections[@]} -eq 0 ] && sections=(engine patterns memory e2e window preview find)
for name in "${sections[@]}"; do
  case $name in
    engine | patterns | memory | e2e | window | preview | find) ;;
    *) echo "run_all.sh: unknown section $name (engine, patterns, memory, e2e, window, preview, find)" >&2; exit 2 ;;
  esac
done
for name in "${sections[@]}"; do
  "${name}_section" || failed+=("${name}_section")
done

if [ ${#failed[@]} -ne 0 ]; then
  printf '\nSections that could not run: %s\n' "${failed[*]}"
  exit 1
fi
