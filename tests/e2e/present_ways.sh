#!/usr/bin/env bash
# End-to-end: the two ways frames reach the screen show the same pixels. The same recorded play
# runs to the same tick in the real window, once with every frame drawn and swapped by GL
# (VANTOREL_PRESENT=gl) and once with the play enlarged by the CPU into the window's surface
# (VANTOREL_PRESENT=surface), each in a virtual X server of its own with no window manager; the
# screens they leave are compared pixel for pixel, at 3840 x 2160 (enlarged three times) and at
# 1920 x 1080 (not enlarged).
#   present_ways.sh REPLAY
set -euo pipefail

replay=$1
out=${E2E_OUT:-$(mktemp -d)}
session=$(dirname "$0")/../../bench/session.replay
ticks=60

if [ -z "${E2E_PART:-}" ]; then
  for size in 3840x2160 1920x1080; do
    for way in gl surface; do
      xvfb-run -a -n "${E2E_DISPLAY:-99}" -e "$out/xvfb-$size-$way.log" -s "-screen 0 ${size}x24" \
        env E2E_PART="$size:$way" E2E_OUT="$out" bash "$0" "$@" || {
        sed "s/^/xvfb: /" "$out/xvfb-$size-$way.log" >&2 || true
        exit 1
      }
    done
    differ=$(compare -metric AE "$out/$size-gl.png" "$out/$size-surface.png" null: 2>&1 || true)
    [ "$differ" = "0" ] || {
      echo "e2e: at $size the surface's screen differs from GL's in $differ pixels" >&2
      exit 1
    }
    echo "e2e: at $size both ways show the same $(identify -format '%wx%h' "$out/$size-gl.png") pixels"
  done
  exit 0
fi

source "$(dirname "$0")/lib.sh"
size=${E2E_PART%%:*} way=${E2E_PART#*:}
w=${size%x*} h=${size#*x}
scale=1
while [ $((w / (scale + 1))) -ge 1024 ] && [ $((h / (scale + 1))) -ge 600 ]; do
  scale=$((scale + 1))
done
# The session's first ticks on this screen's desktop (as bench/timedemo.sh lays it), through a
# pipe kept open after them: the replay waits for its next line with the last frame on the screen.
awk -v want="$ticks" -v dw=$((w / scale + 8)) -v dh=$((h / scale + 27)) '
  $1 == "desktop" { print "desktop", dw, dh; next }
  $1 == "expect" { next }
  $1 == "tick" {
    n = NF > 1 ? $2 : 1
    if (done + n >= want) { print "tick", want - done; exit }
    done += n
  }
  { print }' "$session" >"$out/script"
rm -f "$out/in" && mkfifo "$out/in"
env VANTOREL_PRESENT="$way" "$replay" --window "$out/in" >"$out/game.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
exec 3>"$out/in"
cat "$out/script" >&3

# Waits up to 120 s (after the ticks) until two screenshots in a row are alike and show more than the window's
# face: the last tick's frame, which nothing changes afterwards.
shot="$out/$size-$way.png" previous="$out/previous.png"
for _ in $(seq 240); do
  sleep 0.5
  import -window root "$shot"
  if [ -f "$previous" ] && [ "$(compare -metric AE "$shot" "$previous" null: 2>&1 || true)" = "0" ] &&
    [ "$(convert "$shot" -format '%k' info:)" -gt 50 ]; then
    rm -f "$previous"
    exit 0
  fi
  mv "$shot" "$previous"
done
fail "the $way way's screen at $size never settled on the last tick's frame"
