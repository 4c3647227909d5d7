#!/usr/bin/env bash
# The last steps of putting a file in place failing one at a time (strace
# makes one call on one file fail): giving the new file the old one's group
# and mode, flushing the directory, removing a journal. None may end with
# status 0; where the new file had not taken its name, the old one stays.
bin=$1
source "$(dirname "$0")/faults.sh" finish

make_board() {
    mkdir -p "$1/PCB/GEN"
    cp "$board"/PCB/GEN/{DIR1,DLPATH.LST} "$1/PCB/GEN"
    cp -R "$board/FILES" "$board/CALLER" "$1"
    chmod 664 "$1/PCB/GEN/DIR1"
    # Another owner and group, so that root gives the new file both.
    [ "$(id -u)" = 0 ] && chown -R 65534:65534 "$1/PCB/GEN"
    return 0
}
truska_run() { cd "$1/PCB" && BBSTOOLS_DRIVE_U="$1/FILES" launch "$bin/truska" 1 1; }
vornic_run() { cd "$1/CALLER" && launch "$bin/vornic"; }
vornic_keys='3CALLER{ENTER}YNN{UP}{UP}{UP} {END}YY'

# CASE: label | program | keys | file of the board the call is made on | call
#       (#n: its nth on that file) | error | the file that must keep its old
#       bytes ("-": none) | text on stderr
cases=(
    "the group not kept|truska||PCB/GEN/DIR1.\$\$\$|fchown|EPERM|PCB/GEN/DIR1|cannot write DIR1"
    "the mode not kept|truska||PCB/GEN/DIR1.\$\$\$|fchmod|EIO|PCB/GEN/DIR1|cannot write DIR1"
    "the directory not flushed|truska||PCB/GEN|fsync|EIO|-|cannot flush the directory"
    "a journal not removed|vornic|$vornic_keys|CALLER/HARBOUR.SCR.\$\$J|unlink#2|EIO|-|cannot remove"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r label program keys file call error kept text <<<"$entry"
    when=1
    [[ $call == *'#'* ]] && when=${call#*#} call=${call%#*}
    [ "$call" = fchown ] && [ "$(id -u)" != 0 ] && continue  # only root gives files away
    work="$tmp/work"
    rm -rf "$work"
    make_board "$work"
    cp -a "$work" "$tmp/before"
    wrap=(strace -f -qq -o /dev/null -P "$work/$file" -e "trace=$call" -e "inject=$call:error=$error:when=$when")
    "${program}_run" "$work"
    [ "$status" = 1 ] || fail "status $status, not 1: $(head -c 300 "$tmp/err")"
    grep -q "$text" "$tmp/err" || fail "stderr does not say \"$text\": $(head -c 300 "$tmp/err")"
    [ "$kept" = - ] || cmp -s "$work/$kept" "$tmp/before/$kept" || fail "$kept was replaced"
    left=$(cd "$work" && find . -name '*.$$$')
    [ -z "$left" ] || fail "scratch files left: $left"
    rm -rf "$tmp/before"
done
finish
