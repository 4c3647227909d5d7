#!/usr/bin/env bash
# vornic in a real terminal: tmux runs it at 80 x 25, send-keys answers the
# dialogue, arrows move the cursor markers, Space selects (black on white),
# Ctrl+D runs a shell and brings the screen back, Ctrl+C (PgDn, as in WordStar)
# saves the page (status line, script) rather than stopping the program, and
# the terminal is usable after; a smaller window says so.
bin=$(cd "$1" && pwd)
source "$(dirname "$0")/../tmux.sh" vornic
row() { pane capture-pane -p | sed -n "$1p"; }
marked() { [[ "$(row "$1")" == "►"*"◄" ]]; }

for n in $(seq -w 1 25); do
  printf '%-12s %8d  01-01-90  Entry %s\r\n' "FILE$n.ZIP" "${n#0}000" "$n"
done > "$dir/LIST"
run_in_pane "env -u BBSTOOLS_CONSOLE SHELL=/bin/sh BBSTOOLS_CLOCK='2026-01-02 03:04:05' $(printf %q "$bin/vornic")"

wait_for "Select Terminal Package"
pane send-keys 3
wait_for "Input .CNF file name"
pane send-keys Enter
wait_for "Read From:"
pane send-keys LIST Enter dl.scr Enter my.dir Enter z Enter
wait_for "Save this .CNF?"
pane send-keys n
wait_for "Keep Old File Dates?"
pane send-keys n
wait_for "Up/Dn Arrow - Move Prev/Next Line"

check marked 10                 # twenty rows: the cursor starts on row 10
pane send-keys Down
sleep 0.2
check marked 11
check eval '! marked 10'
pane send-keys Up Up Up
sleep 0.2
check marked 8
pane send-keys Space
sleep 0.2
selected() { pane capture-pane -e -p | sed -n 8p | grep -q $'\e\\[47m'; }
check selected
# Ctrl+D: a shell below the hint; "exit" brings the page back as it was.
before=$(pane capture-pane -p)
pane send-keys C-d
wait_for "Type - 'Exit' to return to Vornic"
pane send-keys "ls Shell.Scr" Enter
wait_for "^Shell.Scr"
pane send-keys "exit" Enter
wait_for "Up/Dn Arrow - Move Prev/Next Line"
sleep 0.2
check eval '[ "$(pane capture-pane -p)" = "$before" ]'
check selected
check eval '[ ! -e "$dir/Shell.Scr" ]'
pane send-keys C-c
wait_for "KByte baud\[min\]"
check eval '[[ "$(row 25)" == *"7.8 KByte baud[min] 3[   4.2]"*"  1" ]]'
check eval '[[ "$(row 1)" == *"FILE21.ZIP"* ]]'
pane send-keys End
wait_for "End Session?"
pane send-keys y
wait_for "Log off system after downloading?"
pane send-keys n
wait_for "EXITED"

check_ended_cleanly
grep -q "Approximate download time for DL.SCR:    8,000 bytes in   1 files" <<<"$screen" ||
  { echo "FAIL: closing screen not left readable"; fail=1; }
grep -q 'SEND "D FILE08.ZIP{"' "$dir/DL.SCR" || { echo "FAIL: FILE08 not in the script"; fail=1; }
[ "$(cat "$dir/MY.DIR")" = "FILE08.ZIP       8000  01-02-26  Entry 08"$'\r' ] ||
  { echo "FAIL: directory file"; fail=1; }
# A window smaller than 80 x 25 shows the top left part and says so below it.
pane kill-server
sock="$sock-small"  # a server of its own: the first one may still be going away
pane -f /dev/null new-session -d -x 60 -y 20 -c "$dir" "env -u BBSTOOLS_CONSOLE $(printf %q "$bin/vornic"); sleep 60"
wait_for "Select Terminal Package"
check eval '[[ "$(row 20)" == "Window 60x20 is smaller than 80x25: enlarge it" ]]'
finish
