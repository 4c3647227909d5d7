#!/usr/bin/env bash
# Runs that overlap, and a board that writes its DIRs while they run: one run
# is held by strace at one call of its own (a delay injected at a rename or a
# flush of one file), and the second run or the board's write is made while it
# waits. Each race ends as the same work done one after the other would.
bin=$1
export bin
source "$(dirname "$0")/faults.sh" races

# The sample board: DIR1-DIR3 (DIR3 the upload DIR), the download directories,
# haldern's files, and an upload NEWUP.ZIP the board will list.
make_board() {
    mkdir -p "$1/PCB"
    cp -R "$board/PCB/GEN" "$board/PCB/HALDERN" "$1/PCB"
    cp -R "$board/FILES" "$1"
    head -c 1234 /dev/zero > "$1/FILES/UPLOAD/NEWUP.ZIP"
}
upload='NEWUP.ZIP        99  01-02-26  An upload made while the run was busy'

# The programs as the tests run them, from the board in $1.
truska_run() { cd "$1/PCB" && BBSTOOLS_DRIVE_U="$1/FILES" exec "$bin/truska" 1 1; }
haldern_run() { cd "$1/PCB/HALDERN" && BBSTOOLS_DRIVE_C="$1" exec "$bin/haldern" "$2"; }
brendix_run() { cd "$1/PCB/GEN" && exec "$bin/brendix"; }

