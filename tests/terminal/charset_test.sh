#!/usr/bin/env bash
# The console's characters follow the locale: zolmark's "Source File ►" shows
# its triangle as UTF-8 in a UTF-8 locale and as the ASCII ">" under LANG=C,
# in the terminal presenter and the plain one (TERM=dumb) alike, with no byte
# outside ASCII; BBSTOOLS_CHARSET overrides the locale either way. And in an
# ISO-8859-1 locale, the glyphs it has are written in it.
bin=$1
source "$(dirname "$0")/../tmux.sh" charset
# locale | BBSTOOLS_CHARSET | what follows "Source File"
cases=(
  "C||>"
  "C.UTF-8||►"
  "C.UTF-8|ascii|>"
  "C|utf-8|►"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r locale charset shown <<<"$entry"
  for term in screen dumb; do
    setting=""
    [ -n "$charset" ] && setting="BBSTOOLS_CHARSET=$charset"
    run_in_pane "env -u BBSTOOLS_CONSOLE -u LANG LC_ALL=$locale $setting TERM=$term $(printf %q "$bin/zolmark")"
    wait_for "Source File"
    row=$(pane capture-pane -p | grep "Source File")
    label="LC_ALL=$locale ${setting:-(no BBSTOOLS_CHARSET)} TERM=$term"
    [[ "$row" =~ ^\ *Source\ File\ *"$shown"\ *$ ]] || { echo "FAIL: $label shows: $row"; fail=1; }
    if [ "$shown" = ">" ] && LC_ALL=C grep -q '[^ -~]' <<<"$row"; then
      echo "FAIL: $label shows bytes outside ASCII: $row"; fail=1
    fi
    restart_server
  done
done
# Under ISO-8859-1 (where localedef can make it) the plain presenter writes a
# glyph the charset has in it (CP437 130, "é", as byte 233) and a stand-in
# for one it lacks (201, a frame corner, as "+"); the file keeps its bytes.
mkdir -p "$dir/locales"
if localedef -i en_US -f ISO-8859-1 "$dir/locales/en_US.ISO-8859-1" >/dev/null 2>&1; then
  printf 'FNAME    EXT    12345  01-05-89  caf\202 \311\r\n' > "$dir/XN"
  shown=$(cd "$dir" && printf 'XN\nDOTTED\n' | LOCPATH="$dir/locales" LC_ALL=en_US.ISO-8859-1 \
    BBSTOOLS_CONSOLE=plain "$bin/wimsel" | grep -a 'caf')
  [ "$shown" = "$(printf 'FNAME.EXT       12345  01-05-89  caf\351 +')" ] ||
    { echo "FAIL: under ISO-8859-1 wimsel shows: $shown"; fail=1; }
  [ "$(tail -c 5 "$dir/DOTTED" | od -An -tx1)" = " 82 20 c9 0d 0a" ] ||
    { echo "FAIL: DOTTED under ISO-8859-1: $(od -c "$dir/DOTTED")"; fail=1; }
else
  echo "localedef cannot make an ISO-8859-1 locale: that case is not run"
fi
[ $fail = 0 ] && echo "terminal test passed"
exit $fail
