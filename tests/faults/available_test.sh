#!/usr/bin/env bash
# vaverizoz stopped at every step of writing the new-files list over an older
# one: the list is its old or its new bytes, whole.
bin=$1
source "$(dirname "$0")/faults.sh" vaverizoz

make_fixture() {
    cp -R "$board/MYDISK" "$board/CALLER" "$1"
    printf 'AN OLDER LIST\r\n' > "$1/MYDISK/NEWFILES.LST"
}
run_program() { cd "$1/MYDISK" && BBSTOOLS_DRIVE_C="$1" launch "$bin/vaverizoz" NEWFILES; }
keys=''
rerun_same=(MYDISK/NEWFILES.LST)
check_program NEWFILES
finish
