#!/usr/bin/env bash
# wimsel stopped at every step of writing the dotted list over an older one: the
# list is its old or its new bytes, whole.
bin=$1
source "$(dirname "$0")/faults.sh" wimsel

make_fixture() {
    cp "$board/PCB/UPLOAD/DIRLIST.TXT" "$1"
    printf 'OLDER.ZIP\r\n' > "$1/DOTTED.LST"
}
run_program() { cd "$1" && launch "$bin/wimsel"; }
keys='DIRLIST.TXT{ENTER}DOTTED.LST{ENTER}'
rerun_same=(DOTTED.LST)
check_program DOTTED.LST
finish
