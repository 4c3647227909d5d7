#!/usr/bin/env bash
# Running out of memory under a limit on the address space: haldern /A,
# truska and wimsel on a listing of one line longer than the memory they may
# have. Each run ends through the fatal path: status 1, one line "PROGRAM:
# Error: out of memory", haldern's fatal error logged in HEADERS.ERR, no
# scratch file left, the files kept. An entry with a million continuation
# lines, longer joined than that memory, is listed under the same limit: the
# joined line is written as it grows, never held.
bin=$1
# The address sanitizer reserves terabytes of shadow memory at start, which no
# limit on the address space leaves room for.
if grep -qa __asan_init "$bin/haldern"; then
    echo "a sanitized build cannot run under a limit on its address space: skipped"
    exit 77
fi
board=$(cd "$(dirname "$0")/../../demo/board" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for letter in {A..Z}; do unset "BBSTOOLS_DRIVE_$letter"; done
unset BBSTOOLS_PRINTER BBSTOOLS_SCREEN BBSTOOLS_DOSBOX_CONF
limit=$((160 * 1024))  # KiB: room to start, none for the long line
failures=0
fail() { echo "FAIL $label: $*"; failures=$((failures + 1)); }

cp -R "$board"/* "$tmp"
printf 'an older list\r\n' > "$tmp/PCB/DIRSLIST"
cp "$tmp/PCB/GEN/DIR2" "$tmp/DIR2.AS.IT.WAS"
{
    printf 'HUGE.ZIP      12345  01-01-96  an entry with many lines\r\n'
    yes '                               | a continuation line of text' | head -n 1000000 | sed 's/$/\r/'
} >> "$tmp/PCB/GEN/DIR2"
truncate -s 200M "$tmp/PCB/GEN/DIR3"  # one line of 200 MiB
mkdir "$tmp/WIM" && truncate -s 200M "$tmp/WIM/DIRLIST.TXT"
cp -R "$tmp" "$tmp.old" && trap 'rm -rf "$tmp" "$tmp.old"' EXIT

# launch LABEL DIRECTORY PROGRAM ARGS...: headless under the limit, status in $status.
launch() {
    label=$1
    local directory=$2
    shift 2
    (
        ulimit -v $limit
        cd "$tmp/$directory" && BBSTOOLS_CONSOLE=headless BBSTOOLS_DRIVE_C="$tmp" \
            BBSTOOLS_DRIVE_U="$tmp/FILES" BBSTOOLS_KEYS="$keys" timeout 60 "$@"
    ) </dev/null >"$tmp.out" 2>"$tmp.err"
    status=$?
}

# run LABEL DIRECTORY PROGRAM ARGS...: launched, and ended out of memory.
run() {
    launch "$@"
    [ $status = 1 ] || fail "status $status, not 1: $(head -c 300 "$tmp.err")"
    [ "$(cat "$tmp.err")" = "${3##*/}: Error: out of memory" ] || fail "stderr: $(head -c 300 "$tmp.err")"
    local scratch
    scratch=$(cd "$tmp" && find . -name '*.$$$')
    [ -z "$scratch" ] || fail "scratch files left: $scratch"
}

kept() {
    local path
    for path in "$@"; do cmp -s "$tmp.old/$path" "$tmp/$path" || fail "$path changed"; done
}

keys=''
launch "haldern /A, a million continuation lines" PCB/HALDERN "$bin/haldern" /A
[ $status = 0 ] || fail "status $status, not 0: $(head -c 300 "$tmp.err")"
marks=$(tail -n 1 "$tmp/PCB/DIRSLIST" | tr -cd '\021' | wc -c)
[ "$marks" = 2000000 ] || fail "the last entry listed holds $marks join characters, not 2000000"
cp "$tmp.old/PCB/DIRSLIST" "$tmp.old/PCB/GEN/BLT1" "$tmp/PCB/"
cp "$tmp.old/PCB/GEN/BLT1" "$tmp/PCB/GEN/BLT1"

# An entry line of 200 MiB in place of the long entry.
cp "$tmp/DIR2.AS.IT.WAS" "$tmp/PCB/GEN/DIR2"
{ printf 'HUGE.ZIP      12345  01-01-96  '; head -c 200M /dev/zero | tr '\0' x; printf '\r\n'; } >> "$tmp/PCB/GEN/DIR2"
cp -R "$tmp/PCB/GEN" "$tmp.old/PCB/"
run "haldern /A" PCB/HALDERN "$bin/haldern" /A
kept PCB/DIRSLIST PCB/GEN/BLT1
grep -q 'out of memory -- Fatal Error: 7' "$tmp/PCB/HALDERN/HEADERS.ERR" 2>/dev/null ||
    fail "not logged in HEADERS.ERR"

run "truska 3" PCB "$bin/truska" 3
kept PCB/GEN/DIR3

keys='DIRLIST.TXT{ENTER}DOTTED.LST{ENTER}'
run "wimsel" WIM "$bin/wimsel"
[ -e "$tmp/WIM/DOTTED.LST" ] && fail "DOTTED.LST made"

[ $failures = 0 ] && echo "memory test passed"
exit $((failures > 0))
