#!/usr/bin/env bash
# End-to-end: help in the real window, on an 800 x 600 desktop (small, so that enemies come soon).
# Each of the five help calls (the toolbar's Help, F1 over the play area and over the status
# panel, the Help menu, the About box's Help, the end-of-mission dialog's Help) opens the help
# window on its topic; the window's Contents and Back move between topics; while it is open the
# game stands still, and closing it (Esc or its close box) lets the game go on. Then a copy of
# the game without its help file shows a message for a help call, and after it the game goes on.
#   help.sh GAME WATCH_TOOL
set -euo pipefail

game=$1
watch=$2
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

# The play area (left of the help window) moves within 30 s; stays still for a whole second.
moving() { "$watch" region 0 40 80 440 30000 -- true > /dev/null; }
still() { ! "$watch" region 0 40 80 440 1000 -- true > /dev/null; }

# The help window's lit caption, over its face (a warm grey that no picture of the game holds).
help_shown() { [ "$(pixel 400 98)" = "$active" ] && [ "$(pixel 400 110)" = "212,208,200" ]; }
help_now() { alive "$1" && shot && help_shown; }
help_gone() { alive "$1" && shot && ! help_shown; }

# Waits for the help window and keeps its topic title as NAME.
help_open() {
  wait_until "$1: the help window" 30 help_now "$1"
  title_settled "$1"
}

help_closed() { wait_until "the help window closed by $1" 30 help_gone "$1"; }

# settled WxH+X+Y NAME [OTHER [WHAT]]: waits until that piece of the screen is drawn the same in two
# screenshots in a row (a frame is not read half put) and, with OTHER, differs from the piece kept
# as OTHER; keeps it as NAME. WHAT says what never came.
settled() {
  local piece=$1 name=$2 other=${3:-} what=${4:-"$2: a change from ${3:-nothing}"}
  local limit=$((SECONDS + 30))
  shot
  crop "$name" "$piece"
  while :; do
    alive "$name"
    shot
    crop piece-now "$piece"
    if same piece-now "$name" && { [ -z "$other" ] || ! same piece-now "$other"; }; then
      return 0
    fi
    [ $SECONDS -lt $limit ] || fail "$what never came (waited 30 s)"
    cp "$out/piece-now.png" "$out/$name.png"
  done
}
title_settled() { settled "$help_title" "$@"; }
text_settled() { settled "$help_text" "$@"; }

# The end-of-mission dialog's caption, lit or not.
dialog_shown() { case "$(pixel 400 210)" in "$active" | "180,180,180") return 0 ;; esac; return 1; }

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
  wait_running
  moving || fail "the game does not run at the start"

  click 157 520 # the toolbar's Help button
  help_open toolbar
  still || fail "the game goes on behind the help window"
  # Esc held past the key repeat: it closes help, and its repeats must not quit the game.
  xdotool keydown Escape; sleep 1.2; xdotool keyup Escape # a hand's hold, not a wait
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
  title_settled panel-contents f1-panel
  click 134 124 # Back
  title_settled panel-back panel-contents
  same f1-panel panel-back || fail "Back did not return to the status panel's topic"
  differs_from panel-contents f1-panel toolbar
  tap Escape
  help_closed Esc

  click 128 9
  wait_colour 150 40 d4d0c8 "the Help menu"
  click 140 29 # Help > Help
  help_open contents
  same contents panel-contents || fail "the Help menu and the Contents button show different topics"
  tap Escape
  help_closed Esc
  echo "e2e: F1 over the play area and over the status panel, Contents, Back and the Help menu"

  alive "About"
  click 128 9
  wait_colour 150 40 d4d0c8 "the Help menu"
  click 140 50 # Help > About
  wait_box 400 160 "the About box"
  click 346 421 # the About box's Help
  help_open about
  differs_from about toolbar f1-panel contents
  tap Escape
  help_closed Esc
  wait_box 400 160 "the About box with the keyboard back"
  click 441 421 # OK
  wait_title "Vantorel" "the About box's OK (the game resumed)"
  echo "e2e: the About box's Help opens over it, and closing help gives the box the keyboard back"

  # Dive to the first rocket's lane and fly at it: the mission ends with its dialog.
  xdotool keydown Down; sleep 1.5; xdotool keyup Down # a hand's hold, not a wait
  xdotool keydown Right
  wait_until "the end-of-mission dialog" 150 eval 'alive "flying at the rocket" && shot && dialog_shown'
  xdotool keyup Right
  click 294 376 # the dialog's Help
  help_open dialog
  differs_from dialog toolbar f1-panel contents about
  cp "$out/screen.png" "$out/help-viewer.png"
  tap Escape
  help_closed Esc
  echo "e2e: the end-of-mission dialog's Help opens its topic"
  # Esc in front of the dialog is the dialog's (it has no Cancel button): the game goes on.
  xdotool key --window "$win" Escape
  xdotool key --window "$win" Return # its OK starts again; the main window has the keyboard back
  # Taken in order: once the OK has closed the dialog, the Esc before it has been answered.
  wait_until "the end-of-mission dialog closed by its OK" 30 \
    eval 'alive "Esc in front of the end-of-mission dialog" && shot && ! dialog_shown'
  quit_with_escape
  expect_exit_0 "Esc"
  ;;
places)
  # Read to the end of a long topic, follow a link there: the new topic opens at its top, and
  # Back returns to the end of the first one.
  start_game
  wait_running
  xdotool mousemove 400 300
  tap F1
  help_open play
  crop play-top "$help_text"
  tap End
  text_settled play-end play-top
  mapfile -t spots < <(pieces)
  [ "${#spots[@]}" -ge 2 ] || fail "${#spots[@]} link pieces at the end of the play topic"
  click ${spots[-2]} # "Controls", a topic longer than the window
  title_settled followed play
  text_settled followed-top play-end
  differs_from followed play
  tap End
  text_settled followed-end followed-top \
    "End moving the topic followed (it fits the window, or opened at its end)"
  tap Home
  text_settled followed-home followed-end
  same followed-top followed-home || fail "a link from the end of a topic opens the next one away from its top"
  click 134 124 # Back
  title_settled returned followed
  text_settled returned-text followed-home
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
  wait_running
  shot; crop quiet 300x120+250+250
  click 157 520
  wait_box 500 256 "the message for a help call without the help file"
  shot; crop message 300x120+250+250
  cp "$out/screen.png" "$out/help-missing.png"
  ! same quiet message || fail "no message for a help call without the help file"
  ! help_shown || fail "a help window opened without the help file"
  tap Return # the message's OK
  wait_until "the message closed by its OK" 30 eval 'alive "OK" && ! shows 500 268 "212,208,200"'
  crop closed 300x120+250+250
  ! same message closed || fail "the message did not close"
  ! help_shown || fail "a help window opened without the help file"
  moving || fail "the game does not go on after the message"
  [ "$(xdotool getwindowname "$win")" = "Vantorel" ] || fail "the caption changed"
  echo "e2e: without its help file a help call shows a message naming it, and the game goes on"
  quit_with_escape
  expect_exit_0 "Esc"
  ;;
esac
