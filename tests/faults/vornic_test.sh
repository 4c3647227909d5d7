#!/usr/bin/env bash
# vornic stopped at every step of writing its download script and adding the
# chosen entries to its directory file: both are old or both are new, whole.
bin=$1
source "$(dirname "$0")/faults.sh" vornic

make_fixture() {
    cp -R "$board/CALLER" "$1"
    printf '; an older script\r\n' > "$1/CALLER/HARBOUR.SCR"
    printf 'OLDFILE.ZIP      1  01-01-90  chosen before\r\n' > "$1/CALLER/MYFILES.DIR"
}
run_program() { cd "$1/CALLER" && launch "$bin/vornic"; }
# Terminal 3, CALLER.CNF, OK, no append to the script, new dates; three files
# marked on two pages; End, log off.
keys='3CALLER{ENTER}YNN{UP}{UP}{UP} {DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN} '
keys="$keys{CTRL-F}te{ENTER}{UP}{UP}{UP} {END}YY"
# The script is written anew; the directory file gets the entries again.
rerun_same=(CALLER/HARBOUR.SCR)
together=("CALLER/HARBOUR.SCR CALLER/MYFILES.DIR")
check_program "script and directory file"
finish
