#!/usr/bin/env bash
# End-to-end: help in the real window, on an 800 x 600 desktop (small, so that enemies come soon).
# Each of the five help calls (the toolbar's Help, F1 over the play area and over the status
# panel, the Help menu, the About box's Help, the end-of-mission dialog's Help) opens the help
# window on its topic; the window's Contents and Back move between topics; while it is open the
# game stands still, and closing it (Esc or its close box) lets the game go on. Then a copy of
# the game without its help file shows a message for a help call, and after it the game goes on.
#   help.sh GAME
set -euo pipefail

game=$1
out=${E2E_OUT:-$(mktemp -d)}

source "$(dirname "$0")/lib.sh"
[ -n "${E2E_PART:-}" ] || run_parts 800x600x24 viewer places missing -- "$@"

shot() { import -window root "$out/screen.png"; }
# crop NAME WxH+X+Y: a piece of the last screenshot.
crop() { convert "$out/screen.png" -crop "$2" +repage "$out/$1.png"; }
same() { [ "$(compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1 || true)" = "0" ]; }

active="166,196,232" # the title bar of the window that has the keyboard
play_area=80x440+0+40 # left of the help window
help_title=560x24+90+136 # the help window's topic title
help_text=604x330+98+162 # the topic's text

# The link pieces on show in the help window, one "X Y" a line where a click hits each.
pieces() {
  convert "$out/screen.png" -crop 620x420+90+90 +repage -fill black +opaque "rgb(0,0,204)" \
    -fill white -opaque "rgb(0,0,204)" -compress none pbm:- |
    awk -f "$(dirname "$0")/link_pieces.awk" | awk '{ print $1 + 90, $2 + 90 - 6 }'
}

# The play area moves (or not) over a second.
moving() {
  shot; crop before "$play_area"; sleep 1; shot; crop after "$play_area"
  ! same before after
}

help_shown() { [ "$(pixel 400 98)" = "$active" ]; }

# Waits for the help window and keeps its topic title as NAME.
help_open() {
  local name=$1
  for _ in $(seq 30); do
    sleep 0.3
    shot
    help_shown && break
  done
  alive "$name"
  help_shown || fail "$name: no help window ($(pixel 400 98))"
  crop "$name" "$help_title"
}

help_closed() {
  for _ in $(seq 30); do
    sleep 0.3
    shot
    help_shown || return 0
  done
  fail "$1 did not close the help window"
}

differs_from() {
  local name=$1
  shift
  for other in "$@"; do
    ! same "$name" "$other" || fail "$name shows the same topic as $other"
  done
}

