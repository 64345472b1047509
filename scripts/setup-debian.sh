#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs.
#   setup-debian.sh play    what building and playing need, nothing more
#   setup-debian.sh deb     that, and what building and checking the Debian package need
#   setup-debian.sh         all that, and what the tests, the benchmarks and the end-to-end runs need
# Safe to run again; uses sudo when not run as root.
set -euo pipefail

play_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libimgui-dev libstb-dev libgl-dev libx11-dev
  librsvg2-bin fonts-dejavu-core fonts-dejavu-extra
)
check_packages=(
  clang clang-format libclang-rt-dev libgtest-dev libgmock-dev libbenchmark-dev libxdamage-dev
  xvfb xauth xdotool x11-utils imagemagick openbox wmctrl
  desktop-file-utils appstream groff-base binutils
)
deb_packages=(devscripts debhelper lintian fakeroot)

packages=("${play_packages[@]}")
case "${1:-check}" in
play) ;;
deb) packages+=("${deb_packages[@]}") ;;
check) packages+=("${check_packages[@]}" "${deb_packages[@]}") ;;
*)
  echo "usage: setup-debian.sh [play|deb|check]" >&2
  exit 2
  ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
