# What the terminal tests share: a private tmux server, a scratch directory,
# waiting for text on the screen, and the checks made once a program has ended.
#   source tmux.sh NAME    (skips the test, exit 77, where tmux is missing)
command -v tmux >/dev/null 2>&1 || { echo "tmux is missing: skipped"; exit 77; }
# Screens are read as UTF-8 whatever the caller's locale; a test that wants
# another sets it for its program.
export LC_ALL=C.UTF-8
dir=$(mktemp -d)
sock="bbstools-$1-$$"
sockets="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$sock"
pane() { tmux -L "$sock" "$@"; }
trap 'pane kill-server 2>/dev/null; tmux -L "$sock-small" kill-server 2>/dev/null; rm -rf "$dir"; rm -f "$sockets" "$sockets-small"' EXIT
fail=0
check() { "$@" || { echo "FAIL: $*"; fail=1; }; }

# run_in_pane COMMAND [WIDTH HEIGHT]: the command in a new session; after it
# ends the pane shows the terminal's echo and icanon modes, then "EXITED status".
# The pane's shell outlives a Ctrl+C that stops the program (a trap, which the
# program does not inherit, unlike an ignored signal).
run_in_pane() {
  pane -f /dev/null new-session -d -x "${2:-80}" -y "${3:-25}" -c "$dir" \
    "trap : INT; $1; status=\$?; stty -a | tr ' ;' '\n\n' | grep -x -e echo -e icanon | tr '\n' ' '; echo; echo \"EXITED \$status\"; sleep 60"
}

# A test that runs one program after another: the server has gone, and its
# socket with it, before the next run_in_pane starts a new one.
restart_server() {
  pane kill-server 2>/dev/null
  for _ in $(seq 100); do
    pane list-sessions >/dev/null 2>&1 || break
    sleep 0.05
  done
  rm -f "$sockets"
}

wait_for() {
  for _ in $(seq 200); do
    pane capture-pane -p | grep -q -- "$1" && return 0
    sleep 0.05
  done
  echo "FAIL: the screen never showed '$1':"
  pane capture-pane -p
  exit 1
}

# After "EXITED": the status (0 unless given), the terminal's modes back, no
# escape sequences left.
check_ended_cleanly() {
  screen=$(pane capture-pane -p)
  grep -q "EXITED ${1:-0}" <<<"$screen" || { echo "FAIL: exit status"; fail=1; }
  { grep -qw "icanon" <<<"$screen" && grep -qw "echo" <<<"$screen"; } ||
    { echo "FAIL: terminal modes not restored"; fail=1; }
  if grep -q $'\e' <<<"$screen"; then echo "FAIL: escape sequences left on screen"; fail=1; fi
}

# The test's verdict: its exit status, and the last screen when it failed.
finish() {
  [ $fail = 0 ] && echo "terminal test passed"
  [ $fail = 1 ] && echo "$screen"
  exit $fail
}
