#!/usr/bin/env bash
# End-to-end: the window survives every change of its size, in every state the game can be in
# (playing, paused, a menu pulled down, the About box, help, the end-of-mission dialog), made
# smaller and larger, at scale 1 and 2, with no window manager: the game goes on and the next
# frame shows the whole window at its new size (the menu bar across it, the status panel down to
# its bottom edge, no second menu bar, no black band, nothing left of an older frame), with a
# dialog centred on it. A resize past the largest size and back leaves the About box on the
# window.
#   resize.sh GAME WATCH_TOOL
set -euo pipefail

game=$1
watch=$2
out=${E2E_OUT:-$(mktemp -d)}

source "$(dirname "$0")/lib.sh"
[ -n "${E2E_PART:-}" ] || run_parts 1920x1080x24 states end-dialog:1280x1024x24 scale-2:2560x1440x24 -- "$@"
trap '[ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null || true' EXIT

face="D4D0C8"   # the menu bar
panel="FFFFE1"  # the status panel
title="A6C4E8"  # the caption of the window with the keyboard
scale=1
work_h=0 # the work area's height, which the status panel's height was made from


# The colours of a row or a column of the last screenshot, as runs "COUNT RRGGBB".
runs() { # WxH+X+Y
  convert "$out/screen.png" -crop "$1" +repage -depth 8 txt:- |
    awk 'NR > 1 { sub(/^#/, "", $3); print substr($3, 1, 6) }' | uniq -c
}

# whole_problem W H: what is wrong with the window at (0, 0) drawn at W x H; nothing when whole.
whole_problem() {
  local w=$1 h=$2 s=$scale menu bottom column panel_rows
  local panel_h=$((work_h / s - 499)) # NewGame's height: the maximised outer height less 526
  # The menu bar across the whole width.
  menu=$(runs "$((w - 200 * s))x1+$((200 * s))+$((5 * s))")
  [ "$(echo "$menu" | wc -l)" = 1 ] && [[ "$menu" == *"$face" ]] ||
    { echo "the menu bar is not across the window: $(echo $menu)"; return; }
  # The status panel's inside, down to the bottom edge and across the whole width.
  bottom=$(runs "$((w - 4 * s))x1+$((2 * s))+$((h - 2 * s - 1))")
  [ "$(echo "$bottom" | wc -l)" = 1 ] && [[ "$bottom" == *"$panel" ]] ||
    { echo "the bottom rows are not the status panel: $(echo $bottom)"; return; }
  # Down the right edge: the menu bar, the play area, then the status panel; no second menu bar.
  column=$(runs "1x$((h - 19 * s))+$((w - 3 * s))+$((19 * s))")
  if echo "$column" | grep -q "$face"; then
    echo "a second menu bar down the right edge: $(echo $column)"
    return
  fi
  panel_rows=$(echo "$column" | tail -n 2 | head -n 1)
  [[ "$panel_rows" == *"$panel" ]] && [ "${panel_rows% *}" -ge $(((panel_h - 2) * s)) ] ||
    echo "the status panel is not $panel_h rows tall at the right edge: $(echo $column)"
}

# check_whole WHAT W H: the window becomes whole within 30 s, and the game lives.
check_whole() {
  local what=$1 w=$2 h=$3 problem="" limit=$((SECONDS + 30))
  while :; do
    alive "$what"
    import -window root "$out/screen.png"
    problem=$(whole_problem "$w" "$h")
    [ -z "$problem" ] && break
    [ $SECONDS -lt $limit ] || break
    sleep 0.2
  done
  cp "$out/screen.png" "$out/${what// /-}.png"
  [ -z "$problem" ] || fail "$what: $problem (see $out/${what// /-}.png)"
  echo "e2e: $what: whole at $w x $h"
}

# check_centred WHAT W H: the lit caption of the dialog in front is centred across the window,
# below the menu bar and wholly on it.
check_centred() {
  local what=$1 w=$2 h=$3 box bw bh bx by
  box=$(convert "$out/screen.png" -crop "${w}x${h}+0+0" +repage -fill black +opaque "#$title" \
    -fill white -opaque "#$title" -trim -format "%w %h %X %Y" info:)
  read -r bw bh bx by <<< "${box//+/}"
  [ "$bw" -ge 100 ] && [ "$bh" -ge 10 ] || fail "$what: no dialog caption on the window ($box)"
  [ $((2 * bx + bw - w)) -le $((2 * scale + 1)) ] && [ $((w - 2 * bx - bw)) -le $((2 * scale + 1)) ] ||
    fail "$what: the dialog is not centred across the $w wide window ($box)"
  [ "$by" -ge $((19 * scale)) ] && [ $((by + bh)) -le "$h" ] ||
    fail "$what: the dialog's caption is not on the window below its menu bar ($box)"
  echo "e2e: $what: the dialog is centred on the window"
}

