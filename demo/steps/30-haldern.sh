# haldern: the sample board's nightly event. "haldern /A" counts the files and
# bytes of DIR1-DIR2, fills their headers, rewrites the bulletin GEN\BLT1 (the
# upload DIR3's figure read back from the last one) and HEADERS.ALL, and lists
# every entry in DIRSLIST; "haldern /U" then counts DIR3 and fills the news header.
demo=$1 bin=$2
export BBSTOOLS_DRIVE_C="$demo" BBSTOOLS_CONSOLE=plain
gen="$demo/PCB/GEN" home="$demo/PCB/HALDERN"
marks=$(printf '\021\021')
echo "--- PCB\\HALDERN\\HALDERN.CFG:"
cat "$home/HALDERN.CFG"
echo "--- header of DIR1 before:"
head -n 9 "$gen/DIR1"
echo "--- the event's first line: haldern /A (silent, as from cron)"
(cd "$home" && "$bin/haldern" /A </dev/null)
echo "exit status $?"
echo "--- header of DIR1 after:"
head -n 9 "$gen/DIR1"
echo "--- the new bulletin GEN\\BLT1:"
cat "$gen/BLT1"
echo "--- HEADERS.ALL (a fresh copy of HEADERS.MST, filled):"
cat "$home/HEADERS.ALL"
echo "--- first lines of the file list DIRSLIST (join marks shown as <<):"
head -n 3 "$demo/PCB/DIRSLIST" | LC_ALL=C sed "s/$marks/<</g"
echo "--- the event's second line: haldern -U (the upload DIR, with progress)"
(cd "$home" && "$bin/haldern" -U </dev/null)
echo "exit status $?"
echo "--- GEN\\BLT1 now, and GEN\\NEWS with its header filled as HEADERS.NEW directs:"
grep -E "Recent Uploads|All areas" "$gen/BLT1"
cat "$gen/NEWS"
echo "--- HEADERS.ERR:"
cat "$home/HEADERS.ERR" 2>/dev/null || echo "(no problems logged)"