# in_background NAME DELAY-ARGS -- COMMAND...: a run on the work board, held
# by the strace arguments given (none: not traced); its status is left in
# $tmp/NAME.status, its output in $tmp/NAME.out and .err.
in_background() {
    local name=$1
    shift
    local held=()
    while [ "$1" != -- ]; do held+=("$1"); shift; done
    shift
    (
        export BBSTOOLS_CONSOLE=headless BBSTOOLS_KEYS="${keys-}"
        export BBSTOOLS_CLOCK="2026-01-02 03:04:05"
        if [ ${#held[@]} -gt 0 ]; then
            timeout -k 5 60 strace -f -qq -o /dev/null "${held[@]}" bash -c "$(declare -f "$1"); $*"
        else
            timeout -k 5 60 bash -c "$(declare -f "$1"); $*"
        fi
        echo $? > "$tmp/$name.status"
    ) </dev/null >"$tmp/$name.out" 2>"$tmp/$name.err" &
}

# hold FILE SECONDS CALL: strace arguments that delay the first CALL (rename
# or fsync) made on FILE of the work board.
hold() {
    local microseconds=$(($2 * 1000000)) calls=$3
    [ "$3" = rename ] && calls=rename,renameat,renameat2
    echo -P "$work/$1" -e "trace=$calls" -e "inject=$calls:delay_enter=$microseconds:when=1"
}

# until_exists FILE: waits (at most ten seconds) for the held run to make FILE,
# then a little more, so that it is in the call it is held at.
until_exists() {
    local tries=0
    while [ ! -e "$work/$1" ] && [ $tries -lt 200 ]; do sleep 0.05; tries=$((tries + 1)); done
    [ -e "$work/$1" ] || fail "$1 never appeared"
    sleep 0.5
}

wait_all() { wait; }
status_of() { cat "$tmp/$1.status" 2>/dev/null || echo none; }

# expect_status NAME STATUS
expect_status() {
    [ "$(status_of "$1")" = "$2" ] ||
        fail "the $1 run ended with status $(status_of "$1"), not $2: $(head -c 300 "$tmp/$1.err")"
}

# same_as_reference FILE...: the work board's files are the reference board's.
same_as_reference() {
    local file
    for file in "$@"; do
        cmp -s "$work/$file" "$reference/$file" ||
            fail "$file is not what the runs one after the other make" \
                 "($(size_of "$work/$file") bytes, $(size_of "$reference/$file") expected)"
    done
}

no_scratch_left() {
    local left
    left=$(cd "$work" && find . -name '*.$$$' -o -name '*.$$J')
    [ -z "$left" ] || fail "scratch files left: $left"
}

# A fresh work board and a reference board beside it.
boards() {
    label=$1
    work="$tmp/work" reference="$tmp/reference"
    rm -rf "$work" "$reference"
    make_board "$work"
    make_board "$reference"
}

in_reference() { (export BBSTOOLS_CONSOLE=headless BBSTOOLS_KEYS="${keys-}" BBSTOOLS_CLOCK="2026-01-02 03:04:05"
                  "$@") </dev/null >/dev/null 2>&1; }

# Two truska runs on one DIR: the second waits for the first (and says so),
# never takes its scratch, and both do their work.
boards "two truska runs"
keys=
in_reference truska_run "$reference"
in_background first $(hold 'PCB/GEN/DIR1.$$$' 3 rename) -- truska_run "$work"
until_exists 'PCB/GEN/DIR1.$$$'
in_background second -- truska_run "$work"
wait_all
expect_status first 0
expect_status second 0
same_as_reference PCB/GEN/DIR1
grep -q 'Waiting for .*DIR1: in use by another run' "$tmp/second.out" ||
    fail "the second run did not say what it waited for: $(head -c 300 "$tmp/second.out")"
no_scratch_left

# A run that waits longer than BBSTOOLS_LOCK_WAIT gives up, names the file and
# leaves it to the run that holds it.
boards "a wait that runs out"
in_reference truska_run "$reference"
in_background first $(hold 'PCB/GEN/DIR1.$$$' 4 rename) -- truska_run "$work"
until_exists 'PCB/GEN/DIR1.$$$'
BBSTOOLS_LOCK_WAIT=1 in_background second -- truska_run "$work"
wait_all
expect_status first 0
expect_status second 1
grep -q 'DIR1: in use by another run' "$tmp/second.err" ||
    fail "stderr does not name the file held: $(head -c 300 "$tmp/second.err")"
same_as_reference PCB/GEN/DIR1 PCB/GEN/DIR1.BAK
no_scratch_left

# truska rewriting DIR1 while haldern /A counts it and fills its header: the
# header reaches the DIR1 that holds the name, with the corrected figures.
boards "truska and haldern /A"
in_reference truska_run "$reference"
in_reference haldern_run "$reference" /A
in_background truska $(hold 'PCB/GEN/DIR1.$$$' 3 rename) -- truska_run "$work"
until_exists 'PCB/GEN/DIR1.$$$'
in_background haldern -- haldern_run "$work" /A
wait_all
expect_status truska 0
expect_status haldern 0
same_as_reference PCB/GEN/DIR1 PCB/GEN/BLT1
no_scratch_left

# The nightly haldern /A and a sysop's haldern /U: the bulletin holds both
# runs' totals, as when one follows the other.
boards "haldern /A and /U"
in_reference haldern_run "$reference" /A
in_reference haldern_run "$reference" /U
in_background all $(hold 'PCB/GEN/BLT1.$$$' 3 rename) -- haldern_run "$work" /A
until_exists 'PCB/GEN/BLT1.$$$'
in_background upload -- haldern_run "$work" /U
wait_all
expect_status all 0
expect_status upload 0
same_as_reference PCB/GEN/BLT1 PCB/GEN/DIR1 PCB/GEN/DIR3 PCB/HALDERN/HEADERS.ALL
no_scratch_left

# The board appends an upload to DIR1 while truska rewrites it, before its
# check (held at the flush) and after it (held at the rename): the upload is in
# DIR1 afterwards, its size corrected as a run after the upload corrects it.
for call in fsync rename; do
    boards "an upload during truska, at its $call"
    printf '%s\r\n' "$upload" >> "$reference/PCB/GEN/DIR1"
    in_reference truska_run "$reference"
    in_background truska $(hold 'PCB/GEN/DIR1.$$$' 2 $call) -- truska_run "$work"
    until_exists 'PCB/GEN/DIR1.$$$'
    printf '%s\r\n' "$upload" >> "$work/PCB/GEN/DIR1"
    wait_all
    expect_status truska 0
    same_as_reference PCB/GEN/DIR1
    no_scratch_left
done

# brendix rewriting DIR1 from DIR1.BAK while the board adds an upload: to a
# DIR1 it makes anew after the sysop's rename, or to one the sysop copied.
keys='2{ENTER}1{ENTER}'
for made in renamed copied; do
    boards "an upload during brendix, DIR1 $made"
    for board_dir in "$work" "$reference"; do
        cp "$board_dir/PCB/GEN/DIR1" "$board_dir/PCB/GEN/DIR1.BAK"
        [ $made = renamed ] && rm "$board_dir/PCB/GEN/DIR1"
    done
    printf '%s\r\n' "$upload" >> "$reference/PCB/GEN/DIR1"
    in_reference brendix_run "$reference"
    in_background brendix $(hold 'PCB/GEN/DIR1.$$$' 2 rename) -- brendix_run "$work"
    until_exists 'PCB/GEN/DIR1.$$$'
    printf '%s\r\n' "$upload" >> "$work/PCB/GEN/DIR1"
    wait_all
    expect_status brendix 0
    same_as_reference PCB/GEN/DIR1
    grep -q '^NEWUP.ZIP' "$work/PCB/GEN/DIR1" || fail "the upload is not in DIR1"
    no_scratch_left
done
keys=

finish
