#!/usr/bin/env bash
# End-to-end: the real game in a virtual X server of 1280 x 1024 with no window manager.
# Checks the maximised window, its caption and layout in a screenshot, the About box from the
# menu, then that a close request, SIGTERM and the Esc key each end the game with status 0.
# Each of the three ways to end gets a fresh X server, so one run cannot spoil the next.
#   run.sh GAME CLOSE_WINDOW_TOOL
set -euo pipefail

game=$1
close_window=$2
out=${E2E_OUT:-$(mktemp -d)}

source "$(dirname "$0")/lib.sh"
[ -n "${E2E_PART:-}" ] || run_parts 1280x1024x24 close-request sigterm esc -- "$@"

case "$E2E_PART" in
close-request)
  # 1. The window, its caption and its layout.
  start_game
  face="212,208,200" info="255,255,225"
  geometry() { xdotool getwindowgeometry "$win" | tr -d ' ' | grep Geometry | cut -d: -f2; }
  # Maximised and painted, and the play area's first frame drawn (before it, the play area has
  # the window's face colour).
  drawn() {
    [ "$(geometry)" = "1280x1024" ] && shows 1000 1010 "$info" && [ "$(pixel 1000 250)" != "$face" ]
  }
  wait_until "the window maximised to 1280x1024 with its panel and play area drawn" 60 drawn
  name=$(xdotool getwindowname "$win")
  [ "$name" = "Vantorel" ] || fail "caption is '$name'"
  # The menu bar takes the top 19 rows, the play area the next 480, the status panel the rest.
  [ "$(pixel 1000 8)" = "$face" ] || fail "no menu bar at the top: $(pixel 1000 8)"
  for y in 19 250 497; do
    p=$(pixel 1000 $y)
    [ "$p" != "$face" ] && [ "$p" != "$info" ] || fail "row $y is not play area ($p)"
  done
  [ "$(pixel 1000 502)" = "$info" ] || fail "no status panel below row 499: $(pixel 1000 502)"
  [ "$(pixel 1000 1010)" = "$info" ] || fail "status panel does not fill the window"
  echo "e2e: maximised window 'Vantorel' with a 480-row play area between menu bar and panel"

  # 2. The About box from the Help menu: a dialog over the paused game, closed by its OK button.
  title="166,196,232"
  xdotool mousemove 128 9 click 1
  wait_until "the Help menu" 30 shows 140 50 "$face"
  xdotool mousemove 140 50 click 1
  wait_until "the About box in the middle of the screen" 30 shows 640 370 "$title"
  name=$(xdotool getwindowname "$win")
  case "$name" in "Vantorel       Game Paused !"*) ;; *) fail "About did not pause: '$name'" ;; esac
  xdotool mousemove 681 632 click 1
  wait_until "the About box closed" 30 eval '! shows 640 370 "$title"'
  wait_until "the caption 'Vantorel' after OK (the game resumed)" 30 \
    eval '[ "$(xdotool getwindowname "$win")" = "Vantorel" ]'
  echo "e2e: the About box opens from the menu, pauses the game, and OK closes it and resumes"

  # 3. A close request from the window system.
  "$close_window" Vantorel
  expect_exit_0 "a close request"
  ;;
sigterm)
  start_game
  wait_until "the menu bar" 60 shows 1000 8 "212,208,200"
  kill -TERM "$pid"
  expect_exit_0 "SIGTERM"
  ;;
esc)
  start_game
  wait_until "the menu bar" 60 shows 1000 8 "212,208,200"
  quit_with_escape
  expect_exit_0 "Esc"
  ;;
esac
