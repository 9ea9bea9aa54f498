#!/usr/bin/env bash
# Peak resident memory of tagfeger-cli filtering a 256 MiB document from standard input,
# as a multiple of the document's size.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: bench/cli_memory.sh BINDIR [DOCUMENT]" >&2
  exit 2
fi
kTarget=2.5
bin=$(cd "$1" && pwd)
cli=$bin/tagfeger-cli
here=$(cd "$(dirname "$0")" && pwd)
gnu_time=/usr/bin/time

if [ ! -x "$cli" ]; then
  echo "cli_memory.sh: $cli is not built" >&2
  exit 1
fi
if ! "$gnu_time" -v true >/dev/null 2>&1; then
  echo "cli_memory.sh: GNU time is missing (Debian package \"time\")" >&2
  exit 1
fi
doc=${2:-$("$here/make_document.sh" 256 utf-8)}
size=$(stat -c %s "$doc")

search=(--search "Firma Alpha" --replace "Firma Beta")
echo "Peak resident memory of tagfeger-cli as a multiple of the document ($size bytes)"
echo "tagfeger-cli $(printf '%q ' "${search[@]}")[options] < $doc > /dev/null"
printf '%-32s %10s %7s %7s  %s\n' "options" "peak KiB" "ratio" "target" "verdict"
missed=0
failed=0
# run LABEL OPTION...: one filter run with the search above and the given options.
run() {
  local label=$1 report status peak
  shift
  report=$(mktemp)
  status=0
  "$gnu_time" -v "$cli" "${search[@]}" "$@" <"$doc" >/dev/null 2>"$report" || status=$?
  peak=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$report")
  if [ "$status" -ne 0 ] || [ -z "$peak" ]; then
    echo "tagfeger-cli ${search[*]} $* failed (exit $status):" >&2
    cat "$report" >&2
    rm -f "$report"
    failed=$((failed + 1))
    return
  fi
  rm -f "$report"
  if ! python3 - "$peak" "$size" "$kTarget" "$label" <<'PY'
import sys
peak, size, target, options = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
ratio = peak * 1024 / size
print(f"{options:<32} {peak:>10} {ratio:>7.2f} {target:>7.1f}  {'ok' if ratio <= target else 'MISSED'}")
sys.exit(0 if ratio <= target else 1)
PY
  then
    missed=$((missed + 1))
  fi
}

run "(none)"
run "--match-case" --match-case
run "--mode html" --mode html
run "--near Kontakt --radius 2000" --near Kontakt --radius 2000

if [ "$missed" -eq 0 ]; then echo "Memory target met."; else echo "Memory target missed: $missed"; fi
# A missed target is a result; only a run that could not be measured fails the script.
[ "$failed" -eq 0 ]
