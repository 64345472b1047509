#!/usr/bin/env bash
# End-to-end: the game and the replay driver at the edges of their start. Answers that cannot be
# written (a full disk, a closed output, a reader gone) end with status 1 and one line; the
# drivers that show nothing run the game unseen until it is told to end; a VANTOREL_SCALE that
# cannot be used is named in one line and the game goes on; the replay driver refuses a folder,
# endless bytes and a reader gone, with status 2 and a line.
#   edges.sh GAME REPLAY
set -euo pipefail

game=$1
replay=$2
out=${E2E_OUT:-$(mktemp -d)}

source "$(dirname "$0")/lib.sh"

one_line() { # file what
  [ "$(wc -l < "$1")" -eq 1 ] || fail "$2: stderr is not one line: $(cat "$1")"
}

# reader_gone COMMAND...: runs COMMAND with its standard output a pipe whose reader has already
# gone, and prints its status. The FIFO is opened for reading and writing first, so that opening
# it to write does not wait for a reader; then that only reader is closed.
reader_gone() {
  local s=0
  rm -f "$out/pipe"
  mkfifo "$out/pipe"
  exec {both}<> "$out/pipe"
  exec {writer}> "$out/pipe"
  exec {both}<&-
  "$@" >&"$writer" || s=$?
  exec {writer}>&-
  echo "$s"
}

# sound_started: the game has its window (seen or not) and its sound thread, which it opens next.
sound_started() {
  kill -0 "$pid" 2>/dev/null || fail "with SDL_VIDEODRIVER=$driver the game ended at once"
  cat /proc/"$pid"/task/*/comm 2>/dev/null | grep -q '^SDLAudio'
}

if [ -z "${E2E_PART:-}" ]; then
  # 1. Answers that cannot be written.
  for case in "--help >/dev/full" "--version >/dev/full" "--help >&-" "--version >&-" \
    "--help |" "--version |"; do
    status=0
    case $case in
    *"/dev/full") "$game" "${case%% *}" > /dev/full 2> "$out/err" || status=$? ;;
    *"&-") "$game" "${case%% *}" >&- 2> "$out/err" || status=$? ;;
    *"|") # a reader that has gone before the answer comes
      status=$(reader_gone "$game" "${case%% *}" 2> "$out/err")
      ;;
    esac
    [ "$status" -eq 1 ] || fail "vantorel $case: status $status, not 1"
    one_line "$out/err" "vantorel $case"
    echo "e2e: vantorel $case: status 1, $(cat "$out/err")"
  done

  # 2. The replay driver's input and output.
  for case in "folder" "stdin folder" "endless" "reader gone"; do
    status=0
    case $case in
    folder) "$replay" "$out" > "$out/stdout" 2> "$out/err" || status=$? ;;
    "stdin folder") "$replay" - < "$out" > "$out/stdout" 2> "$out/err" || status=$? ;;
    endless) (ulimit -v 1000000 && timeout 20 "$replay" /dev/zero) > "$out/stdout" 2> "$out/err" ||
      status=$? ;;
    "reader gone")
      printf 'tick\ndump\ntick\ndump\n' > "$out/dumps.replay"
      status=$(reader_gone "$replay" "$out/dumps.replay" 2> "$out/err")
      ;;
    esac
    [ "$status" -eq 2 ] || fail "vantorel-replay, $case: status $status, not 2 ($(cat "$out/err"))"
    one_line "$out/err" "vantorel-replay, $case"
    echo "e2e: vantorel-replay, $case: status 2, $(cat "$out/err")"
  done

  # 3. Unseen: the game runs on the drivers that show nothing when asked for, and ends on SIGTERM
  # with status 0, showing no message box.
  for driver in dummy offscreen; do
    SDL_VIDEODRIVER=$driver "$game" > "$out/game.log" 2>&1 &
    pid=$!
    wait_until "the game's sound on the $driver driver" 60 sound_started
    kill -TERM "$pid"
    expect_exit_0 "SIGTERM on the $driver driver"
  done

  run_parts 1280x1024x24 scale -- "$@"
fi

case "$E2E_PART" in
scale)
  # 4. A scale that cannot be used: one line naming it and why, and the game runs at its own.
  for setting in 0 -1 9 abc 2.5 ""; do
    VANTOREL_SCALE=$setting "$game" > "$out/game.log" 2>&1 &
    pid=$!
    win=""
    for _ in $(seq 300); do
      win=$(xdotool search --pid "$pid" --name '^Vantorel' 2>/dev/null | head -n 1 || true)
      [ -n "$win" ] && break
      sleep 0.1
    done
    [ -n "$win" ] || fail "VANTOREL_SCALE='$setting': no window appeared"
    kill -TERM "$pid"
    expect_exit_0 "SIGTERM with VANTOREL_SCALE='$setting'"
    grep -c "VANTOREL_SCALE=\"$setting\" ignored (it is " "$out/game.log" | grep -qx 1 ||
      fail "VANTOREL_SCALE='$setting': the game said: $(cat "$out/game.log")"
    echo "e2e: $(cat "$out/game.log")"
  done
  ;;
esac
