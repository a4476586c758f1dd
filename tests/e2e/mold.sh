#!/usr/bin/env bash
# mold in a real terminal: the start-up screen, every menu, Alt+X with a sane terminal,
# and a recorded session played back by a later run.
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'cleanup; rm -rf "$work"' EXIT
start_shell
send "cd $work && clear" Enter
send "$BIN/mold" Enter
check "the menu bar shows" wait_for "  Form    Tools     Window    Options"
check "the status line shows" wait_for "F1-Help  F10-Menu  Alt-X Exit  ESC-Close"
check "the clock shows" bash -c "$T capture-pane -p -t e2e | head -1 | grep -qE '[0-9]{2}:[0-9]{2}:[0-9]{2} *\$'"
for m in "f:Load from .TFM" "t:Move Field's Label" "w:Coords window" "o:Source type"; do
    send "M-${m%%:*}"
    check "Alt+${m%%:*} opens its menu" wait_for "${m#*:}"
    send Escape
    sleep 0.2
done
# Design a form, save it, erase it and load it back.
send F2
wait_for "Window Number" >/dev/null
send_raw "Customer"; send Enter
check "F2 makes a new form" wait_for "Customer"
send M-i
wait_for "Insert Field" >/dev/null
send_raw "Name"; send Tab; send_raw "S"; send Tab; send_raw "10"; send Enter
check "Alt+I inserts a labelled field" wait_for " Name "
send F4
wait_for "Save to file" >/dev/null
send_raw "$work/CUST.TFM"; send Enter
check "F4 writes the form file" eventually test -s "$work/CUST.TFM"
send Escape
check "Esc asks before erasing" wait_for "Current Form Will Be Erased !"
send Enter
eventually bash -c "! $T capture-pane -p -t e2e | grep -q Erased" || true
send F3
wait_for "Load from file" >/dev/null
send_raw "$work/CUST.TFM"; send Enter
check "F3 loads it back" wait_for "Customer"
send Escape; wait_for "Erased" >/dev/null; send Enter
send M-x
check "Alt+X leaves a sane terminal" terminal_sane

# Record: open the Window menu and leave it open a moment, then quit.
send clear Enter
send "$BIN/mold write" Enter
wait_for "F1-Help" >/dev/null
sleep 0.5
send M-w
wait_for "Coords window" >/dev/null
sleep 0.5
send Escape
sleep 0.3
send M-x
sleep 0.5
check "the recording holds whole records" bash -c "[ -s $work/molddemo.dat ] && [ \$(( \$(stat -c %s $work/molddemo.dat) % 13 )) -eq 0 ]"
# Play back: after the calibration seconds the Window menu opens by itself.
send clear Enter
send "$BIN/mold" Enter
check "playback opens the recorded menu" bash -c "for i in \$(seq 1 80); do $T capture-pane -p -t e2e | grep -q 'Coords window' && exit 0; sleep 0.1; done; exit 1"
sleep 2
send M-x
check "the playback run quits" terminal_sane
finish
