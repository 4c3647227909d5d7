#!/usr/bin/env bash
# The console in real terminals: a typed line is edited with the cursor keys
# as tmux sends them (TERM=xterm-256color and TERM=screen); TERM=dumb gets the
# plain presenter; a window resized to 1x1 and back is drawn whole again; the
# screen left at exit keeps its colours, and each cell has its own background,
# so that a light theme shows none of its own.
bin=$1
source "$(dirname "$0")/../tmux.sh" console
printf 'FNAME    EXT    12345  01-05-89  Description\r\n' > "$dir/XN"
converted=$'FNAME.EXT       12345  01-05-89  Description\r'

for term in xterm-256color screen; do
  rm -f "$dir/DOTTED"
  run_in_pane "env -u BBSTOOLS_CONSOLE TERM=$term $(printf %q "$bin/wimsel")"
  wait_for "Name of file to process:"
  # Overwriting, as typed: I becomes X; Del at the end deletes nothing.
  pane send-keys I Left X DC End N Home Right Right Enter
  wait_for "Name of output file:"
  # Inserting after Ins: Q goes in before the name; Home and Del take it out.
  pane send-keys OTTED Home IC Q D Home DC Enter
  wait_for "EXITED"
  check_ended_cleanly
  check grep -q "^Name of file to process: XN$" <<<"$screen"
  check grep -q "^Name of output file:     DOTTED$" <<<"$screen"
  [ "$(cat "$dir/DOTTED" 2>/dev/null)" = "$converted" ] || { echo "FAIL: DOTTED under TERM=$term"; fail=1; }
  restart_server
done

# A terminal that cannot place the cursor: the questions show as plain lines
# and are answered line by line.
rm -f "$dir/DOTTED"
run_in_pane "env -u BBSTOOLS_CONSOLE TERM=dumb $(printf %q "$bin/wimsel")"
wait_for "Name of file to process:"
pane send-keys XN Enter DOTTED Enter
wait_for "EXITED"
check_ended_cleanly
check grep -q "^Name of file to process: XN$" <<<"$screen"
[ "$(cat "$dir/DOTTED" 2>/dev/null)" = "$converted" ] || { echo "FAIL: DOTTED under TERM=dumb"; fail=1; }
restart_server

# Resized to one cell and back, the window shows the whole screen again.
run_in_pane "env -u BBSTOOLS_CONSOLE TERM=xterm-256color $(printf %q "$bin/vornic")"
wait_for "Select Terminal Package"
before=$(pane capture-pane -p)
pane resize-window -x 1 -y 1
sleep 0.3
pane resize-window -x 80 -y 25
for _ in $(seq 50); do
  [ "$(pane capture-pane -p)" = "$before" ] && break
  sleep 0.1
done
check [ "$(pane capture-pane -p)" = "$before" ]
# Every cell has colours of its own, blank ones the program never wrote too:
# none is left in the terminal's default background (49m), which a light
# theme would show.
cells=$(pane capture-pane -p -e -N)
if grep -q $'\e\\[[0-9;]*49m' <<<"$cells"; then
  echo "FAIL: cells in the terminal's own background"; fail=1
fi
# The screen left at exit keeps its colours: the light red credit line.
pane send-keys 3 Enter NOSUCH Enter x Enter y Enter z Enter n
wait_for "EXITED"
check_ended_cleanly 1
credit=$(pane capture-pane -p -e | grep "VORNIC -- Download Chooser")
check grep -qE $'\e\\[([0-9]+;)*(91|31)m' <<<"$credit"
finish
