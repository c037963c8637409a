#!/usr/bin/env bash
# The core library holds rules and formats without windows: no file of it may include a header of the
# ui library, whatever folder either lies in. Each folder's CMakeLists.txt says which library a file
# belongs to.
# Usage: core_includes.sh SRC_DIR
set -uo pipefail
src=${1:?usage: core_includes.sh SRC_DIR}

declare -A library=()
for list in "$src"/*/CMakeLists.txt; do
  folder=$(basename "$(dirname "$list")")
  # Each target_sources(tavimor_X ...) block, joined into one line, then its file names.
  while read -r target files; do
    for file in $files; do
      case "$file" in
        *.h | *.cpp) library["$folder/$file"]=$target ;;
      esac
    done
  done < <(tr '\n' ' ' <"$list" | grep -oE 'target_sources\(tavimor_[a-z]+ PRIVATE[^)]*\)' |
             sed -E 's/target_sources\(tavimor_([a-z]+) PRIVATE([^)]*)\)/\1 \2/')
done

bad=0
for path in "${!library[@]}"; do
  [ "${library[$path]}" = core ] || continue
  while IFS= read -r header; do
    if [ "${library[$header]:-}" = ui ]; then
      echo "src/$path (core) includes $header (ui)"
      bad=1
    fi
  done < <(sed -nE 's/^#include "([^"]+)".*/\1/p' "$src/$path")
done
[ "${#library[@]}" -gt 0 ] || { echo "no library lists found under $src"; exit 1; }
if [ "$bad" -ne 0 ]; then
  exit 1
fi
echo "No core file includes a ui header."
