#!/usr/bin/env bash
# The cost of finding the board's files does not grow with the other files
# beside them: haldern /A on the sample board makes as many stat calls with
# 2,000 more files in GEN as without, and zolmark as many in a directory of
# 5,000 files as in an empty one (names are looked at in the spelling given;
# a directory is listed only for a name it may hold in another spelling, and
# then by its names alone).
bin=$(cd "$1" && pwd)
top=$(cd "$(dirname "$0")/../.." && pwd)
command -v strace >/dev/null 2>&1 || { echo "strace is missing: skipped"; exit 77; }
strace -f -qq -o /dev/null true 2>/dev/null || { echo "strace cannot trace here: skipped"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0

# stats LOG: the stat-family calls a traced run made.
stats() { grep -cE '^[0-9]+ +(newfstatat|fstatat64|statx|stat|lstat|stat64|lstat64)\(' "$1"; }
traced() {
    local log=$1
    shift
    (export BBSTOOLS_CONSOLE=headless BBSTOOLS_CLOCK="2026-01-02 03:04:05"
     strace -f -qq -o "$log" -e trace=%stat,%lstat,%fstat "$@") </dev/null >/dev/null 2>&1
}

for many in 0 2000; do
    board="$dir/board$many"
    cp -R "$top/demo/board" "$board"
    (cd "$board/PCB/GEN" && for ((n = 1; n <= many; n++)); do : > "EXTRA$n.TXT"; done)
    (cd "$board/PCB/HALDERN" && BBSTOOLS_DRIVE_C="$board" traced "$dir/haldern$many.log" "$bin/haldern" /A)
    mkdir "$dir/zol$many"
    (cd "$dir/zol$many" && for ((n = 1; n <= many * 5 / 2; n++)); do : > "F$n"; done
     printf 'A.ZIP  100  01-01-90  x\r\n  | more\r\n' > LIST
     BBSTOOLS_KEYS='LIST{ENTER}OUT.JN{ENTER}' traced "$dir/zolmark$many.log" "$bin/zolmark")
done
for program in haldern zolmark; do
    few=$(stats "$dir/${program}0.log") more=$(stats "$dir/${program}2000.log")
    [ "$few" -gt 0 ] || { echo "FAIL: $program made no stat call at all: the trace is wrong"; fail=1; }
    [ "$few" = "$more" ] ||
        { echo "FAIL: $program made $more stat calls beside many files, $few beside few"; fail=1; }
done
[ $fail = 0 ] && echo "lookups test passed"
exit $fail
