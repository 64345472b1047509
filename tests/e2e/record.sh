#!/usr/bin/env bash
# End-to-end: a session played by xdotool in the real window with --record (held arrows, fire,
# bombs, Pause and the toolbar's Play, a menu command and the About box by the mouse, Esc to quit)
# is replayed headless and through the real window, and every expect line it ends with holds.
# A record that cannot be written is one line before any window opens.
#   record.sh GAME REPLAY WATCH_TOOL
set -euo pipefail

game=$1 replay=$2 watch=$3
out=${E2E_OUT:-$(mktemp -d)}

source "$(dirname "$0")/lib.sh"

if [ -z "${E2E_PART:-}" ]; then
  # No display at all: a window that opened would fail for want of one, with another message.
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$game" --record "$out/no/such/folder/session.replay" \
    >"$out/refused.log" 2>&1 || status=$?
  [ "$status" -eq 1 ] || fail "an unwritable record ended with status $status"
  [ "$(wc -l <"$out/refused.log")" -eq 1 ] &&
    grep -q "^vantorel: cannot write the session to $out/no/such/folder/session.replay: " \
      "$out/refused.log" || fail "an unwritable record said: $(cat "$out/refused.log")"
  status=0
  env -u DISPLAY "$game" --record >"$out/refused.log" 2>&1 || status=$?
  [ "$status" -eq 2 ] && [ "$(wc -l <"$out/refused.log")" -eq 1 ] ||
    fail "--record without a file ended with status $status: $(cat "$out/refused.log")"
  echo "e2e: an unwritable record and a missing file name are refused before the window opens"
  # A game that cannot start leaves an old record as it was.
  printf 'an old session\n' >"$out/old.replay"
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$game" --record "$out/old.replay" >"$out/refused.log" 2>&1 ||
    status=$?
  [ "$status" -eq 1 ] || fail "a game without a display ended with status $status"
  [ "$(cat "$out/old.replay")" = "an old session" ] ||
    fail "a game that could not start changed the old record to '$(cat "$out/old.replay")'"
  [ "$(ls -A "$out" | grep -c recording)" -eq 0 ] || fail "a game that could not start left: $(ls -A "$out")"
  # A FIFO (with no reader) is refused at once, not waited on.
  mkfifo "$out/fifo"
  status=0
  timeout 20 "$game" --record "$out/fifo" >"$out/refused.log" 2>&1 || status=$?
  [ "$status" -eq 1 ] && [ "$(cat "$out/refused.log")" = \
    "vantorel: cannot write the session to $out/fifo: it is not a regular file" ] ||
    fail "a record to a FIFO ended with status $status: $(cat "$out/refused.log")"
  echo "e2e: an old record outlives a game that cannot start; a FIFO is refused at once"
  run_parts 1272x997x24 play box order -- "$@"
fi

export VANTOREL_SCALE=1 # the window takes the whole 1272 x 997 screen: the default desktop
session=$out/session.replay
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
# Held arrows with taps of fire and bomb meanwhile.
fly() { # ARROW SECONDS
  xdotool keydown "$1"
  local end=$((SECONDS + $2))
  while [ $SECONDS -lt $end ]; do
    hold z 0.3
    sleep 0.3
    hold x 0.2
    sleep 0.2
  done
  xdotool keyup "$1"
}
# Waits up to 5 s for the window's caption. The mission may end on its own meanwhile (the jet
# meets a rocket): the end dialog then has the keyboard and the caption stays; the session is
# recorded and replayed all the same.
caption_starts() { # text
  for _ in $(seq 50); do
    case "$(xdotool getwindowname "$win" 2>/dev/null)" in "$1"*) return 0 ;; esac
    sleep 0.1
  done
  echo "e2e: the caption stayed '$(xdotool getwindowname "$win")' (the mission has ended?)"
}

# showing X Y RRGGBB WHAT: waits up to 10 s for the pixel's colour; as with the caption, a mission
# ended meanwhile may keep it from coming, and the session goes on all the same.
showing() {
  "$watch" colour "$1" "$2" "$3" 10000 -- true > /dev/null ||
    echo "e2e: $4 never showed (the mission has ended?)"
}

# recorded LINE [N]: waits up to 20 s for the session to hold N (1) lines that begin with LINE.
recorded() {
  for _ in $(seq 200); do
    [ "$(grep -c "^$1" "$session" || true)" -ge "${2:-1}" ] && return 0
    sleep 0.1
  done
  fail "the session never recorded '$1'"
}

