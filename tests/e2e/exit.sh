#!/usr/bin/env bash
# End-to-end: the game ends in order, with status 0 and nothing said on standard error, whatever
# it is showing and however it is asked to end. Each state is reached, and waited for, in a
# fresh game: play, pause, the Game menu open, the About box, the help window, and the end of a
# mission (the dialog just shown, the crash's explosion still sounding). From each, the game is
# ended by SIGTERM, SIGINT, SIGHUP, a close request (the close box), the window destroyed from
# outside (as `xdotool windowclose` does), and the keyboard: Esc, with Enter for a box that Esc
# does not close. Last, Esc
# followed by SIGTERMs sent for as long as the game lives: a request to end a game that is
# already ending changes nothing. And a web address opened from the About box runs its program
# apart from the game: its own session, none of the game's output. Sound is on
# (SDL_AUDIODRIVER dummy, or as set).
#   exit.sh GAME CLOSE_WINDOW WATCH [STATE ...]    (the states to try; all of them by default)
set -euo pipefail

game=$1
close_window=$2
watch=$3
out=${E2E_OUT:-$(mktemp -d)}
shift 3
states=("$@")
[ ${#states[@]} -gt 0 ] || states=(play pause menu about help dialog)

source "$(dirname "$0")/lib.sh"
if [ -z "${E2E_PART:-}" ]; then
  run_parts 1280x1024x24 "${states[@]}" escape-then-term link -- "$game" "$close_window" "$watch"
fi

ways=(term int hup close destroy esc)
active=a6c4e8 # the title bar of the window that has the keyboard
face=d4d0c8

# A game built with AddressSanitizer keeps Mesa's driver loaded to its end (else LeakSanitizer
# reports the driver's unloading) and is not told of libdbus's one-off leak.
if nm -D "$game" 2>/dev/null | grep ' __asan_init' > /dev/null; then # all read: no SIGPIPE
  game_env=(LD_PRELOAD="$(find /usr/lib -name swrast_dri.so -print -quit)"
    LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-x.supp")
fi

reach() { # state
  wait_running
  case $1 in
  play) ;;
  pause)
    xdotool key --window "$win" Pause
    wait_title "Vantorel       Game Paused !    Press Space to play" "Pause"
    ;;
  menu)
    xdotool key --window "$win" alt+g
    wait_colour 60 60 "$face" "the Game menu"
    ;;
  about)
    xdotool key --window "$win" alt+h
    wait_colour 150 40 "$face" "the Help menu"
    xdotool key --window "$win" a
    wait_colour 640 370 "$active" "the About box"
    ;;
  help)
    xdotool key --window "$win" alt+h
    wait_colour 150 40 "$face" "the Help menu"
    xdotool key --window "$win" h
    wait_colour 500 162 "$active" "the help window"
    ;;
  dialog) over_game ;;
  esac
}

end_by() { # way
  case $1 in
  term) kill -TERM "$pid" ;;
  int) kill -INT "$pid" ;;
  hup) kill -HUP "$pid" ;;
  close) "$close_window" "$(xdotool getwindowname "$win")" ;;
  destroy) xdotool windowclose "$win" ;;
  esc)
    # What is in front takes the first presses (a menu, help); a box that Esc does not close
    # (the About box, the end dialog) is closed by Enter, its OK; then Esc ends the game.
    local key
    for key in Escape Escape Return Escape Escape Return Escape; do
      kill -0 "$pid" 2>/dev/null || return 0
      ending_key "$key"
      for _ in $(seq 20); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.05
      done
    done
    ;;
  esac
}

# Status 0, and nothing on standard error: no "pure virtual method called", no sanitizer's
# report, no X error.
clean_end() { # what
  expect_exit_0 "$1"
  ! grep -E "pure virtual|terminate called|Sanitizer|runtime error|X Error|BadWindow" \
    "$out/game.log" > /dev/null || fail "$1: the game said so on the way out"
}

case "$E2E_PART" in
link)
  # The About box's web address opens in a program that is not the game's: in a session of its
  # own (a signal to the game's group does not reach it) and with nothing it says in the game's
  # output. The opener here (first on the game's PATH) says something and notes its session.
  mkdir -p "$out/bin"
  printf '#!/bin/sh\necho "the browser speaks" >&2\nps -o sid= -p $$ > "%s"\n' \
    "$out/browser-session" > "$out/bin/xdg-open"
  chmod +x "$out/bin/xdg-open"
  rm -f "$out/browser-session"
  game_env+=(PATH="$out/bin:$PATH")
  start_game
  reach about
  xdotool mousemove 597 585 sleep 0.3 click 1 # the address
  wait_until "the browser started for the About box's address" 60 test -s "$out/browser-session"
  [ "$(tr -d ' ' < "$out/browser-session")" != "$(ps -o sid= -p "$pid" | tr -d ' ')" ] ||
    fail "the browser runs in the game's session"
  ! grep -q "the browser speaks" "$out/game.log" || fail "the browser's words are in the game's output"
  kill -TERM "$pid"
  clean_end "SIGTERM after a link opened"
  ;;
escape-then-term)
  for _ in 1 2 3; do
    start_game
    wait_running
    ending_key Escape
    limit=$((SECONDS + 20))
    while [ $SECONDS -lt $limit ] && kill -TERM "$pid" 2>/dev/null; do :; done
    clean_end "SIGTERM while Esc ends the game"
  done
  ;;
*)
  for way in "${ways[@]}"; do
    start_game
    reach "$E2E_PART"
    end_by "$way"
    clean_end "$way from $E2E_PART"
  done
  ;;
esac
