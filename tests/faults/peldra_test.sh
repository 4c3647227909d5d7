#!/usr/bin/env bash
# peldra stopped at every step of writing its batch file, once replacing an old
# one and once appending to it: the batch is its old or its new bytes, whole.
bin=$1
source "$(dirname "$0")/faults.sh" peldra

make_fixture() {
    mkdir -p "$1/PCB/GEN"
    cp "$board/PCB/GAMES.LST" "$1/PCB"
    cp "$board/PCB/GEN/DLPATH.LST" "$1/PCB/GEN"
    cp -R "$board/FILES" "$1"
    printf 'REM an older batch\r\n' > "$1/PCB/GAMES.BAT"
}
run_program() { cd "$1/PCB" && BBSTOOLS_DRIVE_U="$1/FILES" launch "$bin/peldra" GAMES.LST; }

keys='GAMES.BAT{ENTER}NCOPY{ENTER}A:\{ENTER}'
rerun_same=(PCB/GAMES.BAT)
check_program replace
# Each run appends its lines again.
keys='GAMES.BAT{ENTER}YCOPY{ENTER}A:\{ENTER}'
rerun_same=()
check_program append
finish
