# What the fault tests share: a program run on a small board, stopped by strace
# at each of its system calls in turn (SIGKILL, a full disk, INT/TERM/HUP), and
# the checks made on the files each stopped run leaves and on a rerun from them.
#   source faults.sh NAME   (skips the test, exit 77, where strace cannot trace)
# The test then defines
#   make_fixture DIR   the board the program runs on, written into DIR
#   run_program DIR    runs the program on the board in DIR through `launch`
# and sets, with paths relative to the board:
#   keys               BBSTOOLS_KEYS of every run
#   rerun_same         files an ordinary rerun writes again byte for byte, whatever
#                      the stopped run left (the others grow or move with each run)
#   logs               files a failing run may add its report to (old bytes kept)
#   backups            "FILE:COPY": the old FILE must survive in FILE or in COPY
#   together           "A B ...": files that are all old or all new
#   reference_status   the status of an uninterrupted run (0 unless set)
# and calls check_program LABEL (more than once for several scenarios), then finish.
command -v strace >/dev/null 2>&1 || { echo "strace is missing: skipped"; exit 77; }
strace -f -qq -o /dev/null -e trace=write true 2>/dev/null ||
    { echo "strace cannot trace processes here (ptrace refused): skipped"; exit 77; }
name=$1
board=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../demo/board" && pwd)
tmp=$(mktemp -d)
tmp=$(cd "$tmp" && pwd -P)  # strace names the files it matches by their real path
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
umask 022
# Only what a test's run_program sets reaches the programs.
for letter in {A..Z}; do unset "BBSTOOLS_DRIVE_$letter"; done
unset BBSTOOLS_PRINTER BBSTOOLS_SCREEN BBSTOOLS_DOSBOX_CONF NO_COLOR
failures=()
label=$name

# The calls a run is stopped at: strace stops it on entering one, so the files
# are caught as the calls before left them (SIGKILL keeps the call from being
# made; a handled signal runs the handler when the call returns).
stop_calls=(write pwrite64 writev copy_file_range openat close rename renameat renameat2 link linkat
            unlink unlinkat fsync fdatasync ftruncate fchmod fchown)
write_calls=(write pwrite64 writev copy_file_range)
signals=(TERM INT HUP)

fail() { failures+=("FAIL $label: $*"); }

# launch PROGRAM ARGS...: the program on the board, headless, through the
# current wrapper (strace or nothing); its status is left in $status. A run
# that hangs is ended after a minute (status 124).
wrap=()
launch() {
    {
        (
            export BBSTOOLS_CONSOLE=headless BBSTOOLS_KEYS="$keys"
            export BBSTOOLS_CLOCK="2026-01-02 03:04:05"
            exec timeout -k 5 60 "${wrap[@]}" "$@"
        ) </dev/null >"$tmp/out" 2>"$tmp/err"
        status=$?
    } 2>/dev/null
    [ $status = 124 ] && fail "a run of ${*##*/} did not end within a minute"
    return 0
}

# snapshot DIR ARRAY: the SHA-1 of every file of the board, by relative path.
snapshot() {
    local -n into=$2
    into=()
    local hash path
    while read -r hash path; do
        into[$path]=$hash
    done < <(cd "$1" && find . -type f -printf '%P\0' | sort -z | xargs -0r sha1sum)
}

size_of() { if [ -f "$1" ]; then stat -c %s "$1"; else echo "no"; fi; }

# What a file of the work board is, left in $state: old, new, either (old and
# new are the same bytes), absent, or cut (neither).
state_of() {
    local have=${WORK[$1]-} old=${OLD[$1]-} new=${NEW[$1]-}
    if [ -z "$have" ]; then state=absent
    elif [ "$have" = "$old" ] && [ "$have" = "$new" ]; then state=either
    elif [ "$have" = "$old" ]; then state=old
    elif [ "$have" = "$new" ]; then state=new
    else state=cut; fi
}

describe() {
    echo "$(size_of "$work/$1") bytes; old $(size_of "$tmp/old/$1"), new $(size_of "$tmp/new/$1")"
}

is_log() { local l; for l in "${logs[@]}"; do [ "$l" = "$1" ] && return 0; done; return 1; }

# The old bytes of a log are still its beginning.
keeps_old_start() {
    [ -f "$tmp/old/$1" ] || return 0
    cmp -s -n "$(stat -c %s "$tmp/old/$1")" "$tmp/old/$1" "$work/$1"
}

