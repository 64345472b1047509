#!/bin/sh
# vantorel-replay --timedemo plays a script through the real window and prints one line: the
# ticks it drew and showed (here the script's 300 and 200, and one more: the pause between them
# ticks none, and the frame timer, long due when Space resumes, fires at once),
# the time they took and the frame times' median and 99th percentile.
# Usage: timedemo.sh REPLAY
set -eu
script=$(mktemp)
trap 'rm -f "$script"' EXIT
printf 'tick 300 Right\nkey VK_PAUSE\ntick 50\nkey VK_SPACE\ntick 200 Down\ndump\n' >"$script"
line=$(VANTOREL_SCALE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1272x997x24" \
    "$1" --timedemo "$script")
echo "e2e: $line"
[ "$(printf '%s\n' "$line" | wc -l)" -eq 1 ] || { echo "e2e: more than one line" >&2; exit 1; }
printf '%s\n' "$line" | grep -Eq '^\{"ticks": 501, "seconds": [0-9.e-]+, "ticks_per_s": [0-9.e-]+, "frame_ms_p50": [0-9.e-]+, "frame_ms_p99": [0-9.e-]+\}$' ||
    { echo "e2e: not the timedemo line" >&2; exit 1; }
