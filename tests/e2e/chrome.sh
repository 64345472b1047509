#!/usr/bin/env bash
# End-to-end: the window's chrome drawn pixel for pixel as in the reference screenshots in
# chrome/ (the menu bar and the status panel of a paused game, a pulled-down menu, the About box
# after its emblem has played), and the paused screen as it was once the menu has closed again.
# The play area shows whatever the game had
# reached, so it is blanked in both pictures wherever no menu or dialog covers it, and so is the
# fuel gauge, which reads however long the game ran before the pause.
#   chrome.sh GAME            compare with the references
#   chrome.sh GAME --record   write the references from this build
set -euo pipefail

game=$1
mode=${2:-compare}
here=$(cd "$(dirname "$0")" && pwd)
out=${E2E_OUT:-$(mktemp -d)}

if [ -z "${E2E_INNER:-}" ]; then
  xvfb-run -a -n "${E2E_DISPLAY:-99}" -e "$out/xvfb.log" -s "-screen 0 1280x1024x24" \
    env E2E_INNER=1 E2E_OUT="$out" bash "$0" "$@" || {
    sed "s/^/xvfb: /" "$out/xvfb.log" >&2 || true
    exit 1
  }
  exit 0
fi

source "$here/lib.sh"

# Each shot: the rectangles blanked before comparing (x0,y0 x1,y1, inclusive).
gauge="313,505 359,529"
play="0,19 1279,498"
declare -A blank=(
  [paused]="$play;$gauge"
  [menu]="90,19 1279,498;0,109 89,498;0,19 3,108;$gauge"
  [about]="0,19 505,498;774,19 1279,498;506,19 773,361;$gauge"
)

# shot NAME [TRIES]: the screen with the volatile parts blanked, compared with (or recorded as) the
# reference; taken again a second later, up to TRIES times, while it differs (an animation that a
# loaded machine plays late).
shot() {
  local name=$1 tries=${2:-1} draw=() differ
  IFS=';' read -ra rects <<< "${blank[$name]}"
  for r in "${rects[@]}"; do draw+=(-draw "rectangle $r"); done
  for try in $(seq "$tries"); do
    [ "$try" -gt 1 ] && sleep 1
    import -window root "$out/$name-full.png"
    convert "$out/$name-full.png" -fill black "${draw[@]}" "$out/$name.png"
    [ "$mode" = --record ] && continue
    differ=$(compare -metric AE "$here/chrome/$name.png" "$out/$name.png" "$out/$name-diff.png" 2>&1 || true)
    if [ "$differ" = 0 ]; then
      echo "e2e: $name looks as before"
      return
    fi
  done
  if [ "$mode" = --record ]; then
    cp "$out/$name.png" "$here/chrome/$name.png"
    echo "e2e: recorded $name"
    return
  fi
  fail "$name: $differ pixels differ from chrome/$name.png (see $out/$name-diff.png)"
}

start_game
xdotool mousemove 1000 700
# The key may come before the window takes keys: press it until the caption says paused.
for _ in $(seq 50); do
  xdotool key --window "$win" Pause
  sleep 0.2
  case "$(xdotool getwindowname "$win")" in *Paused*) break ;; esac
done
sleep 1
shot paused 3

xdotool mousemove 20 9 click 1 # Game
sleep 1
shot menu 3
xdotool key Escape
# While the game is paused a frame is drawn again only where it changed: once the menu has gone,
# the whole screen, play area included, must be as it was before the menu came down.
xdotool mousemove 1000 700
for try in $(seq 3); do
  sleep 1
  import -window root "$out/closed-full.png"
  differ=$(compare -metric AE "$out/paused-full.png" "$out/closed-full.png" "$out/closed-diff.png" 2>&1 || true)
  [ "$differ" = 0 ] && break
done
[ "$differ" = 0 ] || fail "menu closed: $differ pixels differ from the screen before it (see $out/closed-diff.png)"
echo "e2e: the menu's place is drawn again as it was"

xdotool mousemove 128 9 click 1 # Help
sleep 0.5
xdotool mousemove 140 50 click 1 # About
sleep 6                          # the emblem plays for 4.4 s and rests on its last frame
shot about 10

kill -TERM "$pid"
expect_exit_0 "SIGTERM"
