#!/usr/bin/env bash
# End-to-end: the window behaves as a desktop program's does, tried with real keys and clicks in a
# virtual X server of 1280 x 1024 with no window manager. The About box's Help and its message,
# menus by access letter and their closing, a click on Play while paused, "Over Game" under
# Enter and Esc, and the process asleep while paused, in a dialog or with a menu open.
#   window.sh GAME WATCH_TOOL
set -euo pipefail

game=$1
watch=$2
out=${E2E_OUT:-$(mktemp -d)}

source "$(dirname "$0")/lib.sh"
[ -n "${E2E_PART:-}" ] || run_parts 1280x1024x24 menus-and-dialogs over-game -- "$@"
trap '[ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null || true' EXIT

now_ms() { date +%s%3N; }
caption() { xdotool getwindowname "$win"; }
shot() { import -window root "$out/screen.png"; }
# The score display in the status panel.
score_display() { import -window root -crop 75x25+376+506 rgb:- | md5sum | cut -d' ' -f1; }

# Waits up to $2 ms for the caption to read $1; prints the ms it took.
wait_caption() {
  local want=$1 limit=$2 start
  start=$(now_ms)
  while [ "$(caption)" != "$want" ]; do
    [ $(($(now_ms) - start)) -le "$limit" ] || return 1
    sleep 0.005
  done
  echo $(($(now_ms) - start))
}

# Runs the rest of the line as a command and prints how many ms after it the play area changed
# (fails after $1 ms): frames are coming.
frames_after() {
  local limit=$1
  shift
  "$watch" region 440 150 400 100 "$limit" -- "$@"
}
# Runs the rest of the line and prints how many ms after it the caption read $1 (fails after $2).
caption_after() {
  local want=$1 limit=$2
  shift 2
  "$watch" caption "$win" "$want" "$limit" -- "$@"
}

# The longest wait for the next frame of play seen in five tries: what a loaded machine adds to
# every time measured below, which must stay within 100 ms beyond it.
frame_gap() {
  local gap=0 t
  for _ in 1 2 3 4 5; do
    t=$("$watch" region 440 150 400 100 2000 -- true) || fail "the game is not playing"
    [ "$t" -gt "$gap" ] && gap=$t
  done
  echo "$gap"
}

expect_quick() { # what ms
  [ "$2" -le $((100 + gap)) ] || fail "$1 took $2 ms (frames of play come $gap ms apart)"
}

expect_still() {
  if "$watch" region 440 150 400 100 400 -- true > /dev/null; then
    fail "$1: the game did not stand still"
  fi
}

# The share of one core the game used over $1 seconds, in whole per cent.
cpu_percent() {
  local seconds=$1 tick before after
  tick=$(getconf CLK_TCK)
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$seconds"
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  echo $(((after - before) * 100 / (tick * seconds)))
}

expect_asleep() {
  local used
  used=$(cpu_percent 2)
  echo "e2e: $1: the game used $used % of a core"
  [ "$used" -le 3 ] || fail "$1: the game does not sleep ($used % of a core)"
}

paused="Vantorel       Game Paused !    Press Space to play"
title="166,196,232" # a dialog's lit caption

