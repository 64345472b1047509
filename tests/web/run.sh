#!/usr/bin/env bash
# The web build checked in headless Chromium: every replay scenario run through the page's window
# (vantorel-replay-web) must print exactly its headless output; a failed expect and a bad line end
# as the desktop driver ends them, with its message; one session is played in the page by the
# browser's own key and mouse events (tests/web/play_page.py); and the page's own ways are checked
# (tests/web/page_ways.py: a high-density screen, the About box's link, a hidden tab, a game pad).
#   run.sh BUILD_WEB HEADLESS_REPLAY [OUT_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web=$(cd "$1" && pwd)
headless=$2
out=${3:-$(mktemp -d)}
mkdir -p "$out"
scenarios=$here/../scenarios
start=$(date +%s)

# Two at a time: each is a browser of its own.
export web out
compare() {
  local script=$1 name started=$SECONDS
  name=$(basename "$script" .replay)
  if ! "$web/vantorel-replay-web" "$script" >"$out/$name.out" 2>"$out/$name.err"; then
    echo "web: $name: vantorel-replay-web failed:" >&2
    cat "$out/$name.err" >&2
    return 1
  fi
  if ! cmp -s "$out/$name.out" "${script%.replay}.out"; then
    echo "web: $name: the page's output differs from the headless one:" >&2
    diff "${script%.replay}.out" "$out/$name.out" | head -20 >&2
    return 1
  fi
  echo "web: $name: the page prints the headless output ($((SECONDS - started)) s)"
}
export -f compare
ls "$scenarios"/*.replay | xargs -P 2 -I{} bash -c 'compare {}'

# A failed expect and a bad line: the same status and message as the desktop driver's.
cat >"$out/expect.replay" <<'SCRIPT'
tick 3
expect tick 4
SCRIPT
cat >"$out/bad.replay" <<'SCRIPT'
tick 2
frobnicate 7
SCRIPT
for name in expect bad; do
  set +e
  "$headless" "$out/$name.replay" >"$out/$name.want" 2>"$out/$name.want-err"
  want=$?
  "$web/vantorel-replay-web" -- "$out/$name.replay" >"$out/$name.got" 2>"$out/$name.got-err"
  got=$?
  set -e
  [ "$got" = "$want" ] || { echo "web: $name.replay: status $got, the desktop driver's $want" >&2; exit 1; }
  cmp -s "$out/$name.want" "$out/$name.got" || { echo "web: $name.replay: other output" >&2; exit 1; }
  cmp -s "$out/$name.want-err" "$out/$name.got-err" || {
    echo "web: $name.replay: says '$(cat "$out/$name.got-err")', the desktop driver '$(cat "$out/$name.want-err")'" >&2
    exit 1
  }
  echo "web: $name.replay ends with status $got and the desktop driver's message"
done

/usr/bin/python3 "$here/play_page.py" "$web" "$out"
/usr/bin/python3 "$here/page_ways.py" "$web" "$out"
echo "web: the checks in the browser took $(($(date +%s) - start)) s"
