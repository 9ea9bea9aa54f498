#!/usr/bin/env bash
# Makes (or reuses) one generated HTML-like benchmark document and prints its path.
# Usage: bench/make_document.sh MIB utf-8|windows-1252
# Uses the shared corpus generator beside the repository when it is there, else
# bench/make_html.py; files go to build/bench-data and are kept for later runs.
set -euo pipefail

mib=$1
encoding=$2
repo=$(cd "$(dirname "$0")/.." && pwd)
data=$repo/build/bench-data
shared_tool=$repo/../shared/tools/gen_corpus.py
mkdir -p "$data"

case $encoding in
  utf-8) tag=utf8 ;;
  windows-1252) tag=1252 ;;
  *) echo "make_document.sh: unknown encoding $encoding" >&2; exit 2 ;;
esac

if [ -f "$shared_tool" ]; then
  out=$data/corpus-doc$mib-$tag.html
  generate() {
    python3 "$shared_tool" --single-mb "$mib" --single-encoding "$encoding" \
      --out "$1" --seed 1 --force -q
  }
else
  out=$data/own-doc$mib-$tag.html
  generate() {
    python3 "$repo/bench/make_html.py" --mb "$mib" --encoding "$encoding" --out "$1" --seed 1
  }
fi

if [ ! -s "$out" ]; then
  echo "Generating $out ..." >&2
  # Written under another name first, so an interrupted run leaves no half document behind.
  generate "$out.part" >&2
  mv "$out.part" "$out"
fi
echo "$out"
