#!/usr/bin/env bash
# What the game's window costs beside a bare GL window that shows a 1272 x 480 picture every 10 ms,
# in one virtual X server of 1280 x 1024 with no window manager. Each round runs the bare window,
# then the game, each for a warm-up of 2 s and a measuring span of 10 s, and prints exec to first
# frame, frames per second, CPU (cores busy) and resident memory; then the medians and the game's
# ratios to the bare window. Last, the game's CPU at rest: paused, with a menu pulled down, and
# with the About box open after its emblem has played.
#   window_cost.sh GAME BARE_WINDOW WINDOW_WATCH [ROUNDS]
# (the build makes bare_window and window_watch in build/bench).
set -euo pipefail

if [ -z "${WINDOW_COST_INNER:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env WINDOW_COST_INNER=1 bash "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11

game=$1 bare=$2 watch=$3 rounds=${4:-3}
results=$(mktemp)
trap 'rm -f "$results"' EXIT

for round in $(seq "$rounds"); do
  for who in bare game; do
    program=$bare
    [ "$who" = game ] && program=$game
    line=$("$watch" 2 10 "$program")
    echo "round $round $who: $line"
    echo "$who $line" >> "$results"
  done
done

# Medians of each figure, and the game's over the bare window's.
median() { # who key
  grep "^$1 " "$results" | tr ' ' '\n' | sed -n "s/^$2=//p" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
printf '\n%-16s %10s %10s %10s\n' "median" "game" "bare" "game/bare"
for key in first_frame_ms fps cpu cpu_ms_per_frame rss_mb; do
  g=$(median game $key) b=$(median bare $key)
  printf '%-16s %10s %10s %10.2f\n' "$key" "$g" "$b" "$(echo "$g $b" | awk '{ print $2 ? $1 / $2 : 0 }')"
done

# The game at rest: no frames to draw, so next to no CPU.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rest() { # what -> cores busy over 5 s
  local before after
  before=$(cpu_ticks "$pid")
  sleep 5
  after=$(cpu_ticks "$pid")
  echo "$1" | awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" \
    '{ printf "at rest, %-34s %.3f cores\n", $0 ":", t / hz / 5 }'
}
"$game" > /dev/null 2>&1 &
pid=$!
for _ in $(seq 100); do
  xdotool search --name '^Vantorel' > /dev/null 2>&1 && break
  sleep 0.1
done
sleep 2
xdotool mousemove 1000 700 key Pause
sleep 1
rest "paused"
xdotool mousemove 20 9 click 1 # the Game menu
sleep 1
rest "the Game menu pulled down"
xdotool key Escape
sleep 0.5
xdotool mousemove 128 9 click 1
sleep 0.5
xdotool mousemove 140 50 click 1 # Help > About
sleep 15 # the emblem plays for 4.4 s, longer on a busy machine
rest "the About box open after its emblem"
kill -TERM "$pid"
wait "$pid" || true
