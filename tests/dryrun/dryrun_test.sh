#!/usr/bin/env bash
# Every writing program run with --dry-run on a copy of the sample board, under
# strace: it must create, write, rename or delete nothing there, and show the
# screens of a real run. The same run is then made for real on the same board,
# and what the dry run said it would do must be what the real run did: the
# same files, the same verbs, the same differences.
bin=$(cd "$1" && pwd)
command -v strace >/dev/null 2>&1 || { echo "strace is missing: skipped"; exit 77; }
strace -f -qq -o /dev/null -e trace=openat true 2>/dev/null ||
    { echo "strace cannot trace processes here (ptrace refused): skipped"; exit 77; }
top=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
tmp=$(cd "$tmp" && pwd -P)  # strace names files by their real path
trap 'rm -rf "$tmp"' EXIT
umask 022
for letter in {A..Z}; do unset "BBSTOOLS_DRIVE_$letter"; done
unset BBSTOOLS_PRINTER BBSTOOLS_SCREEN BBSTOOLS_DOSBOX_CONF BBSTOOLS_KEYS NO_COLOR
export BBSTOOLS_CLOCK="1996-12-21 04:30:00" TMPDIR="$tmp/private"
mkdir "$TMPDIR"
board=$tmp/board pristine=$tmp/pristine
failures=()
fail() { failures+=("FAIL $label: $*"); }

# The sample board with its download files at their sizes, and the inputs the
# listing tools work on: a catalog with names alike for navelt, DIR copies
# for brendix.
make_board() {
    rm -rf "$1"
    mkdir -p "$1"
    cp -R "$top/demo/board/." "$1"
    chmod -R u+w "$1"
    grep -v '^#' "$top/demo/sizes" | while read -r name size; do truncate -s "$size" "$1/FILES/$name"; done
    mkdir "$1/fixers" "$1/strip"
    printf '%s\r\n' 'DOOM19S.ZIP   2321111  12-10-94  DOOM shareware episode' \
        'DOOM20.ZIP    2400000  01-10-95  DOOM 2.0' 'TETRIS.ZIP      45123  01-02-90  Tetris' \
        > "$1/fixers/CATALOG.TXT"
    for n in 1 2 3; do cp "$1/PCB/GEN/DIR$n" "$1/strip/DIR$n.BAK"; done
}

# The report a real run's changes make, block by block in the dry run's
# order: each header of the dry report, checked against the real change,
# with the differences diff shows for it, or the copy it names.
expected_report() {
    local -a said
    mapfile -t said < "$1"
    local i header verb path rel lines copy
    echo "${said[0]}"
    for ((i = 1; i < ${#said[@]}; i++)); do
        header=${said[i]}
        grep -qaE '^(create|replace|append|delete|unchanged) .* \(/.*\)$' <<<"$header" || continue
        verb=${header%% *} path=${header##* (} path=${path%)}
        rel=${path#"$board"/}
        echo "$header"
        case $verb in
        delete)
            [ -e "$pristine/$rel" ] && [ ! -e "$board/$rel" ] || fail "$rel was not deleted"
            continue ;;
        unchanged)
            cmp -s "$pristine/$rel" "$board/$rel" || fail "$rel changed though said unchanged"
            continue ;;
        create) [ ! -e "$pristine/$rel" ] || fail "$rel was there before: not a create" ;;
        append)
            [ "$(head -c "$(stat -c %s "$pristine/$rel")" "$board/$rel" | sha1sum)" = "$(sha1sum < "$pristine/$rel")" ] ||
                fail "$rel lost its old bytes: not an append" ;;
        replace) [ -e "$pristine/$rel" ] || fail "$rel was not there before: not a replace" ;;
        esac
        copy=${said[i + 1]-}
        if [[ $copy =~ ^\(a\ copy\ of\ (/.*)\)$ ]]; then
            cmp -s "$pristine/${BASH_REMATCH[1]#"$board"/}" "$board/$rel" || fail "$rel is no copy of ${BASH_REMATCH[1]}"
            echo "$copy"
            continue
        fi
        local old=$pristine/$rel label=$path
        [ "$verb" = create ] && old=/dev/null label=/dev/null
        diff -a -u --label "$label" --label "$path" "$old" "$board/$rel" | sed 's/\r$//' > "$tmp/diff"
        lines=$(wc -l < "$tmp/diff")
        head -n 200 "$tmp/diff"
        [ "$lines" -gt 200 ] && echo "[$((lines - 200)) more lines of differences]"
        [ "$lines" -eq 0 ] && [ "$verb" = replace ] && echo "(the same bytes)"
    done
}