if [ "$E2E_PART" = box ]; then
  # A copy of the game beside a damaged help file: F1 shows a message box, whose Esc closes it
  # and reaches no further. The replay shows the box again, so its Esc does not quit the game.
  mkdir -p "$out/damaged/share/vantorel"
  cp "$game" "$out/damaged/vantorel"
  printf '%%help 1\n%%title Damaged\n%%topic broken\n' >"$out/damaged/share/vantorel/GARVIK.HLP"
  game="$out/damaged/vantorel"
  start_game --record "$session"
  recorded "desktop"
  wait_running
  xdotool mousemove 600 300
  tap Right
  tap F1
  recorded "box "
  grep -q '^box [0-9]* [0-9]* "Help" "Help is not available: .*damaged' "$session" ||
    fail "the box was recorded as: $(grep '^box' "$session")"
  tap Escape
  recorded "up VK_ESCAPE"
  tap Right
  recorded "up VK_RIGHT"
  alive "Esc on the message box"
  quit_with_escape
  expect_exit_0 "Esc after the message box"
  "$replay" "$session" >"$out/headless.out" 2>"$out/headless.err" ||
    fail "the headless replay of the box failed: $(cat "$out/headless.err")"
  "$replay" --window "$session" >"$out/window.out" 2>"$out/window.err" ||
    fail "the replay of the box through the window failed: $(cat "$out/window.err")"
  echo "e2e: the message box is recorded, and its Esc closes it in both replays"
  exit 0
fi

if [ "$E2E_PART" = order ]; then
  # The game held still while the window is resized and a stage is chosen by the keyboard: the
  # resize and the keys come in one batch, and the game takes the resize first, so the stage
  # starts at the new size. The record must say so in that order for its replay to hold.
  start_game --record "$session"
  recorded "desktop"
  wait_running
  xdotool mousemove 300 300 # inside the window at either size: it keeps the keyboard
  tap Right
  recorded "up VK_RIGHT"
  kill -STOP "$pid"
  xdotool windowsize "$win" 1000 800
  xdotool key alt+o
  xdotool key 2
  kill -CONT "$pid"
  recorded "up 2"
  grep -q '^restore ' "$session" || fail "the resize was not recorded"
  [ "$(grep -n -m1 '^restore ' "$session" | cut -d: -f1)" -lt \
    "$(grep -n -m1 '^down VK_MENU' "$session" | cut -d: -f1)" ] ||
    fail "the resize was recorded after the keys the game took after it"
  tap Right
  recorded "up VK_RIGHT" 2
  alive "the stage chosen after the resize"
  quit_with_escape
  expect_exit_0 "Esc after the resize"
  "$replay" "$session" >"$out/headless.out" 2>"$out/headless.err" ||
    fail "the headless replay of the resize failed: $(cat "$out/headless.err")"
  echo "e2e: a resize and the keys after it are recorded in the order the game took them"
  exit 0
fi

start_game --record "$session"
recorded "desktop"
wait_running
fly Right 4
fly Down 2
fly Up 2
alive "flying"
# Pause by its key, resume by the toolbar's Play button.
hold Pause 0.15
caption_starts "Vantorel       Game Paused !"
recorded "up VK_PAUSE"
click 36 521
caption_starts "Vantorel"
fly Left 2
# Option > Sound OFF by the mouse.
click 75 9
showing 120 40 d4d0c8 "the Option menu"
click 90 48
caption_starts "Vantorel   Sound is OFF !"
fly Right 3
# Help > About by the mouse; OK closes it, Space resumes.
click 119 9
showing 150 40 d4d0c8 "the Help menu"
click 130 56
showing 636 358 a6c4e8 "the About box's caption"
showing 636 370 d4d0c8 "the About box"
import -window root "$out/about.png"
click 676 619
# Up to 10 s for the box to go (its face no longer in its place), the mission ended or not.
for _ in $(seq 50); do
  shows 636 370 "212,208,200" || break
  sleep 0.2
done
hold space 0.15
fly Down 2
fly Right 4
alive "the session"
# Esc quits; when the mission ended meanwhile (the jet met something), the end dialog has the
# keyboard and the game is closed as the system asks it to (SIGTERM, recorded as `close`).
hold Escape 0.15
for _ in $(seq 20); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "e2e: the mission ended during the session; the game is asked to close"
  kill -TERM "$pid"
fi
expect_exit_0 "quitting"

grep -q '^desktop 1280 1024$' "$session" || fail "the session does not start with the desktop"
for kind in 'down VK_RIGHT' 'up Z' 'down X' 'down VK_PAUSE' 'mousedown 36 521' 'menu choose' \
  'expect tick' 'expect MySprite.X'; do
  grep -q "^$kind" "$session" || fail "the session holds no '$kind' line"
done
ticks=$(awk '$1 == "expect" && $2 == "tick" { print $3 }' "$session")
[ "$ticks" -ge 300 ] || fail "the session lasted only $ticks ticks"
echo "e2e: $(wc -l <"$session") lines recorded, $ticks ticks"

"$replay" "$session" >"$out/headless.out" 2>"$out/headless.err" ||
  fail "the headless replay failed: $(cat "$out/headless.err")"
echo "e2e: the headless replay holds every expect"
"$replay" --window "$session" >"$out/window.out" 2>"$out/window.err" ||
  fail "the replay through the window failed: $(cat "$out/window.err")"
echo "e2e: the replay through the window holds every expect"
