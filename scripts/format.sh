#!/usr/bin/env bash
# Formats every C and C++ source of the project with its .clang-format; with --check, changes
# nothing and fails naming each file that differs (the test command runs it so).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(find app assets bench hud platform replay tests tools world \
  -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) | sort)
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run -Werror "${sources[@]}"
else
  clang-format -i "${sources[@]}"
fi
