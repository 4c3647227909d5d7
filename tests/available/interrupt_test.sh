#!/usr/bin/env bash
# Ctrl+C in the middle of vaverizoz's merge, in a real terminal: the program
# ends with the interrupt's status (130), leaves no new-files list and no
# scratch file, and gives the terminal back as it was.
bin=$1
source "$(dirname "$0")/../tmux.sh" vaverizoz-interrupt

printf 'NEW.LST\r\nSEARCH.LST\r\nOWN.LST\r\n' > "$dir/TEST.CFG"
awk 'BEGIN { for (i = 0; i < 3000000; i++) printf "F%07d.ZIP 1\r\n", i }' \
  > "$dir/SEARCH.LST"
printf 'A.ZIP          1  01-02-95  Mine\r\n' > "$dir/OWN.LST"
run_in_pane "env -u BBSTOOLS_CONSOLE -u BBSTOOLS_CLOCK $(printf %q "$bin/vaverizoz") TEST"

wait_for "New:"
pane send-keys C-c
wait_for "EXITED"

check_ended_cleanly 130
check eval '[ ! -e "$dir/NEW.LST" ]'
check eval '[ ! -e "$dir/NEW.LST.\$\$\$" ]'
finish
