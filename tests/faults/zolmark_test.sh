#!/usr/bin/env bash
# zolmark stopped at every step of writing the joined listing over an older one
# and of appending it: the destination is its old or its new bytes, whole. The
# listing joins to more than a megabyte, so that it is written in several pieces.
bin=$1
source "$(dirname "$0")/faults.sh" zolmark

make_fixture() {
    awk 'BEGIN {
        for (i = 1; i <= 15000; i++) {
            printf "FILE%05d.ZIP   12345  01-02-90  archive number %d of the board\r\n", i, i
            printf "                               | its second description line\r\n"
        }
    }' > "$1/DIR1"
    printf 'AN.OLDER  1  01-01-90  joined before\r\n' > "$1/DIR1.JN"
}
run_program() { cd "$1" && launch "$bin/zolmark"; }
keys='DIR1{ENTER}DIR1.JN{ENTER}O'
rerun_same=(DIR1.JN)
check_program overwrite
# Each run appends the listing again.
keys='DIR1{ENTER}DIR1.JN{ENTER}A'
rerun_same=()
check_program append
finish
