#!/usr/bin/env bash
# vaverizoz in a real terminal: tmux runs the dialog, send-keys picks TEST.CFG
# and answers "OK?" (a wrong key first), capture-pane reads the counter screen
# the program leaves, and the terminal is usable afterwards.
bin=$1
source "$(dirname "$0")/../tmux.sh" vaverizoz

entry() { printf '%-12s    12345  01-02-95  About %s\r\n' "$1" "$1"; }
printf 'NEW.LST\r\nSEARCH.LST\r\nOWN.LST\r\n' > "$dir/TEST.CFG"
{ entry A.ZIP; entry B.ZIP; entry C.ZIP; entry D.ZIP; } > "$dir/SEARCH.LST"
{ entry B.ZIP; entry D.ZIP; } > "$dir/OWN.LST"
run_in_pane "env -u BBSTOOLS_CONSOLE -u BBSTOOLS_CLOCK $(printf %q "$bin/vaverizoz")"

wait_for "Enter .CFG FileName:"
pane send-keys "test" Enter
wait_for "     OK?"
pane send-keys "x"
pane send-keys "y"
wait_for "EXITED"

check_ended_cleanly
grep -q "     OK? Yes" <<<"$screen" || { echo "FAIL: the answer is not echoed"; fail=1; }
grep -q "^Files:        SEARCH.LST       OWN.LST         -► NEW.LST" <<<"$screen" ||
  { echo "FAIL: heading"; fail=1; }
grep -q "^     Dups:        2" <<<"$screen" || { echo "FAIL: duplicates counter"; fail=1; }
grep -q "^      New:        2" <<<"$screen" || { echo "FAIL: new counter"; fail=1; }
grep -q "^Processed 6  lines in " <<<"$screen" || { echo "FAIL: closing line"; fail=1; }
grep -q " lines per second" <<<"$screen" || { echo "FAIL: speed line"; fail=1; }
[ "$(cat "$dir/NEW.LST")" = "$(entry A.ZIP; entry C.ZIP)" ] || { echo "FAIL: NEW.LST"; fail=1; }
finish
