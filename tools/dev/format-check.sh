#!/usr/bin/env bash
# Fails when clang-format would change any C++ file of the project; prints what it would change.
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
cd "$top"
mapfile -t files < <(find src tests bench tools -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
bad=0
for f in "${files[@]}"; do
  if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
    echo "clang-format would change $f:"
    diff -u "$f" <(clang-format "$f") | head -n 40
    bad=1
  fi
done
if [ "$bad" -ne 0 ]; then
  echo "Formatting check failed: run clang-format -i on the files above."
  exit 1
fi
echo "Formatting check passed (${#files[@]} files)."
