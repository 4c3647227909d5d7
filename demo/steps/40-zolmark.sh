# zolmark: the sample board's first listing joined into one line per entry, as
# a sysop does before sorting it. The joined file is shown 80 columns a row,
# so each continuation stands under its entry again, after the join mark.
demo=$1 bin=$2
work="$demo/fixers"
mkdir -p "$work" && cd "$work" || exit 1
printf 'C:\\PCB\\GEN\\DIR1\nDIR1.JN\n' | BBSTOOLS_DRIVE_C="$demo" BBSTOOLS_CONSOLE=plain "$bin/zolmark"
echo "--- DIR1 has $(wc -l < "$demo/PCB/GEN/DIR1") lines, DIR1.JN $(wc -l < DIR1.JN); its entries:"
tail -n +10 DIR1.JN | tr -d '\r' | fold -w 80 | sed "s/$(printf '\021')/◄/g"
echo "--- DIR1.JN sorted by name:"
tail -n +10 DIR1.JN | LC_ALL=C sort | cut -c1-31
