#!/usr/bin/env bash
# truska stopped at every step of rewriting DIR1-DIR3 (DIR1 has an older backup,
# DIR2 and DIR3 none): each DIR is its old or its new listing, its old listing
# survives in it or in DIRn.BAK, and a rerun corrects the sizes as one run does.
bin=$1
source "$(dirname "$0")/faults.sh" truska

make_fixture() {
    mkdir -p "$1/PCB/GEN"
    cp "$board"/PCB/GEN/{DIR1,DIR2,DIR3,DLPATH.LST} "$1/PCB/GEN"
    cp -R "$board/FILES" "$1"
    printf 'an older DIR1\r\n' > "$1/PCB/GEN/DIR1.BAK"
    printf 'an older log\r\n' > "$1/PCB/GEN/TRUSKA.LOG"
}
run_program() { cd "$1/PCB" && BBSTOOLS_DRIVE_U="$1/FILES" launch "$bin/truska" 1 3; }
# A rerun reads the DIRs as the stopped run left them: the backups then hold
# those, and the log reports their sizes, added after the stopped run's lines.
rerun_same=(PCB/GEN/DIR1 PCB/GEN/DIR2 PCB/GEN/DIR3)
logs=(PCB/GEN/TRUSKA.LOG)
backups=(PCB/GEN/DIR1:PCB/GEN/DIR1.BAK PCB/GEN/DIR2:PCB/GEN/DIR2.BAK PCB/GEN/DIR3:PCB/GEN/DIR3.BAK)
check_program "1 3"
finish
