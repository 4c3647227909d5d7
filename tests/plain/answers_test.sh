#!/usr/bin/env bash
# Answer scripts from a pipe: each program's dialogue, driven headless by a key
# script and in the plain presenter by the same answers written one a line on
# stdin (a one-key question takes its line's first character), must end alike,
# with status 0 and the board's files the same byte for byte.
bin=$1
board=$(cd "$(dirname "$0")/../../demo/board" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for letter in {A..Z}; do unset "BBSTOOLS_DRIVE_$letter"; done
unset BBSTOOLS_PRINTER BBSTOOLS_SCREEN BBSTOOLS_DOSBOX_CONF BBSTOOLS_KEYS
export BBSTOOLS_CLOCK="2026-01-02 03:04:05"
failures=0

make_board() {
    cp -R "$board"/. "$1" && chmod -R u+w "$1"
    mkdir "$1/NAV" "$1/ZOL" "$1/WIM" "$1/BRE"
    printf '%s\r\n' "PKZ110.EXE    12345  01-02-90  PKZIP 1.10" "PKZ204G.EXE   23456  02-03-93  PKZIP 2.04g" \
        "QEDIT30.ZIP    3015  06-30-95  QEdit 3.0" > "$1/NAV/CATALOG.TXT"
    cp "$board/PCB/GEN/DIR1" "$1/ZOL/DIR1"
    printf 'AN.OLDER  1  01-01-90  joined before\r\n' > "$1/ZOL/DIR1.JN"
    cp "$board/PCB/UPLOAD/DIRLIST.TXT" "$1/WIM"
    cp "$board/PCB/GEN/DIR1" "$1/BRE/DIR1.BAK"
    cp "$board/PCB/GEN/DIR2" "$1/BRE/DIR2.BAK"
}

# Control keys as the programs read them from a line.
up=$'\005' down=$'\030' find=$'\006' end=$'\021'
# program | directory | arguments | key script | answers, one a line ("\n" ends each)
cases=(
    "truska|PCB||1{ENTER}3{ENTER}|1\n3\n"
    "haldern|PCB/HALDERN||AN{IDLE 100000}X|A\nN\nX\n"
    "peldra|PCB|GAMES.LST|GAMES.BAT{ENTER}COPY{ENTER}A:\\{ENTER}|GAMES.BAT\nCOPY\nA:\\\\\n"
    "quellix|PCB||*.TMP{ENTER}|*.TMP\n"
    "zolmark|ZOL||DIR1{ENTER}DIR1.JN{ENTER}O|DIR1\nDIR1.JN\nO\n"
    "navelt|NAV|CATALOG.TXT|1{ESC}|1\n\033\n"
    "wimsel|WIM||DIRLIST.TXT{ENTER}DOTTED.LST{ENTER}|DIRLIST.TXT\nDOTTED.LST\n"
    "vornic|CALLER||3CALLER{ENTER}YN{UP}{UP}{UP} {DOWN}{DOWN} {CTRL-F}te{ENTER}{UP} {END}YY|3\nCALLER\nY\nN\n$up\n$up\n$up\n \n$down\n$down\n \n$find\nte\n$up\n \n$end\nY\nY\n"
    "kestlin|QBLIB||yQBLIB{ENTER}nn{IDLE 100000}nyy{ENTER}/D{ENTER}|y\nQBLIB\nn\nn\nn\ny\ny\n\n/D\n"
    "vaverizoz|MYDISK||newfiles{ENTER}xy|newfiles\nx\ny\n"
    "brendix|BRE||9{ENTER}2{ENTER}|9\n2\n"
)

for entry in "${cases[@]}"; do
    IFS='|' read -r program directory arguments keys answers <<<"$entry"
    rm -rf "$tmp/keys" "$tmp/lines" && mkdir "$tmp/keys" "$tmp/lines"
    make_board "$tmp/keys" && make_board "$tmp/lines"
    for way in keys lines; do
        work=$tmp/$way
        export BBSTOOLS_DRIVE_C=$work BBSTOOLS_DRIVE_U=$work/FILES BBSTOOLS_PRINTER=$tmp/$way.printer
        if [ $way = keys ]; then
            (cd "$work/$directory" && BBSTOOLS_CONSOLE=headless BBSTOOLS_KEYS=$keys \
                timeout 60 "$bin/$program" $arguments </dev/null >"$tmp/$way.out" 2>"$tmp/$way.err")
        else
            # shellcheck disable=SC2059
            (cd "$work/$directory" && printf "$answers" | BBSTOOLS_CONSOLE=plain \
                timeout 60 "$bin/$program" $arguments >"$tmp/$way.out" 2>"$tmp/$way.err")
        fi
        status=$?
        if [ $status != 0 ]; then
            echo "FAIL $program ($way): status $status: $(head -c 300 "$tmp/$way.err")"
            failures=$((failures + 1))
        fi
    done
    if ! diff -r "$tmp/keys" "$tmp/lines" >"$tmp/diff"; then
        echo "FAIL $program: the answers from stdin left other files than its key script:"
        head -20 "$tmp/diff"
        failures=$((failures + 1))
    fi
done
[ $failures = 0 ] && echo "every dialogue ran alike from its key script and its answer lines"
[ $failures = 0 ]
