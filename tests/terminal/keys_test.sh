#!/usr/bin/env bash
# The keys of real terminals: under TERM=xterm-256color and TERM=screen, the
# Home, End, Ins, Del, PgUp, PgDn and F1-F10 keys as tmux sends them, and the
# sequences xterm, the Linux console, PuTTY and rxvt send for them, all reach
# the program in their DOS form (character 0 and the scan code); a sequence
# nobody knows is dropped, never read as text.
test_bin=$2
source "$(dirname "$0")/../tmux.sh" keys

# The keys sent, and what keyprobe must show for them, in order.
keys=(Home End IC DC PPage NPage F1 F2 F3 F4 F5 F6 F7 F8 F9 F10)
shown=(71 79 82 83 73 81 59 60 61 62 63 64 65 66 67 68)
# xterm; VT220 style (tmux, screen, PuTTY, Linux console); rxvt; PuTTY's and
# rxvt's F1-F4; the Linux console's F1-F5.
sequences=$'\e[H\e[F\eOH\eOF\e[1~\e[4~\e[2~\e[3~\e[5~\e[6~\e[7~\e[8~'
sequences+=$'\e[11~\e[12~\e[13~\e[14~\e[[A\e[[B\e[[C\e[[D\e[[E\e[15~\e[17~\e[18~\e[19~\e[20~\e[21~'
sequence_shown=(71 79 71 79 71 79 82 83 73 81 71 79 59 60 61 62 59 60 61 62 63 63 64 65 66 67 68)

for term in xterm-256color screen; do
  run_in_pane "env -u BBSTOOLS_CONSOLE TERM=$term $(printf %q "$test_bin/keyprobe")"
  wait_for "keys:"
  pane send-keys "${keys[@]}"
  pane send-keys -l "$sequences"
  pane send-keys -l $'\e[15;2~'   # Shift+F5: known to no table here
  pane send-keys x Escape q
  wait_for "EXITED"
  check_ended_cleanly
  expected=""
  for code in "${shown[@]}" "${sequence_shown[@]}"; do expected+="0:$code;"; done
  expected+="120;27;"
  got=$(sed -n '2,4p' <<<"$screen" | tr -d '\n')
  [ "$got" = "$expected" ] ||
    { echo "FAIL: keys under TERM=$term:"; echo "want $expected"; echo "got  $got"; fail=1; }
  restart_server
done
finish
