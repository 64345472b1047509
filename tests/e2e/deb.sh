#!/usr/bin/env bash
# End-to-end: the Debian package. Builds it with scripts/deb.sh (which fails on any lintian error
# or warning), checks that its version is the project's, installs it with apt-get on this machine
# (as root, or through sudo), checks that the installed game's --version, its AppStream metadata's
# release and the package agree, that it finds its help file in the games layout, and in a virtual
# X server that /usr/games/vantorel shows its window, opens a help topic on F1 and ends with status
# 0 on Esc; then purges the package and checks that no file or folder of it is left behind.
# Refuses to start when the package is installed already, and purges what it installed when it
# fails half-way.
#   deb.sh
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${E2E_OUT:-$(mktemp -d)}
mkdir -p "$out"
game=/usr/games/vantorel

if [ -n "${E2E_PART:-}" ]; then
  source "$here/lib.sh"
  active="166,196,232" # the title bar of the window that has the keyboard
  shot() { import -window root "$out/screen.png"; }
  # until_shown SECONDS WHAT TEST...: takes screenshots until TEST holds of one, for SECONDS at
  # most (a screenshot itself can take a second on a busy machine).
  until_shown() {
    local end=$((SECONDS + $1)) what=$2
    shift 2
    while [ "$SECONDS" -lt "$end" ]; do
      shot
      "$@" && return 0
      alive "$what"
      sleep 0.2
    done
    return 1
  }
  help_shown() { [ "$(pixel 400 98)" = "$active" ]; }
  menu_drawn() { [ "$(pixel 700 8)" = "212,208,200" ]; }

  cd "$out" # anywhere but the source tree
  start_game
  for _ in $(seq 300); do
    xwininfo -id "$win" | grep -q 'Map State: IsViewable' && break
    sleep 0.1
  done
  xwininfo -id "$win" | grep -q 'Map State: IsViewable' || fail "the window was never shown"
  until_shown 60 "the first frame" menu_drawn || fail "the window never drew its menu bar"
  echo "e2e: $game shows its window"
  # F1 over the play area opens the help window on that topic; a press that came before the game
  # took the keyboard is pressed again.
  xdotool mousemove 400 300
  opened=""
  for _ in 1 2 3; do
    tap F1
    if until_shown 20 "F1" help_shown; then
      opened=yes
      break
    fi
  done
  [ -n "$opened" ] || fail "F1 opened no help window ($(pixel 400 98))"
  echo "e2e: F1 in the installed game opens a help topic"
  tap Escape
  until_shown 20 "Esc in the help window" eval '! help_shown' || fail "Esc did not close the help window"
  quit_with_escape
  expect_exit_0 "Esc"
  exit 0
fi

fail() {
  echo "e2e: $*" >&2
  exit 1
}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
package_state() { dpkg-query -W -f='${db:Status-Status}' vantorel 2> /dev/null || true; }
case "$(package_state)" in "" | not-installed) ;; *) fail "vantorel is on this machine already: apt-get purge vantorel first" ;; esac

# 1. The package builds, lintian-clean, at the project's version.
cd "$here/../.."
bash scripts/deb.sh | tee "$out/deb.log"
deb=$(tail -n 1 "$out/deb.log")
version=$(sed -n 's/^project(vantorel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$(dpkg-deb -f "$deb" Package Version Section | tr '\n' ' ')" = \
  "Package: vantorel Version: $version Section: games " ] ||
  fail "the package says: $(dpkg-deb -f "$deb" Package Version Section)"
echo "e2e: $deb is vantorel $version in section games"

# 2. It installs, in the games layout. What of its folders the machine had before is kept, to
# tell after the purge what the package left behind.
dpkg-deb -c "$deb" | awk '{ print substr($6, 2) }' | sed 's:/$::' | grep -v '^$' > "$out/contents"
for f in /usr/games/vantorel /usr/share/games/vantorel/GARVIK.HLP \
  /usr/share/applications/vantorel.desktop /usr/share/metainfo/org.example.vantorel.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/vantorel.svg /usr/share/man/man6/vantorel.6.gz \
  /usr/share/doc/vantorel/copyright; do
  grep -qx "$f" "$out/contents" || fail "the package lacks $f"
done
while read -r p; do [ -d "$p" ] && echo "$p"; done < "$out/contents" > "$out/dirs-before"
installed=""
purge() {
  [ -n "$installed" ] || return 0
  installed=""
  $sudo apt-get purge -y -q -o DPkg::Lock::Timeout=600 vantorel > "$out/purge.log" 2>&1 ||
    fail "apt-get purge failed: $(cat "$out/purge.log")"
}
trap purge EXIT
installed=yes
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  -o DPkg::Lock::Timeout=600 "$(realpath "$deb")" > "$out/install.log" 2>&1 ||
  fail "apt-get install failed: $(cat "$out/install.log")"
[ "$(dpkg-query -W -f='${Status} ${Version}' vantorel)" = "install ok installed $version" ] ||
  fail "after apt-get install: $(dpkg-query -W -f='${Status} ${Version}' vantorel)"
echo "e2e: apt-get install put vantorel $version on the machine"

# 3. The game, the metadata and the package agree on the version; the help file is found.
cd "$out"
[ "$(env -u DISPLAY "$game" --version)" = "Vantorel $version" ] ||
  fail "--version printed '$(env -u DISPLAY "$game" --version)', not 'Vantorel $version'"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' \
  /usr/share/metainfo/org.example.vantorel.metainfo.xml | head -n 1)
[ "$release" = "$version" ] || fail "the metadata's newest release is '$release', not $version"
env -u DISPLAY "$game" --help > "$out/help.txt"
grep -qx "Help file: /usr/share/games/vantorel/GARVIK.HLP" "$out/help.txt" ||
  fail "the installed game does not find its help file: $(grep 'Help file' "$out/help.txt")"
echo "e2e: --version, the metadata and the package say $version; the help file is found"

# 4. The installed game in a virtual X server.
xvfb-run -a -n "${E2E_DISPLAY:-99}" -e "$out/xvfb.log" -s "-noreset -screen 0 800x600x24" \
  env E2E_PART=window E2E_OUT="$out" bash "$here/deb.sh" || {
  sed "s/^/xvfb: /" "$out/xvfb.log" >&2 || true
  exit 1
}

# 5. The purge leaves nothing: no file of the package, no folder it made.
purge
case "$(package_state)" in "" | not-installed) ;; *) fail "after the purge dpkg says '$(package_state)'" ;; esac
left=()
while read -r p; do
  [ -e "$p" ] || [ -L "$p" ] || continue
  [ -d "$p" ] && grep -qx "$p" "$out/dirs-before" && continue
  left+=("$p")
done < "$out/contents"
[ ${#left[@]} -eq 0 ] || fail "the purge left behind: ${left[*]}"
echo "e2e: apt-get purge leaves no file or folder of the package behind"
