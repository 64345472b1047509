#!/usr/bin/env bash
# Makes the store screenshots in dist/screenshots/ from the real game, so they change with the
# art and the window: each replay script in scripts/screenshots/ plays the built game through
# its real window (vantorel-replay --window) on the scripted clock, in a virtual X server of its
# own, and writes the window as drawn. The clock moves only by the script, so the same build
# gives the same pictures, byte for byte. Nothing is painted afterwards; each picture is only
# cropped to the window's useful part (menu bar, play area and the status panel's row), 16:9.
#
#   bash scripts/screenshots.sh [BUILD_DIR [OUT_DIR]]     (defaults: build, dist/screenshots)
#
# Needs xvfb-run and ImageMagick (scripts/setup-debian.sh installs them).
#   stage1.png  stage 1 in mid-play, a score on the counter
#   stage2.png  stage 2 (chosen from the Option menu, which presets the score the first stage gives)
#   stage3.png  stage 3, the same way
#   mission.png the end-of-mission dialog that ends that stage 1 game
# The player in them holds the gun down and sweeps the jet up and down through the rockets'
# lanes (dropping bombs in stages 2 and 3); see the scripts for the moments chosen.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
scripts=$here/scripts/screenshots
# The scripts' `desktop 1000 667` makes a 992 x 640 window (a 984-pixel-wide play area); the
# X screen is the desktop's work area, 8 narrower and 27 shorter.
screen_w=992 screen_h=640
crop_h=$((screen_w * 9 / 16)) # 558: down to just below the status panel's labels

build=$(cd "${1:-$here/build}" && pwd)
out=$(mkdir -p "${2:-$here/dist/screenshots}" && cd "${2:-$here/dist/screenshots}" && pwd)
[ -x "$build/vantorel-replay" ] || { echo "screenshots: no replay driver at $build/vantorel-replay" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for name in stage1 stage2 stage3 mission; do
  # The script writes its picture (`window NAME.png`) into the folder it runs in.
  (cd "$work" && VANTOREL_SCALE=1 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 ${screen_w}x${screen_h}x24" \
    "$build/vantorel-replay" --window "$scripts/$name.replay" >"$work/$name.out")
  [ -f "$work/$name.png" ] || { echo "screenshots: $name.replay wrote no $name.png" >&2; exit 1; }
  # A mid-play picture shows points on the counter; the dialog's script checks itself.
  case $name in stage*)
    grep -q '"GameState.Score": [1-9]' "$work/$name.out" ||
      { echo "screenshots: $name.replay reaches its picture with no score" >&2; exit 1; } ;;
  esac
  convert "$work/$name.png" -crop "${screen_w}x${crop_h}+0+0" +repage -strip "$out/$name.png"
  echo "screenshots: $out/$name.png"
done
