# Helpers for driving a program in tmux: a private server, a shell in a pane, keys in,
# the screen out.
set -u
BIN=${1:?usage: script.sh BINDIR}
SOCK="e2e-$$-$RANDOM"
T="tmux -u -L $SOCK"
W=${E2E_WIDTH:-100}
H=${E2E_HEIGHT:-30}
FAILS=0
export TERM=xterm-256color
export LC_ALL=C.UTF-8

cleanup() { $T kill-server 2>/dev/null || true; }
trap cleanup EXIT

# How long a wait may last before it counts as failed: generous, for a loaded machine.
WAIT_SECONDS=${E2E_WAIT_SECONDS:-30}

start_shell() {
    $T new-session -d -s e2e -x "$W" -y "$H" "env PS1='$ ' bash --norc --noprofile"
    $T set-option -t e2e escape-time 10 >/dev/null
    wait_for '$' >/dev/null
}
send() { $T send-keys -t e2e "$@"; }
send_raw() { $T send-keys -t e2e -l "$1"; }
screen() { $T capture-pane -p -t e2e; }
# Row N of the screen, counted from 0.
row() { screen | sed -n "$(($1 + 1))p"; }
# True when row N holds TEXT starting at column C (both from 0).
at() { local line; line=$(row "$2"); [ "${line:$1:${#3}}" = "$3" ]; }
shown() { screen | grep -qF -- "$1"; }
not_shown() { ! shown "$1"; }
# Retries a command until it succeeds, for WAIT_SECONDS at most.
eventually() {
    local end=$((SECONDS + WAIT_SECONDS))
    until "$@"; do
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.1
    done
}
# Waits for TEXT on the screen, and for it to go.
wait_for() { eventually shown "$1"; }
wait_gone() { eventually not_shown "$1"; }
# Waits until the program in the pane has ended and the shell is in front again, so
# that what is typed next goes to the shell.
shell_in_front() { [ "$($T display-message -p -t e2e '#{pane_current_command}')" = bash ]; }
wait_shell() { eventually shell_in_front; }
check() {
    local what=$1; shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; screen | sed 's/^/  | /'; FAILS=$((FAILS + 1)); fi
}
modes_shown() { screen | grep -qxE -- "-?icanon -?echo END"; }
# A wait that a later step relies on: its failure counts as a failed check.
need() { if ! "$@"; then echo "FAIL: waiting for: $*"; screen | sed 's/^/  | /'; FAILS=$((FAILS + 1)); fi; }
# True when the terminal in the pane is back in its normal (cooked, echoing) mode.
terminal_sane() {
    wait_shell || return 1
    send 'stty -a | tr " " "\n" | grep -xE "icanon|echo|-icanon|-echo" | tr "\n" " "; echo END' Enter
    # The answer's line, not the command's (which ends in "echo END" too).
    eventually modes_shown && screen | grep -qx "icanon echo END"
}
finish() {
    if [ "$FAILS" -eq 0 ]; then echo "1 passed, 0 failed"; exit 0; fi
    echo "0 passed, 1 failed"; exit 1
}
