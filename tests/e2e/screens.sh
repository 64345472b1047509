#!/usr/bin/env bash
# End-to-end: the game on screens larger than the usual, each in a virtual X server of its own
# with no window manager.
#   wide   1920 x 1080: every column of the play area is drawn anew in every frame.
#   large  3840 x 2160: the window is shown three times enlarged and still fills the screen; its
#          text is large, and the menus answer clicks where they are shown.
#   forced 2560 x 1440 with VANTOREL_SCALE=1: the setting overrides the enlargement.
#   screens.sh GAME SCREEN_PIXEL_TOOL
set -euo pipefail

game=$1
screen_pixel=$2
out=${E2E_OUT:-$(mktemp -d)}

if [ -z "${E2E_PART:-}" ]; then
  for part in wide:1920x1080 large:3840x2160 forced:2560x1440; do
    name=${part%%:*} size=${part#*:}
    xvfb-run -a -n "${E2E_DISPLAY:-99}" -e "$out/xvfb-$name.log" -s "-screen 0 ${size}x24" \
      env E2E_PART=$name E2E_OUT="$out" bash "$0" "$@" || {
      sed "s/^/xvfb: /" "$out/xvfb-$name.log" >&2 || true
      exit 1
    }
  done
  exit 0
fi

source "$(dirname "$0")/lib.sh"

shot() { import -window root "$out/$1.png"; }
pixels() { # file x,y ... -> one "r,g,b" line per point, from one reading of the file
  local file=$1 format="" x y
  shift
  for point; do
    x=${point%,*} y=${point#*,}
    format+="%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)]\n"
  done
  convert "$out/$file.png" -format "$format" info:
}
# Waits up to 20 s until the point of the screen shows the colour.
wait_for() { # x y r,g,b
  for _ in $(seq 100); do
    [ "$("$screen_pixel" "$1" "$2")" = "$3" ] && return 0
    sleep 0.2
  done
  return 1
}
# Waits up to 60 s until the game's window has the size, its menu bar is drawn at X Y and the
# play area at PX PY shows the game (before its first frame it has the window's face colour).
wait_drawn() { # WxH x y px py
  for _ in $(seq 300); do
    [ "$(geometry)" = "$1" ] && [ "$("$screen_pixel" "$2" "$3")" = "$face" ] &&
      [ "$("$screen_pixel" "$4" "$5")" != "$face" ] && return 0
    sleep 0.2
  done
  fail "no window of $1 with its menu bar and play area drawn came (window $(geometry))"
}
geometry() { xdotool getwindowgeometry "$win" | tr -d ' ' | grep Geometry | cut -d: -f2; }

# How many columns of the play area (WIDTH x HEIGHT at TOP) are the same in two screenshots.
same_columns() { # first second width height top
  convert "$out/$1.png" "$out/$2.png" -compose difference -composite \
    -crop "$3x$4+0+$5" +repage -threshold 0 -colorspace gray -filter box -resize "$3x1!" \
    -depth 16 txt:- | tail -n +2 | grep -c "gray(0)" || true
}

face="212,208,200" info="255,255,225"
# 1 when more than half of one row of a screenshot has colours the chrome never uses (its face,
# its tooltip yellow, white, black and its greys), else 0. The play area's sky and ground are of other
# colours, whatever passes over them (a cloud is white, but never the whole width).
play_share() { # file y
  convert "$out/$1.png" -crop "x1+0+$2" +repage \
    -fill black -opaque "rgb($face)" -opaque "rgb($info)" -opaque white -opaque "rgb(128,128,128)" \
    -opaque "rgb(64,64,64)" -opaque "rgb(160,160,160)" -fill white +opaque black \
    -colorspace gray -format "%[fx:mean > 0.5 ? 1 : 0]" info:
}
trap 'kill "${pid:-}" 2>/dev/null || true' EXIT

case "$E2E_PART" in
wide)
  start_game
  # The play area is 1912 x 480 below the 19-row menu bar. A column the frame does not draw keeps
  # what an earlier frame left there, so it is the same in two screenshots taken a moment apart
  # while everything else has scrolled on.
  wait_drawn 1920x1080 1000 8 1000 250
  # The second of each pair a moment after the first: taken again, later, while a frame that
  # has not drawn yet (a busy machine) leaves columns as they were.
  shot_pair() {
    shot "$1"
    for _ in $(seq 10); do
      sleep 0.3
      shot "$2"
      [ "$(same_columns "$1" "$2" 1912 480 19)" -eq 0 ] && return
    done
  }
  shot_pair a1 a2
  sleep 10
  shot_pair b1 b2
  for pair in "a1 a2" "b1 b2" "a1 b1"; do
    set -- $pair
    n=$(same_columns "$1" "$2" 1912 480 19)
    [ "$n" -eq 0 ] || fail "$n columns of the play area are the same in screenshots $1 and $2"
  done
  echo "e2e: at 1920 x 1080 no column of the play area stays from an earlier frame"
  ;;
large)
  start_game
  wait_drawn 3840x2160 3000 30 3000 750
  shot big
  # Menu bar 3 x 19 rows, play area 3 x 480, then the panel down to the bottom.
  mapfile -t p < <(pixels big 3000,30 3000,56 3000,57 3000,750 3000,1496 3000,1505 3000,2155)
  [ "${p[0]}" = "$face" ] || fail "no menu bar at the top: ${p[0]}"
  [ "${p[1]}" != "${p[2]}" ] || fail "the play area starts above row 57"
  for y in 57 750 1496; do
    [ "$(play_share big $y)" = 1 ] || fail "row $y is not play area (${p[*]})"
  done
  [ "${p[5]}" = "$info" ] && [ "${p[6]}" = "$info" ] || fail "no status panel below the play area (${p[*]})"
  # The menu titles' ink, from the capitals' tops to the descenders and access-key underlines.
  text=$(convert "$out/big.png" -crop 900x50+0+3 +repage -fuzz 20% -fill white +opaque black \
    -trim -format "%h" info:)
  [ "$text" -ge 30 ] || fail "menu text is $text pixels tall"
  echo "e2e: at 3840 x 2160 the window fills the screen, the play area is 1440 rows, menu text $text px"

  # The Game menu, pointed at where it is shown (logical 20, 9) and clicked once a frame or two
  # has seen the pointer there, drops down over the play area.
  xdotool mousemove 50 20 sleep 0.2 mousemove 60 27 sleep 2 click 1
  wait_for 240 170 "$face" || fail "the Game menu did not open"
  xdotool key --window "$win" Escape
  echo "e2e: a click on the Game menu at its enlarged place opens it"
  ;;
forced)
  export VANTOREL_SCALE=1
  start_game
  wait_drawn 2560x1440 2000 8 2000 250
  shot forced
  mapfile -t p < <(pixels forced 2000,497 2000,502)
  [ "$(play_share forced 497)" = 1 ] || fail "row 497 is not play area (${p[0]})"
  [ "${p[1]}" = "$info" ] || fail "VANTOREL_SCALE=1 did not keep the play area 480 rows"
  echo "e2e: VANTOREL_SCALE=1 keeps the window at its own size on 2560 x 1440"
  ;;
esac
