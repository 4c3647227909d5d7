#!/usr/bin/env bash
# Every C++ source git holds matches .clang-format; each one that does not is
# named, and `make format` mends them. Skipped (77) where clang-format is
# missing or the tree is no git checkout.
set -uo pipefail
cd "$(dirname "$0")/../.."
command -v clang-format >/dev/null 2>&1 || { echo "skipped: clang-format is not installed"; exit 77; }
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "skipped: not a git checkout"; exit 77; }

unformatted=0
while IFS= read -r -d '' source; do
  if ! clang-format --dry-run -Werror "$source" >/dev/null 2>&1; then
    echo "not formatted as .clang-format says: $source"
    unformatted=$((unformatted + 1))
  fi
done < <(git ls-files -z '*.cpp' '*.h')
if [ "$unformatted" -gt 0 ]; then
  echo "$unformatted files to format: run make format"
  exit 1
fi
echo "every C++ source is formatted"
