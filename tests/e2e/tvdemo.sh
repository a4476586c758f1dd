#!/usr/bin/env bash
# tvdemo in a real terminal: windows show, switch, drag with the mouse, a modal window
# runs and ends, and the terminal is sane after Alt+X and after SIGTERM.
source "$(dirname "$0")/lib.sh"
start_shell
send "$BIN/tvdemo" Enter
check "the windows show" wait_for "Window 3"
send F6
check "F6 brings window 1 to the front" wait_for "[■]══════════ Window 1"
# Drag window 1 by its title bar (row 2, 1-based) ten columns right and five down.
send_raw $'\e[<0;12;3M'; send_raw $'\e[<32;22;8M'; send_raw $'\e[<0;22;8m'
check "dragging the title bar moves the window" eventually at 12 7 "╔═[■]══════════ Window 1"
send F4
check "a modal window opens" wait_for "Modal"
send Escape
check "Esc ends it" eventually bash -c "! $T capture-pane -p -t e2e | grep -q Modal"
send M-x
check "Alt+X leaves a sane terminal" terminal_sane
send clear Enter
send "$BIN/tvdemo" Enter
wait_for "Window 3" >/dev/null
pkill -TERM -f "$BIN/tvdemo" || true
sleep 0.5
check "SIGTERM leaves a sane terminal" terminal_sane
finish
