#!/usr/bin/env bash
# The bash completion of the programs: as its first word each program is
# offered the options it answers to (each one its --help or bbstools(7)
# names), and the programs that take a file are offered the files of the
# current directory, kestlin and vaverizoz the names of the .MGF and .CFG
# files without their extension.
bin=$(cd "$1" && pwd)
script="$(cd "$(dirname "$0")/../.." && pwd)/packaging/bbstools.bash-completion"
programs="brendix haldern kestlin navelt peldra quellix truska vaverizoz vornic wimsel zolmark"
export LC_ALL=C
source "$script"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" && touch QBLIB.MGF old.mgf HARBOUR.CFG LIST.TXT
fail=0

# offered WORD...: what the completion offers for the last word of the line.
offered() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  _bbstools "$1"
  [ ${#COMPREPLY[@]} = 0 ] || printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

# Every option offered is one the program's --help or the common
# options of bbstools(7) name.
for program in $programs; do
  help=$("$bin/$program" --help </dev/null)
  for option in $(offered "$program" -) $(offered "$program" /); do
    case $option in --help | -h | --version) continue ;; esac
    grep -qF -- "$option" <<<"$help" ||
      { echo "FAIL: $program is offered $option, which its --help does not name"; fail=1; }
  done
done

# line typed | what is offered
cases=(
  "haldern -|--help --version -A -U -h "
  "haldern /|/A /U "
  "truska -|--help --version -h "
  "vornic |--help --version -h "
  "haldern /A |"
  "navelt L|LIST.TXT "
  "navelt LIST.TXT |"
  "peldra |HARBOUR.CFG LIST.TXT QBLIB.MGF old.mgf "
  "kestlin |QBLIB old "
  "kestlin Q|QBLIB "
  "kestlin -|--help --version -h "
  "vaverizoz |HARBOUR "
  "quellix -|--help --version -h "
)
for entry in "${cases[@]}"; do
  line=${entry%%|*}
  want=${entry#*|}
  read -r -a words <<<"$line"
  [ "${line: -1}" = " " ] && words+=("")
  got=$(offered "${words[@]}")
  [ "$got" = "$want" ] || { echo "FAIL: '$line' offers '$got', not '$want'"; fail=1; }
done
exit $fail
