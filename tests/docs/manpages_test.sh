#!/usr/bin/env bash
# The manual pages: one per program and bbstools(7), each with the sections a
# man reader looks for, rendered without a warning, found by apropos under
# bbstools and PCBoard, named by the program's --help and linked from the guide.
bin=$1
docs="$(cd "$(dirname "$0")/../../docs" && pwd)"
programs="haldern truska zolmark brendix wimsel navelt vaverizoz vornic peldra quellix kestlin"

if command -v groff >/dev/null 2>&1; then
  lint() { groff -man -ww -z "$1" 2>&1; }
elif command -v mandoc >/dev/null 2>&1; then
  lint() { mandoc -Tlint "$1" 2>&1; }
else
  echo "neither groff nor mandoc is installed"
  exit 77
fi

fail=0
check_page() {  # page, sections it must have
  local page=$1; shift
  [ -f "$page" ] || { echo "FAIL: $page is missing"; fail=1; return; }
  local warnings
  warnings=$(lint "$page")
  [ -z "$warnings" ] || { echo "FAIL: $page:"; echo "$warnings"; fail=1; }
  for section in "$@"; do
    grep -qx "\.SH \"\?$section\"\?" "$page" || { echo "FAIL: $page has no $section"; fail=1; }
  done
  # What mandb indexes (lexgrog reads it as mandb does): `apropos bbstools`
  # and `man -k pcboard` find every page.
  local name
  if command -v lexgrog >/dev/null 2>&1; then
    name=$(lexgrog "$page")
    name=${name#"$page: "}
  else
    name=$(sed -n '/^\.SH "\{0,1\}NAME"\{0,1\}$/{n;p;}' "$page")
  fi
  for word in bbstools pcboard; do
    grep -qi "\b$word\b" <<<"$name" ||
      { echo "FAIL: $page's NAME line lacks $word: $name"; fail=1; }
  done
  grep -q "docs/$(basename "$page")" "$docs/guide.md" ||
    { echo "FAIL: guide.md does not link $(basename "$page")"; fail=1; }
}

for program in $programs; do
  check_page "$docs/$program.1" NAME SYNOPSIS DESCRIPTION FILES ENVIRONMENT "EXIT STATUS" \
    EXAMPLES "SEE ALSO"
  grep -q "^\.TH ${program^^} 1 " "$docs/$program.1" ||
    { echo "FAIL: $program.1 is not titled ${program^^}(1)"; fail=1; }
  "$bin/$program" --help | grep -qF "See $program(1) and bbstools(7)." ||
    { echo "FAIL: $program --help names no page"; fail=1; }
done
check_page "$docs/bbstools.7" NAME DESCRIPTION FILES ENVIRONMENT "EXIT STATUS" EXAMPLES "SEE ALSO"
exit $fail
