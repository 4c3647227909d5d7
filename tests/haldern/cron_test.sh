#!/usr/bin/env bash
# README's nightly cron line, run as cron runs it (a bare environment, no
# terminal, no standard input) on a copy of the sample board: silent, status
# 0, the bulletin rewritten. Run from the wrong directory, it fails with its
# reason on stderr, as cron mails it.
bin=$(cd "$1" && pwd)
top=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
line=$(grep -m1 '^    30 4 \* \* \* ' "$top/README.md" | sed 's/^    30 4 \* \* \* //')
[ -n "$line" ] || { echo "FAIL: no cron line in README.md"; exit 1; }
cp -R "$top/demo/board" "$dir/bbs" && chmod -R u+w "$dir/bbs"
command=${line//\/srv\/bbs/$dir/bbs}
command=${command//\/usr\/local\/bin/$bin}
before=$(cat "$dir/bbs/PCB/GEN/BLT1")

cron() { env -i PATH=/usr/bin:/bin HOME="$dir" SHELL=/bin/sh sh -c "$1" </dev/null >"$dir/out" 2>"$dir/err"; }
cron "$command"
status=$?
[ $status = 0 ] || { echo "FAIL: status $status"; fail=1; }
[ ! -s "$dir/out" ] && [ ! -s "$dir/err" ] || { echo "FAIL: output:"; cat "$dir/out" "$dir/err"; fail=1; }
[ "$(cat "$dir/bbs/PCB/GEN/BLT1")" != "$before" ] || { echo "FAIL: bulletin not rewritten"; fail=1; }

# From the board's main directory, where HEADERS.HDR is not.
cron "${command/\/PCB\/HALDERN/\/PCB}"
status=$?
[ $status = 1 ] || { echo "FAIL: status $status from PCB"; fail=1; }
[ "$(cat "$dir/err")" = "haldern: Missing File: HEADERS.HDR" ] || { echo "FAIL: stderr:"; cat "$dir/err"; fail=1; }
grep -q "Missing File: HEADERS.HDR" "$dir/bbs/PCB/HEADERS.ERR" || { echo "FAIL: not logged"; fail=1; }
[ $fail = 0 ] && echo "cron test passed"
exit $fail
