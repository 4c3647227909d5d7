#!/usr/bin/env bash
# The nightly cron line of examples/haldern.crontab (README gives the same
# line), run as cron runs it (a bare environment, no terminal, no standard
# input) on a copy of the sample board in a path with a blank and a quote, the
# programs named as the install names them (in sh quotes), on two nights:
# silent, status 0, the bulletin rewritten, and each entry in the file lists
# once, not once a night. Run from the wrong directory, it fails with its
# reason on stderr, as cron mails it.
bin=$(cd "$1" && pwd)
top=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
line=$(grep -m1 '^30 4 \* \* \* ' "$top/packaging/haldern.crontab.in" | sed 's/^30 4 \* \* \* //')
[ -n "$line" ] || { echo "FAIL: no cron line in packaging/haldern.crontab.in"; exit 1; }
readme=$(grep -m1 '^    30 4 \* \* \* ' "$top/README.md" | sed 's/^    30 4 \* \* \* //')
[ "$readme" = "${line//@haldern_cron@/\'/usr/local/bin/haldern\'}" ] ||
    { echo "FAIL: README's cron line is not the example's:"; echo "$readme"; fail=1; }
# A path in sh's single quotes, as the install writes it.
sh_quoted() { printf "'%s'" "$(printf %s "$1" | sed "s/'/'\\\\''/g")"; }
board="$dir/the bbs's"
cp -R "$top/demo/board" "$board" && chmod -R u+w "$board"
quoted_board=$(sh_quoted "$board")
command=${line//\'\/srv\/bbs/$quoted_board\'}
command=${command//@haldern_cron@/$(sh_quoted "$bin/haldern")}
before=$(cat "$board/PCB/GEN/BLT1")

cron() { env -i PATH=/usr/bin:/bin HOME="$dir" SHELL=/bin/sh sh -c "$1" </dev/null >"$dir/out" 2>"$dir/err"; }
# Each entry of a list once: no line twice, and some lines.
listed_once() {
    [ -s "$board/PCB/$1" ] || { echo "FAIL: $1 is empty after night $2"; fail=1; return; }
    [ -z "$(sort "$board/PCB/$1" | uniq -d)" ] ||
        { echo "FAIL: $1 lists entries more than once after night $2"; fail=1; }
}
for night in 1 2; do
    cron "$command"
    status=$?
    [ $status = 0 ] || { echo "FAIL: status $status on night $night"; fail=1; }
    [ ! -s "$dir/out" ] && [ ! -s "$dir/err" ] || { echo "FAIL: output on night $night:"; cat "$dir/out" "$dir/err"; fail=1; }
    listed_once DIRSLIST $night
    listed_once NEWLIST $night
    cp "$board/PCB/DIRSLIST" "$dir/DIRSLIST.$night"
done
[ "$(cat "$board/PCB/GEN/BLT1")" != "$before" ] || { echo "FAIL: bulletin not rewritten"; fail=1; }
cmp -s "$dir/DIRSLIST.1" "$dir/DIRSLIST.2" || { echo "FAIL: the second night's DIRSLIST differs"; fail=1; }

# From the board's main directory, where HEADERS.HDR is not.
cron "${command/\/PCB\/HALDERN/\/PCB}"
status=$?
[ $status = 1 ] || { echo "FAIL: status $status from PCB"; fail=1; }
[ "$(cat "$dir/err")" = "haldern: Missing File: HEADERS.HDR" ] || { echo "FAIL: stderr:"; cat "$dir/err"; fail=1; }
grep -q "Missing File: HEADERS.HDR" "$board/PCB/HEADERS.ERR" || { echo "FAIL: not logged"; fail=1; }
[ $fail = 0 ] && echo "cron test passed"
exit $fail
