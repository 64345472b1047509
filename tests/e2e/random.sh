#!/usr/bin/env bash
# End-to-end: the real game under random input for a bounded time, once with no window manager
# and once under openbox, each in a fresh virtual X server. Random key holds of the game's keys,
# menu, toolbar and stray clicks, window resizes, Alt with access letters, the About box and the
# help window opened and closed. It passes when the game never dies (a signal, a sanitizer's
# report, an X error) and never ends but on a close this script sent; then it must still close
# in order on SIGTERM. The seed is fixed and printed first; every action is logged with its time,
# and the logs are kept on failure, so that a failing run can be replayed action by action.
#   random.sh GAME CLOSE_WINDOW [SECONDS] [SEED]    (SECONDS in all, shared by the two parts)
set -euo pipefail

game=$1
close_window=$2
seconds=${3:-120}
seed=${4:-${E2E_SEED:-20261213}}
out=${E2E_OUT:-$(mktemp -d)}
export E2E_SECONDS=${E2E_SECONDS:-$((seconds / 2))} E2E_SEED=$seed

source "$(dirname "$0")/lib.sh"
if [ -z "${E2E_PART:-}" ]; then
  echo "e2e: random input, seed $seed, $seconds s in all; logs in $out"
  # Both parts run whatever the first finds, each in a fresh X server.
  failed=()
  for part in bare openbox; do
    xvfb-run -a -n "${E2E_DISPLAY:-99}" -e "$out/xvfb-$part.log" -s "-noreset -screen 0 1280x1024x24" \
      env E2E_PART="$part" E2E_OUT="$out" bash "$0" "$@" || failed+=("$part")
  done
  [ ${#failed[@]} -eq 0 ] || fail "random input failed in: ${failed[*]} (seed $seed; logs in $out)"
  exit 0
fi

actions="$out/actions-$E2E_PART.log"
log="$out/game-$E2E_PART.log"
RANDOM=$((E2E_SEED + ${#E2E_PART})) # each part its own sequence, the same on every run
started=$SECONDS
close_sent="" close_at=0

note() { echo "$((SECONDS - started))s $*" >> "$actions"; }

lost() { # the game is gone when it should not be: the seed, the last actions and its log
  echo "e2e: random input ($E2E_PART, seed $E2E_SEED): $*" >&2
  echo "e2e: the last actions (all in $actions):" >&2
  tail -n 15 "$actions" | sed 's/^/  /' >&2
  sed 's/^/game: /' "$log" | tail -n 60 >&2
  exit 1
}

keys=(Left Right Up Down z x space Return Pause F1 k j h l KP_8 KP_2 Tab)
letters=(g o h n p c a 1 2 3 s f)

# A game built with AddressSanitizer keeps Mesa's driver loaded to its end (else LeakSanitizer
# reports the driver's unloading) and is not told of libdbus's one-off leak.
game_env=()
if nm -D "$game" 2>/dev/null | grep ' __asan_init' > /dev/null; then # all read: no SIGPIPE
  game_env=(LD_PRELOAD="$(find /usr/lib -name swrast_dri.so -print -quit)"
    LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-x.supp")
fi

launch() {
  # A key held when the last game closed (its release went to a window that was gone) stays down
  # in the X server and repeats into the next game: release them all first.
  xdotool keyup "${keys[@]}" Escape Alt_L 2>/dev/null || true
  env "${game_env[@]}" "$game" >> "$log" 2>&1 &
  pid=$!
  win=""
  for _ in $(seq 300); do
    win=$(xdotool search --pid "$pid" --name '^Vantorel' 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$win" ]; then
    local status=0
    kill -0 "$pid" 2>/dev/null || { wait "$pid" || status=$?; }
    lost "no window appeared (the game $(kill -0 "$pid" 2>/dev/null && echo runs on ||
      echo "ended with status $status"))"
  fi
  close_sent=""
  note "started the game, pid $pid, window $win"
}

closing() { # what was sent that may close the game; it counts for the next few seconds
  close_sent=$1 close_at=$SECONDS
}

# After each action: a game that ended did so with status 0 on a close this script sent a moment
# ago (then it starts again), or it is a failure.
check() {
  kill -0 "$pid" 2>/dev/null && return 0
  local status=0
  wait "$pid" || status=$?
  [ $((SECONDS - close_at)) -le 5 ] || close_sent=""
  if [ "$status" -eq 0 ] && [ -n "$close_sent" ]; then
    note "the game closed with status 0 after $close_sent; starting it again"
    launch
    return 0
  fi
  [ -n "$close_sent" ] || close_sent="nothing that closes it"
  lost "the game ended with status $status after $close_sent"
}

# 0 .. N-1, in r. Never in a subshell: bash seeds RANDOM afresh in each, which would lose the
# run's sequence.
pick() { r=$((RANDOM % $1)); }

hold() { # key seconds
  note "hold $1 for $2 s"
  xdotool keydown --window "$win" "$1" sleep "$2" keyup --window "$win" "$1" 2>/dev/null || true
}

click() { # x y in the window's client area
  # The Game menu's Close item, if that menu happens to be open.
  [ "$1" -ge 100 ] || [ "$2" -lt 85 ] || [ "$2" -gt 112 ] || closing "a click where Close may be"
  note "click $1 $2"
  xdotool mousemove --window "$win" "$1" "$2" click 1 2>/dev/null || true
}


if [ "$E2E_PART" = openbox ]; then
  openbox --sm-disable > "$out/openbox.log" 2>&1 &
  wm=$!
  sleep 1
  kill -0 "$wm" 2>/dev/null || { cat "$out/openbox.log" >&2; exit 1; }
fi
: > "$actions"
launch
sleep 1
while [ $((SECONDS - started)) -lt "$E2E_SECONDS" ]; do
  read -r ww wh < <(xdotool getwindowgeometry "$win" 2>/dev/null |
    sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p') || true
  ww=${ww:-800} wh=${wh:-600}
  pick 40
  case $r in
  [0-9] | 1[01]) # a game key held for up to half a second
    pick ${#keys[@]}
    key=${keys[$r]}
    pick 50
    hold "$key" "$(printf '0.%02d' "$r")"
    ;;
  1[2-5]) # a menu title (Game, Option, Help), and perhaps one of its items
    pick 3
    x=$((25 + r * 47))
    click "$x" 9
    pick 3
    if [ "$r" -ne 0 ]; then
      pick 70
      x=$((x - 20 + r))
      pick 90
      click "$x" $((24 + r))
    fi
    ;;
  1[67]) # the toolbar, under the play area's 480 rows (and the menu bar's 19)
    pick 175
    x=$((10 + r))
    pick 27
    click "$x" $((19 + 480 + 10 + r))
    ;;
  1[89] | 2[01]) # anywhere
    pick "$ww"
    x=$r
    pick "$wh"
    click "$x" "$r"
    ;;
  2[2-5]) # larger or smaller, up to a screen and a half
    pick 1800
    w=$((100 + r))
    pick 1400
    h=$((100 + r))
    note "resize to $w x $h"
    xdotool windowsize "$win" "$w" "$h" 2>/dev/null || true
    ;;
  2[6-9]) # Alt with an access letter, then perhaps a second letter
    pick ${#letters[@]}
    l=${letters[$r]}
    note "alt+$l"
    xdotool key --window "$win" "alt+$l" 2>/dev/null || true
    pick 2
    if [ "$r" -eq 0 ]; then
      pick ${#letters[@]}
      l=${letters[$r]}
      [ "$l" != c ] || closing "the access letter C"
      note "key $l"
      xdotool key --window "$win" "$l" 2>/dev/null || true
    fi
    ;;
  3[01]) # the About box, and OK or Esc to close it
    note "alt+h a (About)"
    xdotool key --window "$win" alt+h sleep 0.2 key --window "$win" a 2>/dev/null || true
    pick 10
    sleep "0.$r"
    pick 2
    if [ "$r" -eq 0 ]; then
      note "key Return"
      xdotool key Return 2>/dev/null || true
    else
      closing "Esc"
      note "key Escape"
      xdotool key Escape 2>/dev/null || true
    fi
    ;;
  32) # the help window, and Esc to close it
    note "alt+h h (help)"
    xdotool key --window "$win" alt+h sleep 0.2 key --window "$win" h 2>/dev/null || true
    pick 10
    sleep "0.$r"
    closing "Esc"
    note "key Escape"
    xdotool key Escape 2>/dev/null || true
    ;;
  33)
    closing "Esc"
    hold Escape 0.05
    ;;
  3[4-8])
    pick 10
    note "sleep 0.$r s"
    sleep "0.$r"
    ;;
  39)
    closing "the window's close"
    note "close the window"
    "$close_window" "$(xdotool getwindowname "$win" 2>/dev/null || echo Vantorel)" 2>/dev/null || true
    ;;
  esac
  sleep 0.05
  check
done
note "SIGTERM"
kill -TERM "$pid"
for _ in $(seq 200); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill -9 "$pid" 2>/dev/null || true
  lost "the game did not end on SIGTERM"
fi
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || lost "the game ended with status $status on SIGTERM"
echo "e2e: random input ($E2E_PART, seed $E2E_SEED): $(wc -l < "$actions") actions, the game lived"
[ -z "${wm:-}" ] || kill "$wm" 2>/dev/null || true
