# quellix: the sysop deletes the upload scanner's leftover *.TMP files; they
# go from the first download directory that holds any, the others keep theirs.
demo=$1 bin=$2
export BBSTOOLS_DRIVE_U="$demo/FILES" BBSTOOLS_CONSOLE=plain
echo "--- *.TMP files before:"
(cd "$demo/FILES" && ls */*.TMP)
(cd "$demo/PCB" && "$bin/quellix" '*.TMP' </dev/null)
echo "--- *.TMP files after:"
(cd "$demo/FILES" && ls */*.TMP)
