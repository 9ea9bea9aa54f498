#!/usr/bin/env bash
# Runs clang-tidy (the checks in the repository's .clang-tidy) over the C++ files changed since a
# base commit and fails on any finding; `make tidy` builds what it needs first.
#
#   TIDY_BASE=<commit>   compare with this commit; by default the merge base with origin/main
#                        when that exists and is not HEAD itself, otherwise HEAD~1
#   TIDY_ALL=1           check every file, changed or not (also when there is no base to
#                        compare with, e.g. in a clone of depth 1)
#   TIDY_BUILD_DIRS      build folders whose compile_commands.json to use, first one wins for a
#                        file; default "build/debug build/release" (the tests are only in the
#                        debug build, the benchmarks only in the release build)
#   TIDY_JOBS            files checked at a time, default nproc
#   CLANG_TIDY           the clang-tidy to run, default clang-tidy from PATH
#
# "Changed" is measured against the working tree, so uncommitted edits and new files count. A
# changed header is checked through its own .cpp, or else through one file that includes it.
# Every file needs a build that has generated its moc output first; a file that none of the
# compile databases knows is named and skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
start=$SECONDS
clang_tidy=${CLANG_TIDY:-clang-tidy}
jobs=${TIDY_JOBS:-$(nproc)}
read -r -a build_dirs <<<"${TIDY_BUILD_DIRS:-build/debug build/release}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One compile database out of those that exist: clang-tidy takes one folder.
databases=()
for dir in "${build_dirs[@]}"; do
  [ -f "$dir/compile_commands.json" ] && databases+=("$dir/compile_commands.json")
done
if [ ${#databases[@]} -eq 0 ]; then
  echo "check-tidy: no compile_commands.json in ${build_dirs[*]}; run 'make tidy' (or build) first" >&2
  exit 2
fi
python3 - "$work/compile_commands.json" "${databases[@]}" <<'EOF'
import json, sys
merged, seen = [], set()
for name in sys.argv[2:]:
    with open(name) as f:
        for entry in json.load(f):
            if entry["file"] not in seen:
                seen.add(entry["file"])
                merged.append(entry)
with open(sys.argv[1], "w") as f:
    json.dump(merged, f, indent=0)
EOF
known=$(python3 -c 'import json, sys; print("\n".join(e["file"] for e in json.load(open(sys.argv[1]))))' \
  "$work/compile_commands.json")

# The project's own sources: tracked, or new and not ignored; build/ (moc and resource output)
# never counts.
sources() {
  git ls-files --cached --others --exclude-standard -- "$@" | grep -v '^build/' || true
}

base=
if [ "${TIDY_ALL:-0}" != 1 ]; then
  if [ -n "${TIDY_BASE:-}" ]; then
    base=$(git rev-parse --verify -q "${TIDY_BASE}^{commit}") || {
      echo "check-tidy: TIDY_BASE=$TIDY_BASE is not a commit" >&2
      exit 2
    }
  else
    if git rev-parse --verify -q origin/main >/dev/null; then
      base=$(git merge-base HEAD origin/main 2>/dev/null || true)
      [ "$base" = "$(git rev-parse HEAD)" ] && base=
    fi
    [ -z "$base" ] && base=$(git rev-parse --verify -q 'HEAD~1^{commit}' || true)
  fi
fi

if [ -z "$base" ]; then
  scope="all files"
  mapfile -t wanted < <(sources '*.cpp')
else
  scope="files changed since $(git rev-parse --short "$base")"
  mapfile -t changed < <({
    git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h'
    git ls-files --others --exclude-standard -- '*.cpp' '*.h'
  } | grep -v '^build/' | sort -u)
  mapfile -t all_cpp < <(sources '*.cpp')
  wanted=()
  for f in ${changed[@]+"${changed[@]}"}; do
    [ -f "$f" ] || continue
    case $f in
      *.cpp) wanted+=("$f") ;;
      *.h)
        # Findings in a header show up through any file that includes it; one is enough, and
        # it has to be one that a compile database knows.
        if [ -f "${f%.h}.cpp" ]; then
          wanted+=("${f%.h}.cpp")
        else
          while read -r includer; do
            if grep -qxF "$root/$includer" <<<"$known"; then
              wanted+=("$includer")
              break
            fi
          done < <(grep -lF -e "#include \"$f\"" -e "#include \"${f##*/}\"" \
            ${all_cpp[@]+"${all_cpp[@]}"} 2>/dev/null || true)
        fi
        ;;
    esac
  done
fi

mapfile -t wanted < <(printf '%s\n' ${wanted[@]+"${wanted[@]}"} | grep . | sort -u)
files=()
skipped=()
for f in ${wanted[@]+"${wanted[@]}"}; do
  if grep -qxF "$root/$f" <<<"$known"; then
    files+=("$f")
  else
    skipped+=("$f")
  fi
done
if [ ${#skipped[@]} -gt 0 ]; then
  echo "check-tidy: not in any compile database (${databases[*]}), not checked: ${skipped[*]}" >&2
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "check-tidy: nothing to check ($scope)"
  exit 0
fi

# One log per file, so that parallel runs do not interleave. The flags come from GCC's builds;
# clang does not know all of GCC's warning options and need not say so.
log_of() { printf '%s/%s.log' "$work" "$(printf %s "$1" | tr / _)"; }
export -f log_of
export work clang_tidy
# shellcheck disable=SC2016 # expanded by the bash that xargs starts
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$jobs" bash -c '
    "$clang_tidy" -p "$work" --quiet --extra-arg=-Wno-unknown-warning-option "$0" \
      >"$(log_of "$0")" 2>"$(log_of "$0").err" || echo "$0" >>"$work/failed"
  ' || true

# A header's finding comes once from every file that includes it: show each once.
diagnostic='^[^ ].*:[0-9]+:[0-9]+: (warning|error): '
report=$(cat "$work"/*.log | awk -v diagnostic="$diagnostic" -v count="$work/count" '
  $0 ~ diagnostic { shown = !seen[$0]++; if (shown) n++ }
  shown { print }
  END { print n + 0 > count }
')
findings=$(cat "$work/count")
[ -n "$report" ] && printf '%s\n' "$report"

# clang-tidy failing without a finding of its own: the file did not compile, or clang-tidy broke.
broken=0
if [ -f "$work/failed" ]; then
  while read -r f; do
    grep -qE "$diagnostic" "$(log_of "$f")" && continue
    echo "check-tidy: clang-tidy failed on $f:" >&2
    cat "$(log_of "$f")" "$(log_of "$f").err" >&2
    broken=$((broken + 1))
  done <"$work/failed"
fi

summary="check-tidy: ${#files[@]} files ($scope), $findings findings"
[ "$broken" -gt 0 ] && summary+=", clang-tidy failed on $broken"
echo "$summary, $((SECONDS - start))s"
[ "$findings" -eq 0 ] && [ "$broken" -eq 0 ] && [ ! -f "$work/failed" ] || exit 1
