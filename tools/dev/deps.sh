#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the menu need, when missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libpng-dev zlib1g-dev libcurl4-openssl-dev libfontconfig-dev
  libx11-dev libxext-dev libx11-xcb-dev libxcb1-dev libxcb-damage0-dev libxcb-shape0-dev libxcb-shm0-dev libxcb-xfixes0-dev libxcb-xtest0-dev
  fonts-liberation fonts-dejavu-core
  xvfb xdotool x11-utils imagemagick xcompmgr xclip
  dbus at-spi2-core xfwm4 openbox picom metacity wmctrl
  clang clang-format
  desktop-file-utils appstream dpkg-dev procps
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
