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

# A rerun after the last procedure was edited: the files of the others are
# left as they stand, the edited granule and the combined file are replaced
# whole; the combined file's first megabyte and more (a long comment ahead of
# the edit) agree with the old one and are copied from it.
make_fixture() {
    cp -R "$board/QBLIB" "$1"
    local line
    for line in $(seq 40000); do printf "' note %s of a long comment\r\n" "$line"; done >> "$1/QBLIB/STRINGS.BAS"
    (cd "$1/QBLIB" && BBSTOOLS_CONSOLE=headless "$bin/kestlin" QBLIB > /dev/null 2>&1) ||
        fail "the fixture's first kestlin run failed"
    sed -i 's/^  NEXT i%/  NEXT/' "$1/QBLIB/MENU.BAS"
    grep -q $'^  NEXT\r$' "$1/QBLIB/MENU.BAS" || fail "the fixture's edit of MENU.BAS matched nothing"
}
arguments=QBLIB keys=''
rerun_same=(QBLIB/BOX.SQ4 QBLIB/MENU.SQ4 QBLIB/QBLIB.QB4)
check_program "one procedure edited"
finish
