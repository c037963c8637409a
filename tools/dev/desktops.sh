#!/usr/bin/env bash
# Runs the menu's desktop journey (tests/e2e/desktops.sh) on every desktop people use it on: Xfce's xfwm4,
# Openbox with picom, KDE's KWin, GNOME's mutter, GNOME Flashback's metacity and IceWM, installing their
# window managers when missing. Run it before a change to the shadow or the main window's place lands; the
# test command runs xfwm4, Openbox with picom and metacity. Screenshots land in build/desktops/.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
"$top/tools/dev/deps.sh"
packages=(kwin-x11 mutter icewm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
"$top/tools/dev/build.sh"
source "$top/tests/e2e/desktop.sh"
failed=0
for desktop in $desktop_names; do
  bash "$top/tests/e2e/desktops.sh" "$top/build/dist" "$top/build/desktops" "$top/build/tests/desktop_probe" \
    "$desktop" || failed=1
done
exit "$failed"
