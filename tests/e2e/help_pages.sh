#!/usr/bin/env bash
# End-to-end: the help window's pages, on a desktop tall enough for every topic of the game's
# help file to show whole. Every piece of every link of every topic is clicked, and must lead to
# the topic the file names for that link, with Back returning to the page as it was left. Then a
# copy of the game with a help file of one topic of 100,000 list items shows it, goes to its end
# and follows the link there, without aborting.
#   help_pages.sh GAME WATCH_TOOL
set -euo pipefail

game=$1
watch=$2
out=${E2E_OUT:-$(mktemp -d)}
here=$(dirname "$0")

source "$here/lib.sh"
[ -n "${E2E_PART:-}" ] || run_parts 1024x1400x24 links huge -- "$@"

# The help window opens with its top at 210, 620 wide, centred across.
window=620x980+202+210
title=560x24+202+256 # the topic's title
text=604x900+210+282  # the topic's text, and below it when the window is short
back=(246 244)
contents=(329 244)
active="166,196,232"

shot() { import -window root "$out/screen.png"; }
crop() { convert "$out/screen.png" -crop "$2" +repage "$out/$1.png"; }
same() { [ "$(compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1 || true)" = "0" ]; }
# The help window's lit caption, over its face (a warm grey that no picture of the game holds).
help_shown() { [ "$(pixel 512 218)" = "$active" ] && [ "$(pixel 512 230)" = "212,208,200" ]; }
help_now() { alive "$1" && shot && help_shown; }

# The link pieces on show, one "X Y" a line in screen pixels, where a click hits the piece.
pieces() {
  convert "$out/screen.png" -crop "$window" +repage -fill black +opaque "rgb(0,0,204)" \
    -fill white -opaque "rgb(0,0,204)" -compress none pbm:- |
    awk -f "$here/link_pieces.awk" | awk '{ print $1 + 202, $2 + 210 - 6 }'
}

# settle HOW NAME [PIECE [LAST]]: shoots, for 30 s at most, until the title (or the piece
# WxH+X+Y) equals (HOW "=") the crop NAME, or differs from it (HOW "!="); keeps it as "now". With
# LAST, the last screenshot is looked at first. (One screenshot a look: on a busy machine a
# screenshot of this tall screen takes seconds, and the topics are many.)
settle() {
  local how=$1 name=$2 piece=${3:-$title} limit=$((SECONDS + 30)) fresh=${4:-}
  while :; do
    [ -n "$fresh" ] && fresh="" || shot
    crop now "$piece"
    if [ "$how" = "=" ]; then same now "$name" && return 0; else ! same now "$name" && return 0; fi
    [ $SECONDS -lt $limit ] || return 1
  done
}

# The targets of the links of topic $1, in the order they come in the help file.
targets() {
  awk -v want="$1" '
    /^%topic / { topic = $2; next }
    /^%[^h]/ || /^%$/ { next }
    topic == want {
      s = $0
      while ((i = index(s, "[[")) > 0) {
        s = substr(s, i + 2); j = index(s, "]]"); inner = substr(s, 1, j - 1)
        k = index(inner, "|"); if (k) inner = substr(inner, 1, k - 1)
        gsub(/ /, "", inner); print inner; s = substr(s, j + 2)
      }
    }' "$hlp"
}

