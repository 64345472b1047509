#!/usr/bin/env bash
# A bounded fuzz run: FUZZER starts from the seeds in SEED_DIR, runs for SECONDS, and fails on
# any finding (the input is kept and its path printed). The seeds are only read; what the run
# learns goes to a scratch corpus that is removed afterwards.
#   run.sh FUZZER SEED_DIR SECONDS
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work/corpus"' EXIT
mkdir "$work/corpus"
status=0
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/" "$work/corpus" "$seeds" || status=$?
if [ "$status" -ne 0 ]; then
  echo "fuzz: $(basename "$fuzzer") found a failing input, kept in $work" >&2
  exit "$status"
fi
rm -rf "$work"
