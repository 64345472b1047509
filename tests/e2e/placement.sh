#!/usr/bin/env bash
# End-to-end: where the window stands. With a window manager (openbox) the game opens maximised,
# and restored it lies wholly in the work area, its frame included, with its frame's lower edge on
# the work area's, at scale 1 and 2. With none it takes the work area itself. Either way the
# maximised window's play area is 480 rows (times the scale) below the menu bar: the game lays
# itself out for the client area the manager really gives, its title bar taken off.
#   placement.sh GAME
set -euo pipefail

game=$1
out=${E2E_OUT:-$(mktemp -d)}

source "$(dirname "$0")/lib.sh"
[ -n "${E2E_PART:-}" ] ||
  run_parts 1920x1080x24 managed-1 managed-2:2560x1440x24 managed-1-small:1024x768x24 bare -- "$@"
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
client_is() { [ "$(client)" = "$*" ]; }

face="212,208,200" info="255,255,225"
# The play area's rows in the window's client area, "COUNT FIRST LAST": the rows more than half
# of which have colours the menu bar and the panel never use (their face, the panel's yellow,
# white, black and greys). The sky and the ground are of other colours, whatever passes over them.
play_rows() {
  local x y w h
  read -r x y w h <<< "$(client)"
  import -window root "$out/screen.png"
  convert "$out/screen.png" -crop "${w}x$h+$x+$y" +repage \
    -fill black -opaque "rgb($face)" -opaque "rgb($info)" -opaque white -opaque "rgb(128,128,128)" \
    -opaque "rgb(64,64,64)" -opaque "rgb(160,160,160)" -fill white +opaque black \
    -colorspace gray -scale "1x$h!" -depth 8 txt:- |
    awk -F'[,:( ]+' 'NR > 1 && $3 > 127 { if (!n++) first = $2; last = $2 }
      END { print n + 0, first + 0, last + 0 }'
}
# Waits until the play area is ROWS rows from row TOP of the client area on, in one piece; the
# game draws on meanwhile, so a frame that misleads the count is followed by others.
expect_play_area() { # rows top
  local n first last limit=$((SECONDS + 60))
  while :; do
    read -r n first last <<< "$(play_rows)"
    [ "$n" = "$1" ] && [ "$first" = "$2" ] && [ "$last" = $(($2 + $1 - 1)) ] && break
    [ $SECONDS -lt $limit ] ||
      fail "a play area of $1 rows from row $2 never came (the last seen: $n rows, $first to $last)"
    sleep 0.2
  done
  echo "e2e: the play area is $1 rows, from row $2 of the client area"
}

case "$E2E_PART" in
managed-*)
  scale=${E2E_PART#managed-}
  export VANTOREL_SCALE=${scale%%-*}
  openbox > "$out/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  start_game
  wait_until "the window maximised" 20 maximised
  # Maximised, the client area is the work area less the frame the manager draws round it.
  read -r left right top bottom <<< "$(numbers -id "$win" _NET_FRAME_EXTENTS)"
  read -r ax ay aw ah <<< "$(numbers -root _NET_WORKAREA)"
  wait_until "the maximised client area" 20 \
    client_is $((ax + left)) $((ay + top)) $((aw - left - right)) $((ah - top - bottom))
  expect_play_area $((480 * VANTOREL_SCALE)) $((19 * VANTOREL_SCALE))
  wmctrl -i -r "$win" -b remove,maximized_vert,maximized_horz
  for _ in $(seq 50); do maximised || break; sleep 0.1; done
  designed() { [ "$(client | cut -d' ' -f3-)" = "$((792 * VANTOREL_SCALE)) $((460 * VANTOREL_SCALE))" ]; }
  wait_until "the restored window at its designed size" 20 designed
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
  wait_until "the window on the whole work area" 20 client_is 0 0 1920 1080
  echo "e2e: with no window manager the window is 0,0 1920x1080"
  expect_play_area 480 19
  ;;
esac
quit_with_escape
expect_exit_0 "Esc"
