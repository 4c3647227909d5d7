# peldra: the sysop makes a batch file that copies the games named in
# GAMES.LST from wherever the download directories hold them to a floppy.
demo=$1 bin=$2
export BBSTOOLS_DRIVE_U="$demo/FILES" BBSTOOLS_CONSOLE=plain
echo "--- GAMES.LST:"
cat "$demo/PCB/GAMES.LST"
(cd "$demo/PCB" && printf 'GAMES.BAT\nCOPY\nA:\\\n' | "$bin/peldra" GAMES.LST)
echo "--- GAMES.BAT:"
cat "$demo/PCB/GAMES.BAT"
