#!/usr/bin/env bash
# End-to-end: tooltips and menu hover in the real window, in a virtual X server of 1280 x 1024
# with no window manager. Every control with a hint shows it once the pointer rests on it, the
# game running or paused, in the About box and in "Over Game": a framed tip below the pointer
# that leaves the control beside it as it was; controls whose hint is off show none. In a
# pulled-down menu the item under the pointer is lit, and moving along the bar opens the next menu.
#   tooltips.sh GAME WATCH_TOOL     (E2E_ONLY="PART..." runs only those of its parts)
set -euo pipefail

game=$1
watch=$2
out=${E2E_OUT:-$(mktemp -d)}

source "$(dirname "$0")/lib.sh"
[ -n "${E2E_PART:-}" ] || run_parts 1280x1024x24 ${E2E_ONLY:-panel about over-game menus} -- "$@"
trap '[ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null || true' EXIT

shot() { import -window root "$out/$1.png"; }
# black X Y W H SHOT: how many pure black pixels the rectangle holds in a screenshot.
black() {
  convert "$out/$5.png" -crop "$3x$4+$1+$2" +repage -fill white +opaque black \
    -format "%[fx:int(w*h*(1-mean)+0.5)]" info:
}
# same X0 Y0 X1 Y1 A B: whether the rectangle looks the same in two screenshots.
same() {
  local w=$(($3 - $1 + 1)) h=$(($4 - $2 + 1))
  [ "$(convert "$out/$5.png" -crop "${w}x$h+$1+$2" +repage rgb:- | md5sum)" = \
    "$(convert "$out/$6.png" -crop "${w}x$h+$1+$2" +repage rgb:- | md5sum)" ]
}
# rest X Y [LIMIT_MS]: the pointer comes onto (X, Y) in small steps, as a hand brings it, and stays
# there; with LIMIT_MS, then waits that long at most for the 48 x 26 from 16 rows under it to
# change (where a tip comes), which the screen-timing tool sees far sooner than a screenshot.
rest() {
  xdotool mousemove $(($1 - 6)) $(($2 - 3))
  sleep 0.05
  xdotool mousemove $(($1 - 2)) $(($2 - 1))
  sleep 0.05
  if [ -n "${3:-}" ]; then
    "$watch" region "$1" $(($2 + 16)) 48 26 "$3" -- xdotool mousemove "$1" "$2" > /dev/null || true
  else
    xdotool mousemove "$1" "$2"
  fi
}
away() { xdotool mousemove 1000 800; }

# under NAME X Y: the black pixels of the 48 x 26 from 16 rows under the pointer at (X, Y), in the
# shot "before" and in a fresh shot NAME.
under() {
  local name=$1 x=$2 y=$3
  shot "$name"
  echo "$(black "$x" $((y + 16)) 48 26 before) $(black "$x" $((y + 16)) 48 26 "$name")"
}
# tip_up NAME X Y: a tip hangs below (X, Y): at least 60 more black pixels there than before.
tip_up() {
  local was now
  read -r was now <<< "$(under "$@")"
  [ "$now" -ge $((was + 60)) ]
}
# gone X Y: the pointer leaves (X, Y), and the tip below it goes.
gone() {
  "$watch" region "$1" $(($2 + 16)) 48 26 30000 -- xdotool mousemove 1000 800 > /dev/null ||
    fail "the tooltip at $1,$2 never went with the pointer (30 s)"
}

# While the game runs ($running set), the first mission can end on its own before the tips are all
# seen (the jet meets the helicopter, sooner on a busy machine): the "Over Game" dialog's OK starts
# the next mission, and the pointer rests on (X, Y) again.
next_mission() { # SHOT X Y
  [ "$1" = screen ] || cp "$out/$1.png" "$out/screen.png"
  [ -n "${running:-}" ] && [ "$(pixel 640 425)" = "166,196,232" ] || return 0
  echo "e2e: the mission ended on its own; the dialog's OK starts the next"
  xdotool key --window "$win" Return
  wait_until "the next mission after the dialog's OK" 30 eval '! shows 640 425 "166,196,232"'
  rest "$2" "$3" 30000
}
tip_seen() { tip_up "$@" || { next_mission "$@" && false; }; }

# tip NAME X Y [NEIGHBOUR]: with the pointer resting on (X, Y) a tip comes below it, its frame
# and text black where, before, the 48 x 26 pixels from 16 rows under the pointer held none; the
# neighbour's rectangle (X0 Y0 X1 Y1) looks as it did before. Compared with the shot "before".
tip() {
  local name=$1 x=$2 y=$3 neighbour=${4:-}
  rest "$x" "$y" 30000
  wait_until "$name: a tooltip below the pointer at $x,$y (see $out/$name.png)" 60 tip_seen "$name" "$x" "$y"
  if [ -n "$neighbour" ]; then
    # shellcheck disable=SC2086
    same $neighbour before "$name" || fail "$name: the tooltip covers the control beside it ($neighbour)"
  fi
  echo "e2e: $name shows its tooltip below the pointer"
  gone "$x" "$y"
}

