# vornic: a caller has captured the board's listing of communications programs
# (CALLER\HARBOUR.LST) and picks four files with a key script: three on the
# first page, Ctrl+F to the names from "TE" on, one more there, End; the
# script logs off after downloading. CALLER.CNF holds the file settings.
demo=$1 bin=$2
cd "$demo/CALLER" || exit 1
echo "--- CALLER.CNF and Download.Dir:"
cat CALLER.CNF Download.Dir
keys='3CALLER{ENTER}YN'                                # terminal, .CNF, OK?, new dates
keys="$keys{UP}{UP}{UP} {DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN} "  # DSZ0920, MODEMDOC
keys="$keys{DOWN}{DOWN}{DOWN}{DOWN}+"                  # QMODEM50
keys="$keys{CTRL-F}te{ENTER}{UP}{UP}{UP} {END}"        # ZMODEM.DOC, then End
keys="${keys}YY"                                       # End Session? Log off?
BBSTOOLS_CONSOLE=headless BBSTOOLS_KEYS="$keys" \
  BBSTOOLS_SCREEN=vornic.screen "$bin/vornic" >/dev/null
echo "--- vornic's closing screen:"
sed -n '1,25p' vornic.screen | sed -e 's/ *$//' | sed -e '/^$/d'
echo "--- HARBOUR.SCR, the Qmodem SST script:"
cat HARBOUR.SCR
echo "--- MYFILES.DIR, the chosen entries re-dated:"
cat MYFILES.DIR