# The files the real run changed, made or removed, relative to the board.
changed_files() {
    diff -rq "$pristine" "$board" | sed -e "s|^Files $pristine/\(.*\) and .* differ$|\1|" \
        -e "s|^Only in $pristine/\?\(.*\): \(.*\)$|\1/\2|" -e "s|^Only in $board/\?\(.*\): \(.*\)$|\1/\2|" \
        -e 's|^/||' | sort
}

# A screen without the figures that differ from run to run: free memory, times.
steady() { sed -E '/Unused String Space|Processing Time|Lines\/second/s/[0-9.]+/N/g'; }

# check LABEL DIR STDIN PROGRAM ARGS...: the dry run and the real run from the
# board's DIR, answers on stdin (the environment as the caller set it).
check() {
    label=$1 dir=$2 input=$3 program=$4
    shift 4
    make_board "$pristine"
    [ -z "${prepare-}" ] || (cd "$pristine" && "$prepare")
    make_board "$board"
    [ -z "${prepare-}" ] || (cd "$board" && "$prepare")
    (cd "$board/$dir" && printf '%b' "$input" |
        strace -f -qq -o "$tmp/trace" -e trace=%file,%desc -e signal=none \
            "$bin/$program" --dry-run "$@" >"$tmp/dry" 2>"$tmp/dry.err")
    local dry_status=$?
    # Opens to write, and every call that makes, renames or removes a name.
    grep -aE "\"$board[/\"]" "$tmp/trace" |
        grep -aE '^[0-9]+ +((open|openat|openat2)\(.*O_(WRONLY|RDWR|CREAT|TRUNC)|(creat|rename|unlink|link|symlink|mkdir|rmdir|truncate|chmod|fchmodat|chown|fchownat|lchown|utime|mknod)[a-z0-9]*\()' \
        > "$tmp/writes"
    [ -s "$tmp/writes" ] && fail "the dry run changed the board: $(head -n 3 "$tmp/writes")"
    diff -r "$pristine" "$board" > /dev/null || fail "the board differs after the dry run"
    [ -z "$(ls -A "$TMPDIR")" ] || fail "the dry run left its private files: $(ls "$TMPDIR")"
    (cd "$board/$dir" && printf '%b' "$input" | "$bin/$program" "$@" >"$tmp/real" 2>"$tmp/real.err")
    local real_status=$?
    [ "$dry_status" = "$real_status" ] || fail "status $dry_status dry, $real_status real"
    cmp -s "$tmp/dry.err" "$tmp/real.err" || fail "stderr differs: $(cat "$tmp/dry.err") / $(cat "$tmp/real.err")"
    # The report begins at the last line that opens with "Dry run: ".
    local start
    start=$(grep -an '^Dry run: ' "$tmp/dry" | tail -n 1 | cut -d: -f1)
    [ -n "$start" ] || { fail "no report"; return; }
    head -n $((start - 1)) "$tmp/dry" | steady > "$tmp/dry.screens"
    tail -n +"$start" "$tmp/dry" > "$tmp/report"
    cmp -s "$tmp/dry.screens" <(steady < "$tmp/real") ||
        fail "the screens differ from a real run's: $(diff "$tmp/dry.screens" <(steady < "$tmp/real") | head)"
    expected_report "$tmp/report" > "$tmp/expected"
    cmp -s "$tmp/report" "$tmp/expected" ||
        fail "the report is not what the real run did: $(diff "$tmp/expected" "$tmp/report" | head -n 20)"
    local said
    said=$(grep -aE '^(create|replace|append|delete) .* \(/.*\)$' "$tmp/report" | sed -e 's/.* (//' -e 's/)$//' \
        -e "s|^$board/||" | sort)
    comm -23 <(changed_files) <(echo "$said") | grep -q . &&
        fail "changed but not reported: $(comm -23 <(changed_files) <(echo "$said") | tr '\n' ' ')"
    echo "$label: $(grep -caE '^(create|replace|append|delete|unchanged) ' "$tmp/report") blocks"
}

