#!/usr/bin/env bash
# vaverizoz in a real terminal: tmux runs the dialog, send-keys picks TEST.CFG
# and answers "OK?" (a wrong key first), capture-pane reads the counter screen
# the program leaves, and the terminal is usable afterwards.
bin=$1
command -v tmux >/dev/null 2>&1 || { echo "tmux is missing: skipped"; exit 77; }
dir=$(mktemp -d)
sock="bbstools-vaverizoz-$$"
pane() { tmux -L "$sock" "$@"; }
trap 'pane kill-server 2>/dev/null; rm -rf "$dir"' EXIT

wait_for() {
  for _ in $(seq 200); do
    pane capture-pane -p | grep -q -- "$1" && return 0
    sleep 0.05
  done
  echo "FAIL: the screen never showed '$1':"
  pane capture-pane -p
  exit 1
}

entry() { printf '%-12s    12345  01-02-95  About %s\r\n' "$1" "$1"; }
printf 'NEW.LST\r\nSEARCH.LST\r\nOWN.LST\r\n' > "$dir/TEST.CFG"
{ entry A.ZIP; entry B.ZIP; entry C.ZIP; entry D.ZIP; } > "$dir/SEARCH.LST"
{ entry B.ZIP; entry D.ZIP; } > "$dir/OWN.LST"
pane -f /dev/null new-session -d -x 80 -y 25 -c "$dir" \
  "env -u BBSTOOLS_CONSOLE -u BBSTOOLS_CLOCK '$bin/vaverizoz'; echo \"EXITED \$?\"; stty -a | tr ' ;' '\n\n' | grep -x -e echo -e icanon | tr '\n' ' '; echo; sleep 60"

wait_for "Enter .CFG FileName:"
pane send-keys "test" Enter
wait_for "     OK?"
pane send-keys "x"
pane send-keys "y"
wait_for "EXITED"

screen=$(pane capture-pane -p)
fail=0
grep -q "EXITED 0" <<<"$screen" || { echo "FAIL: exit status"; fail=1; }
grep -q "     OK? Yes" <<<"$screen" || { echo "FAIL: the answer is not echoed"; fail=1; }
grep -q "^Files:        SEARCH.LST       OWN.LST         -► NEW.LST" <<<"$screen" ||
  { echo "FAIL: heading"; fail=1; }
grep -q "^     Dups:        2" <<<"$screen" || { echo "FAIL: duplicates counter"; fail=1; }
grep -q "^      New:        2" <<<"$screen" || { echo "FAIL: new counter"; fail=1; }
grep -q "^Processed 6  lines in " <<<"$screen" || { echo "FAIL: closing line"; fail=1; }
grep -q " lines per second" <<<"$screen" || { echo "FAIL: speed line"; fail=1; }
{ grep -qw "icanon" <<<"$screen" && grep -qw "echo" <<<"$screen"; } ||
  { echo "FAIL: terminal modes not restored"; fail=1; }
[ "$(cat "$dir/NEW.LST")" = "$(entry A.ZIP; entry C.ZIP)" ] || { echo "FAIL: NEW.LST"; fail=1; }
if grep -q $'\e' <<<"$screen"; then echo "FAIL: escape sequences left on screen"; fail=1; fi
[ $fail = 0 ] && echo "terminal test passed"
[ $fail = 1 ] && echo "$screen"
exit $fail
