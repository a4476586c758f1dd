#!/usr/bin/env bash
# The pace of a played-back demonstration against its recording: a menu is opened,
# kept open for eight seconds and closed while recording; the playback's time between
# opening and closing is measured from the screen. Prints the ratio (1.0 is perfect).
set -eu
mold=$(realpath "${1:?usage: mold_pacing.sh MOLD}")
work=$(mktemp -d)
sock="pace-$$"
T="tmux -L $sock"
trap '$T kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
shown() { $T capture-pane -p | grep -q "Coords window"; }
now() { date +%s.%N; }

$T new-session -d -x 80 -y 25 -c "$work" "$mold write"
$T set-option escape-time 10 >/dev/null
sleep 1.5
$T send-keys M-w
t0=$(now)
until shown; do sleep 0.01; done
sleep 8
$T send-keys Escape
while shown; do sleep 0.01; done
t1=$(now)
sleep 0.5
$T send-keys M-x
sleep 0.5
$T kill-server 2>/dev/null || true

$T new-session -d -x 80 -y 25 -c "$work" "$mold"
until shown; do sleep 0.01; done
p0=$(now)
while shown; do sleep 0.01; done
p1=$(now)
awk -v r0="$t0" -v r1="$t1" -v p0="$p0" -v p1="$p1" \
    'BEGIN { printf "mold playback pacing: recorded %.2f s, played %.2f s, ratio %.3f\n", r1 - r0, p1 - p0, (p1 - p0) / (r1 - r0) }'
