#!/usr/bin/env bash
# A dry run in a real terminal: the screen is worked as usual, and what a real
# run would have written is told once the screen is left, in the terminal
# itself; no file is made.
bin=$1
source "$(dirname "$0")/../tmux.sh" dryrun
printf 'FNAME    EXT    12345  01-05-89  Description\r\n' > "$dir/XN"
run_in_pane "env -u BBSTOOLS_CONSOLE TERM=xterm-256color $(printf %q "$bin/wimsel") --dry-run"
wait_for "Name of file to process:"
pane send-keys XN Enter
wait_for "Name of output file:"
pane send-keys DOTTED Enter
wait_for "EXITED"
check_ended_cleanly
check grep -q "^Dry run: no file was changed. A real run would:$" <<<"$screen"
check grep -q "^create DOTTED ($dir/DOTTED)$" <<<"$screen"
check grep -q "^+FNAME.EXT       12345  01-05-89  Description$" <<<"$screen"
check [ ! -e "$dir/DOTTED" ]
finish
