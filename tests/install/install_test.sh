#!/bin/bash
# The build installed into a DESTDIR as `make install` does: every program,
# page, guide and example in its place, the installed programs answering
# --version, the installed demo run from a path with a dot and a blank, the
# crontab line and the systemd units starting haldern's nightly job as
# written; `make uninstall`; and the Debian package, its dependencies,
# lintian's verdict on it, installed and removed.
set -u
bin=$(cd "$1" && pwd)
build=$(dirname "$bin")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d /tmp/bbstools-install.v2.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
root=$tmp/root
doc=$root/usr/share/doc/bbstools
programs="brendix haldern kestlin navelt peldra quellix truska vaverizoz vornic wimsel zolmark"
clock="1996-12-21 04:30:00"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

DESTDIR=$root cmake --install "$build" --prefix /usr >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log"; fail "cmake --install"; }

# build/bin holds the programs, nothing else: the guide says to copy them all.
[ "$(ls "$bin" | tr '\n' ' ')" = "$programs " ] || fail "$bin holds more than the programs: $(ls "$bin")"
for program in $programs; do
  [ -x "$root/usr/bin/$program" ] || fail "$program is not installed in bin/"
  cmp -s "$source_dir/packaging/bbstools.bash-completion" \
    "$root/usr/share/bash-completion/completions/$program" ||
    fail "$program's bash completion is not installed"
  version=$("$root/usr/bin/$program" --version </dev/null) || fail "$program --version failed"
  case "$version" in *bbstools*) ;; *) fail "$program --version says: $version" ;; esac
