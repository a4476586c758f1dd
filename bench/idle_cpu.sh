#!/usr/bin/env bash
# Processor time a program uses while it sits idle in a real terminal (tmux) for
# SECONDS: prints the share of one core.
set -eu
prog=${1:?usage: idle_cpu.sh PROGRAM [SECONDS]}
secs=${2:-10}
sock="idle-$$"
tmux -L "$sock" new-session -d -x 100 -y 30 "$prog"
trap 'tmux -L "$sock" kill-server 2>/dev/null || true' EXIT
sleep 1
pid=$(tmux -L "$sock" list-panes -F '#{pane_pid}')
name=$(basename "$prog")
# perf counts the task's clock exactly; /proc's ticks only sample it.
if command -v perf >/dev/null && perf stat -e task-clock -p "$pid" -x, -o /tmp/idle-$$.txt sleep 0.1 2>/dev/null; then
    perf stat -e task-clock,context-switches -p "$pid" -x, -o /tmp/idle-$$.txt sleep "$secs"
    ms=$(awk -F, '/task-clock/ {print $1}' /tmp/idle-$$.txt)
    cs=$(awk -F, '/context-switches/ {print $1}' /tmp/idle-$$.txt)
    rm -f /tmp/idle-$$.txt
    awk -v ms="$ms" -v cs="$cs" -v s="$secs" -v p="$name" \
        'BEGIN { printf "%s idle: %.3f%% of one core over %d s, %d wake-ups a second (perf)\n", p, ms / 10 / s, s, cs / s }'
else
    ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
    hz=$(getconf CLK_TCK)
    t0=$(ticks); sleep "$secs"; t1=$(ticks)
    awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$secs" -v p="$name" \
        'BEGIN { printf "%s idle: %.3f%% of one core over %d s (/proc)\n", p, (b - a) / hz / s * 100, s }'
fi
