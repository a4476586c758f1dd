#!/usr/bin/env bash
# kv0 in a real terminal: the usage key, the start-up screen, its Russian menus opened
# with Alt and the Latin key of their letter, Alt+X with a sane terminal, moving the
# overlay file, a failed move that waits for Enter, a program without its overlay
# file that ends before any window, and a dialog designed as a user does it: a new
# dialog, an element of each kind placed with keys and with the mouse, edited,
# moved, sized, dragged, duplicated, centred, reordered, every popup menu, the
# options and view attributes, deleting, closing, and leaving with the question.
#
# Every step waits for the screen to show what the next one needs, never for a fixed
# time: on a loaded machine the program may lag the keys by seconds. After Esc it
# waits for Esc to have acted, for an Esc read together with the next sequence would
# be Alt with it.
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
    need wait_gone "${m#*:}"
done
send M-j
need wait_for "О программе..."
send j
check "a Latin letter in an open menu chooses the entry on its key" wait_for "Kv0 v1.5"
send Enter
need wait_gone "Kv0 v1.5"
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

# ---------------------------------------------------------------- designing a dialog

# The mouse as the terminal reports it (SGR), at screen cells counted from 0.
mouse() { send_raw $'\e'"[<$1;$(($2 + 1));$(($3 + 1))$4"; }
# The program takes input in the order sent: what a click or key leads to is waited
# for where the next step looks at it.
click() { mouse 0 "$1" "$2" M; mouse 0 "$1" "$2" m; }
rclick() { mouse 2 "$1" "$2" M; mouse 2 "$1" "$2" m; }
drag() { mouse 0 "$1" "$2" M; mouse 32 "$3" "$4" M; mouse 0 "$3" "$4" m; }
# Where TEXT first shows on the screen: "column row", counted in cells from 0.
where() {
    local y=0 line pre
    while IFS= read -r line; do
        if [[ "$line" == *"$1"* ]]; then
            pre=${line%%"$1"*}
            echo "${#pre} $y"
            return 0
        fi
        y=$((y + 1))
    done < <(screen)
    return 1
}
click_on() { local p; p=$(where "$1") || return 1; click "${p% *}" "${p#* }"; }
# The design dialog's cell (x, y) on the screen: it lies at (19, 6) on the desktop.
dx() { echo $((19 + $1)); }
dy() { echo $((7 + $1)); }
keys() { local k n=$2; for ((k = 0; k < n; k++)); do send "$1"; done; }
# Inserts from the Вставка menu by the Latin key of the entry's letter, and waits for
# the window of the element (its text given). The menu's last entry shows it open
# (the information window may name the others).
insert() {
    send M-d
    need wait_for "Прямоугольник"
    send "$1"
    need wait_for "$2"
}
# Ok pressed, the marker waits in the middle of the dialog (20, 7) with its hint.
placing() { eventually at "$(dx 20)" "$(dy 7)" "+" && wait_for "Укажите положение"; }
# From the middle of the dialog, the marker goes to (x, y) and is accepted.
place_keys() {
    need placing
    if [ "$1" -lt 20 ]; then keys Left $((20 - $1)); else keys Right $(($1 - 20)); fi
    if [ "$2" -lt 7 ]; then keys Up $((7 - $2)); else keys Down $(($2 - 7)); fi
    send Enter
    need wait_gone "Укажите положение"
}
place_mouse() {
    need placing
    click "$(dx "$1")" "$(dy "$2")"
    rclick "$(dx "$1")" "$(dy "$2")"
    need wait_gone "Укажите положение"
}
# Closes the popup menu (or menu) showing TEXT with Esc.
escape_from() { send Escape; need wait_gone "$1"; }

send clear Enter
mkdir -p "$work/design"
send "cd $work/design && $BIN/kv0" Enter
check "kv0 starts for designing" wait_for "F1 Помощь"
send M-a
need wait_for "Новый диалог"
send Enter
check "a new dialog opens at its place" eventually at 19 7 "╔═[■]═"
# The information window tells what the design holds.
send M-g
need wait_for "Дублировать"
send c
check "the information window opens" wait_for "Элементов: 0, в диалоге 0"

insert c InputLine
check "the input line's window opens" wait_for "InputLine"
send_raw "Fam"
send Enter
check "Ok starts placing with the hint" wait_for "Укажите положение.Движение: лв.кнопка,"
place_keys 17 4
check "an input line placed with keys" wait_for 'Строка ввода "Fam"'
check "where the keys took it" wait_for "Место 17,4  размер 11x1"

insert n "Строка :"
send_raw "Привет"
send Enter
place_mouse 5 2
check "a static text placed with the mouse" eventually at "$(dx 6)" "$(dy 2)" "Привет"

insert r Заголовок
check "the button's window opens behind the dialog" wait_for "Заголовок"
click 3 3
send_raw "~O~k"
# Enter in the command line offers the list of commands; the first is cmOK.
send Down Enter
check "the command line offers the commands" wait_for "Команды"
send Enter
check "the command chosen" wait_gone "Команды"
send Down Enter
place_mouse 30 12
check "a button placed with the mouse" eventually at "$(dx 32)" "$(dy 12)" "Ok"

insert w "Макс. :"
send_raw "Cnt"
send Enter
place_keys 2 6
check "an integer line placed" wait_for 'Целое число "Cnt"'

insert d "Деситич."
send_raw "Price"
send Enter
place_keys 2 8
check "a real line placed" wait_for 'Вещественное число "Price"'

