#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs.
#   setup-debian.sh play    what building and playing need, nothing more
#   setup-debian.sh deb     that, and what building and checking the Debian package need
#   setup-debian.sh         all that, and what the tests, the benchmarks and the end-to-end runs need
#   setup-debian.sh web     what building the game for the web (scripts/web.sh) and checking it in
#                           headless Chromium need, with the source packages' lines for apt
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

web_packages=(
  emscripten node-acorn binaryen dpkg-dev chromium python3 python3-websocket
)

packages=("${play_packages[@]}")
case "${1:-check}" in
play) ;;
deb) packages+=("${deb_packages[@]}") ;;
check) packages+=("${check_packages[@]}" "${deb_packages[@]}") ;;
web) packages+=("${web_packages[@]}") ;;
*)
  echo "usage: setup-debian.sh [play|deb|check|web]" >&2
  exit 2
  ;;
esac

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# The web build takes SDL2, SDL2_mixer and ImGui from Debian's source packages: apt needs a
# deb-src line for each suite it installs from.
add_source_lines() {
  local list=/etc/apt/sources.list.d/vantorel-deb-src.sources
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ && return 1
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk 'BEGIN { RS = ""; ORS = "\n\n" } /(^|\n)Types:[^\n]*deb/ && /debian/ {
             sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
    done
    if [ -f /etc/apt/sources.list ]; then
      sed -n 's/^deb \(.*debian.*\)/Types: deb-src\nURIs: \1\n/p' /etc/apt/sources.list |
        awk '/^URIs:/ { n = split($0, w, " "); print "URIs: " w[2]; print "Suites: " w[3];
                        c = ""; for (i = 4; i <= n; i++) c = c " " w[i]; print "Components:" c; next }
             { print }'
    fi
  } | $sudo tee "$list" >/dev/null
}
web_sources_added=false
if [ "${1:-check}" = web ] && add_source_lines; then web_sources_added=true; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -eq 0 ]; then
  if $web_sources_added; then $sudo apt-get update -qq; fi
  exit 0
fi

$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
