#!/usr/bin/env bash
# Running out of memory under a limit on the address space: haldern /A on an
# entry with a million continuation lines, truska and wimsel on a listing of
# one line longer than the memory they may have. Each run ends through the
# fatal path: status 1, one line "PROGRAM: Error: out of memory", haldern's fatal
# error logged in HEADERS.ERR, no scratch file left, the files kept.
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
{
    printf 'HUGE.ZIP      12345  01-01-96  an entry with many lines\r\n'
    yes '                               | a continuation line of text' | head -n 1000000 | sed 's/$/\r/'
} >> "$tmp/PCB/GEN/DIR2"
truncate -s 200M "$tmp/PCB/GEN/DIR3"  # one line of 200 MiB
mkdir "$tmp/WIM" && truncate -s 200M "$tmp/WIM/DIRLIST.TXT"
cp -R "$tmp" "$tmp.old" && trap 'rm -rf "$tmp" "$tmp.old"' EXIT

# run LABEL DIRECTORY PROGRAM ARGS...: headless under the limit, status in $status.
run() {
    label=$1
    local directory=$2
    shift 2
    (
        ulimit -v $limit
        cd "$tmp/$directory" && BBSTOOLS_CONSOLE=headless BBSTOOLS_DRIVE_C="$tmp" \
            BBSTOOLS_DRIVE_U="$tmp/FILES" BBSTOOLS_KEYS="$keys" timeout 60 "$@"
    ) </dev/null >"$tmp.out" 2>"$tmp.err"
    status=$?
    [ $status = 1 ] || fail "status $status, not 1: $(head -c 300 "$tmp.err")"
    [ "$(cat "$tmp.err")" = "${1##*/}: Error: out of memory" ] || fail "stderr: $(head -c 300 "$tmp.err")"
    local scratch
    scratch=$(cd "$tmp" && find . -name '*.$$$')
    [ -z "$scratch" ] || fail "scratch files left: $scratch"
}

kept() {
    local path
    for path in "$@"; do cmp -s "$tmp.old/$path" "$tmp/$path" || fail "$path changed"; done
}

keys=''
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
