#!/usr/bin/env bash
# brendix in a real terminal: tmux runs it, send-keys answers its questions,
# capture-pane reads the screen, and the terminal is usable afterwards.
bin=$1
source "$(dirname "$0")/../tmux.sh" brendix

printf 'head 1\r\nhead 2\r\nkept line\r\n' > "$dir/DIR1.BAK"
printf 'only\r\n' > "$dir/dir2.bak"
run_in_pane "env -u BBSTOOLS_CONSOLE $(printf %q "$bin/brendix")"

wait_for "PRESS CONTROL-BREAK NOW"
wait_for "Number of lines to strip from start of DIRs?"
pane send-keys "2" Enter
wait_for "Last Directory Number (Recent U/L's)       ?"
pane send-keys "x" BSpace "2" Enter
wait_for "EXITED"

check_ended_cleanly
grep -q "Processing:" <<<"$screen" || { echo "FAIL: the last screen is not left readable"; fail=1; }
grep -q " 1  2" <<<"$screen" || { echo "FAIL: DIR numbers not shown"; fail=1; }
[ "$(cat "$dir/DIR1")" = "kept line"$'\r' ] || { echo "FAIL: DIR1 not rewritten"; fail=1; }
# A new file takes the spelling given when none of its name exists.
[ -f "$dir/DIR2" ] && [ ! -s "$dir/DIR2" ] || { echo "FAIL: DIR2 not written empty"; fail=1; }
finish