# Clicks every link piece of the topic on show, called $1, checking where each leads.
check_topic() {
  local topic=$1
  cp "$out/now.png" "$out/at.png"
  crop page "$text"
  mapfile -t want < <(targets "$topic")
  mapfile -t spots < <(pieces)
  [ "${#spots[@]}" -ge "${#want[@]}" ] || fail "$topic: ${#spots[@]} link pieces for ${#want[@]} links"
  local j=0 spot
  for spot in "${spots[@]}"; do
    click $spot
    settle "!=" at || fail "$topic: the link at $spot leads nowhere (30 s)"
    local landed=""
    # A piece leads to the next link's topic, or is the second piece of the link before.
    for id in "${want[@]:$j:1}" "${want[@]:$((j - 1 < 0 ? 0 : j - 1)):1}"; do
      if [ -f "$out/topic-$id.png" ]; then
        same now "topic-$id" && { landed=$id; break; }
      elif [ "$id" = "${want[$j]:-}" ]; then
        for known in "$out"/topic-*.png; do
          ! same now "$(basename "$known" .png)" || fail "$topic: the link to $id shows $(basename "$known" .png)"
        done
        cp "$out/now.png" "$out/topic-$id.png"
        landed=$id
        break
      fi
    done
    [ -n "$landed" ] || fail "$topic: the link at $spot (link $((j + 1)), to ${want[$j]:-none}) leads elsewhere"
    [ "$landed" = "${want[$j]:-}" ] && j=$((j + 1))
    click "${back[@]}"
    settle "=" at || fail "$topic: Back from $landed did not return (30 s)"
    settle "=" page "$text" last || fail "$topic: Back from $landed returned to another place (30 s)"
  done
  [ "$j" = "${#want[@]}" ] || fail "$topic: $j of ${#want[@]} links were found"
  echo "e2e: the ${#want[@]} links of $topic lead to their topics"
}

case "$E2E_PART" in
links)
  hlp=$(dirname "$game")/share/vantorel/GARVIK.HLP
  start_game
  wait_running
  xdotool mousemove 400 300 # over the play area: context 1
  tap F1
  wait_until "the help window" 30 help_now "F1"
  crop topic-play "$title"
  cp "$out/topic-play.png" "$out/now.png"
  click "${contents[@]}"
  settle "!=" topic-play || fail "Contents did nothing"
  cp "$out/now.png" "$out/topic-contents.png"
  check_topic contents
  mapfile -t topics < <(targets contents)
  for k in "${!topics[@]}"; do
    click "${contents[@]}"
    settle "=" topic-contents || true
    shot
    mapfile -t spots < <(pieces)
    click ${spots[$k]}
    settle "=" "topic-${topics[$k]}" || fail "the contents' link $((k + 1)) did not lead to ${topics[$k]}"
    check_topic "${topics[$k]}"
  done
  alive "following every link"
  tap Escape
  quit_with_escape
  expect_exit_0 "Esc"
  ;;
huge)
  # The same program in a folder of its own, with a help file of one huge topic beside it.
  mkdir -p "$out/huge/share/vantorel"
  cp "$game" "$out/huge/vantorel"
  game="$out/huge/vantorel"
  {
    printf '%%help 1\n%%title Huge\n%%topic big 1\n%%title Big\n'
    seq 100000 | sed 's/^/- /'
    printf -- '- the last one: [[end|to the end]]\n\n%%topic end\n%%title End\nThe end.\n'
  } > "$out/huge/share/vantorel/GARVIK.HLP"
  start_game
  wait_running
  xdotool mousemove 400 300
  tap F1
  wait_until "the help window for the huge topic" 60 help_now "showing a topic of 100,000 items"
  crop big "$title"
  crop huge-top-text "$text"
  cp "$out/screen.png" "$out/huge-top.png"
  tap End
  settle "!=" huge-top-text "$text" || fail "End never moved the huge topic (30 s)"
  alive "going to the end of the huge topic"
  cp "$out/screen.png" "$out/huge-end.png"
  mapfile -t spots < <(pieces)
  [ "${#spots[@]}" = 1 ] || fail "${#spots[@]} link pieces at the huge topic's end"
  click ${spots[0]}
  settle "!=" big || fail "the link at the huge topic's end leads nowhere (30 s)"
  click "${back[@]}"
  settle "=" big || fail "Back did not return to the huge topic"
  alive "following the link at the end of the huge topic"
  echo "e2e: a topic of 100,000 items shows, scrolls to its end, and its last link leads on"
  tap Escape
  wait_until "the help window closed by Esc" 30 eval 'alive "Esc" && shot && ! help_shown'
  quit_with_escape
  expect_exit_0 "Esc"
  ;;
esac