case "$E2E_PART" in
viewer)
  start_game
  sleep 2
  moving || fail "the game does not run at the start"

  click 157 520 # the toolbar's Help button
  help_open toolbar
  ! moving || fail "the game goes on behind the help window"
  # Esc held past the key repeat: it closes help, and its repeats must not quit the game.
  xdotool keydown Escape; sleep 1.2; xdotool keyup Escape
  help_closed Esc
  alive "a held Esc"
  moving || fail "the game stays still after help closed"
  echo "e2e: the toolbar's Help opens the help window; the game stands still until Esc closes it"

  xdotool mousemove 400 300
  tap F1
  help_open f1-play
  same toolbar f1-play || fail "F1 over the play area and the toolbar's Help show different topics"
  click 696 99 # the close box
  help_closed "the close box"

  xdotool mousemove 600 540
  tap F1
  help_open f1-panel
  differs_from f1-panel toolbar
  click 217 124 # Contents
  sleep 1; shot; crop panel-contents "$help_title"
  click 134 124 # Back
  sleep 1; shot; crop panel-back "$help_title"
  same f1-panel panel-back || fail "Back did not return to the status panel's topic"
  differs_from panel-contents f1-panel toolbar
  tap Escape
  help_closed Esc

  click 128 9; sleep 0.8; click 140 29 # Help > Help
  help_open contents
  same contents panel-contents || fail "the Help menu and the Contents button show different topics"
  tap Escape
  help_closed Esc
  echo "e2e: F1 over the play area and over the status panel, Contents, Back and the Help menu"

  alive "About"
  click 128 9; sleep 0.8; click 140 50 # Help > About
  sleep 1
  click 346 421 # the About box's Help
  help_open about
  differs_from about toolbar f1-panel contents
  tap Escape
  help_closed Esc
  shot
  [ "$(pixel 400 160)" = "$active" ] || fail "the About box does not have the keyboard back ($(pixel 400 160))"
  click 441 421 # OK
  sleep 1
  [ "$(xdotool getwindowname "$win")" = "Vantorel" ] || fail "the About box's OK did not resume"
  echo "e2e: the About box's Help opens over it, and closing help gives the box the keyboard back"

  # Dive to the first rocket's lane and fly at it: the mission ends with its dialog.
  xdotool keydown Down; sleep 1.5; xdotool keyup Down
  xdotool keydown Right
  dialog=""
  for _ in $(seq 120); do
    shot
    case "$(pixel 400 210)" in "$active" | "180,180,180") dialog=yes; break ;; esac
    sleep 0.2
  done
  xdotool keyup Right
  [ -n "$dialog" ] || fail "no end-of-mission dialog came"
  click 294 376 # the dialog's Help
  help_open dialog
  differs_from dialog toolbar f1-panel contents about
  cp "$out/screen.png" "$out/help-viewer.png"
  tap Escape
  help_closed Esc
  echo "e2e: the end-of-mission dialog's Help opens its topic"
  # Esc in front of the dialog is the dialog's (it has no Cancel button): the game goes on.
  xdotool key --window "$win" Escape
  sleep 0.5
  alive "Esc in front of the end-of-mission dialog"
  xdotool key --window "$win" Return # its OK starts again; the main window has the keyboard back
  sleep 0.5
  quit_with_escape
  expect_exit_0 "Esc"
  ;;
places)
  # Read to the end of a long topic, follow a link there: the new topic opens at its top, and
  # Back returns to the end of the first one.
  start_game
  sleep 2
  xdotool mousemove 400 300
  tap F1
  help_open play
  tap End
  sleep 1; shot; crop play-end "$help_text"
  mapfile -t spots < <(pieces)
  [ "${#spots[@]}" -ge 2 ] || fail "${#spots[@]} link pieces at the end of the play topic"
  click ${spots[-2]} # "Controls", a topic longer than the window
  sleep 1; shot; crop followed "$help_title"; crop followed-top "$help_text"
  differs_from followed play
  tap Home
  sleep 1; shot; crop followed-home "$help_text"
  same followed-top followed-home || fail "a link from the end of a topic opens the next one away from its top"
  tap End
  sleep 1; shot; crop followed-end "$help_text"
  ! same followed-home followed-end || fail "the topic followed fits the window: it cannot show where it opens"
  click 134 124 # Back
  sleep 1; shot; crop returned "$help_title"; crop returned-text "$help_text"
  same returned play || fail "Back did not return to the play topic"
  same returned-text play-end || fail "Back did not return to where the play topic was left"
  echo "e2e: a link followed from a topic's end opens its topic at the top; Back returns to that end"
  tap Escape
  help_closed Esc
  quit_with_escape
  expect_exit_0 "Esc"
  ;;
missing)
  # The same program in a folder of its own, where no help file lies beside it.
  mkdir -p "$out/bare"
  cp "$game" "$out/bare/vantorel"
  game="$out/bare/vantorel"
  start_game
  sleep 2
  shot; crop quiet 300x120+250+250
  click 157 520
  sleep 1.5
  shot; crop message 300x120+250+250
  cp "$out/screen.png" "$out/help-missing.png"
  ! same quiet message || fail "no message for a help call without the help file"
  ! help_shown || fail "a help window opened without the help file"
  tap Return # the message's OK
  sleep 1
  shot; crop closed 300x120+250+250
  ! same message closed || fail "the message did not close"
  ! help_shown || fail "a help window opened without the help file"
  moving || fail "the game does not go on after the message"
  [ "$(xdotool getwindowname "$win")" = "Vantorel" ] || fail "the caption changed"
  echo "e2e: without its help file a help call shows a message naming it, and the game goes on"
  quit_with_escape
  expect_exit_0 "Esc"
  ;;
esac
