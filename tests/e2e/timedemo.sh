#!/bin/sh
# vantorel-replay --timedemo plays a script through the real window and prints one line: the
# ticks it drew and showed (here the script's 300 and 200, and one more: the pause between them
# ticks none, and the frame timer, long due when Space resumes, fires at once),
# the time they took and the frame times' median and 99th percentile. A result that cannot be
# written is an error; a run stopped by SIGINT or SIGTERM ends with 130 or 143 and no result.
# Usage: timedemo.sh REPLAY
set -eu
script=$(mktemp)
long=$(mktemp)
trap 'rm -f "$script" "$long"' EXIT
printf 'tick 300 Right\nkey VK_PAUSE\ntick 50\nkey VK_SPACE\ntick 200 Down\ndump\n' >"$script"
line=$(VANTOREL_SCALE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -n "${E2E_DISPLAY:-99}" -s "-screen 0 1272x997x24" \
    "$1" --timedemo "$script")
echo "e2e: $line"
[ "$(printf '%s\n' "$line" | wc -l)" -eq 1 ] || { echo "e2e: more than one line" >&2; exit 1; }
printf '%s\n' "$line" | grep -Eq '^\{"ticks": 501, "seconds": [0-9.e-]+, "ticks_per_s": [0-9.e-]+, "frame_ms_p50": [0-9.e-]+, "frame_ms_p99": [0-9.e-]+\}$' ||
    { echo "e2e: not the timedemo line" >&2; exit 1; }

status=0
VANTOREL_SCALE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -n "${E2E_DISPLAY:-99}" -s "-screen 0 1272x997x24" \
    "$1" --timedemo "$script" >/dev/full 2>"$long" || status=$?
[ "$status" -eq 2 ] && grep -q "^vantorel-replay: cannot write the result to standard output$" "$long" ||
    { echo "e2e: a result into a full disk ended with status $status: $(cat "$long")" >&2; exit 1; }
echo "e2e: a result that cannot be written is an error"

# MODE SIGNAL STATUS: a run of (nearly) endless ticks, stopped by SIGNAL once its window shows.
stopped() {
    printf 'tick 2147483647\n' >"$long"
    result=$(VANTOREL_SCALE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -n "${E2E_DISPLAY:-99}" -s "-screen 0 1272x997x24" sh -c '
        "$1" "$2" "$3" >"$3.out" 2>"$3.err" &
        pid=$!
        for _ in $(seq 300); do
            xdotool search --name "^Vantorel" >/dev/null 2>&1 && break
            sleep 0.1
        done
        kill -"$4" "$pid"
        status=0
        wait "$pid" || status=$?
        echo "$status $(wc -c <"$3.out")"' sh "$1" "$2" "$long" "$3")
    rm -f "$long.out" "$long.err"
    [ "$result" = "$4 0" ] ||
        { echo "e2e: $2 stopped by SIG$3 gave status and output bytes '$result'" >&2; exit 1; }
    echo "e2e: $2 stopped by SIG$3 ends with status $4 and prints nothing"
}
stopped "$1" --timedemo INT 130
stopped "$1" --timedemo TERM 143
stopped "$1" --window TERM 143
