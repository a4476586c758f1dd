#!/usr/bin/env bash
# Runs every benchmark of the build and the idle measurements.
set -eu
build=${1:-build}
for b in "$build"/bench/*; do
  [ -x "$b" ] || continue
  "$b" --benchmark_min_time=0.2
done
[ -x "$build/bin/mold" ] && bash "$(dirname "$0")/mold_pacing.sh" "$build/bin/mold"
for p in tvdemo mold kv0; do
  [ -x "$build/bin/$p" ] && bash "$(dirname "$0")/idle_cpu.sh" "$(realpath "$build/bin/$p")" 10
done
exit 0
