# brendix: the sysop renames each DIR file to its .BAK and strips the 9-line
# header from all of them (done on a copy, so the board keeps its headers).
demo=$1 bin=$2
work="$demo/strip"
mkdir -p "$work"
last=0
for dir in "$demo"/PCB/GEN/DIR[0-9]*; do
  name=$(basename "$dir")
  case "$name" in *.*) continue ;; esac
  cp "$dir" "$work/$name.BAK"
  n=${name#DIR}
  [ "$n" -gt "$last" ] && last=$n
done
echo "--- DIR1 before:"
head -n 12 "$work/DIR1.BAK"
(cd "$work" && printf '9\n%s\n' "$last" | BBSTOOLS_CONSOLE=plain "$bin/brendix")
echo "--- DIR1 after:"
head -n 3 "$work/DIR1"
