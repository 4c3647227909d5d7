#!/usr/bin/env bash
# brendix stopped at every step of rewriting DIR1 (over an older DIR1) and DIR2
# (new) from their backups: each is absent, old or new, whole.
bin=$1
source "$(dirname "$0")/faults.sh" brendix

make_fixture() {
    cp "$board/PCB/GEN/DIR1" "$1/DIR1.BAK"
    cp "$board/PCB/GEN/DIR2" "$1/DIR2.BAK"
    printf 'an older DIR1\r\n' > "$1/DIR1"
}
run_program() { cd "$1" && launch "$bin/brendix"; }
keys='9{ENTER}2{ENTER}'
# The DIRs are made from the backups alone, which no run changes.
rerun_same=(DIR1 DIR2)
check_program "9 lines"
finish
