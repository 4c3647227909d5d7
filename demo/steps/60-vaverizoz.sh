# vaverizoz: a caller compares the board's listing he captured (CALLER\HARBOUR.LST,
# sorted by name) with the list of files he already has (MYDISK\OWNED.LST) and
# gets the listing lines of the files he lacks. NEWFILES.CFG names the three
# files; the dialog picks it, a wrong key at "OK?" beeps, "y" answers it.
demo=$1 bin=$2
cd "$demo/MYDISK" || exit 1
echo "--- NEWFILES.CFG (new-files list, list to search, own list):"
cat NEWFILES.CFG
echo "--- OWNED.LST:"
cat OWNED.LST
BBSTOOLS_DRIVE_C="$demo" BBSTOOLS_CONSOLE=headless BBSTOOLS_KEYS='newfiles{ENTER}xy' \
  BBSTOOLS_SCREEN=vaverizoz.screen "$bin/vaverizoz" >/dev/null
echo "exit status $?"
echo "--- vaverizoz's screen at the end:"
sed -n '1,25p' vaverizoz.screen | sed -e 's/ *$//' | sed -e '/^$/d'
echo "--- NEWFILES.LST, the entries of the files not in OWNED.LST:"
cat NEWFILES.LST
echo "--- run again unattended from its command line, as from a batch file:"
BBSTOOLS_DRIVE_C="$demo" BBSTOOLS_CONSOLE=headless BBSTOOLS_SCREEN=vaverizoz.screen \
  "$bin/vaverizoz" NEWFILES >/dev/null
echo "exit status $?; $(grep -a -A1 Processed vaverizoz.screen | sed -e 's/ *$//')"
