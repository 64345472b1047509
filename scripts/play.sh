#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine with what building and playing need, builds the game (no
# tests, no benchmarks) and runs it. Run it again to play again; ./build/vantorel alone also does.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh play
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOREL_TESTS=OFF -DVANTOREL_BENCH=OFF
cmake --build build -j "$(nproc)" --target vantorel
exec ./build/vantorel
