#!/usr/bin/env bash
# End-to-end: the game as a distribution ships it. Installs the build into a scratch DESTDIR the
# way a packager does (--prefix /usr --strip), checks that every file is there and valid (the
# desktop entry, the AppStream metadata, the icons at their sizes, the man page, the licences),
# that --version and --help answer without a window and find the installed help file, that
# without a display the game says so in one line and ends with status 1, and then, in a virtual
# X server, that the installed program started from another working directory opens its window
# under the desktop entry's window class with an icon of at least 64 px, opens its help on F1,
# says nothing on standard error and ends with status 0 on a close request.
#   install.sh BUILD_DIR CLOSE_WINDOW_TOOL
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
close_window=$(realpath "$2")
out=${E2E_OUT:-$(mktemp -d)}
mkdir -p "$out"
dest=$out/dest
game=$dest/usr/bin/vantorel

fail() {
  echo "e2e: $*" >&2
  [ -f "$out/game.log" ] && sed "s/^/game: /" "$out/game.log" >&2
  exit 1
}

if [ -n "${E2E_PART:-}" ]; then
  source "$here/lib.sh"
  # A normal run probes the real sound drivers: on a machine without a card that must stay quiet.
  unset SDL_AUDIODRIVER
  cd "$out" # anywhere but the build or install tree
  "$game" > "$out/game.log" 2> "$out/game.err" &
  pid=$!
  for _ in $(seq 300); do
    win=$(xdotool search --class "^$E2E_WMCLASS\$" 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$win" ] || fail "no window of class '$E2E_WMCLASS' appeared ($(cat "$out/game.err"))"
  echo "e2e: the installed game started in $out opens a window of class '$E2E_WMCLASS'"
  # The window's icon is big enough for a task switcher.
  for _ in $(seq 100); do # it is set when the main window is shown, a little after it exists
    icon=$(xprop -id "$win" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1 \2/p')
    [ -n "$icon" ] && break
    sleep 0.1
  done
  read -r iw ih <<< "${icon:-0 0}"
  [ "$iw" -ge 64 ] && [ "$ih" -ge 64 ] || fail "the window icon is ${iw}x${ih}, smaller than 64 px"
  echo "e2e: the window icon is ${iw}x${ih}"
  # F1 over the play area opens the help window (its active title bar across the top middle of
  # an 800 x 600 screen): the installed help file was found and read.
  sleep 2
  xdotool mousemove 400 300
  for _ in $(seq 20); do
    xdotool keydown F1; sleep 0.15; xdotool keyup F1
    sleep 0.5
    import -window root "$out/screen.png"
    [ "$(pixel 400 98)" = "166,196,232" ] && break
  done
  [ "$(pixel 400 98)" = "166,196,232" ] || fail "F1 opened no help window ($(pixel 400 98))"
  echo "e2e: F1 in the installed game opens the help window"
  xdotool keydown Escape; sleep 0.15; xdotool keyup Escape
  sleep 1
  "$close_window" Vantorel
  expect_exit_0 "a close request"
  [ ! -s "$out/game.err" ] || fail "a normal run wrote to standard error: $(cat "$out/game.err")"
  echo "e2e: a normal run writes nothing on standard error"
  exit 0
fi

# 1. The install holds every file.
rm -rf "$dest"
DESTDIR=$dest cmake --install "$build" --prefix /usr --strip > "$out/install.log" ||
  fail "cmake --install failed: $(cat "$out/install.log")"
share=$dest/usr/share
expected=(
  usr/bin/vantorel
  usr/share/vantorel/GARVIK.HLP
  usr/share/applications/vantorel.desktop
  usr/share/metainfo/org.example.vantorel.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/vantorel.svg
  usr/share/man/man6/vantorel.6
  usr/share/doc/vantorel/README.md
  usr/share/doc/vantorel/LICENSE
  usr/share/doc/vantorel/LICENSE.DejaVu
)
sizes=(16 22 24 32 48 64 128 256)
for s in "${sizes[@]}"; do expected+=("usr/share/icons/hicolor/${s}x${s}/apps/vantorel.png"); done
for f in "${expected[@]}"; do
  [ -s "$dest/$f" ] || fail "the install lacks $f"
done
[ -x "$game" ] || fail "the installed program is not executable"
if readelf -S "$game" | grep -q '\.symtab'; then fail "the installed program is not stripped"; fi
echo "e2e: an install into DESTDIR holds all ${#expected[@]} files, the program stripped"

# 2. The icons are PNGs of the size their folder names.
for s in "${sizes[@]}"; do
  png=$share/icons/hicolor/${s}x${s}/apps/vantorel.png
  read -r -a b < <(od -An -tu1 -w24 -N24 "$png")
  [ "${b[1]} ${b[2]} ${b[3]}" = "80 78 71" ] || fail "${s}x${s} icon is not a PNG"
  w=$(((b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19]))
  h=$(((b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23]))
  [ "$w" = "$s" ] && [ "$h" = "$s" ] || fail "the ${s}x${s} icon is ${w}x${h}"
done
grep -q '<svg' "$share/icons/hicolor/scalable/apps/vantorel.svg" || fail "the scalable icon is no SVG"
echo "e2e: hicolor icons at ${sizes[*]} px and scalable"

# 3. The desktop entry and the metadata validate, and point at what was installed.
desktop=$share/applications/vantorel.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$share/metainfo/org.example.vantorel.metainfo.xml" \
  > "$out/appstream.log" 2>&1 || fail "appstreamcli rejects the metadata: $(cat "$out/appstream.log")"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ -x "$dest/usr/bin/$(entry Exec)" ] || fail "Exec=$(entry Exec) is not the installed program"
[ -f "$share/icons/hicolor/scalable/apps/$(entry Icon).svg" ] || fail "Icon=$(entry Icon) is not installed"
case "$(entry Categories)" in *Game\;*ArcadeGame\;*) ;; *) fail "Categories=$(entry Categories)" ;; esac
grep -q '<launchable type="desktop-id">vantorel.desktop</launchable>' \
  "$share/metainfo/org.example.vantorel.metainfo.xml" || fail "the metadata does not launch vantorel.desktop"
