#!/usr/bin/env bash
# Makes the store screenshots in dist/screenshots/ from the real game, so they change with the
# art and the window: each replay script in scripts/screenshots/ plays the built game through
# its real window (vantorel-replay --window) on the scripted clock, in a virtual X server of its
# own, at the window's 2x scale, and writes the window as drawn. The clock moves only by the
# script, so the same build gives the same pictures, byte for byte. Nothing is painted
# afterwards; each picture is only cropped to the play area and the status panel's row.
#
#   bash scripts/screenshots.sh [BUILD_DIR [OUT_DIR]]     (defaults: build, dist/screenshots)
#
# Needs xvfb-run and ImageMagick (scripts/setup-debian.sh installs them).
#   stage1.png  a rocket bursting ahead of the jet, the tracer on its way
#   stage2.png  stage 2 (chosen from the Option menu): low over the river, a bomb falling
#   stage3.png  stage 3, the same way: a bomb coming down on a warship on the lake
#   mission.png the medal in the end-of-mission dialog after a won stage 1
# See the scripts for the moments chosen.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
scripts=$here/scripts/screenshots
# The scripts' `desktop 700 627` makes a 692 x 600 window; at twice the size the X screen is
# the desktop's work area (8 narrower and 27 shorter) doubled. Below the 36-row menu bar lie
# the play area (960 rows) and the status panel; the crop keeps the panel down to just below
# its labels.
screen_w=1384 screen_h=1200
crop_y=38 crop_h=1080

build=$(cd "${1:-$here/build}" && pwd)
out=$(mkdir -p "${2:-$here/dist/screenshots}" && cd "${2:-$here/dist/screenshots}" && pwd)
[ -x "$build/vantorel-replay" ] || { echo "screenshots: no replay driver at $build/vantorel-replay" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for name in stage1 stage2 stage3 mission; do
  # The script writes its picture (`window NAME.png`) into the folder it runs in.
  (cd "$work" && VANTOREL_SCALE=2 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 ${screen_w}x${screen_h}x24" \
    "$build/vantorel-replay" --window "$scripts/$name.replay" >"$work/$name.out")
  [ -f "$work/$name.png" ] || { echo "screenshots: $name.replay wrote no $name.png" >&2; exit 1; }
  # A mid-play picture shows points on the counter; the dialog's script checks itself.
  case $name in stage*)
    grep -q '"GameState.Score": [1-9]' "$work/$name.out" ||
      { echo "screenshots: $name.replay reaches its picture with no score" >&2; exit 1; } ;;
  esac
  convert "$work/$name.png" -crop "${screen_w}x${crop_h}+0+${crop_y}" +repage -strip "$out/$name.png"
  echo "screenshots: $out/$name.png"
done
