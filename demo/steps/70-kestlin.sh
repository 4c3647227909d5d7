# kestlin: a QuickBASIC programmer splits the QBLIB library (three sources
# listed in QBLIB.MGF) into one granule file per procedure, unattended with the
# options of CMDLINE.INF; then an interactive run writes the build files.
demo=$1 bin=$2
lib="$demo/QBLIB"
export BBSTOOLS_CONSOLE=plain
echo "--- QBLIB.MGF and CMDLINE.INF:"
cat "$lib/QBLIB.MGF" "$lib/CMDLINE.INF"
echo "--- kestlin QBLIB (from the line 'AutoProcessing' on):"
(cd "$lib" && "$bin/kestlin" QBLIB </dev/null) | sed -n '/^AutoProcessing/,$p'
for granule in "$lib"/*.SQ4 "$lib"/*.FN4; do
  echo "--- $(basename "$granule"):"
  cat "$granule"
done
echo "--- QBLIB.QB4, the combined file:"
cat "$lib/QBLIB.QB4"
echo "--- kestlin, interactive: QB4, master name, no header line, defaults kept,"
echo "--- no new control file, build files halting on errors, /D for QBLIB.QB4:"
(cd "$lib" && printf 'y\nQBLIB\nn\nn\nn\ny\ny\n\n/D\n' | "$bin/kestlin") | sed -n '/^Write Control File/,$p'
echo "--- QBLIB.BAT:"
cat "$lib/QBLIB.BAT"
echo "--- QBLIB.TXT:"
cat "$lib/QBLIB.TXT"
