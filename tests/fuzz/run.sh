#!/usr/bin/env bash
# Runs every fuzz target in DIR for SECONDS each and reports the executions.
set -euo pipefail
dir=$1; secs=${2:-20}
src=$(cd "$(dirname "$0")" && pwd)
status=0
for bin in "$dir"/*_fuzz; do
  [ -x "$bin" ] || continue
  name=$(basename "$bin")
  corpus=$(mktemp -d)
  [ -d "$src/corpus/$name" ] && cp -r "$src/corpus/$name/." "$corpus/"
  log=$(mktemp)
  # A slow input is a finding too: drawing and reading cost what they show and hold.
  if "$bin" -max_total_time="$secs" -max_len=65536 -rss_limit_mb=2048 -timeout="${FUZZ_TIMEOUT:-10}" "$corpus" >"$log" 2>&1; then
    runs=$(grep -o 'Done [0-9]* runs' "$log" | tail -1 || true)
    echo "fuzz $name: ${runs:-ran} with no finding"
  else
    echo "fuzz $name: FAILED"; tail -40 "$log"; status=1
  fi
  rm -rf "$corpus" "$log"
done
exit $status
