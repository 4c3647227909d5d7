# navelt: a catalog of every file of the board (the DIR entries and the
# converted upload list, joined by zolmark and sorted) searched for names that
# begin alike in their first four characters. The sysop keeps the old version
# of the first match and passes the second; the kept line is printed (to a file
# here) and appended to LISTING.DUP.
demo=$1 bin=$2
work="$demo/fixers"
mkdir -p "$work" && cd "$work" || exit 1
for dir in "$demo"/PCB/GEN/DIR[0-9]*; do
  case "$(basename "$dir")" in *.*) continue ;; esac
  tail -n +10 "$dir"
done > ALL.LST
[ -f DOTTED.LST ] && cat DOTTED.LST >> ALL.LST
printf 'ALL.LST\nALL.JN\n' | BBSTOOLS_CONSOLE=plain "$bin/zolmark" > /dev/null
LC_ALL=C sort ALL.JN | cut -c1-78 > CATALOG.TXT
printf '1\nx\n\033\n' | BBSTOOLS_CONSOLE=plain BBSTOOLS_PRINTER="$work/PRINTER.OUT" "$bin/navelt" CATALOG.TXT
echo "--- LISTING.DUP:"
tr -d '\r' < LISTING.DUP
echo "--- printed:"
tr -d '\r' < PRINTER.OUT