insert y CheckBoxes
send_raw "Opts"
send Down Down
send_raw "One"
send Down
send_raw "Two"
send Enter
place_keys 2 10
check "check boxes placed" eventually at "$(dx 2)" "$(dy 10)" " [ ] One"

insert p RadioButtons
send_raw "Side"
send Down Down
send_raw "Left"
send Enter
place_mouse 16 10
check "radio buttons placed" eventually at "$(dx 17)" "$(dy 10)" "(•) Left"

insert j Точка
send Enter
place_keys 36 2
check "a point placed" eventually at "$(dx 37)" "$(dy 2)" "♦"

insert g TRect
send Enter
place_mouse 34 5
# Its frame is double while the design dialog is the active window.
frame_at() { at "$1" "$2" "╔══╗" || at "$1" "$2" "┌──┐"; }
check "a rectangle placed" eventually frame_at "$(dx 34)" "$(dy 5)"
check "nine elements, all in the dialog" wait_for "Элементов: 9, в диалоге 9"

# The input line in hand (a click), then its own popup menu: its window shown, the
# name changed, Ok rebuilds it.
click "$(dx 18)" "$(dy 4)"
check "a click takes the input line in hand" wait_for 'Строка ввода "Fam"'
rclick "$(dx 18)" "$(dy 4)"
check "the element's popup menu opens" wait_for "Центр по горизонтали"
send c
check "Свойства shows its window" wait_for "InputLine"
send End
send_raw "ily"
send Enter
check "Ok rebuilt it with the new name" wait_for 'Строка ввода "Family"'
check "in its place" wait_for "Место 17,4  размер 11x1"
# Moved with Переместить and the arrows.
rclick "$(dx 18)" "$(dy 4)"
need wait_for "Центр по горизонтали"
send g
need wait_for "Укажите положение"
keys Down 2
send Enter
check "moved with Переместить" wait_for "Место 17,6  размер 11x1"
# Sized with Размер and the frame.
rclick "$(dx 18)" "$(dy 6)"
need wait_for "Центр по горизонтали"
send h
need eventually at "$(dx 17)" "$(dy 6)" "├"
keys Right 2
send Enter
check "sized with the frame" wait_for "Место 17,6  размер 13x1"
# Dragged with the mouse, and by its corner.
drag "$(dx 19)" "$(dy 6)" "$(dx 21)" "$(dy 6)"
check "dragged with the mouse" wait_for "Место 19,6  размер 13x1"
drag "$(dx 31)" "$(dy 6)" "$(dx 33)" "$(dy 6)"
check "sized by dragging its corner" wait_for "Место 19,6  размер 15x1"
# Duplicated from the Правка menu, placed two lines lower.
send M-g
need wait_for "Дублировать"
send l
check "the duplicate is placed from the source" wait_for "Укажите положение"
keys Down 2
send Enter
check "the duplicate came" wait_for "Элементов: 10, в диалоге 10"
check "as big as the source" wait_for "Место 19,8  размер 15x1"
# Centred from its popup menu.
rclick "$(dx 20)" "$(dy 8)"
need wait_for "Центр по горизонтали"
send u
check "centred across the dialog" wait_for "Место 13,8  размер 15x1"
# Reordered from the Правка menu: nothing lost.
send M-g
need wait_for "Новый порядок"
send y
need wait_gone "Новый порядок"
check "the reorder keeps every element" wait_for "Элементов: 10, в диалоге 10"
# The point's, the static text's and the dialog's own popup menus.
rclick "$(dx 36)" "$(dy 2)"
point_menu() { local s; s=$(screen); grep -q 'Дублировать' <<<"$s" && ! grep -q 'Размер' <<<"$s"; }
check "the point's menu offers no size" eventually point_menu
escape_from "Дублировать"
rclick "$(dx 6)" "$(dy 2)"
check "the static text's menu can select it" wait_for "Выбрать"
escape_from "Выбрать"
rclick "$(dx 25)" "$(dy 2)"
check "the dialog's own menu inserts" wait_for "Прямоугольник"
escape_from "Прямоугольник"
# View attributes from the popup menu, accepted.
rclick "$(dx 20)" "$(dy 6)"
need wait_for "Центр по горизонтали"
send f
check "the view attributes dialog shows the element" wait_for "Атрибуты элемента"
send Enter
check "and closes with Ok" wait_gone "Атрибуты элемента"
# Options: the item windows kept visible.
send M-y
need wait_for "Параметры..."
send g
check "the options dialog opens" wait_for "Оставлять видимыми"
need click_on "[ ] Оставлять видимыми"
need wait_for "[X] Оставлять видимыми"
send Enter
check "with the option the item windows show" wait_for "Длина  :"
# Deleted from the popup menu, after the question.
rclick "$(dx 14)" "$(dy 8)"
need wait_for "Центр по горизонтали"
send e
check "deleting asks" wait_for "Уничтожить ?"
send Enter
check "the element is gone" wait_for "Элементов: 9, в диалоге 9"
# Closing the dialog asks, then takes every element with it.
send M-l
need wait_for "Закрыть диалог"
send p
check "closing a dialog with elements asks" wait_for "Диалог не пуст."
send Enter
check "and leaves no design" wait_for "Диалога нет"
# A changed design asks before leaving; the second answer leaves without saving.
send M-a
need wait_for "Новый диалог"
send Enter
need eventually at 19 7 "╔═[■]═"
insert j Точка
send Enter
place_keys 3 3
need wait_for "Элементов: 1, в диалоге 1"
send M-x
check "leaving a changed design asks" wait_for "Сохранить его перед выходом?"
send Tab Enter
check "and the second answer leaves with a sane terminal" terminal_sane
finish
