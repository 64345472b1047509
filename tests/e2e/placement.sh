#!/usr/bin/env bash
# End-to-end: where the window stands. With a window manager (openbox) the game opens maximised,
# and restored it lies wholly in the work area, its frame included, with its frame's lower edge on
# the work area's, at scale 1 and 2. With none it takes the work area itself.
#   placement.sh GAME
set -euo pipefail

game=$1
out=${E2E_OUT:-$(mktemp -d)}

source "$(dirname "$0")/lib.sh"
[ -n "${E2E_PART:-}" ] || run_parts 1920x1080x24 managed-1 managed-2:2560x1440x24 bare -- "$@"
trap '[ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null || true
      [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true' EXIT

# The window's client area on the screen: "X Y W H".
client() {
  xwininfo -id "$win" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /^  Width/ {w = $2} /^  Height/ {h = $2} END {print x, y, w, h}'
}
# The first four numbers of a property of 32-bit numbers: "A B C D".
numbers() { xprop "$@" | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4; }
maximised() { xprop -id "$win" _NET_WM_STATE | grep -q MAXIMIZED_VERT; }

case "$E2E_PART" in
managed-*)
  export VANTOREL_SCALE=${E2E_PART#managed-}
  openbox > "$out/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  start_game
  for _ in $(seq 50); do maximised && break; sleep 0.1; done
  maximised || fail "the window did not open maximised"
  wmctrl -i -r "$win" -b remove,maximized_vert,maximized_horz
  for _ in $(seq 50); do maximised || break; sleep 0.1; done
  sleep 1
  read -r x y w h <<< "$(client)"
  read -r left right top bottom <<< "$(numbers -id "$win" _NET_FRAME_EXTENTS)"
  read -r ax ay aw ah <<< "$(numbers -root _NET_WORKAREA)"
  kill -0 "$pid" 2>/dev/null || fail "the game ended when restored"
  outer="$((x - left)),$((y - top)) $((w + left + right))x$((h + top + bottom))"
  echo "e2e: scale $VANTOREL_SCALE: restored, the window with its frame is $outer in the work area $ax,$ay ${aw}x$ah"
  [ "$w" = $((792 * VANTOREL_SCALE)) ] && [ "$h" = $((460 * VANTOREL_SCALE)) ] ||
    fail "the restored client area is ${w}x$h, not the designed 792 x 460 times $VANTOREL_SCALE"
  [ $((x - left)) -ge "$ax" ] && [ $((y - top)) -ge "$ay" ] &&
    [ $((x + w + right)) -le $((ax + aw)) ] || fail "the restored window is not within the work area"
  [ $((y + h + bottom)) = $((ay + ah)) ] ||
    fail "the restored window's lower edge is at $((y + h + bottom)), not on the work area's at $((ay + ah))"
  ;;
bare)
  start_game
  sleep 2
  read -r x y w h <<< "$(client)"
  echo "e2e: with no window manager the window is $x,$y ${w}x$h"
  [ "$x $y $w $h" = "0 0 1920 1080" ] || fail "the window does not take the work area"
  ;;
esac
quit_with_escape
expect_exit_0 "Esc"