# check_left KIND WHEN: the board a stopped run left. KIND is kill (its scratch
# files may remain), error (a write failed) or signal.
check_left() {
    local kind=$1 when=$2 path
    snapshot "$work" WORK
    declare -A seen=()
    for path in "${!OLD[@]}" "${!NEW[@]}" "${!WORK[@]}"; do
        [ -n "${seen[$path]-}" ] && continue
        seen[$path]=1
        case $path in
        *'.$$$' | *'.$$J')
            [ "$kind" = kill ] || fail "$path, a scratch file, left $when"
            continue ;;
        esac
        state_of "$path"
        if [ -z "${OLD[$path]-}" ] && [ -z "${NEW[$path]-}" ]; then
            fail "$path, a file no run makes, found $when ($(size_of "$work/$path") bytes)"
        elif [ "$state" = absent ]; then
            [ -n "${OLD[$path]-}" ] && [ -n "${NEW[$path]-}" ] && fail "$path missing $when"
        elif [ "$state" = cut ]; then
            if [ "$kind" = error ] && is_log "$path" && keeps_old_start "$path"; then continue; fi
            fail "$path neither its old nor its new bytes $when ($(describe "$path"))"
        fi
    done
    local pair file copy
    for pair in "${backups[@]}"; do
        file=${pair%%:*} copy=${pair#*:}
        [ -n "${OLD[$file]-}" ] || continue
        [ "${WORK[$file]-}" = "${OLD[$file]}" ] || [ "${WORK[$copy]-}" = "${OLD[$file]}" ] ||
            fail "the old $file is lost $when: neither $file nor $copy holds it" \
                 "($file $(size_of "$work/$file") bytes, $copy $(size_of "$work/$copy"))"
    done
    local group states
    for group in "${together[@]}"; do
        states=""
        for file in $group; do
            state_of "$file"
            [ "$state" = either ] || states="$states $file:$state"
        done
        [[ "$states" == *:old* && "$states" == *:new* ]] || continue
        # A kill between the renames of a group leaves each member its journal,
        # by which the next open of any of them finishes the renames (the rerun
        # must then leave no journal).
        local journals=1
        for file in $group; do [ -e "$work/$file.\$\$J" ] || journals=0; done
        [ "$kind" = kill ] && [ $journals = 1 ] && continue
        fail "$group not committed together $when:$states"
    done
}

# Every file of the board holds its old bytes (the stopped run changed nothing,
# nor left journals by which the next run finishes its renames).
all_old() {
    local path
    for path in "${!OLD[@]}" "${!WORK[@]}"; do
        [[ $path == *'.$$J' ]] && return 1
        [[ $path == *'.$$$' ]] && continue
        [ "${WORK[$path]-}" = "${OLD[$path]-}" ] || return 1
    done
}

# check_rerun WHEN: an ordinary run from what the stopped run left ends as the
# uninterrupted run did; the files of rerun_same get the same bytes, and so does
# every file when the stopped run had changed none.
check_rerun() {
    local when=$1 path untouched=0
    all_old && untouched=1
    wrap=()
    run_program "$work"
    [ "$status" = "$finished_status" ] ||
        fail "rerun $when ended with status $status, not $finished_status: $(head -c 300 "$tmp/err")"
    snapshot "$work" WORK
    for path in "${!WORK[@]}"; do
        [[ $path == *'.$$$' || $path == *'.$$J' ]] && fail "rerun $when left the scratch file $path"
    done
    local same=("${rerun_same[@]}")
    [ $untouched = 1 ] && same=("${!NEW[@]}")
    for path in "${same[@]}"; do
        [ "${WORK[$path]-}" = "${NEW[$path]-}" ] ||
            fail "$path after a rerun $when differs from an uninterrupted run's ($(describe "$path"))"
    done
}

fresh_work() {
    rm -rf "$work"
    cp -a "$tmp/old" "$work"
}

# count_calls LOG CALL: how many times the traced run made CALL.
count_calls() { grep -cE "^[0-9]+ +$2\(" "$1"; }

# The owner, group and mode of a replaced file are kept.
check_attributes() {
    local path
    for path in "${!OLD[@]}"; do
        [ -n "${NEW[$path]-}" ] || continue
        [ "$(stat -c '%U:%G %a' "$tmp/old/$path")" = "$(stat -c '%U:%G %a' "$tmp/new/$path")" ] ||
            fail "$path was $(stat -c '%U:%G %a' "$tmp/old/$path")," \
                 "the run made it $(stat -c '%U:%G %a' "$tmp/new/$path")"
    done
}

# The board as a sysop's cron job finds it: every file group-writable, and owned
# by another user where the test runs as root.
set_board_attributes() {
    find "$1" -type f -exec chmod 664 {} +
    [ "$(id -u)" = 0 ] && chown -R 65534:65534 "$1" 2>/dev/null
    return 0
}

stop_with_kill() {
    local call=$1 n=$2 when="after SIGKILL at $1 #$2"
    fresh_work
    wrap=(strace -f -qq -o /dev/null -e "trace=?$call" -e "inject=?$call:signal=SIGKILL:when=$n")
    run_program "$work"
    if [ "$status" != 137 ]; then
        fail "the run was not stopped at $call #$n (status $status)"
        return
    fi
    check_left kill "$when"
    check_rerun "$when"
}

stop_with_signal() {
    local call=$1 n=$2 signal=$3 number when="after SIG$3 at $1 #$2"
    number=$(kill -l "$signal")
    fresh_work
    wrap=(strace -f -qq -o /dev/null -e "trace=?$call" -e "inject=?$call:signal=SIG$signal:when=$n")
    run_program "$work"
    [ "$status" = $((128 + number)) ] ||
        fail "status $status, not $((128 + number)), $when"
    check_left signal "$when"
    check_rerun "$when"
}

