#!/usr/bin/env bash
# The folders of src/ depend on each other one way only: each may include from the folders listed for
# it here and from no other. A new include against the direction fails this test.
# Usage: include_directions.sh SRC_DIR
set -uo pipefail
src=${1:?usage: include_directions.sh SRC_DIR}

declare -A allowed=(
  [text]="text"
  [platform]="text platform"
  [session]="text platform session"
  [startup]="text platform session startup"
  [controls]="text platform session controls"
  [dialogs]="text platform session startup controls dialogs"
  [shadow]="text platform session startup controls shadow"
  [update]="text platform session startup controls dialogs update"
  [menu]="text platform session startup controls dialogs shadow update menu"
  [app]="text platform session startup controls dialogs shadow update menu app"
)

bad=0
for dir in "$src"/*/; do
  folder=$(basename "$dir")
  if [ -z "${allowed[$folder]+set}" ]; then
    echo "src/$folder is a folder this check does not know: give it its place in the order"
    bad=1
    continue
  fi
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")
    case " ${allowed[$folder]} " in
      *" $target "*) ;;
      *) echo "${file#"$src"/} includes from src/$target, against the direction"; bad=1 ;;
    esac
  done < <(grep -HE '^#include "[^/"]+/' "$dir"* 2>/dev/null)
done
if [ "$bad" -ne 0 ]; then
  exit 1
fi
echo "Every include follows the direction of the folders."
