#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target vantorel
exec ./build/vantorel
