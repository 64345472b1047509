#!/usr/bin/env bash
# End-to-end: the real game taken past its limits in a virtual X server with no window manager.
# Resize requests to 32767 x 32767, one after another, are clamped to what the window's surfaces
# can be, and the game goes on running and answering keys with a bounded memory; a hang-up
# (SIGHUP) closes the game in the same orderly way as SIGTERM, with status 0. Each part gets a
# fresh X server.
#   sturdy.sh GAME WATCH_TOOL
set -euo pipefail

game=$1
watch=$2
out=${E2E_OUT:-$(mktemp -d)}

source "$(dirname "$0")/lib.sh"
[ -n "${E2E_PART:-}" ] || run_parts 1280x1024x24 huge-resize sighup -- "$@"

caption_is() { # text -> waits up to 20 s (a large window is slow to draw in software)
  for _ in $(seq 200); do
    case "$(xdotool getwindowname "$win" 2>/dev/null)" in "$1"*) return 0 ;; esac
    sleep 0.1
  done
  return 1
}

alive() { kill -0 "$pid" 2>/dev/null || fail "$1: the game is gone"; }

geometry() { xdotool getwindowgeometry "$win" | tr -d ' ' | grep Geometry | cut -d: -f2; }
# taken_back WHAT: waits until the game has taken the window back to a size its surfaces can be.
taken_back() {
  local size
  for _ in $(seq 200); do
    alive "$1"
    size=$(geometry)
    [ "${size%x*}" -le 4096 ] && [ "${size#*x}" -le 4096 ] && return 0
    sleep 0.1
  done
  fail "$1: the window was never taken back from $size (20 s)"
}

case "$E2E_PART" in
huge-resize)
  start_game
  wait_running
  # Forty resizes, each sent as soon as the game has taken the last one back: one lands now and
  # then between the game's look at the window's size and the software GL's own, which once gave
  # the GL a back buffer of 32767 x 32767 it wrote past.
  for k in $(seq 40); do
    xdotool windowsize "$win" 32767 32767 2>/dev/null ||
      { alive "at resize $k of 40 to 32767 x 32767"; fail "resize $k of 40 was refused"; }
    taken_back "after resize $k of 40 to 32767 x 32767"
  done
  xdotool windowsize "$win" 32767 32767
  taken_back "after the resize to 32767 x 32767"
  geometry=$(geometry)
  rss=$(awk '/^VmRSS/ {print int($2 / 1024)}' "/proc/$pid/status")
  [ "$rss" -lt 1024 ] || fail "the game holds $rss MB after the resize"
  echo "e2e: a resize to 32767 x 32767 is clamped to $geometry; the game holds $rss MB"
  # Still answering: the Pause key pauses, Space resumes.
  xdotool keydown --window "$win" Pause sleep 0.1 keyup --window "$win" Pause
  caption_is "Vantorel       Game Paused !" || fail "Pause went unanswered: '$(xdotool getwindowname "$win")'"
  xdotool keydown --window "$win" space sleep 0.1 keyup --window "$win" space
  # The whole caption: every caption begins with "Vantorel", the paused one too.
  "$watch" caption "$win" "Vantorel" 20000 -- true > /dev/null ||
    fail "Space went unanswered: '$(xdotool getwindowname "$win")'"
  alive "after Pause and Space"
  echo "e2e: after the huge resize the game still pauses and resumes"
  quit_with_escape
  expect_exit_0 "Esc after the huge resize"
  ;;
sighup)
  start_game
  wait_running
  kill -HUP "$pid"
  expect_exit_0 "SIGHUP"
  ;;
esac
