#!/usr/bin/env bash
# haldern stopped at every step of its nightly runs: /A (DIR1-DIR4, DIR4 missing,
# so HEADERS.ERR gets a line and the run ends with status 1) and /U (the upload
# DIR and the news header). Each header, the bulletin, HEADERS.ALL and the file
# lists are old or new, whole.
bin=$1
source "$(dirname "$0")/faults.sh" haldern

make_fixture() {
    mkdir -p "$1/PCB"
    cp -R "$board/PCB/GEN" "$board/PCB/HALDERN" "$1/PCB"
    cp -R "$board/FILES" "$1"
    printf 'C:\\PCB\\GEN\\DIR\r\nC:\\PCB\\GEN\\DIR3\r\nC:\\PCB\\GEN\\BLT1\r\nC:\\PCB\\DIRSLIST\r\n' \
        > "$1/PCB/HALDERN/HALDERN.CFG"
    printf 'C:\\PCB\\NEWLIST\r\nC:\\PCB\\GEN\\NEWS\r\n 1 \r\n 4 \r\n 9 \r\n' >> "$1/PCB/HALDERN/HALDERN.CFG"
    printf 'an older HEADERS.ALL\r\n' > "$1/PCB/HALDERN/HEADERS.ALL"
    printf '12-31-2025 - 03:04:05 -- an older problem\r\n' > "$1/PCB/HALDERN/HEADERS.ERR"
    printf 'an older list\r\n' > "$1/PCB/DIRSLIST"
    printf 'an older list\r\n' > "$1/PCB/NEWLIST"
}
run_program() { cd "$1/PCB/HALDERN" && BBSTOOLS_DRIVE_C="$1" launch "$bin/haldern" "$option"; }
# The headers, the bulletin and HEADERS.ALL are filled from the DIRs alone (the
# figure read back from the bulletin is the one it writes again); the file lists
# and the error log are added to at each run.
rerun_same=(PCB/GEN/DIR1 PCB/GEN/DIR2 PCB/GEN/DIR3 PCB/GEN/BLT1 PCB/GEN/NEWS PCB/HALDERN/HEADERS.ALL)
logs=(PCB/HALDERN/HEADERS.ERR)

option=/A reference_status=1
check_program /A
option=/U reference_status=0
check_program /U
finish
