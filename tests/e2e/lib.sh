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

game_env=() # NAME=VALUE settings for the game alone
start_game() { # [ARG...]: the game's arguments
  # Started as from a terminal: a shell without job control would have its background commands
  # ignore SIGINT, and the game keeps a signal ignored that it was started with.
  env --default-signal=INT,HUP "${game_env[@]}" "$game" "$@" > "$out/game.log" 2>&1 &
  pid=$!
  # Generous waits: a loaded machine renders the window in software.
  for _ in $(seq 300); do
    win=$(xdotool search --name '^Vantorel' 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || fail "no window appeared"
}

# ending_key KEY: KEY to the game's window, where it may end the game. xdotool sends the press by
# XTEST, the window having the keyboard, but the release as a message to the window once it no
# longer has it: when the game ended on the press, the message fails (an error xdotool reports;
# expect_exit_0 then says how the game ended) and the server keeps the key down, for the next
# window to get as a press when it takes the keyboard. So the release goes by XTEST too (the
# server passes over the release of a key that is up).
ending_key() {
  xdotool key --window "$win" "$1" 2>/dev/null || true
  xdotool keyup "$1" 2>/dev/null || true
}
quit_with_escape() { ending_key Escape; }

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

# wait_until WHAT SECONDS COMMAND...: runs COMMAND every 0.2 s until it succeeds; when SECONDS
# pass first, fails saying that WHAT never came.
wait_until() {
  local what=$1 seconds=$2
  local limit=$((SECONDS + seconds))
  shift 2
  until "$@"; do
    [ $SECONDS -lt $limit ] || fail "$what never came (waited $seconds s)"
    sleep 0.2
  done
}

# shows X Y R,G,B: a fresh screenshot (in $out/screen.png) has that colour at X Y.
shows() { import -window root "$out/screen.png" && [ "$(pixel "$1" "$2")" = "$3" ]; }

# With $watch, the screen-timing tool (watch.c), which reads the screen far faster than a
# screenshot: wait_colour X Y RRGGBB WHAT waits until the pixel has that colour; wait_title TEXT
# WHAT until the window's caption reads TEXT; each fails saying what never came.
wait_colour() {
  "$watch" colour "$1" "$2" "$3" 60000 -- true > /dev/null || fail "$4 never showed (60 s)"
}
wait_title() {
  "$watch" caption "$win" "$1" 60000 -- true > /dev/null || fail "$2: the caption never read '$1'"
}

# wait_box X Y WHAT: a dialog is shown, its lit caption at (X, Y) over its face 12 rows lower: the
# caption's blue is near the sky's, but the face's warm grey is in none of the play area's pictures.
wait_box() {
  wait_colour "$1" "$2" a6c4e8 "$3"
  wait_colour "$1" $(($2 + 12)) d4d0c8 "$3"
}

# wait_running: the game runs: its menu bar is drawn, and then its play area changes (its first
# frames). Both probes lie inside the window at any screen size and scale the tests use.
wait_running() {
  wait_colour 600 8 d4d0c8 "the menu bar"
  "$watch" region 20 40 600 400 60000 -- true > /dev/null || fail "the play area never moved (60 s)"
}

pixel() { # x y -> "r,g,b"
  convert "$out/screen.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}


# run_parts SCREEN PART... -- ARG...: runs the calling script once for each part, each in a fresh
# virtual X server with one screen of SCREEN (WxHxDEPTH), so that one part cannot spoil the next;
# then ends the caller with the outcome. A part written NAME:WxHxDEPTH gets a screen of its own size.
# The server does not reset when its last client leaves: a game started just after another ended
# would otherwise find no display while it resets. E2E_DISPLAY, when set, is the first display
# number tried (where several people share a machine, each keeps to a range of their own).
run_parts() {
  local screen=$1 parts=()
  shift
  while [ "$1" != "--" ]; do
    parts+=("$1")
    shift
  done
  shift
  local part name size
  for part in "${parts[@]}"; do
    name=${part%%:*}
    size=$screen
    [ "$name" = "$part" ] || size=${part#*:}
    xvfb-run -a -n "${E2E_DISPLAY:-99}" -e "$out/xvfb-$name.log" -s "-noreset -screen 0 $size" \
      env E2E_PART="$name" E2E_OUT="$out" bash "$0" "$@" || {
      sed "s/^/xvfb: /" "$out/xvfb-$name.log" >&2 || true
      exit 1
    }
  done
  exit 0
}

# A key held across a few of the game's ticks (a plain `xdotool key` is shorter than a tick), and
# a click at a point of the screen after the pointer has settled there.
tap() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; }
click() { xdotool mousemove "$1" "$2"; sleep 0.2; xdotool click 1; }

# alive WHAT: fails, with the game's status, when the game has ended.
alive() {
  kill -0 "$pid" 2>/dev/null && return 0
  local status=0
  wait "$pid" || status=$?
  fail "$1: the game has ended with status $status"
}

# over_game: brings up the "Over Game" dialog on a 1280 x 1024 screen, watched for by $watch: in
# the second stage a jet that dives to the ground meets the raider after some 480 frames.
over_game() {
  xdotool key alt+o
  wait_colour 120 40 d4d0c8 "the Option menu"
  xdotool key 2
  xdotool keydown Down
  "$watch" colour 640 425 a6c4e8 150000 -- true > /dev/null || fail "no \"Over Game\" dialog appeared"
  xdotool keyup Down
}
