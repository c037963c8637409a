#!/usr/bin/env bash
# Draws the pictures into a scratch folder and composes the mock-ups of the menu next to it:
#   tools/gen-pictures/mockups.sh BUILD_DIR [OUT_DIR]
# Copy the scratch folder's files into assets/ once they look right.
set -euo pipefail
build=${1:?build folder}
out=${2:-$build}
gen="$build/tools/tavimor-gen-pictures"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$out/pictures"
"$gen" "$out/pictures"
"$gen" --mockup "$out/mockup_ru.png" --tip "$out/pictures"
"$gen" --mockup "$out/mockup_by.png" --by --tip "$out/pictures"
"$gen" --mockup "$out/mockup_bc.png" --bc "$out/pictures"
"$gen" --mockup "$out/mockup_lit_ru.png" --lit "$out/pictures"
"$gen" --mockup "$out/mockup_lit_by.png" --lit --by --bc "$out/pictures"
"$gen" --mockup "$out/mockup_starting.png" --starting 3 "$out/pictures"
"$gen" --mockup "$out/mockup_noshadow.png" --shadow-off --tip "$out/pictures"
echo "mock-ups in $out"