done
for section in 1 7; do
  for page in "$source_dir"/docs/*."$section"; do
    [ -f "$page" ] || continue
    gzip -dc "$root/usr/share/man/man$section/$(basename "$page").gz" 2>/dev/null |
      cmp -s "$page" - || fail "$(basename "$page") is not installed in man$section"
  done
done
for file in README.md copyright changelog.gz guide.md demo/run demo/sizes demo/board/PCB/GEN/DIR1 \
            examples/haldern.crontab examples/bbstools-haldern.service \
            examples/bbstools-haldern.timer; do
  [ -f "$doc/$file" ] || fail "$file is not installed in share/doc/bbstools"
done

# The whole demo, from the installed tree into a path with a dot and a blank.
results="$tmp/demo results"
sh "$doc/demo/run" "$results" "$root/usr/bin" >"$tmp/demo.log" 2>&1 ||
  { cat "$tmp/demo.log"; fail "the installed demo"; }
grep -q "^TETRIS.ZIP      45311" "$results/PCB/GEN/DIR2" || fail "the demo's truska step"
[ -s "$results/fixers/PRINTER.OUT" ] || fail "the demo's navelt step printed nothing"
# A directory that is no earlier demo's results, a copy of the board say, is
# refused and left as it was.
copy="$tmp/board copy"
cp -R "$doc/demo/board/." "$copy"
sh "$doc/demo/run" "$copy" "$root/usr/bin" >/dev/null 2>&1 && fail "the demo ran over a copy of the board"
[ -f "$copy/CALLER/HARBOUR.LST" ] || fail "the demo removed a copy of the board"

# The examples, with the board at $tmp/<job>/srv/bbs and the programs in the
# DESTDIR, run as cron and systemd would: a bare environment, on one clock.
board_for() {
  mkdir -p "$tmp/$1/srv/bbs"
  cp -R "$doc/demo/board/." "$tmp/$1/srv/bbs"
  chmod -R u+w "$tmp/$1/srv/bbs"
}
as_installed() {
  sed -e "s|/srv/bbs|$tmp/$1/srv/bbs|g" -e "s|/usr/bin/|$root/usr/bin/|g" "$2"
}
bare_env() {
  env -i PATH=/usr/bin:/bin HOME="$tmp" BBSTOOLS_CLOCK="$clock" "$@"
}

board_for cron
line=$(as_installed cron "$doc/examples/haldern.crontab" | grep -v -e '^#' -e '^$')
[ "$(echo "$line" | wc -l)" = 1 ] || fail "the crontab example holds more than one line"
bare_env sh -c "$(echo "$line" | cut -d' ' -f6-)" >"$tmp/cron.log" 2>&1 ||
  { cat "$tmp/cron.log"; fail "the crontab line"; }

# run_service SERVICE: the service's commands in their order, their quoted
# words taken as systemd takes them, and the units verified where systemd is.
run_service() {
  local service=$1 directory environment command
  cp "$doc/examples/bbstools-haldern.timer" "$(dirname "$service")/"
  directory=$(sed -n 's/^WorkingDirectory=//p' "$service")
  environment=$(sed -n 's/^Environment=//p' "$service")
  [ -n "$directory" ] && [ -n "$environment" ] || fail "the service sets no directory or drive"
  while read -r command; do
    (cd "$directory" && eval "bare_env $environment $command") >"$tmp/systemd.log" 2>&1 ||
      { cat "$tmp/systemd.log"; fail "the service's command $command"; }
  done < <(sed -n 's/^ExecStart\(Pre\)\{0,1\}=//p' "$service")
  if command -v systemd-analyze >/dev/null 2>&1; then
    systemd-analyze verify "$service" "$(dirname "$service")/bbstools-haldern.timer" ||
      fail "systemd-analyze verify $service"
  else
    echo "systemd-analyze is not installed: the units are not verified"
  fi
}
board_for systemd
mkdir "$tmp/units"
as_installed systemd "$doc/examples/bbstools-haldern.service" >"$tmp/units/bbstools-haldern.service"
run_service "$tmp/units/bbstools-haldern.service"

# Both ran /A (HEADERS.ALL) and /U (the news header), alike.
for job in cron systemd; do
  [ -f "$tmp/$job/srv/bbs/PCB/HALDERN/HEADERS.ALL" ] || fail "the $job job did not run haldern /A"
  cmp -s "$doc/demo/board/PCB/GEN/NEWS" "$tmp/$job/srv/bbs/PCB/GEN/NEWS" &&
    fail "the $job job did not run haldern /U"
done
diff -r "$tmp/cron/srv/bbs" "$tmp/systemd/srv/bbs" || fail "cron and systemd ran different jobs"

# An install under a prefix holding a blank and a dot: its examples
# name the programs quoted for sh and cron, and for systemd, and run as written.
prefix="$tmp/opt/my bbs.v1"
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log"; fail "cmake --install --prefix '$prefix'"; }
examples="$prefix/share/doc/bbstools/examples"
grep -qF "'$prefix/bin/haldern' /A" "$examples/haldern.crontab" ||
  fail "the crontab line does not quote the programs' path: $(grep -v '^#' "$examples/haldern.crontab")"
grep -qxF "ExecStart=\"$prefix/bin/haldern\" /A" "$examples/bbstools-haldern.service" ||
  fail "the service does not quote the programs' path: $(grep ExecStart= "$examples/bbstools-haldern.service")"
board_for cron-prefix
line=$(sed -e "s|/srv/bbs|$tmp/cron-prefix/srv/bbs|g" "$examples/haldern.crontab" | grep -v -e '^#' -e '^$')
bare_env sh -c "$(echo "$line" | cut -d' ' -f6-)" >"$tmp/cron.log" 2>&1 ||
  { cat "$tmp/cron.log"; fail "the crontab line of the prefix with a blank"; }
board_for systemd-prefix
mkdir "$tmp/units-prefix"
sed "s|/srv/bbs|$tmp/systemd-prefix/srv/bbs|g" "$examples/bbstools-haldern.service" \
  >"$tmp/units-prefix/bbstools-haldern.service"
run_service "$tmp/units-prefix/bbstools-haldern.service"
diff -r "$tmp/cron/srv/bbs" "$tmp/cron-prefix/srv/bbs" || fail "the prefix with a blank ran another job"
diff -r "$tmp/cron/srv/bbs" "$tmp/systemd-prefix/srv/bbs" || fail "the prefix with a blank ran another job"

# `make uninstall` takes away all the last install put there, and bbstools'
# documentation folder with it.
make -s -C "$source_dir" uninstall BUILD="$build" >"$tmp/uninstall.log" 2>&1 ||
  { cat "$tmp/uninstall.log"; fail "make uninstall"; }
left=$(find "$prefix" ! -type d)
[ -z "$left" ] || fail "make uninstall left: $left"
[ ! -e "$prefix/share/doc/bbstools" ] || fail "make uninstall left share/doc/bbstools"

# The Debian package: built by CPack, installed into a dpkg database of its own.
for tool in dpkg dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed: no package made"; exit 77; }
done
(cd "$tmp" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/package") \
  >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack"; }
deb=$(ls "$tmp"/package/bbstools_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libncursesw6; do
  case "$depends" in
    *"$library "*) ;;
    *) fail "the package does not depend on $library: $depends" ;;
  esac
done
# Debian's checker: no error and no warning (the overrides the package
# carries excepted).
lintian_ran=no
if command -v lintian >/dev/null 2>&1; then
  lintian -I -E --pedantic "$deb" >"$tmp/lintian.log" 2>&1
  grep -E '^[EW]: ' "$tmp/lintian.log" && fail "lintian finds errors or warnings in the package"
  lintian_ran=yes
else
  echo "lintian is not installed: the package is not checked"
fi
if [ "$(id -u)" != 0 ]; then
  echo "not root: the package is not installed"
  exit 77
fi
dpkg_root=$tmp/dpkg
mkdir -p "$dpkg_root/var/lib/dpkg/info" "$dpkg_root/var/lib/dpkg/updates"
touch "$dpkg_root/var/lib/dpkg/status"
# The libraries are the host's, outside this database.
dpkg --root="$dpkg_root" --force-depends -i "$deb" >"$tmp/dpkg.log" 2>&1 ||
  { cat "$tmp/dpkg.log"; fail "dpkg -i"; }
for program in $programs; do
  "$dpkg_root/usr/bin/$program" --version >/dev/null </dev/null ||
    fail "the packaged $program does not run"
done
[ -f "$dpkg_root/usr/share/man/man1/haldern.1.gz" ] || fail "the package holds no man pages"
dpkg --root="$dpkg_root" -r bbstools >>"$tmp/dpkg.log" 2>&1 ||
  { cat "$tmp/dpkg.log"; fail "dpkg -r"; }
left=$(cd "$dpkg_root" && find . -mindepth 1 -path ./var -prune -o -print)
[ -z "$left" ] || fail "dpkg -r left: $left"
[ "$lintian_ran" = yes ] || exit 77
exit 0