# A write to FILE (or to its scratch file) fails with ENOSPC.
stop_with_full_disk() {
    local file=$1 call=$2 n=$3 when="after ENOSPC at $2 #$3 to $1"
    fresh_work
    wrap=(strace -f -qq -o /dev/null -P "$work/$file" -P "$work/$file.\$\$\$" -e "trace=?$call"
          -e "inject=?$call:error=ENOSPC:when=$n")
    run_program "$work"
    [ "$status" = 1 ] || fail "status $status, not 1, $when"
    local lines
    lines=$(grep -c . "$tmp/err")
    [ "$lines" = 1 ] || fail "$lines lines on stderr, not one, $when: $(head -c 300 "$tmp/err")"
    check_left error "$when"
    state_of "$file"
    [ "$state" = new ] && fail "$file took its new bytes $when, though a write to it failed"
    check_rerun "$when"
}

# The calls of a traced run to stop at, as "CALL N": the first, and each one
# that follows a call that may change a file (a write, an open for writing, a
# rename, ...). A stop anywhere else finds the files as one of these does.
# FAULTS_EVERY_CALL=1 stops at every call instead.
stop_points() {
    awk -v every="${FAULTS_EVERY_CALL:-0}" '
        /^[0-9]+ +[a-z0-9_]+\(/ {
            call = $2
            sub(/\(.*/, "", call)
            n = ++count[call]
            if (every || !started || changed) print call, n
            started = 1
            changed = call ~ /^(write|pwrite64|writev|copy_file_range|rename|renameat|renameat2|link|linkat|unlink|unlinkat|ftruncate|fchmod|fchown)$/ ||
                      (call == "openat" && /O_WRONLY|O_RDWR|O_CREAT|O_TRUNC/)
        }' "$1"
}

# check_program LABEL: the scenario now defined, run whole and then stopped at
# every call of every kind in turn.
check_program() {
    label="$name $1"
    reference_status=${reference_status:-0}
    work="$tmp/work"
    declare -gA OLD NEW WORK
    rm -rf "$tmp/old" "$tmp/new"
    mkdir -p "$tmp/old"
    make_fixture "$tmp/old"
    set_board_attributes "$tmp/old"
    snapshot "$tmp/old" OLD

    # The run uninterrupted gives the new bytes, a traced one the calls to stop at.
    cp -a "$tmp/old" "$tmp/new"
    wrap=()
    run_program "$tmp/new"
    [ "$status" = "$reference_status" ] ||
        fail "an uninterrupted run ended with status $status, not $reference_status: $(head -c 300 "$tmp/err")"
    finished_status=$status  # what every rerun is then held to
    snapshot "$tmp/new" NEW
    local listed
    for listed in "${rerun_same[@]}" "${backups[@]}" ${together[@]}; do
        listed=${listed%%:*}
        [ -n "${OLD[$listed]-}${NEW[$listed]-}" ] || fail "$listed is on no board: the fixture is not fit to test"
    done
    check_attributes
    fresh_work
    local calls
    calls=$(IFS=,; echo "${stop_calls[*]/#/?}")
    wrap=(strace -f -qq -o "$tmp/calls.log" -e "trace=$calls")
    run_program "$work"
    snapshot "$work" WORK
    local path
    for path in "${!NEW[@]}" "${!WORK[@]}"; do
        if [ "${WORK[$path]-}" != "${NEW[$path]-}" ]; then
            fail "two uninterrupted runs differ in $path: the fixture is not fit to test"
            return
        fi
    done

    local call n stops=0
    while read -r call n; do
        stop_with_kill "$call" "$n"
        stop_with_signal "$call" "$n" "${signals[stops % 3]}"
        stops=$((stops + 1))
    done < <(stop_points "$tmp/calls.log")

    # Every file of the board, in turn, on a disk that fills at each of its writes.
    local written=0 files count
    mapfile -t files < <(printf '%s\n' "${!NEW[@]}" | sort)
    for path in "${files[@]}"; do
        fresh_work
        wrap=(strace -f -qq -o "$tmp/writes.log" -P "$work/$path" -P "$work/$path.\$\$\$"
              -e "trace=$(IFS=,; echo "${write_calls[*]/#/?}")")
        run_program "$work"
        for call in "${write_calls[@]}"; do
            count=$(count_calls "$tmp/writes.log" "$call")
            for ((n = 1; n <= count; n++)); do
                stop_with_full_disk "$path" "$call" "$n"
                written=$((written + 1))
            done
        done
    done
    echo "$label: stopped at $stops calls (SIGKILL, then a signal), failed $written writes"
}

# The test's verdict: every failure found, each naming the file and the stop.
finish() {
    if [ ${#failures[@]} = 0 ]; then
        echo "fault test passed"
        exit 0
    fi
    printf '%s\n' "${failures[@]}"
    echo "${#failures[@]} failures"
    exit 1
}
