#!/usr/bin/env bash
# Builds the engine's libFuzzer target with clang in build/fuzz and runs it for FUZZ_SECONDS
# (60) on a corpus seeded from generated pages; fails on any crash, sanitizer report, timeout or
# disagreement, leaving the input that caused it in build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/fuzz
# Builds of other trees on the same machine wait for each other through this lock.
lock=${TAGFEGER_BUILD_LOCK:-/tmp/tagfeger-build.lock}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DTAGFEGER_FUZZ=ON -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
flock "$lock" cmake --build "$build" --target engine_fuzz

# Seeds: snippets of pages as they are written, and generated pages when the generator is here.
corpus=$build/corpus
mkdir -p "$corpus" "$build/findings"
# The shared tools lie beside the repository, as they do for CI.
generator=${GEN_CORPUS:-../shared/tools/gen_corpus.py}
pages=
if [ -f "$generator" ]; then
  pages=$build/pages
  python3 "$generator" --out "$pages" --files 60 --mean-kb 2 --seed 11 --force -q
fi
python3 tests/fuzz/make_seeds.py --out "$corpus" ${pages:+--pages "$pages"}

"$build/bin/engine_fuzz" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=4096 -timeout=10 \
  -rss_limit_mb=2048 -dict=tests/fuzz/engine.dict -artifact_prefix="$build/findings/" \
  -print_final_stats=1 "$corpus"