case "$E2E_PART" in
menus-and-dialogs)
  start_game
  sleep 2
  gap=$(frame_gap)
  echo "e2e: frames of play come at most $gap ms apart on this machine now"

  # Alt+O pulls down the Option menu; the game stands still; 2 chooses "2 Stage", which presets
  # the score display to 201.
  score=$(score_display)
  xdotool key alt+o
  sleep 0.3
  expect_still "Option menu pulled down by Alt+O"
  shot
  [ "$(pixel 60 24)" = "$title" ] || fail "Alt+O did not pull down Option with its first item lit ($(pixel 60 24))"
  expect_asleep "with the Option menu open"
  xdotool key 2
  sleep 0.5
  shot
  [ "$(pixel 60 24)" != "$title" ] || fail "2 did not close the menu"
  [ "$(score_display)" != "$score" ] || fail "2 did not choose \"2 Stage\": the score display stayed"
  echo "e2e: Alt+O opens the Option menu and 2 chooses from it"

  # A menu closed by a click outside: frames come at once.
  xdotool mousemove 24 9 click 1
  sleep 0.3
  expect_still "Game menu pulled down by a click"
  took=$(frames_after 1000 xdotool mousemove 640 700 click 1) ||
    fail "no frame within 1 s of closing the menu by a click outside"
  echo "e2e: frames come again $took ms after a click outside closes the menu"
  expect_quick "frames coming back after a click outside the menu" "$took"

  # Paused, a menu opened and closed with Esc, then Space 200 ms later resumes.
  xdotool key Pause
  wait_caption "$paused" 3000 > /dev/null || fail "Pause did not pause: '$(caption)'"
  expect_asleep "paused"
  xdotool mousemove 24 9 click 1
  sleep 0.3
  xdotool key Escape
  sleep 0.2
  took=$(caption_after Vantorel 1000 xdotool key space) ||
    fail "Space right after a menu closed did not resume: '$(caption)'"
  echo "e2e: Space 200 ms after Esc closed a menu resumes the game ($took ms)"
  kill -0 "$pid" 2>/dev/null || fail "Esc on the menu ended the game"

  # Play clicked while paused: the caption says so within 100 ms.
  xdotool key Pause
  wait_caption "$paused" 3000 > /dev/null || fail "Pause did not pause"
  sleep 0.5
  took=$(caption_after Vantorel 1000 xdotool mousemove 36 521 click 1) ||
    fail "Play clicked while paused did not resume: '$(caption)'"
  echo "e2e: Play clicked while paused resumes in $took ms"
  expect_quick "Play clicked while paused" "$took"

  # About, its Help, the message closed with Enter: Enter then reaches the About box's OK.
  xdotool mousemove 112 9 click 1
  sleep 0.3
  xdotool mousemove 140 50 click 1
  wait_caption "$paused" 3000 > /dev/null || fail "About did not pause"
  sleep 0.5
  shot
  [ "$(pixel 640 370)" = "$title" ] || fail "no About box ($(pixel 640 370))"
  # The emblem's run ends (a loaded machine stretches its 4.4 s): then nothing moves.
  for _ in $(seq 60); do
    "$watch" region 537 421 60 60 600 -- true > /dev/null || break
  done
  expect_asleep "in the About box"
  # Its Help shows the help window (or, without the help file, a message) over it; Esc closes
  # either, and the keyboard is the About box's again.
  xdotool mousemove 586 632 click 1
  sleep 1
  shot
  [ "$(pixel 640 370)" != "$title" ] || fail "the About box kept the keyboard under its help"
  kill -0 "$pid" 2>/dev/null || fail "the About box's Help ended the game"
  xdotool key Escape
  sleep 1
  shot
  [ "$(pixel 640 370)" = "$title" ] || fail "the About box did not get the keyboard back ($(pixel 640 370))"
  [ "$(caption)" = "$paused" ] || fail "closing the message resumed the game: '$(caption)'"
  took=$(caption_after Vantorel 1000 xdotool key Return) ||
    fail "Enter in the About box did not resume: '$(caption)'"
  echo "e2e: About, Help, its help closed: the About box's OK (Enter) resumes the game"

  kill -TERM "$pid"
  expect_exit_0 "SIGTERM after the dialogs"
  ;;
over-game)
  start_game
  sleep 1
  over_game
  shot
  xdotool key Escape
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "Esc in front of \"Over Game\" ended the program"
  shot
  [ "$(pixel 640 425)" = "$title" ] || fail "Esc closed \"Over Game\""
  expect_asleep "with \"Over Game\" up"
  took=$(frames_after 1000 xdotool key Return) ||
    fail "Enter in \"Over Game\" did not start the next stage"
  shot
  [ "$(pixel 640 425)" != "$title" ] || fail "Enter did not close \"Over Game\""
  echo "e2e: \"Over Game\": Esc leaves the program running, Enter starts the next stage ($took ms)"
  kill -TERM "$pid"
  expect_exit_0 "SIGTERM after \"Over Game\""
  ;;
esac
