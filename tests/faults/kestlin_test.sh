#!/usr/bin/env bash
# kestlin stopped at every step of splitting a library into granule files over
# older ones, and of writing its build files: each is old or new, whole.
bin=$1
source "$(dirname "$0")/faults.sh" kestlin

make_fixture() {
    cp -R "$board/QBLIB" "$1"
    printf "' an older granule\r\n" > "$1/QBLIB/BOX.SQ4"
    printf "' an older library\r\n" > "$1/QBLIB/QBLIB.QB4"
    printf 'REM an older build\r\n' > "$1/QBLIB/QBLIB.BAT"
}
run_program() { cd "$1/QBLIB" && launch "$bin/kestlin" $arguments; }
# The outputs are made from the sources alone.
rerun_same=(QBLIB/BOX.SQ4 QBLIB/QBLIB.QB4)
arguments=QBLIB keys=''
check_program "QBLIB (unattended)"
# QB4, master name, no header line, defaults kept (the keys after wait out the
# polls of the split), no new control file, build files halting on errors, /D.
arguments='' keys='yQBLIB{ENTER}nn{IDLE 1000}nyy{ENTER}/D{ENTER}'
rerun_same+=(QBLIB/QBLIB.BAT QBLIB/QBLIB.TXT)
check_program "build files"
finish