# check_picture WHAT: while the game stands still, the play area keeps its last picture at the
# new size rather than turning black: most of its top left (which the last picture covered at
# either size) is not black.
check_picture() {
  local what=$1 shown
  shown=$(convert "$out/screen.png" -crop "$((600 * scale))x$((400 * scale))+0+$((19 * scale))" \
    +repage -fill white +opaque black -colorspace gray -format "%[fx:int(100*mean)]" info:)
  [ "$shown" -ge 50 ] || fail "$what: the play area is black ($shown% of its top left shown)"
  echo "e2e: $what: the play area keeps its last picture"
}

# lit: a fresh screenshot holds a dialog's lit caption (2000 pixels of its colour at the least).
lit() {
  import -window root "$out/screen.png"
  [ "$(convert "$out/screen.png" -fill black +opaque "#$title" -fill white -opaque "#$title" \
    -format "%[fx:int(mean*w*h)]" info:)" -ge 2000 ]
}
# dialog_up WHAT, dialog_gone WHAT: wait for a dialog's lit caption to show, or to go.
lit_alive() { alive "$1" && lit; }
unlit_alive() { alive "$1" && ! lit; }
dialog_up() { wait_until "$1" 30 lit_alive "$1"; }
dialog_gone() { wait_until "$1" 30 unlit_alive "$1"; }
paused_caption="Vantorel       Game Paused !    Press Space to play"

# resize_both STATE: smaller, then larger than the work area's window; dialogs checked when
# the state shows one.
resize_both() {
  local state=$1 dialog=${2:-} size w h
  for size in $small $large; do
    w=${size%x*} h=${size#*x}
    xdotool windowsize "$win" "$w" "$h"
    check_whole "$state at $size" "$w" "$h"
    [ "$state" = playing ] || check_picture "$state at $size"
    [ -z "$dialog" ] || check_centred "$state at $size" "$w" "$h"
  done
}

case "$E2E_PART" in
states)
  work_h=1080
  small=1280x720 large=1700x1000
  start_game
  wait_running
  resize_both playing
  tap Pause
  wait_title "$paused_caption" "Pause"
  resize_both paused
  tap space
  wait_title "Vantorel" "Space (the game resumed)"
  click 24 9 # the Game menu
  wait_colour 60 60 d4d0c8 "the Game menu"
  resize_both "with a menu pulled down"
  click 600 300 # outside it: closed, if the resize had not closed it
  wait_until "the Game menu closed" 30 eval '! shows 60 60 "212,208,200"'
  click 112 9 # Help, then About
  wait_colour 150 40 d4d0c8 "the Help menu"
  click 140 50
  dialog_up "the About box"
  resize_both "with the About box" dialog
  # Past the largest size the window takes, and back: the box comes back onto the window.
  xdotool windowsize "$win" 32767 32767
  wait_until "the window taken back from 32767 x 32767" 30 eval \
    'alive "the About box and a window resized to 32767 x 32767" &&
      [ "$(xdotool getwindowgeometry "$win" | grep -c "Geometry: 32767x32767")" = 0 ]'
  xdotool windowsize "$win" 1280 720
  check_whole "the About box after 32767 x 32767" 1280 720
  check_centred "the About box after 32767 x 32767" 1280 720
  tap Return # its OK
  dialog_gone "the About box closed by its OK"
  xdotool mousemove 1000 300
  tap F1
  dialog_up "the help window"
  resize_both "with help open" dialog # the game behind it is not dimmed
  tap Escape
  dialog_gone "help closed"
  ;;
end-dialog)
  work_h=1024
  small=1000x700 large=1200x900
  start_game
  wait_running
  over_game # the second stage's jet dived to the ground: the mission ends with its dialog
  resize_both "with the end-of-mission dialog" dialog
  xdotool key --window "$win" Return # its OK starts again; the main window has the keyboard back
  dialog_gone "the end-of-mission dialog closed by its OK"
  ;;
scale-2)
  export VANTOREL_SCALE=2
  scale=2 work_h=1440
  small=1600x900 large=2000x1200
  start_game
  wait_running
  tap Pause
  wait_title "$paused_caption" "Pause"
  resize_both "paused at scale 2"
  ;;
esac
quit_with_escape
expect_exit_0 "Esc"
