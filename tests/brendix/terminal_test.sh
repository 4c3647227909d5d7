#!/usr/bin/env bash
# brendix in a real terminal: tmux runs it, send-keys answers its questions,
# capture-pane reads the screen, and the terminal is usable afterwards.
bin=$1
command -v tmux >/dev/null 2>&1 || { echo "tmux is missing: skipped"; exit 77; }
dir=$(mktemp -d)
sock="bbstools-brendix-$$"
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

printf 'head 1\r\nhead 2\r\nkept line\r\n' > "$dir/DIR1.BAK"
printf 'only\r\n' > "$dir/dir2.bak"
pane -f /dev/null new-session -d -x 80 -y 25 -c "$dir" \
  "env -u BBSTOOLS_CONSOLE '$bin/brendix'; echo \"EXITED \$?\"; stty -a | tr ' ;' '\n\n' | grep -x -e echo -e icanon | tr '\n' ' '; echo; sleep 60"

wait_for "PRESS CONTROL-BREAK NOW"
wait_for "Number of lines to strip from start of DIRs?"
pane send-keys "2" Enter
wait_for "Last Directory Number (Recent U/L's)       ?"
pane send-keys "x" BSpace "2" Enter
wait_for "EXITED"

screen=$(pane capture-pane -p)
fail=0
grep -q "EXITED 0" <<<"$screen" || { echo "FAIL: exit status"; fail=1; }
grep -q "Processing:" <<<"$screen" || { echo "FAIL: the last screen is not left readable"; fail=1; }
grep -q " 1  2" <<<"$screen" || { echo "FAIL: DIR numbers not shown"; fail=1; }
{ grep -qw "icanon" <<<"$screen" && grep -qw "echo" <<<"$screen"; } ||
  { echo "FAIL: terminal modes not restored"; fail=1; }
[ "$(cat "$dir/DIR1")" = "kept line"$'\r' ] || { echo "FAIL: DIR1 not rewritten"; fail=1; }
# A new file takes the spelling given when none of its name exists.
[ -f "$dir/DIR2" ] && [ ! -s "$dir/DIR2" ] || { echo "FAIL: DIR2 not written empty"; fail=1; }
if grep -q $'\e' <<<"$screen"; then echo "FAIL: escape sequences left on screen"; fail=1; fi
[ $fail = 0 ] && echo "terminal test passed"
[ $fail = 1 ] && echo "$screen"
exit $fail
