#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine with everything the tests need, builds everything and runs
# every test: the unit suites, the replay scenarios, the end-to-end runs under a virtual X server
# (among them the install into a scratch DESTDIR), then the suites and the fuzz targets under the
# sanitizers, and the sanitizer build's game under two minutes of random input.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh check
# Line tables only (-g1): every backtrace still names its lines, and the build takes about a fifth
# less time than with full debugging information.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOREL_TESTS=ON -DVANTOREL_BENCH=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j 2

# The Debian package, built by scripts/deb.sh (lintian-clean), installed on this machine with
# apt-get, started from /usr/games under a virtual X server, and purged without a trace.
bash tests/e2e/deb.sh

# The same suites again, built by clang under AddressSanitizer and UndefinedBehaviorSanitizer
# (float-to-int conversions and pointer arithmetic included), with the fuzz targets of the
# stored-format readers, each run for a bounded time from the seeds in tests/fuzz/corpus (the
# end-to-end run, the scenarios through the window and the benchmarks are left to the ordinary
# build; the sanitizers meet the real window in the random-input run below).
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVANTOREL_SANITIZE=ON -DVANTOREL_FUZZ=ON -DVANTOREL_FUZZ_SECONDS=60 -DVANTOREL_BENCH=OFF
cmake --build build-sanitize -j "$(nproc)"
ctest --test-dir build-sanitize --output-on-failure -j 2 -E '^(e2e|scenario_window)[.]'

# Last, side by side, each in X servers of its own, the sanitizer build's game in two runs.
# The exit run: it is ended from each state (play, pause, a menu, the About box, help, the end of
# a mission) by each way there is (signals, the close box, the window destroyed, Esc), and must end
# with status 0 and say nothing, the sanitizers included. The test's own X tools are the ordinary
# build's.
# The random run: two minutes in all of random input, with no window manager and under openbox,
# from a fixed seed printed first; the actions and the game's output are kept in
# build-sanitize/random-run, so that a failure can be replayed.
rm -rf build-sanitize/exit-run build-sanitize/random-run
mkdir -p build-sanitize/exit-run build-sanitize/random-run
E2E_DISPLAY=400 E2E_OUT="$PWD/build-sanitize/exit-run" bash tests/e2e/exit.sh build-sanitize/vantorel \
  build/tests/e2e_close_window build/tests/e2e_watch > build-sanitize/exit-run/run.log 2>&1 &
exit_run=$!
E2E_DISPLAY=450 E2E_OUT="$PWD/build-sanitize/random-run" bash tests/e2e/random.sh \
  build-sanitize/vantorel build-sanitize/tests/e2e_close_window 120 > build-sanitize/random-run/run.log 2>&1 &
random_run=$!
failed=()
wait "$exit_run" || failed+=(exit)
wait "$random_run" || failed+=(random)
cat build-sanitize/exit-run/run.log build-sanitize/random-run/run.log
[ ${#failed[@]} -eq 0 ] || { echo "check: the sanitizer build's ${failed[*]} run failed" >&2; exit 1; }
