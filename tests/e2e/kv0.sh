#!/usr/bin/env bash
# kv0 in a real terminal: the usage key, the start-up screen, its Russian menus opened
# with Alt and the Latin key of their letter, Alt+X with a sane terminal, moving the
# overlay file, a failed move that waits for Enter, and a program without its overlay
# file that ends before any window.
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'cleanup; rm -rf "$work"' EXIT
start_shell
send "cd $work && clear" Enter

send "$BIN/kv0 /?; echo rc=\$?" Enter
check "the usage key prints the usage" wait_for "o<устройство>  - перед началом работы Kv0 перенесет на это устройство"
check "and ends with code 0" wait_for "rc=0"

send clear Enter
send "$BIN/kv0" Enter
check "the menu bar shows" wait_for "  Файл  Вставка  Правка  Диалог  Запись  Настройки  Помощь"
check "the status line shows" wait_for " F1 Помощь  F2 Сохранить  F3 Открыть  F9 Трансл.  Alt-X Выход"
check "the clock shows" bash -c "$T capture-pane -p -t e2e | head -1 | grep -qE '[0-9]{2}:[0-9]{2}:[0-9]{2} *\$'"
for m in "a:Новый диалог" "d:Строка ввода" "g:Дублировать" "l:Сдвиг влево" "p:Запись событий" \
         "y:Параметры..." "j:О программе..."; do
    send "M-${m%%:*}"
    check "Alt+${m%%:*} opens its menu" wait_for "${m#*:}"
    send Escape
    sleep 0.2
done
send M-j
wait_for "О программе..." >/dev/null
send j
check "a Latin letter in an open menu chooses the entry on its key" wait_for "Kv0 v1.5"
send Enter
sleep 0.2
send M-x
check "Alt+X leaves a sane terminal" terminal_sane

send clear Enter
mkdir -p "$work/ram"
send "$BIN/kv0 oram/" Enter
check "the relocated program runs" wait_for "F1 Помощь"
check "from the copy" cmp -s "$work/ram/Kv0\$#\$.Ovr" "$BIN/Kv0.Ovr"
send M-x
check "and quits with a sane terminal" terminal_sane
check "the relocation said what it copied" wait_for "Подождите. Переносим оверлей на ram/ $(stat -c %s "$BIN/Kv0.Ovr") байт."

send clear Enter
send "$BIN/kv0 onone/" Enter
check "a failed relocation says so" wait_for "Оверлей перенести не удалось. Оставляем его на прежнем месте"
check "and waits for Enter" wait_for "Для продолжения нажмите <Cr>"
send Enter
check "then the program runs from its own overlay file" wait_for "F1 Помощь"
send M-x
check "and quits with a sane terminal" terminal_sane

send clear Enter
mkdir -p "$work/alone"
cp "$BIN/kv0" "$work/alone/kv0"
send "PATH=/nonexistent $work/alone/kv0; echo rc=\$?" Enter
check "without its overlay file it says so" wait_for "Kv0: не найден оверлейный файл $work/alone/Kv0.Ovr"
check "and ends with a non-zero code" wait_for "rc=3"
check "having shown no window" bash -c "! $T capture-pane -p -t e2e | grep -q 'F1 Помощь'"
check "the terminal is sane" terminal_sane
finish
