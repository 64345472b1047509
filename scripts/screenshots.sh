#!/usr/bin/env bash
# Makes the store screenshots in dist/screenshots/ from the real game, so they change with the
# art and the window: the built program plays in a virtual X server of its own and the screen is
# captured as it draws it. Nothing is painted afterwards; each picture is only cropped to the
# window's useful part (menu bar, play area and the status panel's row), 16:9.
#
#   bash scripts/screenshots.sh [BUILD_DIR [OUT_DIR]]     (defaults: build, dist/screenshots)
#
# Needs xvfb-run, xdotool and ImageMagick (scripts/setup-debian.sh installs them).
#   stage1.png  stage 1 in mid-play, a score on the counter
#   stage2.png  stage 2 (chosen from the Option menu, which presets the score the first stage gives)
#   stage3.png  stage 3, the same way
#   mission.png the end-of-mission dialog that ends that stage 1 game
# The player here holds the gun down and sweeps the jet up and down through the rockets' lanes;
# the lanes are the same on every run, but a real clock drives the game, so two runs give
# slightly different moments of play.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
screen_w=992 screen_h=640    # the window fills the screen: a 984-pixel-wide play area
crop_h=$((screen_w * 9 / 16)) # 558: down to just below the status panel's labels

if [ -z "${SHOT_PART:-}" ]; then
  build=$(cd "${1:-$here/build}" && pwd)
  out=$(mkdir -p "${2:-$here/dist/screenshots}" && cd "${2:-$here/dist/screenshots}" && pwd)
  [ -x "$build/vantorel" ] || { echo "screenshots: no game at $build/vantorel" >&2; exit 1; }
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  for part in stage1 stage2 stage3; do
    xvfb-run -a -s "-screen 0 ${screen_w}x${screen_h}x24" \
      env SHOT_PART=$part SHOT_GAME="$build/vantorel" SHOT_WORK="$work" bash "$0"
  done
  for name in stage1 stage2 stage3 mission; do
    [ -f "$work/$name.png" ] || { echo "screenshots: no $name.png was taken" >&2; exit 1; }
    convert "$work/$name.png" -crop "${screen_w}x${crop_h}+0+0" +repage -strip "$out/$name.png"
    echo "screenshots: $out/$name.png"
  done
  exit 0
fi

# ---- one part, inside its own virtual X server ----
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
work=$SHOT_WORK
"$SHOT_GAME" > "$work/game-$SHOT_PART.log" 2>&1 &
pid=$!
trap 'xdotool keyup z x Up Down 2>/dev/null || true; kill "$pid" 2>/dev/null || true' EXIT
for _ in $(seq 300); do
  win=$(xdotool search --name '^Vantorel' 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "screenshots: no window appeared" >&2; exit 1; }
sleep 2
xdotool mousemove $((screen_w / 2)) 300

grab() { import -window root "$1"; }
# The end-of-mission dialog's lit caption crosses the middle of the play area.
dialog_up() { # FILE
  [ "$(convert "$1" -format '%[fx:int(255*p{496,230}.r)],%[fx:int(255*p{496,230}.g)],%[fx:int(255*p{496,230}.b)]' info:)" = "166,196,232" ]
}
# The LED counter is dark until the first points are scored.
scored() { # FILE
  [ "$(convert "$1" -crop 60x14+382+509 -format '%[fx:maxima.r>0.5]' info:)" = 1 ]
}
# One sweep: down through the lanes and back up, the gun held all the while.
sweep() { # SECONDS_EACH_WAY [BOMB]
  xdotool keydown Down
  [ -n "${2:-}" ] && { xdotool keydown x; sleep 0.1; xdotool keyup x; }
  sleep "$1"
  xdotool keyup Down keydown Up
  sleep "$1"
  xdotool keyup Up
}

case "$SHOT_PART" in
stage1)
  # Play until the mission ends; keep the first picture with points on the counter after about
  # 20 seconds of play (rockets and the enemy craft are all in by then), and the dialog.
  xdotool keydown Down; sleep 0.6; xdotool keyup Down
  xdotool keydown z
  for i in $(seq 120); do
    sweep 0.75
    grab "$work/now.png"
    if dialog_up "$work/now.png"; then
      xdotool keyup z
      sleep 1
      grab "$work/mission.png"
      break
    fi
    if [ "$i" -ge 12 ] && [ ! -f "$work/stage1.png" ] && scored "$work/now.png"; then
      cp "$work/now.png" "$work/stage1.png"
    fi
  done
  ;;
stage2 | stage3)
  # Alt+O pulls down the Option menu; 2 or 3 starts that stage with its score preset.
  xdotool key alt+o
  sleep 0.3
  xdotool key "${SHOT_PART#stage}"
  sleep 0.5
  xdotool keydown Down; sleep 0.6; xdotool keyup Down
  xdotool keydown z
  for _ in $(seq 5); do
    sweep 0.75 bomb
    grab "$work/now.png"
    dialog_up "$work/now.png" && break
    cp "$work/now.png" "$work/$SHOT_PART.png"
  done
  ;;
esac
xdotool keyup z
