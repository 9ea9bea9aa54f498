# bash completion for tagfeger-cli. The options, and what each one's value is, are read from
# the program's own --help when Tab is pressed, so a new option completes without an edit here.

# Prints "NAME PLACEHOLDER" per option name ("-" for none) from the --help text on stdin: the
# option lines start with two blanks and a dash; the names and the value's placeholder run up to
# the first two blanks in a row.
_tagfeger_cli_options() {
  local line head word placeholder names words
  while IFS= read -r line; do
    [[ $line == "  -"* ]] || continue
    head=${line#  }
    head=${head%%  *}
    read -ra words <<<"${head//,/ }"
    names=()
    placeholder=-
    for word in "${words[@]}"; do
      if [[ $word == -* ]]; then
        names+=("$word")
      else
        placeholder=$word
      fi
    done
    for word in "${names[@]}"; do
      printf '%s %s\n' "$word" "$placeholder"
    done
  done
}

_tagfeger_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  # "--mode=h" reaches us as "--mode" "=" "h", since "=" breaks words.
  if [[ $cur == "=" ]]; then
    cur=
  elif [[ $prev == "=" ]] && ((COMP_CWORD > 1)); then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  fi

  local program=${COMP_WORDS[0]}
  [[ -x $program ]] || program=tagfeger-cli
  local -A takes=()
  local name placeholder
  while read -r name placeholder; do
    takes[$name]=$placeholder
  done < <("$program" --help 2>/dev/null | _tagfeger_cli_options)

  COMPREPLY=()
  local i
  for ((i = 1; i < COMP_CWORD; i++)); do
    # After "--" every word is a path.
    if [[ ${COMP_WORDS[i]} == "--" ]]; then
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return 0
    fi
  done
  if [[ -n ${takes[$prev]+set} && ${takes[$prev]} != - ]]; then
    case ${takes[$prev]} in
      *"|"*) mapfile -t COMPREPLY < <(compgen -W "${takes[$prev]//|/ }" -- "$cur") ;;
      FILE)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        ;;
      *) ;;  # a text, a number, a list or a pattern: nothing to offer
    esac
    return 0
  fi
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "${!takes[*]}" -- "$cur")
    return 0
  fi
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}

complete -F _tagfeger_cli tagfeger-cli
