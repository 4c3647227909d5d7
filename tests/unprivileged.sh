#!/usr/bin/env bash
# Runs one GoogleTest test as an unprivileged user (nobody) when the tests run
# as root, so that the kernel refuses what a file's mode refuses, as it does
# for a sysop who is not root. The test executable and the programs are
# copied where that user can reach them (a build under a private folder).
#   unprivileged.sh TEST_EXECUTABLE TEST_NAME PROGRAMS_BIN_DIR
# Status 77 (skipped) when not root (the suite ran the test unprivileged
# already) or when neither setpriv nor runuser is at hand.
set -euo pipefail
executable=$1 test=$2 bin=$3

if [ "$(id -u)" != 0 ]; then
  echo "skipped: not root, so $test ran unprivileged in the suite itself"
  exit 77
fi
uid=$(id -u nobody 2>/dev/null || echo 65534)
gid=$(id -g nobody 2>/dev/null || echo 65534)
if command -v setpriv >/dev/null 2>&1; then
  as_nobody=(setpriv --reuid="$uid" --regid="$gid" --clear-groups --)
elif command -v runuser >/dev/null 2>&1; then
  as_nobody=(runuser -u nobody --)
else
  echo "skipped: neither setpriv nor runuser is installed"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/tmp"
cp "$bin"/* "$work/bin/"
cp "$executable" "$work/test"
chmod 755 "$work" "$work/bin"
chown "$uid:$gid" "$work/tmp"

cd "$work"
output=$(env TMPDIR="$work/tmp" BBSTOOLS_TEST_BIN_DIR="$work/bin" \
  "${as_nobody[@]}" "$work/test" --gtest_filter="$test" 2>&1) && status=0 || status=$?
echo "$output"
if [ "$status" = 0 ] && ! grep -q '^\[  PASSED  \] 1 test\.$' <<<"$output"; then
  echo "FAILED: $test did not run and pass as user $uid"
  exit 1
fi
exit "$status"
