# wimsel: an old upload list captured from a directory display ("PKZ110   EXE")
# rewritten in the listing's dotted form; only its entry lines are kept, and
# each is shown as it is written.
demo=$1 bin=$2
work="$demo/fixers"
mkdir -p "$work" && cd "$work" || exit 1
echo "--- DIRLIST.TXT:"
tr -d '\r' < "$demo/PCB/UPLOAD/DIRLIST.TXT"
printf 'C:\\PCB\\UPLOAD\\DIRLIST.TXT\nDOTTED.LST\n' |
  BBSTOOLS_DRIVE_C="$demo" BBSTOOLS_CONSOLE=plain "$bin/wimsel"
echo "--- DOTTED.LST:"
tr -d '\r' < DOTTED.LST
