#!/usr/bin/env bash
# Drives the bash completion of tagfeger-cli as bash does on Tab: COMP_WORDS and COMP_CWORD set,
# the completion function called, COMPREPLY compared, in a scratch folder of real files.
#   completion_test.sh COMPLETION_SCRIPT TAGFEGER_CLI
set -uo pipefail
script=$1
program=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
mkdir -p site/sub
touch site/a.htm site/b.html terms.txt
# shellcheck source=/dev/null
source "$script"

failed=0
# check "WORDS" "EXPECTED": the line typed so far (the last word is the one completed; a
# trailing blank starts an empty word) and the sorted candidates, one blank between.
check() {
  local line=$1 expected=$2
  read -ra COMP_WORDS <<<"$line"
  COMP_WORDS[0]=$program
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _tagfeger_cli
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' ')
  if [ "$got" != "$expected" ]; then
    echo "FAIL: '$line': expected '$expected', got '$got'"
    failed=1
  fi
}

check "tagfeger-cli --mo" "--mode"
check "tagfeger-cli --se" "--search --search-file"
check "tagfeger-cli --dry" "--dry-run"
check "tagfeger-cli -q" "-q"
check "tagfeger-cli --mode " "all html text visible"
check "tagfeger-cli --mode h" "html"
check "tagfeger-cli --mode = t" "text"
check "tagfeger-cli --mode =" "all html text visible"
check "tagfeger-cli --encoding " "utf-8 windows-1252"
check "tagfeger-cli --search-file te" "terms.txt"
check "tagfeger-cli --search " ""
check "tagfeger-cli --radius " ""
check "tagfeger-cli --search alt site/" "site/a.htm site/b.html site/sub"
check "tagfeger-cli --search alt s" "site"
check "tagfeger-cli --search alt -- --m" ""

# Every option --help lists completes, and nothing else: the completion has no list of its own.
listed=$("$program" --help | grep -oE '^  -[^ ,]+(, -[^ ,]+)*' | tr -d ' ' | tr ',' '\n' | sort | paste -sd' ')
check "tagfeger-cli -" "$listed"
case " $listed " in
  *" --help "*" --version "*) ;;
  *) echo "FAIL: --help lists no options: '$listed'"; failed=1 ;;
esac

[ "$failed" -eq 0 ] && echo "completion_test: all cases complete as expected"
exit "$failed"
