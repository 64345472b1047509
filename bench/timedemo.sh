#!/usr/bin/env bash
# The game's timedemo beside the bare-window yardstick, at 1280 x 1024, 1920 x 1080 and
# 3840 x 2160, each in a virtual X server of that size with no window manager. The game plays the
# first 3000 ticks of a recorded session (bench/session.replay) through its real window as fast
# as it can draw (vantorel-replay --timedemo), at the scale it chooses for that screen and on that
# screen's desktop; the yardstick (bare_window --timedemo) uploads and draws a picture of the play
# area's size, enlarged the same, 3000 times. They take turns, ROUNDS times (default 1); printed
# are each run's line, then per size the medians, the game's ticks per second over the
# yardstick's frames per second, and its 99th percentile frame time over its median.
# The session's expect lines are left out: at another width the play is not the recorded one.
# TIMEDEMO_SIZES (a list of WxH) runs other sizes; TIMEDEMO_TICKS plays fewer or more ticks.
# WEB_REPLAY (build-web/vantorel-replay-web, made by scripts/web.sh build) adds a row for the web
# build in headless Chromium with software WebGL, at 1280 x 1024, the same ticks of the session.
#   timedemo.sh REPLAY BARE_WINDOW [ROUNDS] [SESSION]
# (the build makes vantorel-replay in build/ and bare_window in build/bench).
set -euo pipefail

replay=$1 bare=$2 rounds=${3:-1} session=${4:-$(dirname "$0")/session.replay}
ticks=${TIMEDEMO_TICKS:-3000}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
script=$(mktemp) results=$(mktemp)
trap 'rm -f "$script" "$results"' EXIT

field() { # JSON-LINE KEY -> the number
  printf '%s\n' "$1" | sed -n "s/.*\"$2\": \([-0-9.e+]*\).*/\1/p"
}
median() { # SIZE WHO KEY
  awk -v s="$1" -v w="$2" -v k="$3" '$1 == s && $2 == w { for (i = 3; i <= NF; i += 2) if ($i == k) print $(i + 1) }' \
    "$results" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

sizes=${TIMEDEMO_SIZES:-1280x1024 1920x1080 3840x2160}

scale_for() { # W H -> the game's own choice: the largest scale that leaves it 1024 x 600 pixels
  local scale=1
  while [ $(($1 / (scale + 1))) -ge 1024 ] && [ $(($2 / (scale + 1))) -ge 600 ]; do
    scale=$((scale + 1))
  done
  echo "$scale"
}
session_for() { # W H SCALE -> $script: the session's first ticks on the desktop whose maximised
  # window fills a W x H screen (the client area plus the 8 x 46 frame, caption and menu bar, less
  # the 19 rows the drawn menu bar takes of the screen)
  awk -v want="$ticks" -v dw=$(($1 / $3 + 8)) -v dh=$(($2 / $3 + 27)) '
    $1 == "desktop" { print "desktop", dw, dh; next }
    $1 == "expect" { next }
    $1 == "tick" {
      n = NF > 1 ? $2 : 1
      if (done + n >= want) { print "tick", want - done; exit }
      done += n
    }
    { print }' "$session" >"$script"
}
record_game() { # ROW LINE: a game run's figures under ROW
  echo "$1 game fps $(field "$2" ticks_per_s) p50 $(field "$2" frame_ms_p50)" \
    "p99 $(field "$2" frame_ms_p99) ticks $(field "$2" ticks)" >>"$results"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { print b ? a / b : 0 }'; }

for size in $sizes; do
  w=${size%x*} h=${size#*x}
  scale=$(scale_for "$w" "$h")
  session_for "$w" "$h" "$scale"
  lw=$((w / scale))
  for round in $(seq "$rounds"); do
    bare_line=$(xvfb-run -a -s "-screen 0 ${size}x24" "$bare" --timedemo "$ticks" "$lw" 480 "$scale")
    echo "$size round $round yardstick: $bare_line"
    game_line=$(xvfb-run -a -s "-screen 0 ${size}x24" env VANTOREL_SCALE="$scale" \
      "$replay" --timedemo "$script")
    echo "$size round $round game:      $game_line"
    echo "$size bare fps $(field "$bare_line" fps) p50 $(field "$bare_line" frame_ms_p50)" \
      "p99 $(field "$bare_line" frame_ms_p99)" >>"$results"
    record_game "$size" "$game_line"
  done
done

# The browser's page is the whole screen at 1280 x 1024: the driver opens its viewport at the
# work area of the script's desktop, which is the maximised window's client area.
if [ -n "${WEB_REPLAY:-}" ]; then
  session_for 1280 1024 1
  for round in $(seq "$rounds"); do
    web_line=$("$WEB_REPLAY" --timedemo "$script")
    echo "browser round $round game:      $web_line"
    record_game browser "$web_line"
  done
fi

printf '\n%-10s %5s %9s %8s %8s %9s %8s %8s %11s %9s\n' size scale ticks/s p50_ms p99_ms \
  bare_fps p50_ms p99_ms "game/bare" "p99/p50"
for size in $sizes; do
  w=${size%x*} h=${size#*x}
  gf=$(median "$size" game fps) g50=$(median "$size" game p50) g99=$(median "$size" game p99)
  bf=$(median "$size" bare fps) b50=$(median "$size" bare p50) b99=$(median "$size" bare p99)
  printf '%-10s %5s %9.1f %8.2f %8.2f %9.1f %8.2f %8.2f %10.2fx %8.2fx\n' "$size" \
    "$(scale_for "$w" "$h")" "$gf" "$g50" "$g99" "$bf" "$b50" "$b99" "$(ratio "$gf" "$bf")" \
    "$(ratio "$g99" "$g50")"
done
if [ -n "${WEB_REPLAY:-}" ]; then
  gf=$(median browser game fps) g50=$(median browser game p50) g99=$(median browser game p99)
  printf '%-10s %5s %9.1f %8.2f %8.2f %9s %8s %8s %11s %8.2fx   (1280x1024, headless Chromium, software WebGL 2)\n' \
    browser 1 "$gf" "$g50" "$g99" - - - - "$(ratio "$g99" "$g50")"
fi