# Boards a row starts from, made in the board's top directory.
kestlin_ran() { (cd QBLIB && "$bin/kestlin" QBLIB) > /dev/null; }
kestlin_changed() { kestlin_ran && printf "' one more line\r\n" >> QBLIB/MENU.BAS; }
dir2_gone() { rm PCB/GEN/DIR2; }
long_upload_list() {
    for n in $(seq 100 399); do printf 'FILE%s   ZIP     1%s   3-15-90  file number %s\r\n' "$n" "$n" "$n"; done \
        > PCB/UPLOAD/DIRLIST.TXT
}

vaverizoz_keys='newfiles{ENTER}xy'
vornic_keys='3CALLER{ENTER}YN{UP}{UP}{UP} {DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN} {CTRL-F}te{ENTER}{UP}{UP}{UP} {END}YY'
export BBSTOOLS_CONSOLE=plain
BBSTOOLS_DRIVE_U=$board/FILES check "truska" PCB '' truska 1 3
BBSTOOLS_DRIVE_C=$board check "haldern /A" PCB/HALDERN '' haldern /A
BBSTOOLS_DRIVE_C=$board check "haldern /U" PCB/HALDERN '' haldern -U
check "brendix" strip '9\n3\n' brendix
BBSTOOLS_DRIVE_C=$board check "zolmark" fixers 'C:\\PCB\\GEN\\DIR1\nDIR1.JN\n' zolmark
BBSTOOLS_DRIVE_C=$board check "wimsel" fixers 'C:\\PCB\\UPLOAD\\DIRLIST.TXT\nDOTTED.LST\n' wimsel
BBSTOOLS_PRINTER=$tmp/printed check "navelt" fixers '1\nx\n\033\n' navelt CATALOG.TXT
BBSTOOLS_DRIVE_U=$board/FILES check "peldra" PCB 'GAMES.BAT\nCOPY\nA:\\\n' peldra GAMES.LST
BBSTOOLS_DRIVE_U=$board/FILES check "quellix" PCB '' quellix '*.TMP'
check "kestlin" QBLIB '' kestlin QBLIB
prepare=kestlin_ran check "kestlin, run before" QBLIB '' kestlin QBLIB
prepare=kestlin_changed check "kestlin, one source changed" QBLIB '' kestlin QBLIB
prepare=dir2_gone BBSTOOLS_DRIVE_C=$board check "haldern /A, a DIR missing" PCB/HALDERN '' haldern /A
prepare=long_upload_list BBSTOOLS_DRIVE_C=$board \
    check "wimsel, a long list" fixers 'C:\\PCB\\UPLOAD\\DIRLIST.TXT\nDOTTED.LST\n' wimsel
BBSTOOLS_CONSOLE=headless BBSTOOLS_KEYS=$vaverizoz_keys BBSTOOLS_SCREEN=$tmp/screen BBSTOOLS_DRIVE_C=$board \
    check "vaverizoz" MYDISK '' vaverizoz
BBSTOOLS_CONSOLE=headless BBSTOOLS_KEYS=$vornic_keys BBSTOOLS_SCREEN=$tmp/screen check "vornic" CALLER '' vornic

if [ ${#failures[@]} -gt 0 ]; then
    printf '%s\n' "${failures[@]}"
    exit 1
fi
echo "every dry run changed nothing and told what the real run did"
