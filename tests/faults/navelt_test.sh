#!/usr/bin/env bash
# navelt stopped at every step of adding the kept lines to LISTING.DUP: the list
# holds all of the new lines or none of them.
bin=$1
source "$(dirname "$0")/faults.sh" navelt

make_fixture() {
    printf '%s\r\n' "PKZ110.EXE    12345  01-02-90  PKZIP 1.10" \
        "PKZ204G.EXE   23456  02-03-93  PKZIP 2.04g" "QEDIT25.ZIP    3000  01-01-94  QEdit 2.5" \
        "QEDIT30.ZIP    3015  06-30-95  QEdit 3.0" "ZOO.EXE         999  01-01-89  ZOO" > "$1/CATALOG.TXT"
    printf '%s\r\n' "ARC521.EXE    40000  01-01-88  kept before" > "$1/LISTING.DUP"
}
# The printer is a device, outside the board: it is not checked.
run_program() { cd "$1" && BBSTOOLS_PRINTER="$tmp/printer" launch "$bin/navelt" CATALOG.TXT; }
keys='12'
# Each run adds its lines again.
rerun_same=()
check_program "CATALOG.TXT"
finish