# none NAME X Y: with the pointer resting on (X, Y) no tip appears below it, watched for a second
# and a half, past a tip's delay: an absence cannot be waited for.
none() {
  local name=$1 x=$2 y=$3 was now
  rest "$x" "$y"
  sleep 1.5
  read -r was now <<< "$(under "$name" "$x" "$y")"
  [ "$now" -le $((was + 5)) ] || fail "$name: a tooltip showed at $x,$y ($out/$name.png)"
  echo "e2e: $name shows no tooltip"
  away
}

# at_rest X Y W H WHAT: waits until the rectangle has held still for a second.
at_rest() {
  local limit=$((SECONDS + 60))
  until ! "$watch" region "$1" "$2" "$3" "$4" 1000 -- true > /dev/null; do
    [ $SECONDS -lt $limit ] || fail "$5 never came (60 s)"
  done
}

# asleep WHAT: the game uses (nearly) no processor time for two seconds.
asleep() {
  local tick before after
  tick=$(getconf CLK_TCK)
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 2
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  local used=$(((after - before) * 100 / (tick * 2)))
  [ "$used" -le 3 ] || fail "$1: the game does not sleep ($used % of a core)"
  echo "e2e: $1: the game sleeps ($used % of a core)"
}

# pause_game: Pause, and the toolbar drawn anew for it (Play lit, Pause greyed).
pause_game() {
  "$watch" region 10 509 104 26 60000 -- xdotool key --window "$win" Pause > /dev/null ||
    fail "the toolbar never changed for Pause (60 s)"
  wait_title "Vantorel       Game Paused !    Press Space to play" "Pause"
}

# The status panel starts at row 499: the toolbar's buttons Play, Pause and (after a gap) Help,
# the fuel gauge, the score display and the ship picture beside it.
play="10 509 61 534" pause="62 509 113 534" help="131 509 182 534" ships="469 505 576 536"
case "$E2E_PART" in
panel)
  start_game
  away
  wait_running
  shot before
  # The tips first, the longer watches for none after: the running game's first mission ends
  # after a while on its own (the jet meets the helicopter).
  running=yes
  tip pause-running 88 520 "$help"
  tip help-running 157 520
  tip fuel-running 336 518
  tip score-running 413 518 "$ships"
  none play-running 36 520
  none toolbar-gap 122 520
  shot screen
  next_mission screen 1000 800
  running=""
  pause_game
  shot before
  none pause-paused 88 520
  tip play-paused 36 520 "$pause"
  tip help-paused 157 520 "$pause"
  tip fuel-paused 336 518
  tip score-paused 413 518 "$ships"
  # The frame that shows a tip is drawn when it falls due; nothing turns while it shows.
  rest 157 520 30000
  wait_until "a tooltip at 157,520 while paused" 30 tip_up help-resting 157 520
  asleep "a tooltip showing while paused"
  ;;
about)
  start_game
  wait_running
  xdotool mousemove 128 9 click 1 # Help
  wait_colour 150 40 d4d0c8 "the Help menu"
  xdotool mousemove 140 50 click 1 # About
  away
  wait_box 640 370 "the About box"
  at_rest 537 421 60 60 "the emblem at rest on its last frame" # it plays for 4.4 s
  shot before
  tip about-help 586 632 "641 620 720 644"
  tip about-email 575 562
  tip about-web 534 585
  none about-ok 681 632
  ;;
over-game)
  start_game
  wait_running
  over_game
  away
  at_rest 470 560 340 60 "the \"Over Game\" dialog at rest"
  shot before
  tip over-game-help 534 587 "669 575 758 599"
  ;;
menus)
  start_game
  wait_running
  lit=166,196,232
  xdotool mousemove 20 9 click 1 # Game
  wait_colour 60 60 d4d0c8 "the Game menu"
  rest 40 73 # its Pause item
  wait_colour 80 73 a6c4e8 "the item under the pointer lit"
  import -window root "$out/screen.png"
  [ "$(pixel 80 31)" != "$lit" ] || fail "an item away from the pointer is lit"
  echo "e2e: the menu item under the pointer is lit"
  # Along the bar to Option: its menu comes down in place of Game's, and lights under the pointer.
  for x in 30 40 50 60 70; do
    xdotool mousemove "$x" 9
    sleep 0.1
  done
  wait_until "Game's menu gone" 30 eval '! shows 80 73 "$lit"'
  rest 90 48 # Sound OFF
  wait_colour 125 48 a6c4e8 "Option's menu opened by moving along the bar, lit under the pointer"
  echo "e2e: moving along the bar opens the next menu, lit under the pointer"
  xdotool key Escape
  ;;
esac
kill -TERM "$pid"
expect_exit_0 "SIGTERM"
