# truska: the sysop checks the sizes listed in DIR1-DIR3 against the files in
# the download directories of GEN\DLPATH.LST (drive U: is the board's FILES
# directory) and corrects them before haldern counts them.
demo=$1 bin=$2
export BBSTOOLS_DRIVE_U="$demo/FILES" BBSTOOLS_CONSOLE=plain
echo "--- GEN\\DLPATH.LST:"
cat "$demo/PCB/GEN/DLPATH.LST"
(cd "$demo/PCB" && "$bin/truska" 1 3 </dev/null)
echo "--- changed lines of DIR2 (the old listing is kept as DIR2.BAK):"
diff "$demo/PCB/GEN/DIR2.BAK" "$demo/PCB/GEN/DIR2" || true
echo "--- GEN\\TRUSKA.LOG:"
cat "$demo/PCB/GEN/TRUSKA.LOG"
