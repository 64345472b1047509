# Shared by the end-to-end scripts: run each part of a script in a virtual X server of its own,
# start the game there, wait for its window, read screen pixels, and check how it ends. Expects
# $out (and $game, for start_game) to be set by the caller.

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export SDL_VIDEODRIVER=x11 # no quiet fallback to another display: the window must be on this one
fail() {
  echo "e2e: $*" >&2
  [ -f "$out/game.log" ] && sed "s/^/game: /" "$out/game.log" >&2
  exit 1
}

start_game() {
  "$game" > "$out/game.log" 2>&1 &
  pid=$!
  # Generous waits: a loaded machine renders the window in software.
  for _ in $(seq 300); do
    win=$(xdotool search --name '^Vantorel' 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || fail "no window appeared"
}

expect_exit_0() {
  local what=$1
  for _ in $(seq 200); do
    if ! kill -0 "$pid" 2>/dev/null; then
      local status=0
      wait "$pid" || status=$?
      [ "$status" -eq 0 ] || fail "$what: the game ended with status $status"
      echo "e2e: $what ends the game with status 0"
      return
    fi
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  fail "$what: the game did not end"
}

pixel() { # x y -> "r,g,b"
  convert "$out/screen.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}


# run_parts SCREEN PART... -- ARG...: runs the calling script once for each part, each in a fresh
# virtual X server with one screen of SCREEN (WxHxDEPTH), so that one part cannot spoil the next;
# then ends the caller with the outcome.
run_parts() {
  local screen=$1 parts=()
  shift
  while [ "$1" != "--" ]; do
    parts+=("$1")
    shift
  done
  shift
  local part
  for part in "${parts[@]}"; do
    xvfb-run -a -e "$out/xvfb-$part.log" -s "-screen 0 $screen" \
      env E2E_PART="$part" E2E_OUT="$out" bash "$0" "$@" || {
      sed "s/^/xvfb: /" "$out/xvfb-$part.log" >&2 || true
      exit 1
    }
  done
  exit 0
}
