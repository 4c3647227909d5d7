# truska: the sysop checks the sizes listed in DIR1-DIR3 against the files in
# the download directories of GEN\DLPATH.LST (drive U: is the board's FILES
# directory) and corrects them before haldern counts them; a dry run first
# shows what it would change.
demo=$1 bin=$2
export BBSTOOLS_DRIVE_U="$demo/FILES" BBSTOOLS_CONSOLE=plain
echo "--- GEN\\DLPATH.LST:"
cat "$demo/PCB/GEN/DLPATH.LST"
echo "--- first a dry run, truska -n: what it would change, and nothing changed"
(cd "$demo/PCB" && "$bin/truska" -n 1 3 </dev/null) | sed -n '/^Dry run/,$p'
echo "--- then the real run"
(cd "$demo/PCB" && "$bin/truska" 1 3 </dev/null)
echo "--- lines truska corrected (each old listing is kept as its DIRn.BAK):"
for old in "$demo"/PCB/GEN/DIR*.BAK; do
  [ -f "$old" ] && diff "$old" "${old%.BAK}"
done
echo "(TETRIS.ZIP was uploaded again, 45,311 bytes, after its DIR2 line was"
echo "written: the listing now gives the file's true size. Every other entry"
echo "already lists its file's size; BBSLIST.TXT of DIR3 is in no download"
echo "directory, so its line is left as it was.)"
echo "--- GEN\\TRUSKA.LOG:"
cat "$demo/PCB/GEN/TRUSKA.LOG"
