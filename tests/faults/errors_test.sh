#!/usr/bin/env bash
# Errors that are not absence. Each program is run on the sample board while
# every stat, open or directory read of one of its files or directories fails
# (strace fault injection): ENOENT is a missing name, and the run ends as it
# does today with that name missing; EIO and EACCES are a file or directory
# that is there but cannot be read, and the run ends with status 1, one line on
# stderr naming the reason, no scratch file left, and the files it could have
# lost byte for byte as they were. A FIFO where a file is read is refused in
# one line, and the run ends.
bin=$1
source "$(dirname "$0")/faults.sh" errors

make_board() {
    cp -R "$board"/* "$1"
    printf 'REM an older batch\r\n' > "$1/PCB/GAMES.BAT"
    printf 'an older log\r\n' > "$1/PCB/GEN/TRUSKA.LOG"
    printf '12-31-2025 - 03:04:05 -- an older problem\r\n' > "$1/PCB/HALDERN/HEADERS.ERR"
    printf 'an older list\r\n' > "$1/PCB/DIRSLIST"
    printf '; an older script\r\n' > "$1/CALLER/HARBOUR.SCR"
    printf 'OLDFILE.ZIP      1  01-01-90  chosen before\r\n' > "$1/CALLER/MYFILES.DIR"
    printf 'AN OLDER LIST\r\n' > "$1/MYDISK/NEWFILES.LST"
    mkdir "$1/NAV" "$1/ZOL" "$1/WIM" "$1/BRE"
    printf '%s\r\n' "PKZ110.EXE    12345  01-02-90  PKZIP 1.10" "PKZ204G.EXE   23456  02-03-93  PKZIP 2.04g" \
        "QEDIT30.ZIP    3015  06-30-95  QEdit 3.0" > "$1/NAV/CATALOG.TXT"
    printf '%s\r\n' "ARC521.EXE    40000  01-01-88  kept before" > "$1/NAV/LISTING.DUP"
    cp "$board/PCB/GEN/DIR1" "$1/ZOL/DIR1"
    printf 'AN.OLDER  1  01-01-90  joined before\r\n' > "$1/ZOL/DIR1.JN"
    cp "$board/PCB/UPLOAD/DIRLIST.TXT" "$1/WIM"
    printf 'OLDER.ZIP\r\n' > "$1/WIM/DOTTED.LST"
    cp "$board/PCB/GEN/DIR1" "$1/BRE/DIR1.BAK"
    cp "$board/PCB/GEN/DIR2" "$1/BRE/DIR2.BAK"
    printf 'an older DIR1\r\n' > "$1/BRE/DIR1"
}

# The runs, on the board in $work.
truska() { cd "$work/PCB" && BBSTOOLS_DRIVE_U="$work/FILES" launch "$bin/truska" 1 3; }
haldern() { cd "$work/PCB/HALDERN" && BBSTOOLS_DRIVE_C="$work" launch "$bin/haldern" /A; }
peldra() {
    keys='GAMES.BAT{ENTER}NCOPY{ENTER}A:\{ENTER}'
    cd "$work/PCB" && BBSTOOLS_DRIVE_U="$work/FILES" launch "$bin/peldra" GAMES.LST
}
quellix() { cd "$work/PCB" && BBSTOOLS_DRIVE_U="$work/FILES" launch "$bin/quellix" '*.TMP'; }
zolmark() { keys='DIR1{ENTER}DIR1.JN{ENTER}O' && cd "$work/ZOL" && launch "$bin/zolmark"; }
navelt() { keys='12' && cd "$work/NAV" && BBSTOOLS_PRINTER="$tmp/printer" launch "$bin/navelt" CATALOG.TXT; }
wimsel() { keys='DIRLIST.TXT{ENTER}DOTTED.LST{ENTER}' && cd "$work/WIM" && launch "$bin/wimsel"; }
vornic() {
    keys='3CALLER{ENTER}YNN{UP}{UP}{UP} {DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN} '
    keys="$keys{CTRL-F}te{ENTER}{UP}{UP}{UP} {END}YY"
    cd "$work/CALLER" && launch "$bin/vornic"
}
kestlin() { cd "$work/QBLIB" && launch "$bin/kestlin" QBLIB; }
vaverizoz() { cd "$work/MYDISK" && BBSTOOLS_DRIVE_C="$work" launch "$bin/vaverizoz" NEWFILES; }
brendix() { keys='9{ENTER}2{ENTER}' && cd "$work/BRE" && launch "$bin/brendix"; }

# The case table: the run, the file or directory whose calls fail, the calls,
# the status of the run when they fail with ENOENT, and the files a run that
# could not read it must leave as they were.
cases=(
    "truska|FILES/UPLOAD|openat|0|PCB/GEN/DIR1 PCB/GEN/DIR2 PCB/GEN/DIR3"
    "truska|FILES/UPLOAD|getdents64|0|PCB/GEN/DIR1 PCB/GEN/DIR2 PCB/GEN/DIR3"
    "truska|FILES/UPLOAD|newfstatat|0|PCB/GEN/DIR1 PCB/GEN/DIR2 PCB/GEN/DIR3"
    "truska|PCB/GEN/DIR2|openat|1|PCB/GEN/DIR2 PCB/GEN/DIR3"
    "truska|PCB/GEN/DIR2|newfstatat|1|PCB/GEN/DIR2 PCB/GEN/DIR3"
    "truska|PCB/GEN/TRUSKA.LOG|newfstatat|0|PCB/GEN/TRUSKA.LOG"
    "truska|PCB/GEN|getdents64|0|PCB/GEN/DIR1 PCB/GEN/DIR2 PCB/GEN/DIR3 PCB/GEN/TRUSKA.LOG"
    "haldern|PCB/HALDERN/HEADERS.FRM|openat|0|PCB/GEN/BLT1"
    "haldern|PCB/GEN/DIR2|openat|1|PCB/GEN/BLT1 PCB/GEN/DIR2 PCB/DIRSLIST"
    "haldern|PCB/DIRSLIST|newfstatat|0|PCB/DIRSLIST PCB/GEN/BLT1"
    "peldra|FILES/UPLOAD|openat|0|"
    "peldra|FILES/UPLOAD|getdents64|0|"
    "peldra|PCB/GAMES.LST|openat|1|PCB/GAMES.BAT"
    "peldra|PCB/GAMES.BAT|openat|0|PCB/GAMES.BAT"
    "peldra|PCB/GAMES.BAT|newfstatat|0|PCB/GAMES.BAT"
    "quellix|FILES/UPLOAD|openat|0|FILES/UPLOAD/SCAN0001.TMP FILES/DL2/SCAN0003.TMP"
    "quellix|FILES/UPLOAD|getdents64|0|FILES/UPLOAD/SCAN0001.TMP FILES/DL2/SCAN0003.TMP"
    "quellix|PCB/GEN/DLPATH.LST|openat|1|FILES/UPLOAD/SCAN0001.TMP FILES/DL2/SCAN0003.TMP"
    "zolmark|ZOL/DIR1.JN|openat|0|ZOL/DIR1.JN"
    "zolmark|ZOL/DIR1.JN|newfstatat|0|ZOL/DIR1.JN"
    "zolmark|ZOL/DIR1|openat|1|ZOL/DIR1.JN"
    "navelt|NAV/CATALOG.TXT|openat|1|NAV/LISTING.DUP"
    "navelt|NAV/LISTING.DUP|newfstatat|0|NAV/LISTING.DUP"
    "wimsel|WIM/DOTTED.LST|newfstatat|0|WIM/DOTTED.LST"
    "vornic|CALLER/Download.Dir|openat|0|CALLER/HARBOUR.SCR CALLER/MYFILES.DIR"
    "vornic|CALLER/HARBOUR.SCR|newfstatat|0|CALLER/HARBOUR.SCR CALLER/MYFILES.DIR"
    "kestlin|QBLIB/QBLIB.MGF|openat|1|"
    "vaverizoz|MYDISK/NEWFILES.CFG|openat|1|MYDISK/NEWFILES.LST"
    "vaverizoz|CALLER/HARBOUR.LST|openat|1|MYDISK/NEWFILES.LST"
    "brendix|BRE/DIR1|newfstatat|0|BRE/DIR1"
)

mkdir -p "$tmp/old"
make_board "$tmp/old"
work="$tmp/work"

# The files of the board still as they were, and no scratch file left.
check_kept() {
    local path
    for path in $1; do
        cmp -s "$tmp/old/$path" "$work/$path" || fail "$path changed (or is gone)"
    done
    local scratch
    scratch=$(cd "$work" && find . -name '*.$$$' -o -name '*.$$J' | head -3)
    [ -z "$scratch" ] || fail "scratch files left: $scratch"
}

# One line on stderr, holding the reason.
check_one_line() {
    local lines
    lines=$(grep -c . "$tmp/err")
    [ "$lines" = 1 ] || fail "$lines lines on stderr, not one: $(head -c 300 "$tmp/err")"
    grep -q "$1" "$tmp/err" || fail "stderr does not say \"$1\": $(head -c 300 "$tmp/err")"
}

for entry in "${cases[@]}"; do
    IFS='|' read -r program path calls missing_status kept <<<"$entry"
    for error in ENOENT EIO EACCES; do
        label="$program, $calls of $path failing with $error"
        rm -rf "$work" && cp -a "$tmp/old" "$work"
        keys=''
        wrap=(strace -f -qq -o "$tmp/calls.log" -P "$work/$path" -e "trace=$calls"
              -e "inject=$calls:error=$error")
        "$program"
        grep -q INJECTED "$tmp/calls.log" || fail "no $calls of $path was made: the case is not fit to test"
        if [ $error = ENOENT ]; then
            [ "$status" = "$missing_status" ] ||
                fail "status $status, not $missing_status as for a missing name: $(head -c 300 "$tmp/err")"
            continue
        fi
        [ "$status" = 1 ] || fail "status $status, not 1: $(head -c 300 "$tmp/err")"
        reason="input/output error"
        [ $error = EACCES ] && reason="access denied"
        check_one_line "$reason"
        [ -n "${ERRORS_SHOW:-}" ] && echo "$label: $(cat "$tmp/err")"
        check_kept "$kept"
    done
done

# A name that an unreadable download directory may hold is neither located nor missing.
label="peldra, FILES/UPLOAD unreadable"
rm -rf "$work" && cp -a "$tmp/old" "$work"
wrap=(strace -f -qq -o /dev/null -P "$work/FILES/UPLOAD" -e trace=getdents64 -e inject=getdents64:error=EIO)
peldra
grep -q "REM Missing" "$work/PCB/GAMES.BAT" && fail "REM Missing written: $(cat "$work/PCB/GAMES.BAT")"

# A FIFO where a listing, list or control file is read: refused in one line.
fifos=(
    "truska|PCB/GEN/DIR2|PCB/GEN/DIR3"
    "haldern|PCB/GEN/DIR2|PCB/GEN/BLT1 PCB/DIRSLIST"
    "peldra|PCB/GAMES.LST|PCB/GAMES.BAT"
    "quellix|PCB/GEN/DLPATH.LST|FILES/UPLOAD/SCAN0001.TMP FILES/DL2/SCAN0003.TMP"
    "navelt|NAV/CATALOG.TXT|NAV/LISTING.DUP"
    "wimsel|WIM/DIRLIST.TXT|WIM/DOTTED.LST"
    "zolmark|ZOL/DIR1|ZOL/DIR1.JN"
)
wrap=()
for entry in "${fifos[@]}"; do
    IFS='|' read -r program path kept <<<"$entry"
    label="$program, $path a FIFO"
    rm -rf "$work" && cp -a "$tmp/old" "$work"
    rm "$work/$path" && mkfifo "$work/$path"
    keys=''
    "$program"
    [ "$status" = 1 ] || fail "status $status, not 1: $(head -c 300 "$tmp/err")"
    check_one_line "not a regular file"
    check_kept "$kept"
done
finish
