#!/bin/sh
# Runs one replay script through the real window under its own Xvfb, sized so that the window
# takes the desktop the script asks for (its work area: 8 narrower, 27 shorter), and compares
# the output with the headless one recorded beside it.
# Usage: window_compare.sh REPLAY SCRIPT
set -eu
replay=$1 script=$2
expected="${script%.replay}.out"
size=$(awk '$1 == "desktop" { print $2 - 8 "x" $3 - 27; exit }' "$script")
[ -n "$size" ] || size=1272x997
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
# A sanitizer build keeps Mesa's driver loaded to the end, and leaves libdbus's one-off allocation
# alone, so that LeakSanitizer reports only the program's own leaks.
preload="" suppressions=""
if nm -D "$replay" 2>/dev/null | grep ' __asan_init' >/dev/null; then
    preload=$(find /usr/lib -name swrast_dri.so -print -quit)
    suppressions="suppressions=$(cd "$(dirname "$0")/../e2e" && pwd)/lsan-x.supp"
fi
VANTOREL_SCALE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -n "${E2E_DISPLAY:-99}" -s "-screen 0 ${size}x24" \
    env LD_PRELOAD="$preload" LSAN_OPTIONS="$suppressions" "$replay" --window "$script" >"$actual"
if ! cmp -s "$actual" "$expected"; then
    echo "$(basename "$script"): the window's output differs from the headless one:" >&2
    diff "$expected" "$actual" | head -20 >&2
    exit 1
fi
