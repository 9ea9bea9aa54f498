#!/usr/bin/env bash
# Runs every benchmark against the binaries in BINDIR and prints their ratio tables.
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: bench/run_all.sh BINDIR" >&2
  exit 2
fi
bin=$(cd "$1" && pwd) || exit 2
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

memory_section() {
  heading "Peak memory of tagfeger-cli"
  "$here/cli_memory.sh" "$bin"
}

# Each section prints its own table; a section that cannot run is reported at the end.
for section in engine_section memory_section; do
  "$section" || failed+=("$section")
done

if [ ${#failed[@]} -ne 0 ]; then
  printf '\nSections that could not run: %s\n' "${failed[*]}"
  exit 1
fi
