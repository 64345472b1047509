#!/usr/bin/env bash
# Builds the Debian package of the game on a Debian 12 machine: installs what that needs, checks
# that the package's version is the project's (CMakeLists.txt's project VERSION, which the game's
# --version prints) in debian/changelog and the AppStream metadata's newest release, builds the
# binary package unsigned from a copy of the sources in build-deb/ (the checkout and its build/
# stay untouched), runs lintian on it, which must report neither an error nor a warning, and
# prints the package's path as its last line.
#   deb.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-deb

fail() {
  echo "deb: $*" >&2
  exit 1
}

bash scripts/setup-debian.sh deb

version=$(sed -n 's/^project(vantorel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no project VERSION in CMakeLists.txt"
changelog=$(dpkg-parsechangelog -S Version)
[ "$changelog" = "$version" ] ||
  fail "debian/changelog's newest entry is $changelog, the project's VERSION is $version:" \
    "add an entry (dch -v $version)"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' dist/org.example.vantorel.metainfo.xml | head -n 1)
[ "$release" = "$version" ] ||
  fail "the metadata's newest release is '$release', the project's VERSION is $version"

# The sources as git knows them (tracked, or new and not ignored), else everything but builds.
rm -rf "$out"
src=$out/vantorel-$version
mkdir -p "$src"
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -xf - -C "$src"
else
  tar --exclude='./build' --exclude='./build-*' --exclude='./.git' -cf - . | tar -xf - -C "$src"
fi

echo "deb: building vantorel $version in $src (log: $out/build.log)"
(cd "$src" && dpkg-buildpackage -b -us -uc -j"$(nproc)") > "$out/build.log" 2>&1 || {
  tail -n 60 "$out/build.log" >&2
  fail "dpkg-buildpackage failed; the whole log is $out/build.log"
}
arch=$(dpkg --print-architecture)
deb=$out/vantorel_${version}_${arch}.deb
[ -f "$deb" ] || fail "dpkg-buildpackage made no $deb"

# Every file made (the package, its debug symbols, the build record), errors and warnings fatal;
# informational notes are shown, not fatal.
lintian --display-info --fail-on error,warning "$out/vantorel_${version}_${arch}.changes" ||
  fail "lintian reports errors or warnings"
echo "deb: lintian reports no error and no warning"
echo "$deb"