echo "e2e: desktop-file-validate and appstreamcli validate --no-net accept the entry and the metadata"

# 4. The man page renders without a warning.
groff -man -Tutf8 -ww -z "$share/man/man6/vantorel.6" > "$out/man.log" 2>&1
[ ! -s "$out/man.log" ] || fail "the man page has warnings: $(cat "$out/man.log")"
echo "e2e: the man page renders cleanly"

# 5. --version and --help answer from anywhere, without a display, on standard output.
cd "$out"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$game" --version) || fail "--version failed"
case "$version" in "Vantorel "[0-9]*) ;; *) fail "--version printed '$version'" ;; esac
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --help > "$out/help.txt" || fail "--help failed"
grep -q '^Usage: vantorel' "$out/help.txt" || fail "--help printed no usage"
grep -q 'SDL_VIDEODRIVER' "$out/help.txt" || fail "--help names no environment settings"
# The installed program, run from elsewhere, finds the installed help file by its own place.
grep -qx "Help file: $share/vantorel/GARVIK.HLP" "$out/help.txt" ||
  fail "--help does not show the installed help file: $(grep 'Help file' "$out/help.txt")"
cmp -s "$share/vantorel/GARVIK.HLP" "$build/share/vantorel/GARVIK.HLP" || fail "the installed help file differs"
echo "e2e: '$version'; --help answers with the usage and the installed help file"

# 6. No display: one line on standard error, status 1, no hanging on an invisible driver.
for setting in "-u DISPLAY" "DISPLAY=:vantorel-none"; do
  status=0
  # shellcheck disable=SC2086
  timeout 2 env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER $setting "$game" ignored-argument \
    > "$out/nodisplay.out" 2> "$out/nodisplay.err" || status=$?
  [ "$status" -ne 124 ] || fail "with $setting the game still runs after 2 s"
  [ "$status" -eq 1 ] || fail "with $setting the game ended with status $status, not 1"
  [ "$(wc -l < "$out/nodisplay.err")" -eq 1 ] || fail "with $setting stderr is: $(cat "$out/nodisplay.err")"
  [ ! -s "$out/nodisplay.out" ] || fail "with $setting stdout is: $(cat "$out/nodisplay.out")"
  echo "e2e: with $setting: status 1 and one line: $(cat "$out/nodisplay.err")"
done

# 7. The installed program in a virtual X server.
xvfb-run -a -n "${E2E_DISPLAY:-99}" -e "$out/xvfb.log" -s "-screen 0 800x600x24" \
  env E2E_PART=window E2E_OUT="$out" E2E_WMCLASS="$(entry StartupWMClass)" \
  bash "$here/install.sh" "$build" "$close_window" || {
  sed "s/^/xvfb: /" "$out/xvfb.log" >&2 || true
  exit 1
}
